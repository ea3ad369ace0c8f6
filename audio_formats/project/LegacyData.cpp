// The project body shared by both layouts: project name, banks, categories, then the
// sections that later readers fill, each either read or refused, never guessed at.
#include <cstring>
#include <new>

#include "audio_formats/project/MusicChunks.h"
#include "audio_formats/project/ProjectCursor.h"
#include "audio_formats/project/SoundDefReader.h"
#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/Memory.h"

namespace FMOD {

namespace {

constexpr uint32_t NAME_BYTES = 256;  // the kit's name buffers, zero included

// Project name of files that store none: the load name's last part without its extension.
// The first character is never taken as a separator.
FMOD_RESULT deriveProjectName(const char* name, const FMOD_EVENT_LOADINFO* loadinfo, KitText* out) {
  if (loadInfoMemoryLength(loadinfo) != 0) return out->assign("", 0);
  size_t length = std::strlen(name);
  size_t start = 0;
  for (size_t i = length; i-- > 1;) {
    if (name[i] == '/') {
      start = i + 1;
      break;
    }
  }
  size_t end = length;
  for (size_t i = length; i-- > start + 1;) {
    if (name[i] == '.') {
      end = i;
      break;
    }
  }
  return out->assign(name + start, end - start);
}

FMOD_RESULT readBank(ProjectCursor& file, uint32_t fileversion, uint32_t languageCount, const char* key,
                     SoundBank* bank) {
  FMOD_RESULT r = file.u32(&bank->mode);
  if (r == FMOD_OK && fileversion >= 0x140000) r = file.u32(&bank->maxStreams);
  bank->hasSuffixIndex = fileversion >= 0x410000;
  for (uint32_t i = 0; r == FMOD_OK && i < languageCount; ++i) {
    if (fileversion >= 0x3d0000) r = file.bytes(bank->languages[i].bankId, 8);
    if (r == FMOD_OK && bank->hasSuffixIndex) r = file.u32(&bank->languages[i].suffixIndex);
  }
  if (r == FMOD_OK) r = file.inlineStringKept(NAME_BYTES, &bank->name);
  if (r == FMOD_OK && key != nullptr) r = bank->key.assign(key);
  return r;
}

// The smallest bank record of a version, so that a bank count can be checked first.
uint64_t minimumBankBytes(uint32_t fileversion, uint32_t languageCount) {
  uint64_t perLanguage = (fileversion >= 0x3d0000 ? 8 : 0) + (fileversion >= 0x410000 ? 4 : 0);
  return 4 + (fileversion >= 0x140000 ? 4 : 0) + perLanguage * languageCount + 4;
}

}  // namespace

FMOD_RESULT EventSystemI::readLegacyData(ProjectCursor& file, const char* name, const FMOD_EVENT_LOADINFO* loadinfo,
                                         uint32_t fileversion, uint32_t namePoolSize, EventProjectI* project,
                                         LoadTransaction& transaction) {
  // 1. Project name; a loaded project of the same name ends the load before anything else.
  FMOD_RESULT r = fileversion >= 0x190000 ? file.inlineString(NAME_BYTES, &project->name)
                                          : deriveProjectName(name, loadinfo, &project->name);
  if (r != FMOD_OK) return r;
  if (findProject(project->name.get()) != nullptr) return FMOD_ERR_EVENT_ALREADY_LOADED;

  // 2, 3. Banks, each with its per-language ids and suffixes.
  uint32_t bankCount;
  r = file.u32(&bankCount);
  if (r != FMOD_OK) return r;
  uint32_t languageCount = 1;
  if (fileversion >= 0x410000) {
    r = file.u32(&languageCount);
    if (r != FMOD_OK) return r;
    if (languageCount > uint32_t(EventProjectI::MAX_LANGUAGES)) return FMOD_ERR_FILE_BAD;
  }
  project->languageCount = languageCount;
  if (file.checkCount(bankCount, minimumBankBytes(fileversion, languageCount)) != FMOD_OK) return FMOD_ERR_FILE_BAD;
  r = project->banks.create(bankCount);
  if (r == FMOD_OK) r = project->bankLanguages.resize(size_t(bankCount) * languageCount);
  const char* key = loadInfoBankKey(loadinfo);
  for (uint32_t i = 0; r == FMOD_OK && i < bankCount; ++i) {
    SoundBank& bank = project->banks[i];
    bank.languages = project->bankLanguages.data() + size_t(i) * languageCount;
    r = readBank(file, fileversion, languageCount, key, &bank);
  }
  if (r != FMOD_OK) return r;

  // 4. Categories, merged into the system's tree.
  r = EventCategoryI::load(file, fileversion, loadinfo, *this, transaction.categories);
  if (r != FMOD_OK) return r;

  // 5. Groups with their events, numbered on from the system's event numbers.
  project->firstEventNumber = nextEventNumber_;
  uint32_t eventCounter = nextEventNumber_;
  uint32_t groupCount;
  r = file.u32(&groupCount);
  if (r == FMOD_OK) r = file.checkCount(groupCount, 12);
  if (r == FMOD_OK) r = project->groups.reserveMore(groupCount);
  for (uint32_t i = 0; r == FMOD_OK && i < groupCount; ++i) {
    EventGroupI* group = new (nothrow) EventGroupI();
    if (group == nullptr) return FMOD_ERR_MEMORY;
    group->project = project;
    group->index = i;
    project->groups.append(group);  // room reserved above
    r = EventGroupI::load(group, file, fileversion, loadinfo, &eventCounter, 1);
  }
  if (r != FMOD_OK) return r;

  // 6. The name pool: it holds names read from the rest of the body, so it cannot be
  // larger than what remains.
  if (namePoolSize != 0) {
    if (namePoolSize > file.remaining()) return FMOD_ERR_FILE_BAD;
    project->namePoolSize = namePoolSize;
    project->namePool = new (nothrow) NamePool();
    if (project->namePool == nullptr) return FMOD_ERR_MEMORY;
    r = project->namePool->init(namePoolSize);
    if (r != FMOD_OK) return r;
  }

  // 7, 8. Sound definitions and reverb definitions.
  r = readSoundDefSections(file, fileversion, loadinfo, *project);
  if (r == FMOD_OK && fileversion >= 0x150000) r = readReverbSection(file, fileversion, *project, transaction);

  // 9, 10. The event table, then music data; the event limit is checked when the
  // project is registered.
  if (r == FMOD_OK) r = project->createEventTable();
  if (r == FMOD_OK) r = readMusicData(file, fileversion, *project, *this, transaction);
  return r;
}

}  // namespace FMOD
