// GBK and UTF-8 conversion over the client's own tables, and the two script functions
// C_StrGbkToUtf8 and C_StrUtf8ToGbk that offer it.
#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>

#include "client/GbkTables.h"
#include "client/ScriptArgs.h"
#include "client/ScriptFunctions.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "multi-byte stores put the first byte lowest");

namespace qorvane {

namespace {

uint16_t gbkToUnicode[0x8000];
uint16_t unicodeToGbk[0x10000];
// gbkToUnicode's code points already in UTF-8: the bytes, first byte lowest, and their
// count in the top byte (0 when unmapped), so that a pair converts with one load and one
// store. Derived from gbkToUnicode when the tables are built.
uint32_t gbkToUtf8Bytes[0x8000];
std::atomic<bool> gbkTablesReady{false};

size_t gbkIndex(unsigned lead, unsigned trail) { return ((lead & 0x7Fu) << 8) | trail; }

uint32_t utf8BytesOf(unsigned u) {
  if (u == 0) return 0;
  if (u < 0x80) return u | 1u << 24;
  if (u < 0x800) return (0xC0 | (u >> 6)) | (0x80 | (u & 0x3F)) << 8 | 2u << 24;
  return (0xE0 | (u >> 12)) | (0x80 | ((u >> 6) & 0x3F)) << 8 | (0x80 | (u & 0x3F)) << 16 | 3u << 24;
}

void buildGbkTables() {
  for (const auto& pair : gbkUnicodePairs) gbkToUnicode[gbkIndex(pair[0] >> 8, pair[0] & 0xFF)] = pair[1];
  for (const auto& run : gbkUnicodeRanges) {
    for (int k = 0; run[0] + k <= run[1]; ++k) {
      const unsigned code = run[0] + k;
      gbkToUnicode[gbkIndex(code >> 8, code & 0xFF)] = static_cast<uint16_t>(run[2] + k);
    }
  }
  for (size_t index = 0; index < 0x8000; ++index) gbkToUtf8Bytes[index] = utf8BytesOf(gbkToUnicode[index]);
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

// Copies eight bytes when all of them are ASCII.
bool copyAsciiWord(const unsigned char* in, unsigned char* out) {
  uint64_t word;
  std::memcpy(&word, in, sizeof word);
  if (word & 0x8080808080808080u) return false;
  std::memcpy(out, &word, sizeof word);
  return true;
}

// The low bytes of value, first byte lowest, with one store of a whole word.
void storeBytes(unsigned char* out, uint32_t value) { std::memcpy(out, &value, sizeof value); }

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

// Both converters copy runs of ASCII eight bytes at a time. gbkToUtf8 stores a converted
// character with one four-byte store that may write past it: every pair reserves three
// bytes of the worst-case capacity that acceptConversion demands, plus the terminating
// zero, so the store stays inside the output and later bytes overwrite the spare ones.

int gbkToUtf8(const char* source, int sourceLength, char* output, int* outputLength) {
  if (!acceptConversion(source, sourceLength, output, outputLength, gbkToUtf8Capacity)) return -1;
  initGbkTables();
  const auto* in = reinterpret_cast<const unsigned char*>(source);
  const unsigned char* const end = in + (sourceLength > 0 ? sourceLength : 0);
  unsigned char* out = reinterpret_cast<unsigned char*>(output);
  unsigned char* const start = out;
  // A pair's index is its two bytes read big-endian with the lead's top bit cleared.
  const auto pairBytes = [](uint16_t pair) { return gbkToUtf8Bytes[__builtin_bswap16(pair) & 0x7FFF]; };
  while (in < end) {
    // Runs of pairs, two at a time while both leads are there. Whatever follows a lead is
    // its trail, even ASCII; an unmapped pair stores zeros and advances by nothing.
    while (end - in >= 4) {
      uint32_t four;
      std::memcpy(&four, in, sizeof four);
      if ((four & 0x00800080u) != 0x00800080u) break;
      const uint32_t first = pairBytes(static_cast<uint16_t>(four));
      const uint32_t second = pairBytes(static_cast<uint16_t>(four >> 16));
      storeBytes(out, first);
      out += first >> 24;
      storeBytes(out, second);
      out += second >> 24;
      in += 4;
    }
    if (end - in >= 2 && in[0] >= 0x80) {
      uint16_t two;
      std::memcpy(&two, in, 2);
      const uint32_t bytes = pairBytes(two);
      storeBytes(out, bytes);
      out += bytes >> 24;
      in += 2;
      continue;
    }
    if (in >= end || in[0] >= 0x80) break;  // a lead at the very end is dropped
    if (end - in >= 8 && copyAsciiWord(in, out)) {
      in += 8;
      out += 8;
    } else {
      *out++ = *in++;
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
  const unsigned char* const end = in + (sourceLength > 0 ? sourceLength : 0);
  unsigned char* out = reinterpret_cast<unsigned char*>(output);
  unsigned char* const start = out;
  // A GBK code goes out lead first with one two-byte store; an unmapped character stores
  // zeros and advances by nothing. Its source had two or more bytes, so the store fits.
  const auto putCode = [&out](unsigned index) {
    const unsigned g = unicodeToGbk[index];
    const uint16_t bytes = __builtin_bswap16(static_cast<uint16_t>(g));
    std::memcpy(out, &bytes, sizeof bytes);
    out += g != 0 ? 2 : 0;
  };
  while (in < end) {
    // Runs of three-byte sequences, the Chinese text. The bytes after a lead are not
    // tested to be continuation bytes: only their low six bits count.
    while (end - in >= 3 && (in[0] & 0xF0) == 0xE0) {
      putCode(((in[0] & 0x0Fu) << 12) | ((in[1] & 0x3Fu) << 6) | (in[2] & 0x3Fu));
      in += 3;
    }
    if (in >= end) break;
    const unsigned lead = in[0];
    if (lead < 0x80) {
      if (end - in >= 8 && copyAsciiWord(in, out)) {
        in += 8;
        out += 8;
      } else {
        *out++ = *in++;
      }
    } else if (lead < 0xC2) {
      ++in;  // a stray continuation byte, or the never-valid 0xC0 and 0xC1
    } else if (lead < 0xE0) {
      if (end - in < 2) break;
      putCode(((lead & 0x1Fu) << 6) | (in[1] & 0x3Fu));
      in += 2;
    } else if (lead < 0xF0) {
      break;  // a three-byte sequence cut off by the end
    } else {
      if (end - in <= 4) break;  // beyond the Basic Multilingual Plane: GBK has no code for it
      in += 4;
    }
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

// The converters read their last argument, however many come before it, up to its first
// zero byte.
int pushConverted(lua_State* L, std::string (*convert)(const char*, int)) {
  const int last = lua_gettop(L);
  size_t length = 0;
  const char* text = last > 0 ? qorvane::argBytes(L, last, &length) : nullptr;
  if (text != nullptr) length = strnlen(text, length);
  if (text == nullptr || length == 0 || length > static_cast<size_t>(INT_MAX)) {
    lua_pushlstring(L, "", 0);
    return 1;
  }
  const std::string converted = convert(text, static_cast<int>(length));
  lua_pushlstring(L, converted.data(), converted.size());
  return 1;
}

}  // namespace

int C_StrGbkToUtf8(lua_State* L) { return pushConverted(L, qorvane::gbkToUtf8String); }

int C_StrUtf8ToGbk(lua_State* L) { return pushConverted(L, qorvane::utf8ToGbkString); }
