// Event project: bank lookups and release of what the project owns.
#include "platform/audiokit/EventProjectI.h"

#include "platform/audiokit/AsciiText.h"
#include "platform/audiokit/EventSystemI.h"

namespace FMOD {

// Order matters: pooled instances borrow their events' names, so the pool goes before the groups,
// and the image goes last because names and strings point into it.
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
  // The block is detached first so that it outlives the destructor, which may be running on a
  // project lying inside that block.
  void* storage = project->objects.releaseBlock();
  // Read now, since the member is gone once the destructor has run.
  bool inBlock = project->inBlock;
  project->~EventProjectI();
  if (!inBlock) Memory::free(project);
  Memory::free(storage);
}

namespace {
// Recurses in list order: a group with events a, b and a subgroup holding c yields a, b, c. A
// failed append leaves the table partly filled.
FMOD_RESULT appendEvents(PodArray<EventI*>& table, const EventGroupI& group) {
  for (EventI* event : group.events) {
    FMOD_RESULT r = table.append(event);
    if (r != FMOD_OK) return r;
  }
  for (const EventGroupI* sub : group.subgroups) {
    FMOD_RESULT r = appendEvents(table, *sub);
    if (r != FMOD_OK) return r;
  }
  return FMOD_OK;
}
}  // namespace

FMOD_RESULT EventProjectI::createEventTable() {
  eventTable.clear();
  // A failed reserve skips the loop and is returned as it is.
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

namespace {
// Like equalsIgnoreCase, but over at most limit characters, as the kit's language names are.
bool languageNamesEqual(const char* a, const char* b, size_t limit) {
  // Names of different length differ at the shorter one's terminator, so neither is read past its
  // end. Names that agree up to the limit count as equal: with limit 3, "engl" matches "English".
  for (size_t i = 0; i < limit; ++i) {
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    if (a[i] == 0) return true;
  }
  return true;
}
}  // namespace

FMOD_RESULT EventProjectI::getLanguageIndex(const char* language, int* index) const {
  if (index == nullptr) return FMOD_ERR_INVALID_PARAM;
  *index = int(defaultLanguage);
  if (language == nullptr) return FMOD_OK;
  // The stored count may exceed the name array, so the search is capped at the array's size.
  uint32_t count = languageCount < uint32_t(MAX_LANGUAGES) ? languageCount : uint32_t(MAX_LANGUAGES);
  for (uint32_t i = 0; i < count; ++i) {
    const char* name = languageNames[i].get();
    if (name != nullptr && languageNamesEqual(name, language, EventSystemI::MAX_LANGUAGE_BYTES)) {
      *index = int(i);
      break;
    }
  }
  // An unknown language is no error: the index still holds the default set above.
  return FMOD_OK;
}

// An unknown name falls back to the stored default, which getLanguageIndex does not check. With
// two languages and a default of 5, the index 5 is refused here and languageIndex keeps its value.
FMOD_RESULT EventProjectI::selectLanguage(const char* language) {
  int index = 0;
  FMOD_RESULT r = getLanguageIndex(language, &index);
  if (r != FMOD_OK) return r;
  // The index picks a bank's file name and id: it must name one of the languages read.
  if (index < 0 || index >= MAX_LANGUAGES || uint32_t(index) >= languageCount) return FMOD_ERR_INVALID_PARAM;
  languageIndex = uint32_t(index);
  return FMOD_OK;
}

}  // namespace FMOD
