// Event: its body and instance table, and the clamping of its instance count.
#include "platform/audiokit/EventI.h"

#include <cstring>

#include "platform/audiokit/Memory.h"
#include "platform/audiokit/TypedMemPool.h"

namespace FMOD {

EventI::~EventI() {
  destroy(simple);
  destroy(complex);
  if (instances != nullptr) {
    for (uint32_t i = 0; i < maxInstances; ++i) destroy(instances[i]);
  }
  if (!instancesCarved) Memory::free(instances);
}

FMOD_RESULT EventI::setNumInstances(int32_t count, TypedMemPool* storage) {
  maxInstances = count <= 0 ? 1 : count >= 128 ? 127 : uint32_t(count);
  if (typeFlags & TYPE_FROM_PROJECT_POOL) return FMOD_OK;  // drawn from the project's instance pool
  size_t bytes = maxInstances * sizeof(EventI*);
  EventI** table = static_cast<EventI**>(storage != nullptr ? storage->carve(bytes) : Memory::alloc(bytes));
  if (table == nullptr) return FMOD_ERR_MEMORY;
  std::memset(table, 0, bytes);
  if (!instancesCarved) Memory::free(instances);  // only ever called while the event is read: the table is empty
  instances = table;
  instancesCarved = storage != nullptr;
  return FMOD_OK;
}

}  // namespace FMOD
