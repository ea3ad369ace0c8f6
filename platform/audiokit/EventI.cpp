// Event: its body and instance table, and the clamping of its instance count.
#include "platform/audiokit/EventI.h"

#include "platform/audiokit/Memory.h"

namespace FMOD {

EventI::~EventI() {
  destroy(simple);
  destroy(complex);
  if (instances != nullptr) {
    for (uint32_t i = 0; i < maxInstances; ++i) destroy(instances[i]);
  }
  Memory::free(instances);
}

FMOD_RESULT EventI::setNumInstances(int32_t count) {
  maxInstances = count <= 0 ? 1 : count >= 128 ? 127 : uint32_t(count);
  if (typeFlags & TYPE_FROM_PROJECT_POOL) return FMOD_OK;  // drawn from the project's instance pool
  EventI** table = static_cast<EventI**>(Memory::calloc(maxInstances * sizeof(EventI*)));
  if (table == nullptr) return FMOD_ERR_MEMORY;
  Memory::free(instances);  // only ever called while the event is read: the table is empty
  instances = table;
  return FMOD_OK;
}

}  // namespace FMOD
