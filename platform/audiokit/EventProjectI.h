// One loaded event project: its id and name, languages, banks, the string and envelope
// point tables of chunked files, its object counts, name pool and instance pool.
#pragma once

#include <cstdint>

#include "platform/audiokit/EventEnvelopePointRepository.h"
#include "platform/audiokit/EventGroupI.h"
#include "platform/audiokit/EventInstancePool.h"
#include "platform/audiokit/EventPathIndex.h"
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
  uint32_t namePoolSize = 0;  // as stored; the pool holds at most the bytes the body had left
  NamePool* namePool = nullptr;
  EventInstancePool* instancePool = nullptr;

  OwnedList<EventGroupI> groups;
  OwnedList<SoundDefDef> soundDefSettings;  // the shared table, from 0x2e0000
  OwnedList<SoundDef> soundDefs;
  PodArray<EventI*> eventTable;  // groups depth first: a group's events, then its subgroups

  // The language called language (ignoring ASCII case, at most 256 characters compared),
  // else the project's defaultLanguage. FMOD_ERR_INVALID_PARAM without an out pointer.
  FMOD_RESULT getLanguageIndex(const char* language, int* index) const;
  // Makes the language of that name current; FMOD_ERR_INVALID_PARAM (and no change) when the index it gives
  // has no slot in the project's or its banks' language tables.
  FMOD_RESULT selectLanguage(const char* language);

  // Binds every sound of the groups' events (and their subgroups') to its sound
  // definition: by name ignoring ASCII case before 0x270000, by index from then on
  // (audio_formats/project/SoundBinding.cpp).
  FMOD_RESULT dereferenceSoundnames(uint32_t fileversion, EventGroupI& group);
  FMOD_RESULT dereferenceSoundname(uint32_t fileversion, EventI& event, EventSound& sound);

  // Fills the event table from the groups.
  FMOD_RESULT createEventTable();
  // Indexes the events by path once their names are final.
  FMOD_RESULT buildEventPaths() { return eventPaths.build(*this); }
  // The event at "group/.../event" (length bytes), groups and event ignoring ASCII case.
  EventI* findEvent(const char* path, size_t length) const { return eventPaths.find(path, length); }
  EventPathIndex eventPaths;

  uint32_t eventsRead = 0;   // events this project's body created
  uint32_t firstEventNumber = 0;  // system-wide number of its first event
  bool hasMusicData = false;

  ~EventProjectI();
};

// Destroys a project and then frees its object storage, which may hold the project itself.
void destroy(EventProjectI* project);

}  // namespace FMOD
