// Sound banks of an event project: what they hold once open, and their file names, built
// once per language in two rows (media-path form and project-directory form).
#include "platform/audiokit/SoundBank.h"

#include <cstring>

#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/NameCopy.h"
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
  if (row < 0 || row >= ROWS || language < 0 || uint32_t(language) >= namedLanguages_) return nullptr;
  return fileNames_[language * ROWS + row];
}

uint32_t SoundBank::eventInitFlags() const {
  return project != nullptr && project->system != nullptr ? project->system->eventInitFlags() : 0;
}

// The parts of one file name: prefix + bank name + suffix + ".fsb".
struct FilenameParts {
  const char* prefix;
  size_t prefixLength;
  const char* bankName;
  size_t nameLength;
  const char* suffix;
  size_t suffixLength;

  FilenameParts(const char* p, const char* n, const char* s)
      : FilenameParts(p, p != nullptr ? std::strlen(p) : 0, n, n != nullptr ? std::strlen(n) : 0, s,
                      s != nullptr ? std::strlen(s) : 0) {}
  FilenameParts(const char* p, size_t pLength, const char* n, size_t nLength, const char* s, size_t sLength)
      : prefix(p), prefixLength(pLength), bankName(n), nameLength(nLength), suffix(s), suffixLength(sLength) {}
  size_t length() const { return prefixLength + nameLength + suffixLength + sizeof FSB_EXTENSION - 1; }
  // A name the kit's buffers cannot hold is refused, never cut short.
  bool fits() const { return bankName != nullptr && length() < SoundBank::MAX_FILENAME_BYTES; }

  // Writes the name, zero included, at out (length() + 1 bytes); returns the byte after it.
  char* write(uint32_t flags, char* out) const {
    copyNameBytes(out, prefix, prefixLength);
    char* own = out + prefixLength;  // the prefix keeps its case
    copyNameBytes(own, bankName, nameLength);
    copyNameBytes(own + nameLength, suffix, suffixLength);
    char* extension = own + nameLength + suffixLength;
    std::memcpy(extension, FSB_EXTENSION, sizeof FSB_EXTENSION);
    if (flags & (EVENT_INIT_UPPERCASE_FILENAMES | EVENT_INIT_LOWERCASE_FILENAMES)) {
      for (char* c = own; c != extension + sizeof FSB_EXTENSION - 1; ++c) *c = caseFolded(*c, flags);
    }
    return extension + sizeof FSB_EXTENSION;
  }
};

FMOD_RESULT SoundBank::createFilename(const char* prefix, const char* bankName, const char* suffix,
                                      KitText* out) const {
  if (out == nullptr) return FMOD_ERR_INVALID_PARAM;
  const FilenameParts parts(prefix, bankName, suffix);
  if (!parts.fits()) return FMOD_ERR_INVALID_PARAM;
  char* text = static_cast<char*>(Memory::alloc(parts.length() + 1));
  if (text == nullptr) return FMOD_ERR_MEMORY;
  parts.write(eventInitFlags(), text);
  out->adopt(text);
  return FMOD_OK;
}

SoundBank::NamePrefixes::NamePrefixes(const char* mediaPath, const char* directory, bool hasDirectory,
                                      uint32_t eventInitFlags)
    : flags(eventInitFlags) {
  const int mediaRow = hasDirectory ? 1 : 0;
  text[mediaRow] = mediaPath;
  text[1 - mediaRow] = directory != nullptr && directory[0] != 0 ? directory : nullptr;
  for (int row = 0; row < ROWS; ++row) length[row] = text[row] != nullptr ? std::strlen(text[row]) : 0;
  longRow = length[1] > length[0] ? 1 : 0;
  const int shortRow = 1 - longRow;
  shared = length[shortRow] == 0 ||
           std::memcmp(text[longRow] + length[longRow] - length[shortRow], text[shortRow], length[shortRow]) == 0;
}

FMOD_RESULT SoundBank::init(const char* mediaPath, const char* directory, bool hasDirectory) {
  return init(NamePrefixes(mediaPath, directory, hasDirectory, eventInitFlags()));
}

// Both rows of a language end in the same text, name + suffix + ".fsb" case-folded alike:
// with shared prefixes that text is written once and pointed at twice.
FMOD_RESULT SoundBank::init(const NamePrefixes& prefixes) {
  if (project == nullptr || name.get() == nullptr || languages == nullptr) return FMOD_ERR_INVALID_PARAM;
  const uint32_t languageCount = project->languageCount;
  if (languageCount > uint32_t(MAX_LANGUAGES)) return FMOD_ERR_INVALID_PARAM;
  const int longRow = prefixes.longRow, shortRow = 1 - longRow;
  const size_t longPrefix = prefixes.length[longRow], shortPrefix = prefixes.length[shortRow];
  const size_t nameLength = std::strlen(name.get());

  // A project loads thousands of banks: all the names of a bank and the table of them share
  // room carved from the project's storage, which keeps it while the project lives (the
  // bank with it). Every length is checked first, so that a refusal leaves the rows as
  // they were.
  size_t suffixLengths[MAX_LANGUAGES];
  size_t textBytes = 0;
  for (uint32_t i = 0; i < languageCount; ++i) {
    const char* suffix = languages[i].suffix;
    suffixLengths[i] = suffix != nullptr ? std::strlen(suffix) : 0;
    const size_t tail = nameLength + suffixLengths[i] + sizeof FSB_EXTENSION - 1;
    if (longPrefix + tail >= MAX_FILENAME_BYTES) return FMOD_ERR_INVALID_PARAM;
    textBytes += longPrefix + tail + 1 + (prefixes.shared ? 0 : shortPrefix + tail + 1);
  }
  if (languageCount == 0) {
    fileNames_ = nullptr;
    namedLanguages_ = 0;
    return FMOD_OK;
  }
  const size_t tableBytes = size_t(languageCount) * ROWS * sizeof(const char*);
  const char** table = static_cast<const char**>(project->objects.carve(tableBytes + textBytes));
  if (table == nullptr) return FMOD_ERR_MEMORY;
  char* next = reinterpret_cast<char*>(table) + tableBytes;
  for (uint32_t i = 0; i < languageCount; ++i) {
    const FilenameParts parts(prefixes.text[longRow], longPrefix, name.get(), nameLength, languages[i].suffix,
                              suffixLengths[i]);
    char* longName = next;
    next = parts.write(prefixes.flags, next);
    table[i * ROWS + longRow] = longName;
    if (prefixes.shared) {
      table[i * ROWS + shortRow] = longName + longPrefix - shortPrefix;
      continue;
    }
    const size_t tailBytes = size_t(next - longName) - longPrefix;  // its zero included
    std::memcpy(next, prefixes.text[shortRow], shortPrefix);
    std::memcpy(next + shortPrefix, longName + longPrefix, tailBytes);
    table[i * ROWS + shortRow] = next;
    next += shortPrefix + tailBytes;
  }
  // Only the load's fix-up pass builds names, before the project can be seen by another
  // thread: no request can meet the rows half set.
  fileNames_ = table;
  namedLanguages_ = languageCount;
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
