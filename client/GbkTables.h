// The client's GBK (code page 936) mapping: the built-in compact tables, the lookup tables
// built from them on first use, and the two converters over them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qorvane {

constexpr size_t kGbkPairCount = 7756;
constexpr size_t kGbkRangeCount = 2599;

// (GBK code, code point), sorted by code.
extern const uint16_t gbkUnicodePairs[kGbkPairCount][2];
// (first code, last code, code point of first): codes first..last map to consecutive points.
extern const uint16_t gbkUnicodeRanges[kGbkRangeCount][3];

// Builds the lookup tables once; the converters call it themselves.
void initGbkTables();
// 0 when unmapped. The GBK code has its lead byte's top bit set.
uint16_t gbkCodeToUnicode(uint16_t gbkCode);
uint16_t unicodeToGbkCode(uint16_t codePoint);

// Both write the converted bytes and a terminating zero to output and set *outputLength to
// the bytes written before the zero. *outputLength holds the output's capacity on entry;
// a capacity below the worst case for sourceLength (see the .cpp) is refused, as are a
// sourceLength of 0 and missing pointers: -1. A negative sourceLength converts nothing.
int gbkToUtf8(const char* source, int sourceLength, char* output, int* outputLength);
int utf8ToGbk(const char* source, int sourceLength, char* output, int* outputLength);

// The converted text, cut at its first zero byte.
std::string gbkToUtf8String(const char* text, int length);
std::string utf8ToGbkString(const char* text, int length);

}  // namespace qorvane
