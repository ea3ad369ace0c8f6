// Event instance pool of a project.
#include "platform/audiokit/EventInstancePool.h"

#include "platform/audiokit/EventI.h"
#include "platform/audiokit/Memory.h"

namespace FMOD {

EventInstancePool::~EventInstancePool() {
  for (uint32_t i = 0; i < size_; ++i) destroy(slots_[i]);
  Memory::free(slots_);
}

FMOD_RESULT EventInstancePool::init(uint32_t size) {
  // The new array is obtained before the old instances are destroyed, so a failed allocation
  // leaves the pool as it was. It must start zeroed, because takeFrom reads a null slot as empty.
  EventI** slots = static_cast<EventI**>(Memory::calloc(size_t(size) * sizeof(EventI*)));
  if (slots == nullptr) return FMOD_ERR_MEMORY;
  for (uint32_t i = 0; i < size_; ++i) destroy(slots_[i]);
  Memory::free(slots_);
  slots_ = slots;
  size_ = size;
  return FMOD_OK;
}

}  // namespace FMOD
