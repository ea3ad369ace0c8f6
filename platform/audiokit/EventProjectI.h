// One loaded event project: its id and name, languages, banks, the string and envelope
// point tables of chunked files, its object counts, name pool and instance pool.
#pragma once

#include <cstdint>

#include "platform/audiokit/EventEnvelopePointRepository.h"
#include "platform/audiokit/EventGroupI.h"
#include "platform/audiokit/EventInstancePool.h"
#include "platform/audiokit/KitList.h"
#include "platform/audiokit/NamePool.h"
#include "platform/audiokit/SoundBank.h"
#include "platform/audiokit/SoundDef.h"
#include "platform/audiokit/StringRepository.h"
#include "platform/audiokit/TypedMemPool.h"

namespace FMOD {

class EventSystemI;

// The project may live in its own object storage (kind 0 of its object counts).
class EventProjectI : public BlockResident {
 public:
  static constexpr int MAX_LANGUAGES = SoundBank::MAX_LANGUAGES;

  explicit EventProjectI(EventSystemI* system) : system(system) {}
  EventProjectI(const EventProjectI&) = delete;
  EventProjectI& operator=(const EventProjectI&) = delete;

  // The first bank named name ignoring ASCII case; FMOD_ERR_INVALID_PARAM with no
  // bank when there is none.
  FMOD_RESULT getSoundbank(const char* name, SoundBank** out) const;
  // The bank at index in file order; FMOD_ERR_INVALID_PARAM (and *out none) outside
  // the list.
  FMOD_RESULT get(int64_t index, SoundBank** out) const;

  EventSystemI* system;
  int id = -1;
  KitText name;
  uint32_t fileversion = 0;
  bool chunked = false;

  // Languages: "FEV1" files have one, without names; chunked files take them from "LANG".
  uint32_t languageCount = 1;
  KitText languageNames[MAX_LANGUAGES];
  uint32_t defaultLanguage = 0;
  uint32_t languageIndex = 0;

  ObjectArray<SoundBank> banks;  // file order: a bank's position is its index
  PodArray<SoundBankLanguage> bankLanguages;  // banks x languages
  // The file's bytes: names and the string table refer into them.
  uint8_t* image = nullptr;
  StringRepository strings;
  EventEnvelopePointRepository points;
  TypedMemPool objects;
  uint32_t namePoolSize = 0;
  NamePool* namePool = nullptr;
  EventInstancePool* instancePool = nullptr;

  OwnedList<EventGroupI> groups;
  OwnedList<SoundDefDef> soundDefSettings;  // the shared table, from 0x2e0000
  OwnedList<SoundDef> soundDefs;
  PodArray<EventI*> eventTable;  // groups depth first: a group's events, then its subgroups

  // Fills the event table from the groups.
  FMOD_RESULT createEventTable();

  uint32_t eventsRead = 0;   // events this project's body created
  uint32_t firstEventNumber = 0;  // system-wide number of its first event
  bool hasMusicData = false;

  ~EventProjectI();
};

// Destroys a project and then frees its object storage, which may hold the project itself.
void destroy(EventProjectI* project);

}  // namespace FMOD
