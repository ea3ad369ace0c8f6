// Measuring and copying the short texts that a project load meets by the thousand (bank,
// category, cue and parameter names, file name parts) a word at a time rather than through
// a library call each, which on such texts costs more than the work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace FMOD {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a word's lowest byte is its first");

// The top bit of every byte of w that is zero, and of no other byte: the zeros of eight
// bytes of text at once, the first of them in the lowest byte flagged.
inline uint64_t zeroByteFlags(uint64_t w) {
  constexpr uint64_t LOW7 = 0x7f7f7f7f7f7f7f7full;
  return ~(((w & LOW7) + LOW7) | w | LOW7);
}

// The position within its word of the byte that the lowest flag of zeroByteFlags marks.
inline uint32_t firstFlaggedByte(uint64_t flags) { return uint32_t(__builtin_ctzll(flags)) / 8; }

// Where the first zero of n bytes at p lies, or n. Reads no byte outside the n.
inline uint32_t firstZero(const char* p, uint32_t n) {
  if (n < 8) {
    for (uint32_t i = 0; i < n; ++i) {
      if (p[i] == 0) return i;
    }
    return n;
  }
  uint64_t w;
  uint32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::memcpy(&w, p + i, 8);
    if (const uint64_t zeros = zeroByteFlags(w)) return i + firstFlaggedByte(zeros);
  }
  if (i == n) return n;
  // The last word overlaps bytes already found not zero.
  std::memcpy(&w, p + n - 8, 8);
  const uint64_t zeros = zeroByteFlags(w);
  return zeros != 0 ? n - 8 + firstFlaggedByte(zeros) : n;
}

// Copies n bytes from from to to, which do not overlap; from may be null when n is 0. Up to
// 32 bytes this is two to four overlapping word moves; longer texts go to memcpy.
inline void copyNameBytes(char* to, const char* from, size_t n) {
  uint64_t a, b;
  if (n >= 8 && n <= 16) {
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + n - 8, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + n - 8, &b, 8);
  } else if (n > 16 && n <= 32) {
    uint64_t c, d;
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + 8, 8);
    std::memcpy(&c, from + n - 16, 8);
    std::memcpy(&d, from + n - 8, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + 8, &b, 8);
    std::memcpy(to + n - 16, &c, 8);
    std::memcpy(to + n - 8, &d, 8);
  } else if (n >= 4 && n < 8) {
    uint32_t x, y;
    std::memcpy(&x, from, 4);
    std::memcpy(&y, from + n - 4, 4);
    std::memcpy(to, &x, 4);
    std::memcpy(to + n - 4, &y, 4);
  } else if (n < 4) {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
  } else {
    std::memcpy(to, from, n);
  }
}

}  // namespace FMOD
