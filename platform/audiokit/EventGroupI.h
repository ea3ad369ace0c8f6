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

class SoundBank;

// One bank that a group's events play from, with the subsound indices they need in the
// order first needed, ended by -1: what a group-wide sample load asks the bank for.
class EventGroupBankList {
 public:
  static constexpr int32_t END = -1;
  SoundBank* bank = nullptr;
  PodArray<int32_t> subsoundIndices;
};

class EventGroupI {
 public:
  // Deepest nesting of groups a project may bring.
  static constexpr int MAX_DEPTH = 64;
  // Most distinct banks one group's events may use.
  static constexpr size_t MAX_BANKS = 256;
  // Room of the event system's table that a bank's union of indices is gathered in, the
  // end mark included.
  static constexpr size_t MAX_BANK_SUBSOUNDS = 10000;

  // Reads one group record with its subgroups and events; events are numbered from
  // *eventCounter on (audio_formats/project/GroupReader.cpp).
  static FMOD_RESULT load(EventGroupI* group, ProjectCursor& file, uint32_t fileversion,
                          const FMOD_EVENT_LOADINFO* loadinfo, uint32_t* eventCounter, int depth);
  // Appends a subgroup and gives it its index.
  FMOD_RESULT addGroup(EventGroupI* subgroup);
  // Rebuilds the bank lists of this group and of every subgroup from the waveforms of
  // their events: FMOD_ERR_MEMORY past MAX_BANKS banks, FMOD_ERR_EVENT_MAXPROJECTS past
  // MAX_BANK_SUBSOUNDS - 1 indices of one bank (audio_formats/project/BankLists.cpp).
  FMOD_RESULT buildSoundBankList();

  KitText name;
  uint32_t nameIndex = 0;  // files from 0x410000
  bool hasNameIndex = false;
  uint32_t index = 0;
  EventGroupI* parent = nullptr;
  EventProjectI* project = nullptr;
  OwnedList<UserProperty> userProperties;
  OwnedList<EventGroupI> subgroups;
  OwnedList<EventI> events;
  OwnedList<EventGroupBankList> bankLists;  // the group's own events only
};

}  // namespace FMOD
