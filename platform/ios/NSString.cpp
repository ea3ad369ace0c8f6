// The OS's string: UTF-8 text decoded to UTF-16 with ICU's strict decoding, which refuses
// ill-formed bytes as the device does.
#include "platform/ios/NSString.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <climits>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Widens the leading ASCII bytes of text into units and gives their count. Most of the
// game's texts are mostly ASCII, and ICU's general converter is several times slower on it.
size_t widenAsciiPrefix(const char* text, size_t length, char16_t* units) {
  size_t k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; k + 16 <= length; k += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
    if (_mm_movemask_epi8(bytes) != 0) break;  // a byte with its top bit set
    _mm_storeu_si128(reinterpret_cast<__m128i*>(units + k), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(units + k + 8), _mm_unpackhi_epi8(bytes, zero));
  }
#endif
  for (; k < length && static_cast<unsigned char>(text[k]) < 0x80; ++k) units[k] = static_cast<char16_t>(text[k]);
  return k;
}

thread_local void* tSpareBlock = nullptr;
thread_local bool tThreadEnding = false;

// Gives the spare block back when the thread ends; strings freed after that are freed at once.
struct SpareBlockRelease {
  ~SpareBlockRelease() {
    tThreadEnding = true;
    ::operator delete(std::exchange(tSpareBlock, nullptr));
  }
};

}  // namespace

void* NSString::operator new(size_t size) {
  if (size == sizeof(NSString) && tSpareBlock != nullptr) return std::exchange(tSpareBlock, nullptr);
  return ::operator new(size);
}

void NSString::operator delete(void* block, size_t size) {
  static thread_local SpareBlockRelease release;
  if (size == sizeof(NSString) && tSpareBlock == nullptr && !tThreadEnding) {
    tSpareBlock = block;
    return;
  }
  ::operator delete(block);
}

NSString* NSString::initWithUTF8String(const char* text) {
  const size_t byteLength = text == nullptr ? 0 : std::strlen(text);
  if (text == nullptr || byteLength > static_cast<size_t>(INT32_MAX)) {
    release();
    return nil;
  }
  // A text never needs more UTF-16 units than it has bytes.
  if (byteLength > kInlineUnits) _units = new char16_t[byteLength];
  // Locals, not members, so that the compiler keeps them in registers across the stores.
  char16_t* const units = _units;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const auto length = static_cast<int32_t>(byteLength);
  auto k = static_cast<int32_t>(widenAsciiPrefix(text, byteLength, units));
  size_t unitCount = static_cast<size_t>(k);
  while (k < length) {
    // ASCII and well-formed three-byte sequences (most of the BMP, all hanzi) inline, as
    // ICU decodes them: the lead E0 needs a second byte from A0, ED one below A0 (no
    // surrogates); everything else goes through ICU's decoding.
    const unsigned lead = bytes[k];
    if (lead < 0x80) {
      units[unitCount++] = static_cast<char16_t>(lead);
      ++k;
      continue;
    }
    if ((lead & 0xF0) == 0xE0 && length - k >= 3) {
      const unsigned second = bytes[k + 1], third = bytes[k + 2];
      const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
      if (second >= low && second <= high && (third & 0xC0) == 0x80) {
        units[unitCount++] = static_cast<char16_t>((lead & 0x0F) << 12 | (second & 0x3F) << 6 | (third & 0x3F));
        k += 3;
        continue;
      }
    }
    // ICU's strict decoding: ill-formed sequences, surrogates and overlong forms give < 0.
    UChar32 c;
    U8_NEXT(text, k, length, c);
    if (c < 0) {
      release();
      return nil;
    }
    U16_APPEND_UNSAFE(units, unitCount, c);
  }
  _length = unitCount;
  return this;
}

NSString::~NSString() {
  if (_units != _inline) delete[] _units;
}

NSString* NSString::stringWithUTF8String(const char* text) {
  NSString* string = (new NSString())->initWithUTF8String(text);
  if (string != nil) string->autorelease();
  return string;
}
