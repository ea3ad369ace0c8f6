// Name comparisons of the event system: ASCII letters compared without case, every other
// byte as it stands, whatever the process locale.
#pragma once

#include <cstddef>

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

}  // namespace FMOD
