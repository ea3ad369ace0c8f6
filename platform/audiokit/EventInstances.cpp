// Event instances handed out for play: taken from the event's own instance table or from
// its project's pool, reused while free and made on first need.
#include "platform/audiokit/EventGroupI.h"
#include "platform/audiokit/EventI.h"
#include "platform/audiokit/EventInstancePool.h"
#include "platform/audiokit/EventProjectI.h"
#include "platform/audiokit/Memory.h"

namespace FMOD {

namespace {

EventI* makeInstance(EventI& event) {
  EventI* instance = new (nothrow) EventI();
  if (instance == nullptr) return nullptr;
  instance->original = &event;
  instance->name.borrow(event.name.get());  // the event outlives its instances
  instance->typeFlags = event.typeFlags;
  instance->flags = event.flags;
  instance->maxInstances = event.maxInstances;
  instance->group = event.group;
  instance->category = event.category;
  instance->eventNumber = event.eventNumber;
  return instance;
}

// A free instance of event among count slots, made in an empty slot when none is free;
// with reclaim, a free instance of another event is remade for this one as a last resort.
FMOD_RESULT takeFrom(EventI** slots, uint32_t count, EventI& event, bool reclaim, EventI** out) {
  uint32_t empty = count, other = count;
  for (uint32_t i = 0; i < count; ++i) {
    EventI* held = slots[i];
    if (held == nullptr) {
      if (empty == count) empty = i;
    } else if (!held->inUse) {
      if (held->original == &event) {
        held->inUse = true;
        *out = held;
        return FMOD_OK;
      }
      if (other == count) other = i;
    }
  }
  uint32_t slot = empty != count ? empty : reclaim ? other : count;
  if (slot == count) return FMOD_ERR_EVENT_FAILED;
  EventI* instance = makeInstance(event);
  if (instance == nullptr) return FMOD_ERR_MEMORY;
  destroy(slots[slot]);
  slots[slot] = instance;
  instance->inUse = true;
  *out = instance;
  return FMOD_OK;
}

}  // namespace

FMOD_RESULT EventI::getInstance(EventI** out) {
  if (out == nullptr) return FMOD_ERR_INVALID_PARAM;
  *out = nullptr;
  if (original != nullptr) return FMOD_ERR_INVALID_PARAM;  // an instance has none of its own
  if (typeFlags & TYPE_FROM_PROJECT_POOL) {
    EventInstancePool* pool = group != nullptr && group->project != nullptr ? group->project->instancePool : nullptr;
    if (pool == nullptr) return FMOD_ERR_EVENT_FAILED;
    return pool->take(*this, out);
  }
  if (instances == nullptr) return FMOD_ERR_EVENT_FAILED;
  return takeFrom(instances, maxInstances, *this, false, out);
}

FMOD_RESULT EventInstancePool::take(EventI& event, EventI** out) {
  return takeFrom(slots_, size_, event, true, out);
}

}  // namespace FMOD
