// Event project: bank lookups and release of what the project owns.
#include "platform/audiokit/EventProjectI.h"

#include "platform/audiokit/AsciiText.h"

namespace FMOD {

// Tears a project down, flattens its group tree into an event table and finds its banks by name or
// position. The destructor frees the image after the strings and banks that refer into it. The
// object storage goes last, in destroy, because the project itself may lie inside it.
EventProjectI::~EventProjectI() {
  destroy(namePool);
  destroy(instancePool);
  groups.clear();
  soundDefs.clear();
  soundDefSettings.clear();
  banks.clear();
  strings.clear();
  Memory::free(image);
}

void destroy(EventProjectI* project) {
  if (project == nullptr) return;
  // The storage pointer and the inBlock flag are read out before the destructor runs, since no
  // member may be used after it.
  void* storage = project->objects.releaseBlock();
  bool inBlock = project->inBlock;
  project->~EventProjectI();
  if (!inBlock) Memory::free(project);
  Memory::free(storage);
}

namespace {
FMOD_RESULT appendEvents(PodArray<EventI*>& table, const EventGroupI& group) {
  for (EventI* event : group.events) {
    FMOD_RESULT r = table.append(event);
    if (r != FMOD_OK) return r;
  }
  // Subgroups follow the group's own events: events 1 and 2 with a subgroup holding 3 give 1, 2,
  // 3.
  for (const EventGroupI* sub : group.subgroups) {
    FMOD_RESULT r = appendEvents(table, *sub);
    if (r != FMOD_OK) return r;
  }
  return FMOD_OK;
}
}  // namespace

FMOD_RESULT EventProjectI::createEventTable() {
  eventTable.clear();
  FMOD_RESULT r = eventTable.reserve(eventsRead);
  for (size_t i = 0; r == FMOD_OK && i < groups.count(); ++i) r = appendEvents(eventTable, *groups[i]);
  return r;
}

FMOD_RESULT EventProjectI::getSoundbank(const char* wanted, SoundBank** out) const {
  if (out == nullptr) return FMOD_ERR_INVALID_PARAM;
  *out = nullptr;
  if (wanted == nullptr) return FMOD_ERR_INVALID_PARAM;
  for (SoundBank& bank : banks) {
    if (bank.name.get() != nullptr && equalsIgnoreCase(bank.name.get(), wanted)) {
      *out = &bank;
      return FMOD_OK;
    }
  }
  return FMOD_ERR_INVALID_PARAM;
}

FMOD_RESULT EventProjectI::get(int64_t index, SoundBank** out) const {
  if (out == nullptr) return FMOD_ERR_INVALID_PARAM;
  if (index < 0 || index >= int64_t(banks.count())) {
    *out = nullptr;
    return FMOD_ERR_INVALID_PARAM;
  }
  *out = &banks[size_t(index)];
  return FMOD_OK;
}

}  // namespace FMOD
