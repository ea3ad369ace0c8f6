// Sound banks of an event project: what they hold once open, and their file names, built
// once per language in two rows (media-path form and project-directory form).
#include "platform/audiokit/SoundBank.h"

#include <cstring>

#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/Sound.h"

namespace FMOD {

namespace {
constexpr char FSB_EXTENSION[] = ".fsb";

char caseFolded(char c, uint32_t flags) {
  if (flags & EVENT_INIT_UPPERCASE_FILENAMES) return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  if (flags & EVENT_INIT_LOWERCASE_FILENAMES) return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  return c;
}
}  // namespace

SoundBank::StreamInstance::~StreamInstance() {
  if (sound != nullptr && (mode & MODE_PRELOADED) == 0) sound->release();
}

SoundBank::~SoundBank() {
  streams.clear();
  releaseContainer(container, mode);
}

void SoundBank::releaseContainer(SoundI* sound, uint32_t modeOfSound) {
  if (sound != nullptr && (modeOfSound & MODE_PRELOADED) == 0) sound->release();
}

uint64_t SoundBank::bankIdValue(int language) const {
  uint64_t v;
  std::memcpy(&v, languages[language].bankId, 8);  // little-endian, as the file and the kit are
  return v;
}

int SoundBank::kind() const {
  if (mode & FMOD_CREATESTREAM) return 0;
  if (mode & FMOD_CREATECOMPRESSEDSAMPLE) return 1;
  return 2;
}

const char* SoundBank::fileName(int row, int language) const {
  if (row < 0 || row >= ROWS || language < 0 || language >= MAX_LANGUAGES) return nullptr;
  return fileNames_[row][language].get();
}

uint32_t SoundBank::eventInitFlags() const {
  return project != nullptr && project->system != nullptr ? project->system->eventInitFlags() : 0;
}

// The name in a fresh kit block, for createFilename and for init's names built aside.
static FMOD_RESULT buildFilename(uint32_t flags, const char* prefix, const char* bankName, const char* suffix,
                                 char** out) {
  if (bankName == nullptr) return FMOD_ERR_INVALID_PARAM;
  size_t prefixLength = prefix != nullptr ? std::strlen(prefix) : 0;
  size_t nameLength = std::strlen(bankName);
  size_t suffixLength = suffix != nullptr ? std::strlen(suffix) : 0;
  size_t length = prefixLength + nameLength + suffixLength + sizeof FSB_EXTENSION - 1;
  if (length >= SoundBank::MAX_FILENAME_BYTES) return FMOD_ERR_INVALID_PARAM;
  char* text = static_cast<char*>(Memory::alloc(length + 1));
  if (text == nullptr) return FMOD_ERR_MEMORY;
  if (prefixLength != 0) std::memcpy(text, prefix, prefixLength);
  char* own = text + prefixLength;  // the prefix keeps its case
  std::memcpy(own, bankName, nameLength);
  if (suffixLength != 0) std::memcpy(own + nameLength, suffix, suffixLength);
  std::memcpy(own + nameLength + suffixLength, FSB_EXTENSION, sizeof FSB_EXTENSION);
  for (char* p = own; *p != 0; ++p) *p = caseFolded(*p, flags);
  *out = text;
  return FMOD_OK;
}

FMOD_RESULT SoundBank::createFilename(const char* prefix, const char* bankName, const char* suffix,
                                      KitText* out) const {
  if (out == nullptr) return FMOD_ERR_INVALID_PARAM;
  char* text = nullptr;
  FMOD_RESULT r = buildFilename(eventInitFlags(), prefix, bankName, suffix, &text);
  if (r == FMOD_OK) out->adopt(text);
  return r;
}

FMOD_RESULT SoundBank::init(const char* mediaPath, const char* directory, bool hasDirectory) {
  if (project == nullptr || name.get() == nullptr || languages == nullptr) return FMOD_ERR_INVALID_PARAM;
  if (project->languageCount > uint32_t(MAX_LANGUAGES)) return FMOD_ERR_INVALID_PARAM;
  uint32_t flags = eventInitFlags();
  int mediaRow = hasDirectory ? 1 : 0;
  const char* directoryPrefix = directory != nullptr && directory[0] != 0 ? directory : nullptr;
  // Every name is built aside first, so that a refusal leaves the rows as they were. Only
  // the project's languages have names; a project loads thousands of banks, so the other
  // slots are neither cleared aside nor touched unless an earlier name is there to drop.
  const uint32_t languageCount = project->languageCount;
  char* built[ROWS][MAX_LANGUAGES];
  FMOD_RESULT r = FMOD_OK;
  uint32_t started = 0;
  for (uint32_t i = 0; i < languageCount && r == FMOD_OK; ++i, ++started) {
    const char* suffix = languages[i].suffix;
    built[0][i] = built[1][i] = nullptr;
    r = buildFilename(flags, mediaPath, name.get(), suffix, &built[mediaRow][i]);
    if (r == FMOD_OK) r = buildFilename(flags, directoryPrefix, name.get(), suffix, &built[1 - mediaRow][i]);
  }
  if (r != FMOD_OK) {
    for (auto& row : built) {
      for (uint32_t i = 0; i < started; ++i) Memory::free(row[i]);
    }
    return r;
  }
  std::lock_guard<std::recursive_mutex> hold(lock_);
  for (int row = 0; row < ROWS; ++row) {
    for (uint32_t i = 0; i < uint32_t(MAX_LANGUAGES); ++i) {
      char* text = i < languageCount ? built[row][i] : nullptr;
      if (text != nullptr || fileNames_[row][i].get() != nullptr) fileNames_[row][i].adopt(text);
    }
  }
  return FMOD_OK;
}

void SoundBank::countUses(const int* indices, int count) {
  if (indices == nullptr) return;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  for (int k = 0; k < count; ++k) {
    if (indices[k] >= 0 && size_t(indices[k]) < useCounts.count()) ++useCounts[size_t(indices[k])];
  }
}

}  // namespace FMOD
