// A sound bank as an event project records it: open mode, stream limit, the per-language
// bank ids and file-name suffixes, the bank name and the caller's key.
#pragma once

#include <cstdint>

#include "platform/audiokit/KitList.h"

namespace FMOD {

// What a bank records for one language of its project.
struct SoundBankLanguage {
  uint8_t bankId[8];
  uint32_t suffixIndex;  // chunked files: a string index, looked up later
};

class SoundBank {
 public:
  static constexpr int MAX_LANGUAGES = 32;
  static constexpr uint32_t DEFAULT_MAX_STREAMS = 10;

  uint32_t mode = 0;
  uint32_t maxStreams = DEFAULT_MAX_STREAMS;
  // One entry per language of the project, zero-filled where the file stores none; the
  // project owns the storage.
  SoundBankLanguage* languages = nullptr;
  bool hasSuffixIndex = false;
  KitText name;
  KitText key;

  // 64-bit form of a language's id: the low word holds its first four bytes.
  uint64_t bankIdValue(int language) const;
  // 0 streamed (0x80), 1 loaded as samples (0x200), 2 otherwise.
  int kind() const;
};

}  // namespace FMOD
