// An event group of a project: name, user properties, subgroups and events.
#pragma once

#include <cstdint>

#include "platform/audiokit/EventI.h"
#include "platform/audiokit/EventLoadInfo.h"
#include "platform/audiokit/KitList.h"
#include "platform/audiokit/UserProperty.h"

namespace FMOD {

class ProjectCursor;
class EventProjectI;
class EventSystemI;

class EventGroupI {
 public:
  // Deepest nesting of groups a project may bring.
  static constexpr int MAX_DEPTH = 64;

  // Reads one group record with its subgroups and events; events are numbered from
  // *eventCounter on (audio_formats/project/GroupReader.cpp).
  static FMOD_RESULT load(EventGroupI* group, ProjectCursor& file, uint32_t fileversion,
                          const FMOD_EVENT_LOADINFO* loadinfo, uint32_t* eventCounter, int depth);
  // Appends a subgroup and gives it its index.
  FMOD_RESULT addGroup(EventGroupI* subgroup);

  KitText name;
  uint32_t nameIndex = 0;  // files from 0x410000
  bool hasNameIndex = false;
  uint32_t index = 0;
  EventGroupI* parent = nullptr;
  EventProjectI* project = nullptr;
  OwnedList<UserProperty> userProperties;
  OwnedList<EventGroupI> subgroups;
  OwnedList<EventI> events;
};

}  // namespace FMOD
