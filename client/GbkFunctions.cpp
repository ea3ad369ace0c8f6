// GBK and UTF-8 conversion over the client's own tables, and the two script functions
// C_StrGbkToUtf8 and C_StrUtf8ToGbk that offer it.
#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>

#include "client/GbkTables.h"
#include "client/ScriptArgs.h"
#include "client/ScriptFunctions.h"

namespace qorvane {

namespace {

uint16_t gbkToUnicode[0x8000];
uint16_t unicodeToGbk[0x10000];
std::atomic<bool> gbkTablesReady{false};

size_t gbkIndex(unsigned lead, unsigned trail) { return ((lead & 0x7Fu) << 8) | trail; }

void buildGbkTables() {
  for (const auto& pair : gbkUnicodePairs) gbkToUnicode[gbkIndex(pair[0] >> 8, pair[0] & 0xFF)] = pair[1];
  for (const auto& run : gbkUnicodeRanges) {
    for (int k = 0; run[0] + k <= run[1]; ++k) {
      const unsigned code = run[0] + k;
      gbkToUnicode[gbkIndex(code >> 8, code & 0xFF)] = static_cast<uint16_t>(run[2] + k);
    }
  }
  for (const auto& pair : gbkUnicodePairs) unicodeToGbk[pair[1]] = pair[0];
  for (const auto& run : gbkUnicodeRanges) {
    for (int k = 0; run[0] + k <= run[1]; ++k) unicodeToGbk[run[2] + k] = static_cast<uint16_t>(run[0] + k);
  }
}

// Worst cases: every GBK pair becomes three UTF-8 bytes; no UTF-8 sequence grows. Both
// plus the terminating zero. Computed wide so that huge lengths cannot wrap.
int64_t gbkToUtf8Capacity(int64_t sourceLength) { return 3 * (sourceLength / 2) + sourceLength % 2 + 1; }
int64_t utf8ToGbkCapacity(int64_t sourceLength) { return sourceLength + 1; }

// The checks both converters share; false when the call is refused.
bool acceptConversion(const char* source, int sourceLength, char* output, int* outputLength,
                      int64_t (*capacityFor)(int64_t)) {
  if (source == nullptr || sourceLength == 0 || output == nullptr || outputLength == nullptr) return false;
  return *outputLength >= capacityFor(sourceLength > 0 ? sourceLength : 0);
}

using Converter = int (*)(const char*, int, char*, int*);

std::string convertToString(const char* text, int length, Converter convert, int64_t (*capacityFor)(int64_t)) {
  if (text == nullptr || length <= 0) return std::string();
  const int64_t capacity = capacityFor(length);
  if (capacity > INT_MAX) return std::string();
  std::string work(static_cast<size_t>(capacity), '\0');
  int written = static_cast<int>(capacity);
  if (convert(text, length, &work[0], &written) != 0) return std::string();
  // A zero byte copied from the text ends the result, as the text's end would.
  work.resize(strnlen(work.data(), static_cast<size_t>(written)));
  return work;
}

}  // namespace

void initGbkTables() {
  if (gbkTablesReady.load(std::memory_order_acquire)) return;
  static std::once_flag once;
  std::call_once(once, [] {
    buildGbkTables();
    gbkTablesReady.store(true, std::memory_order_release);
  });
}

uint16_t gbkCodeToUnicode(uint16_t gbkCode) {
  initGbkTables();
  return gbkCode < 0x8000 ? 0 : gbkToUnicode[gbkIndex(gbkCode >> 8, gbkCode & 0xFF)];
}

uint16_t unicodeToGbkCode(uint16_t codePoint) {
  initGbkTables();
  return unicodeToGbk[codePoint];
}

int gbkToUtf8(const char* source, int sourceLength, char* output, int* outputLength) {
  if (!acceptConversion(source, sourceLength, output, outputLength, gbkToUtf8Capacity)) return -1;
  initGbkTables();
  const auto* in = reinterpret_cast<const unsigned char*>(source);
  auto* out = reinterpret_cast<unsigned char*>(output);
  unsigned char* const start = out;
  for (int p = 0; p < sourceLength; ++p) {
    const unsigned lead = in[p];
    if (lead < 0x80) {
      *out++ = static_cast<unsigned char>(lead);
      continue;
    }
    // Whatever follows a lead is its trail, even ASCII; a lead at the very end is dropped.
    if (++p == sourceLength) break;
    const unsigned u = gbkToUnicode[gbkIndex(lead, in[p])];
    if (u == 0) continue;
    if (u < 0x80) {
      *out++ = static_cast<unsigned char>(u);
    } else if (u < 0x800) {
      *out++ = static_cast<unsigned char>(0xC0 | (u >> 6));
      *out++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
    } else {
      *out++ = static_cast<unsigned char>(0xE0 | (u >> 12));
      *out++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
      *out++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
    }
  }
  *out = 0;
  *outputLength = static_cast<int>(out - start);
  return 0;
}

int utf8ToGbk(const char* source, int sourceLength, char* output, int* outputLength) {
  if (!acceptConversion(source, sourceLength, output, outputLength, utf8ToGbkCapacity)) return -1;
  initGbkTables();
  const auto* in = reinterpret_cast<const unsigned char*>(source);
  auto* out = reinterpret_cast<unsigned char*>(output);
  unsigned char* const start = out;
  int p = 0;
  while (p < sourceLength) {
    const unsigned lead = in[p];
    unsigned index;
    if (lead < 0x80) {
      *out++ = static_cast<unsigned char>(lead);
      ++p;
      continue;
    } else if (lead < 0xC2) {
      ++p;  // a stray continuation byte, or the never-valid 0xC0 and 0xC1
      continue;
    } else if (lead < 0xE0) {
      if (sourceLength - p < 2) break;
      index = ((lead & 0x1Fu) << 6) | (in[p + 1] & 0x3Fu);
      p += 2;
    } else if (lead < 0xF0) {
      if (sourceLength - p < 3) break;
      index = ((lead & 0x0Fu) << 12) | ((in[p + 1] & 0x3Fu) << 6) | (in[p + 2] & 0x3Fu);
      p += 3;
    } else {
      p += 4;  // beyond the Basic Multilingual Plane: GBK has no code for it
      continue;
    }
    const unsigned g = unicodeToGbk[index];
    if (g == 0) continue;
    *out++ = static_cast<unsigned char>(g >> 8);
    *out++ = static_cast<unsigned char>(g & 0xFF);
  }
  *out = 0;
  *outputLength = static_cast<int>(out - start);
  return 0;
}

std::string gbkToUtf8String(const char* text, int length) {
  return convertToString(text, length, gbkToUtf8, gbkToUtf8Capacity);
}

std::string utf8ToGbkString(const char* text, int length) {
  return convertToString(text, length, utf8ToGbk, utf8ToGbkCapacity);
}

}  // namespace qorvane

namespace {

// The converters read their last argument, however many come before it.
int pushConverted(lua_State* L, std::string (*convert)(const char*, int)) {
  const int last = lua_gettop(L);
  const std::string text = last > 0 ? qorvane::argText(L, last) : std::string();
  if (text.empty() || text.size() > static_cast<size_t>(INT_MAX)) {
    lua_pushlstring(L, "", 0);
    return 1;
  }
  const std::string converted = convert(text.data(), static_cast<int>(text.size()));
  lua_pushlstring(L, converted.data(), converted.size());
  return 1;
}

}  // namespace

int C_StrGbkToUtf8(lua_State* L) { return pushConverted(L, qorvane::gbkToUtf8String); }

int C_StrUtf8ToGbk(lua_State* L) { return pushConverted(L, qorvane::utf8ToGbkString); }
