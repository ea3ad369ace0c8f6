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
// unicodeToGbk for the characters of three-byte UTF-8 sequences, indexed straight by the
// sequence's payload bits where they lie in the bytes (see threeByteIndices) and holding the
// code's bytes in output order, lead lowest: Chinese text converts with a few masks and
// shifts per character. A quarter of its 512 KiB is in use.
uint16_t threeByteToGbk[1 << 18];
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
  for (unsigned u = 0; u < 0x10000; ++u) {  // overlong forms too, as the other loops read them
    const unsigned index = (u >> 12) << 14 | (u & 0x3F) << 8 | ((u >> 6) & 0x3F);
    threeByteToGbk[index] = __builtin_bswap16(unicodeToGbk[u]);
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

constexpr uint64_t kHighBits = 0x8080808080808080u;
constexpr uint64_t kLowBits = 0x0101010101010101u;
constexpr uint64_t kHighLanes16 = 0x8000800080008000u;
constexpr uint64_t kLowLanes16 = 0x0001000100010001u;

// The low bytes of value, first byte lowest, with one store of a whole word.
void storeBytes(unsigned char* out, uint32_t value) { std::memcpy(out, &value, sizeof value); }

// Copies the ASCII bytes at the start of in, at least one and at most eight, with one
// eight-byte store (the bytes beyond them are overwritten later), and gives their count; 0
// when ToZero asks to end at a zero byte and one is among them, *out then pointing at it.
// Needs eight bytes of input and of output room.
template <bool ToZero>
__attribute__((always_inline)) inline size_t copyAsciiRun(const unsigned char* in, unsigned char*& out) {
  uint64_t word;
  std::memcpy(&word, in, sizeof word);
  std::memcpy(out, &word, sizeof word);
  const uint64_t high = word & kHighBits;
  const size_t count = high != 0 ? static_cast<size_t>(__builtin_ctzll(high)) / 8 : 8;
  if (ToZero) {
    // The lowest flagged byte is the first zero byte; flags above it may be false.
    const uint64_t zeros = (word - kLowBits) & ~word & kHighBits;
    if (zeros != 0 && static_cast<size_t>(__builtin_ctzll(zeros)) / 8 < count) {
      out += static_cast<size_t>(__builtin_ctzll(zeros)) / 8;
      return 0;
    }
  }
  out += count;
  return count;
}

// The conversions proper, writing no terminating zero and giving the output's end. ToZero
// ends them at the first zero byte they would write (only an ASCII byte of the text can
// give one), for the string forms, whose result ends there.
//
// Both copy runs of ASCII eight bytes at a time. GBK to UTF-8 stores a converted character
// with one four-byte store that may write past it: every pair reserves three bytes of the
// worst-case capacity that acceptConversion demands, plus the terminating zero, so the
// store stays inside the output and later bytes overwrite the spare ones.

template <bool ToZero>
unsigned char* convertGbkToUtf8(const unsigned char* in, const unsigned char* const end, unsigned char* out) {
  // A pair's index is its two bytes read big-endian with the lead's top bit cleared.
  const auto pairBytes = [](uint16_t pair) { return gbkToUtf8Bytes[__builtin_bswap16(pair) & 0x7FFF]; };
  while (in < end) {
    if (in[0] < 0x80) {
      if (end - in >= 8) {
        size_t count;
        do {  // on through the run, without the test for pairs between its words
          count = copyAsciiRun<ToZero>(in, out);
          if (ToZero && count == 0) return out;
          in += count;
        } while (count == 8 && end - in >= 8 && in[0] < 0x80);
      } else {
        if (ToZero && in[0] == 0) return out;
        *out++ = *in++;
      }
      continue;
    }
    // Runs of pairs, four and then two at a time while their leads are there. Whatever follows a lead is
    // its trail, even ASCII; an unmapped pair stores zeros and advances by nothing. Hanzi
    // take three bytes each: tested as a branch, which the processor predicts, the next
    // stores need not wait for this pair's table loads to know where they go.
    while (end - in >= 8) {
      uint64_t eight;
      std::memcpy(&eight, in, sizeof eight);
      if ((eight & 0x0080008000800080u) != 0x0080008000800080u) break;
      const uint32_t first = pairBytes(static_cast<uint16_t>(eight));
      const uint32_t second = pairBytes(static_cast<uint16_t>(eight >> 16));
      const uint32_t third = pairBytes(static_cast<uint16_t>(eight >> 32));
      const uint32_t fourth = pairBytes(static_cast<uint16_t>(eight >> 48));
      if (((first & second & third & fourth) >> 24) == 3) {
        storeBytes(out, first);
        storeBytes(out + 3, second);
        storeBytes(out + 6, third);
        storeBytes(out + 9, fourth);
        out += 12;
      } else {
        for (const uint32_t bytes : {first, second, third, fourth}) {
          storeBytes(out, bytes);
          out += bytes >> 24;
        }
      }
      in += 8;
    }
    while (end - in >= 4) {
      uint32_t four;
      std::memcpy(&four, in, sizeof four);
      if ((four & 0x00800080u) != 0x00800080u) break;
      const uint32_t first = pairBytes(static_cast<uint16_t>(four));
      const uint32_t second = pairBytes(static_cast<uint16_t>(four >> 16));
      storeBytes(out, first);
      if (((first & second) >> 24) == 3) {
        storeBytes(out + 3, second);
        out += 6;
      } else {
        out += first >> 24;
        storeBytes(out, second);
        out += second >> 24;
      }
      in += 4;
    }
    if (in >= end || in[0] < 0x80) continue;
    if (end - in < 2) break;  // a lead at the very end is dropped
    uint16_t two;
    std::memcpy(&two, in, 2);
    const uint32_t bytes = pairBytes(two);
    storeBytes(out, bytes);
    out += bytes >> 24;
    in += 2;
  }
  return out;
}

template <bool ToZero>
unsigned char* convertUtf8ToGbk(const unsigned char* in, const unsigned char* const end, unsigned char* out) {
  // A GBK code goes out lead first with one two-byte store; an unmapped character stores
  // zeros and advances by nothing. Its source had two or more bytes, so the store fits.
  const auto putGbk = [&out](unsigned g) {
    const uint16_t bytes = __builtin_bswap16(static_cast<uint16_t>(g));
    std::memcpy(out, &bytes, sizeof bytes);
    out += g != 0 ? 2 : 0;
  };
  const auto putCode = [&putGbk](unsigned index) { putGbk(unicodeToGbk[index]); };
  while (in < end) {
    // Runs of three-byte sequences, the Chinese text, four and then two at a time from
    // eight-byte loads. The bytes after a lead are not tested to be continuation bytes: only their
    // low six bits count.
    // The low six bytes of word are two three-byte sequences; gives their threeByteToGbk
    // entries. The lead's low nibble goes above the two continuation bytes' low six bits,
    // which stay where they are, one byte apart.
    const auto pairCodes = [](uint64_t word, unsigned* first, unsigned* second) {
      const uint64_t bits = word & 0x3F3F0F3F3F0Fu;
      *first = threeByteToGbk[(bits & 0x0F) << 14 | ((bits >> 8) & 0x3F3F)];
      *second = threeByteToGbk[((bits >> 10) & 0x3C000) | bits >> 32];
    };
    // Codes in output order; an unmapped one (0) stores zeros and advances by nothing.
    const auto putOrdered = [&out](unsigned bytes) {
      std::memcpy(out, &bytes, 2);
      out += bytes != 0 ? 2 : 0;
    };
    const auto putPair = [&out](unsigned first, unsigned second) {
      storeBytes(out, first | second << 16);
      out += 4;
    };
    // Four at a time from two overlapping loads, while there are fourteen bytes to read.
    constexpr uint64_t kTwoLeads = 0xF00000F0u, kTwoLeadValues = 0xE00000E0u;
    while (end - in >= 14) {
      uint64_t low, high;
      std::memcpy(&low, in, sizeof low);
      std::memcpy(&high, in + 6, sizeof high);
      if ((((low & kTwoLeads) ^ kTwoLeadValues) | ((high & kTwoLeads) ^ kTwoLeadValues)) != 0) break;
      unsigned a, b, c, d;
      pairCodes(low, &a, &b);
      pairCodes(high, &c, &d);
      const uint64_t four = a | b << 16 | static_cast<uint64_t>(c) << 32 | static_cast<uint64_t>(d) << 48;
      if (((four - kLowLanes16) & ~four & kHighLanes16) == 0) {  // no code of the four is 0
        std::memcpy(out, &four, sizeof four);
        out += 8;
      } else {
        putOrdered(a);
        putOrdered(b);
        putOrdered(c);
        putOrdered(d);
      }
      in += 12;
    }
    while (end - in >= 8) {
      uint64_t word;
      std::memcpy(&word, in, sizeof word);
      if ((word & kTwoLeads) != kTwoLeadValues) break;  // leads at bytes 0 and 3
      unsigned first, second;
      pairCodes(word, &first, &second);
      // Both mapped, as in Chinese text: one store and a fixed step, tested as a branch so
      // that the next stores need not wait for the table loads (see GBK to UTF-8 above).
      if (first != 0 && second != 0) {
        putPair(first, second);
      } else {
        putOrdered(first);
        putOrdered(second);
      }
      in += 6;
    }
    while (end - in >= 3 && (in[0] & 0xF0) == 0xE0) {
      putCode(((in[0] & 0x0Fu) << 12) | ((in[1] & 0x3Fu) << 6) | (in[2] & 0x3Fu));
      in += 3;
    }
    if (in >= end) break;
    const unsigned lead = in[0];
    if (lead < 0x80) {
      if (end - in >= 8) {
        size_t count;
        do {  // on through the run, without the tests for sequences between its words
          count = copyAsciiRun<ToZero>(in, out);
          if (ToZero && count == 0) return out;
          in += count;
        } while (count == 8 && end - in >= 8 && in[0] < 0x80);
      } else {
        if (ToZero && lead == 0) return out;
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
  return out;
}

using Conversion = unsigned char* (*)(const unsigned char*, const unsigned char*, unsigned char*);

int convertWhole(const char* source, int sourceLength, char* output, int* outputLength,
                 int64_t (*capacityFor)(int64_t), Conversion conversion) {
  if (!acceptConversion(source, sourceLength, output, outputLength, capacityFor)) return -1;
  initGbkTables();
  const auto* in = reinterpret_cast<const unsigned char*>(source);
  auto* out = reinterpret_cast<unsigned char*>(output);
  unsigned char* const last = conversion(in, in + (sourceLength > 0 ? sourceLength : 0), out);
  *last = 0;
  *outputLength = static_cast<int>(last - out);
  return 0;
}

// The conversion ends at the zero byte that would end the result, so the result is exactly
// what it wrote. Converting straight into the result's own zeroed buffer beats an
// uninitialised work buffer copied out: fresh large blocks cost page faults on every call.
std::string convertToString(const char* text, int length, int64_t (*capacityFor)(int64_t), Conversion conversion) {
  if (text == nullptr || length <= 0) return std::string();
  const int64_t capacity = capacityFor(length);
  if (capacity > INT_MAX) return std::string();
  initGbkTables();
  std::string work(static_cast<size_t>(capacity), '\0');
  const auto* in = reinterpret_cast<const unsigned char*>(text);
  auto* out = reinterpret_cast<unsigned char*>(&work[0]);
  work.resize(static_cast<size_t>(conversion(in, in + length, out) - out));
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
  return convertWhole(source, sourceLength, output, outputLength, gbkToUtf8Capacity, convertGbkToUtf8<false>);
}

int utf8ToGbk(const char* source, int sourceLength, char* output, int* outputLength) {
  return convertWhole(source, sourceLength, output, outputLength, utf8ToGbkCapacity, convertUtf8ToGbk<false>);
}

std::string gbkToUtf8String(const char* text, int length) {
  return convertToString(text, length, gbkToUtf8Capacity, convertGbkToUtf8<true>);
}

std::string utf8ToGbkString(const char* text, int length) {
  return convertToString(text, length, utf8ToGbkCapacity, convertUtf8ToGbk<true>);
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
