// Copying the short texts a project load moves by the thousand (bank names, suffixes,
// category names) without a library call each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace FMOD {

// Copies n bytes from from to to. Up to 32 bytes this is two to four overlapping moves;
// longer texts go to memcpy.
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
