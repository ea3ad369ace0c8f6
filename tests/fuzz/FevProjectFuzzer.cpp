// Fuzz target of the event project loader: any bytes, loaded from memory into a fresh
// event system, must give a result without a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/Memory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 0x03200000) return 0;  // a memory load needs a length
  int64_t blocks = FMOD::Memory::liveBlocks();
  {
    FMOD::EventSystemI system;
    if (system.init(0) != FMOD_OK) return 0;
    FMOD_EVENT_LOADINFO info{};
    info.size = sizeof info;
    info.loadfrommemory_length = uint32_t(size);
    FMOD::EventProjectI* project = nullptr;
    int r = system.load(reinterpret_cast<const char*>(data), &info, &project);
    if ((r == FMOD_OK) != (project != nullptr) || (r != FMOD_OK && system.projectCount() != 0)) std::abort();
  }
  if (FMOD::Memory::liveBlocks() != blocks) std::abort();  // the kit's own blocks came back
  return 0;
}
