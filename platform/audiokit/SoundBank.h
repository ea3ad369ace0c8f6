// A sound bank as an event project records it: open mode, stream limit, the per-language
// bank ids and file-name suffixes, the bank name and the caller's key.
#pragma once

#include <cstdint>

#include "platform/audiokit/KitList.h"

namespace FMOD {

class SoundBank {
 public:
  static constexpr int MAX_LANGUAGES = 32;
  static constexpr uint32_t DEFAULT_MAX_STREAMS = 10;

  uint32_t mode = 0;
  uint32_t maxStreams = DEFAULT_MAX_STREAMS;
  uint8_t bankId[MAX_LANGUAGES][8] = {};
  // Chunked files store each suffix as a string index; the text is looked up later.
  uint32_t suffixIndex[MAX_LANGUAGES] = {};
  bool hasSuffixIndex = false;
  KitText name;
  KitText key;

  // 64-bit form of a language's id: the low word holds its first four bytes.
  uint64_t bankIdValue(int language) const;
  // 0 streamed (0x80), 1 loaded as samples (0x200), 2 otherwise.
  int kind() const;
};

}  // namespace FMOD
