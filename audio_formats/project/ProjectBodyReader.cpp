// The project body shared by both layouts: project name, banks, categories, then the
// sections that later readers fill, each either read or refused, never guessed at.
#include <cstring>
#include <new>

#include "audio_formats/project/MusicChunks.h"
#include "audio_formats/project/ProjectCursor.h"
#include "audio_formats/project/ProjectVersions.h"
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
  file.u32(&bank->mode);
  if (fileversion >= ProjectVersion::BANK_MAX_STREAMS) file.u32(&bank->maxStreams);
  bank->hasSuffixIndex = fileversion >= ProjectVersion::CHUNKED_LAYOUT;
  for (uint32_t i = 0; i < languageCount; ++i) {
    if (fileversion >= ProjectVersion::BANK_IDS) file.bytes(bank->languages[i].bankId, 8);
    if (bank->hasSuffixIndex) file.u32(&bank->languages[i].suffixIndex);
  }
  file.inlineStringKept(NAME_BYTES, &bank->name);
  if (file.ok() && key != nullptr) file.fail(bank->key.assign(key));
  return file.result();
}

// The smallest bank record of a version, so that a bank count can be checked first.
uint64_t minimumBankBytes(uint32_t fileversion, uint32_t languageCount) {
  uint64_t perLanguage =
      (fileversion >= ProjectVersion::BANK_IDS ? 8 : 0) + (fileversion >= ProjectVersion::CHUNKED_LAYOUT ? 4 : 0);
  return 4 + (fileversion >= ProjectVersion::BANK_MAX_STREAMS ? 4 : 0) + perLanguage * languageCount + 4;
}

}  // namespace

FMOD_RESULT EventSystemI::readLegacyData(ProjectCursor& file, const char* name, const FMOD_EVENT_LOADINFO* loadinfo,
                                         uint32_t fileversion, uint32_t namePoolSize, EventProjectI* project,
                                         LoadTransaction& transaction) {
  // 1. Project name; a loaded project of the same name ends the load before anything else.
  if (fileversion >= ProjectVersion::PROJECT_NAME) {
    file.inlineString(NAME_BYTES, &project->name);
  } else {
    file.fail(deriveProjectName(name, loadinfo, &project->name));
  }
  if (!file.ok()) return file.result();
  if (findProject(project->name.get()) != nullptr) return file.fail(FMOD_ERR_EVENT_ALREADY_LOADED);

  // 2, 3. Banks, each with its per-language ids and suffixes.
  uint32_t bankCount;
  uint32_t languageCount = 1;
  file.u32(&bankCount);
  if (fileversion >= ProjectVersion::CHUNKED_LAYOUT) file.u32(&languageCount);
  if (!file.ok()) return file.result();
  if (languageCount > uint32_t(EventProjectI::MAX_LANGUAGES)) return file.fail(FMOD_ERR_FILE_BAD);
  project->languageCount = languageCount;
  if (file.checkCount(bankCount, minimumBankBytes(fileversion, languageCount)) != FMOD_OK) return file.result();
  if (file.fail(project->banks.create(bankCount)) != FMOD_OK) return file.result();
  if (file.fail(project->bankLanguages.resize(size_t(bankCount) * languageCount)) != FMOD_OK) return file.result();
  const char* key = loadInfoBankKey(loadinfo);
  for (uint32_t i = 0; i < bankCount && file.ok(); ++i) {
    SoundBank& bank = project->banks[i];
    bank.languages = project->bankLanguages.data() + size_t(i) * languageCount;
    bank.project = project;
    readBank(file, fileversion, languageCount, key, &bank);
  }
  if (!file.ok()) return file.result();

  // 4. Categories, merged into the system's tree.
  if (EventCategoryI::load(file, fileversion, loadinfo, *this, transaction.categories) != FMOD_OK) return file.result();

  // 5. Groups with their events, numbered on from the system's event numbers.
  project->firstEventNumber = nextEventNumber_;
  uint32_t eventCounter = nextEventNumber_;
  uint32_t groupCount;
  file.u32(&groupCount);
  if (file.checkCount(groupCount, 12) != FMOD_OK) return file.result();
  if (file.fail(project->groups.reserveMore(groupCount)) != FMOD_OK) return file.result();
  for (uint32_t i = 0; i < groupCount && file.ok(); ++i) {
    EventGroupI* group = new (nothrow) EventGroupI();
    if (group == nullptr) return file.fail(FMOD_ERR_MEMORY);
    group->project = project;
    group->index = i;
    project->groups.append(group);  // room reserved above
    EventGroupI::load(group, file, fileversion, loadinfo, &eventCounter, 1);
  }
  if (!file.ok()) return file.result();

  // 6. The name pool. It only ever holds names copied from the rest of the body, so a
  // stored size beyond what remains would be room never used: the pool gets what remains.
  if (namePoolSize != 0) {
    project->namePoolSize = namePoolSize;
    project->namePool = new (nothrow) NamePool();
    if (project->namePool == nullptr) return file.fail(FMOD_ERR_MEMORY);
    const uint64_t poolBytes = namePoolSize < file.remaining() ? namePoolSize : file.remaining();
    if (file.fail(project->namePool->init(uint32_t(poolBytes))) != FMOD_OK) return file.result();
  }

  // 7, 8. Sound definitions, the sounds of every event bound to them, and reverb
  // definitions.
  readSoundDefSections(file, fileversion, loadinfo, *project);
  for (size_t i = 0; i < project->groups.count() && file.ok(); ++i) {
    file.fail(project->dereferenceSoundnames(fileversion, *project->groups[i]));
  }
  if (fileversion >= ProjectVersion::REVERB_DEFINITIONS && file.ok()) {
    readReverbSection(file, fileversion, *project, transaction);
  }
  if (!file.ok()) return file.result();

  // 9, 10. The event table, then music data; the event limit is checked when the
  // project is registered.
  if (file.fail(project->createEventTable()) != FMOD_OK) return file.result();
  return file.fail(readMusicData(file, fileversion, *project, *this, transaction));
}

}  // namespace FMOD
