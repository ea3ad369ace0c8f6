// UTF-8 decoding for the engine's text: one code point at a time, malformed bytes read as
// the replacement character so that text from anywhere can be walked to its end.
#pragma once

#include <string>

namespace cocos2d {

// One code point from s at *i (which must be below s.size()); a malformed sequence reads as
// U+FFFD and skips one byte.
inline char32_t nextCodePoint(const std::string& s, size_t* i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(*i);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || *i + size_t(extra) >= s.size()) {
    ++*i;
    return 0xFFFD;
  }
  char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(*i + k) & 0xC0) != 0x80) {
      ++*i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(*i + k) & 0x3F);
  }
  *i += size_t(extra) + 1;
  return cp;
}

}  // namespace cocos2d
