// Name comparisons of the event system: ASCII letters compared without case, every other
// byte as it stands, whatever the process locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace FMOD {

inline char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// a (zero-terminated) equals the first length bytes of b ignoring ASCII case.
inline bool equalsIgnoreCase(const char* a, const char* b, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (a[i] == 0 || asciiLower(a[i]) != asciiLower(b[i])) return false;
  }
  return a[length] == 0;
}

inline int compareIgnoreCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(asciiLower(*a));
    unsigned char y = static_cast<unsigned char>(asciiLower(*b));
    if (x != y || x == 0) return int(x) - int(y);
  }
}

inline bool equalsIgnoreCase(const char* a, const char* b) { return compareIgnoreCase(a, b) == 0; }

// Eight bytes with bit 0x20 set in each: ASCII capitals become small letters, and only a
// few punctuation marks meet another byte ('@' and '`', '[' to '_' and '{' to DEL), which
// costs a rare equal hash, never a missed name: equality is tested apart.
inline uint64_t foldCaseWord(uint64_t x) { return x | 0x2020202020202020ull; }

// A hash of length bytes of text that ignores ASCII case, eight bytes at a step: names
// are hashed by the thousand when projects merge their categories.
inline uint64_t hashIgnoreCase(const char* text, size_t length) {
  uint64_t h = length * 0x9E3779B97F4A7C15ull;
  for (; length >= 8; text += 8, length -= 8) {
    uint64_t w;
    std::memcpy(&w, text, 8);
    h = (h ^ foldCaseWord(w)) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  // The last bytes are gathered with whole loads, overlapping where they must: assembling
  // them byte by byte on the stack would stall the load that reads them back.
  uint64_t w = 0;
  if (length >= 4) {
    uint32_t first, last;
    std::memcpy(&first, text, 4);
    std::memcpy(&last, text + length - 4, 4);
    w = first | uint64_t(last) << (8 * (length - 4));
  } else if (length != 0) {
    w = uint64_t(uint8_t(text[0])) | uint64_t(uint8_t(text[length / 2])) << (8 * (length / 2)) |
        uint64_t(uint8_t(text[length - 1])) << (8 * (length - 1));
  }
  if (length != 0) h = (h ^ foldCaseWord(w)) * 0xFF51AFD7ED558CCDull;
  return h ^ (h >> 32);
}

}  // namespace FMOD
