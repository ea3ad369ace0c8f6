// GBK and UTF-8 conversion: the built-in tables against glibc's CP936 converter, the
// converters' handling of broken input, and the two script functions.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <map>
#include <vector>

#include "client/GbkTables.h"
#include "tests/support/LuaScript.h"

namespace {

using qorvane::gbkToUtf8String;
using qorvane::utf8ToGbkString;

// Checks GBK and UTF-8 conversion at three levels: the code tables, the converters on whole texts,
// and the script functions. The expected mapping is built from iconv plus a short list of private
// use codes, and utf8Of and gbkBytes turn its entries into the byte strings the converters must
// take and give. Later tests cover broken input, zero bytes, refused calls and outputs of exactly
// the worst-case size. This helper passes the length explicitly, so texts with zero bytes arrive
// whole.
std::string convert(std::string (*converter)(const char*, int), const std::string& text) {
  return converter(text.data(), static_cast<int>(text.size()));
}

// Encodes by hand, so the expected bytes do not depend on the converters under test. Three bytes
// are enough because the mapping holds only BMP code points: 0x4E2D gives E4 B8 AD, and 0xB7 gives
// C2 B7.
std::string utf8Of(unsigned codePoint) {
  std::string out;
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return out;
}

// The lead byte is the high half of the code: 0xD6D0 becomes D6 D0.
std::string gbkBytes(unsigned code) { return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}; }

// Every two-byte code that glibc's CP936 converter decodes to one BMP code point.
std::map<unsigned, unsigned> codePage936FromIconv() {
  std::map<unsigned, unsigned> mapping;
  // UTF-16LE fixes the byte order of the output, so the code point can be put together the same
  // way on any host.
  iconv_t cd = iconv_open("UTF-16LE", "CP936");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      unsigned char out[8];
      char* inPointer = in;
      char* outPointer = reinterpret_cast<char*>(out);
      size_t inLeft = 2, outLeft = sizeof out;
      // A call without buffers resets the converter, so a rejected pair cannot influence the next
      // one.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      // Skips pairs that fail, that leave input unread, or that give anything but one 16-bit unit.
      if (iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
          sizeof out - outLeft != 2) {
        continue;
      }
      mapping[(lead << 8) | trail] = out[0] | (out[1] << 8);
    }
  }
  iconv_close(cd);
  return mapping;
}

// Codes the built-in tables map to the private use area in addition to what iconv gives. The loop
// covers 81 codes, 0xFE50 to 0xFEA0, going to 0xE815 to 0xE865; with the two single ones that
// makes 83.
std::map<unsigned, unsigned> privateUseCodes() {
  std::map<unsigned, unsigned> mapping = {{0xA8BC, 0xE7C7}, {0xA8BF, 0xE7C8}};
  for (unsigned k = 0; k <= 80; ++k) mapping[0xFE50 + k] = 0xE815 + k;
  return mapping;
}

TEST(GbkTables, CompactFormHasItsCounts) {
  size_t inRuns = 0;
  // Both ends of a run are inclusive, hence the + 1 in its length.
  for (const auto& run : qorvane::gbkUnicodeRanges) {
    ASSERT_GE(run[1], run[0] + 1) << std::hex << run[0];  // at least two codes
    ASSERT_LE(run[1] - run[0] + 1, 115) << std::hex << run[0];
    inRuns += run[1] - run[0] + 1;
  }
  EXPECT_EQ(std::size(qorvane::gbkUnicodePairs), 7756u);
  EXPECT_EQ(std::size(qorvane::gbkUnicodeRanges), 2599u);
  EXPECT_EQ(inRuns, 14118u);
  // Single codes and runs together must give 21874, the total of the oracle test below: 21791 from
  // iconv and 83 private use codes.
  EXPECT_EQ(std::size(qorvane::gbkUnicodePairs) + inRuns, 21874u);
}

TEST(GbkTables, EveryCodeConvertsToTheOraclesCodePointAndBack) {
  std::map<unsigned, unsigned> oracle = codePage936FromIconv();
  ASSERT_EQ(oracle.size(), 21791u);
  // emplace fails on a code already present, so this also proves that iconv maps none of the
  // private use codes.
  for (const auto& [code, point] : privateUseCodes()) ASSERT_TRUE(oracle.emplace(code, point).second) << code;
  // Every code alone, and all of them in one text, where runs of characters take the
  // converters' word-at-a-time paths.
  std::string allGbk, allUtf8;
  // The loops go beyond the range asked of iconv, so that codes outside it are checked to be
  // unmapped, which the table reports as 0.
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      const unsigned code = (lead << 8) | trail;
      const auto entry = oracle.find(code);
      const unsigned expected = entry == oracle.end() ? 0 : entry->second;
      ASSERT_EQ(qorvane::gbkCodeToUnicode(static_cast<uint16_t>(code)), expected) << std::hex << code;
      if (expected == 0) continue;
      ASSERT_EQ(convert(gbkToUtf8String, gbkBytes(code)), utf8Of(expected)) << std::hex << code;
      ASSERT_EQ(convert(utf8ToGbkString, utf8Of(expected)), gbkBytes(code)) << std::hex << code;
      allGbk += gbkBytes(code);
      allUtf8 += utf8Of(expected);
    }
  }
  EXPECT_TRUE(convert(gbkToUtf8String, allGbk) == allUtf8);  // not printed: megabytes
  EXPECT_TRUE(convert(utf8ToGbkString, allUtf8) == allGbk);
  size_t mappedPoints = 0;
  // Each mapped code has already made the round trip, so its code point leads back to it. An equal
  // count then shows that no further code point converts to GBK.
  for (unsigned point = 0; point <= 0xFFFF; ++point) mappedPoints += qorvane::unicodeToGbkCode(point) != 0;
  EXPECT_EQ(mappedPoints, 21874u);
}

struct ConversionCase {
  const char* label;
  std::string gbk;
  std::string utf8;
};

TEST(GbkConversion, TextsConvertBothWays) {
  // Some literals are split because a hex escape takes every hex digit that follows: "\xA1"
  // directly before "b" would be read as one longer escape.
  const ConversionCase cases[] = {
      {"two hanzi", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
      {"ASCII", "plain text 0-9 ~", "plain text 0-9 ~"},
      {"mixed", "a\xB0\xA1" "b", "a\xE5\x95\x8A" "b"},
      {"two-byte UTF-8 form", "\xA1\xA4", "\xC2\xB7"},
      {"em dash", "\xA1\xAA", "\xE2\x80\x94"},
      {"private use block", "\xFE\x7F", "\xEE\xA1\x84"},
      {"private use single", "\xA8\xBC", "\xEE\x9F\x87"},
      {"hanzi between letters", "\xD6\xD0" "a\xD6\xD0" "b\xCE\xC4\xCE\xC4" "c",
       "\xE4\xB8\xAD" "a\xE4\xB8\xAD" "b\xE6\x96\x87\xE6\x96\x87" "c"},
      {"long runs both ways", "0123456789\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0" "abcdefghijk\xA1\xA4",
       "0123456789\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD" "abcdefghijk\xC2\xB7"},
  };
  // Each case runs in both directions, so it may hold only text that converts back to the same
  // bytes.
  for (const ConversionCase& c : cases) {
    EXPECT_EQ(convert(gbkToUtf8String, c.gbk), c.utf8) << c.label;
    EXPECT_EQ(convert(utf8ToGbkString, c.utf8), c.gbk) << c.label;
  }
}

TEST(GbkConversion, BrokenGbkLosesOnlyItsOwnBytes) {
  // A lead takes the byte after it along, whatever that is: the newline after 0xD6 disappears too,
  // and decoding resumes with the next byte. The zero-trail case gives its length because a plain
  // literal would end at the zero.
  const ConversionCase cases[] = {
      {"lead at the end", "a\xD6", "a"},
      {"lead before a newline", "a\xD6\nb", "ab"},
      {"unmapped pair", "x\xA2\xE3y", "xy"},
      {"0x80 is a lead", "\x80\x41z", "z"},
      {"zero trail", std::string("\xD6\0q", 3), "q"},
  };
  for (const ConversionCase& c : cases) EXPECT_EQ(convert(gbkToUtf8String, c.gbk), c.utf8) << c.label;
}

TEST(GbkConversion, BrokenUtf8LosesOnlyItsOwnBytes) {
  // Here utf8 is the input and gbk the expected output. 0xC3 takes the following "A" with it, but
  // 0xC0 and 0xC1 are dropped alone. The overlong form is looked up by the value it decodes to: E0
  // 82 B7 gives 2 * 64 + 0x37 = 0xB7, the same as C2 B7, and so A1 A4.
  const ConversionCase cases[] = {
      {"euro sign", "ab", "a\xE2\x82\xAC" "b"},
      {"emoji", "", "\xF0\x9F\x98\x80"},
      {"emoji between letters", "ab", "a\xF0\x9F\x98\x80" "b"},
      {"stray continuation", "ab", "a\x80" "b"},
      {"0xC0 and 0xC1 alone", "ab", "\xC0" "a\xC1" "b"},
      {"lead eats an ASCII letter", "", "\xC3" "A"},
      {"two-byte form cut off", "a", "a\xC3"},
      {"three-byte form cut off", "a", "a\xE4\xB8"},
      {"overlong form by its index", "\xA1\xA4", "\xE0\x82\xB7"},
      {"overlong form amid Chinese", "\xD6\xD0\xD6\xD0\xA1\xA4\xD6\xD0\xD6\xD0",
       "\xE4\xB8\xAD\xE4\xB8\xAD\xE0\x82\xB7\xE4\xB8\xAD\xE4\xB8\xAD"},
      {"four-byte lead at the end", "a", "a\xF0\x9F"},
  };
  for (const ConversionCase& c : cases) EXPECT_EQ(convert(utf8ToGbkString, c.utf8), c.gbk) << c.label;
}

// The string forms give the converted text up to its first zero byte, which only an ASCII
// zero of the text gives; a zero that is a pair's trail is dropped with its lead.
TEST(GbkConversion, StringFormsEndAtTheFirstZeroByte) {
  using namespace std::string_literals;
  // The s suffix keeps the zero bytes inside the texts, which a conversion from a plain literal
  // would cut off.
  const struct {
    const char* label;
    std::string (*converter)(const char*, int);
    std::string text;
    std::string expected;
  } cases[] = {
      {"short GBK", gbkToUtf8String, "ab\0cd"s, "ab"},
      {"GBK, zero inside an eight-byte run", gbkToUtf8String, "\xD6\xD0" "abcdefghij\0klmnopqrs"s, "\xE4\xB8\xAD" "abcdefghij"},
      {"GBK, zero trail", gbkToUtf8String, "abcdefgh\xD6\0" "abcdefgh\0"s, "abcdefghabcdefgh"},
      {"short UTF-8", utf8ToGbkString, "\xE4\xB8\xAD\0\xE4\xB8\xAD"s, "\xD6\xD0"},
      {"UTF-8, zero inside an eight-byte run", utf8ToGbkString, "abcdefghijk\0lmnopqrstu"s, "abcdefghijk"},
      {"UTF-8, zero after a lead", utf8ToGbkString, "abcdefgh\xC3\0" "abcdefgh"s, "abcdefghabcdefgh"},
  };
  for (const auto& c : cases) EXPECT_EQ(convert(c.converter, c.text), c.expected) << c.label;
}

TEST(GbkConversion, ConvertersRefuseMissingBuffersAndShortCapacity) {
  // The marker text shows that a refused call leaves the output as it was.
  char output[16] = "untouched";
  // Holds the capacity on entry and, after a successful call, the converted length without the
  // closing zero, so it is set again before calls that depend on it.
  int length = sizeof output;
  EXPECT_EQ(qorvane::gbkToUtf8("ab", 0, output, &length), -1);
  EXPECT_EQ(qorvane::gbkToUtf8(nullptr, 2, output, &length), -1);
  EXPECT_EQ(qorvane::utf8ToGbk("ab", 2, nullptr, &length), -1);
  EXPECT_EQ(qorvane::utf8ToGbk("ab", 2, output, nullptr), -1);
  length = 3;  // "\xD6\xD0" needs 3 bytes and the zero
  EXPECT_EQ(qorvane::gbkToUtf8("\xD6\xD0", 2, output, &length), -1);
  EXPECT_STREQ(output, "untouched");
  // Exactly enough: three bytes of UTF-8 and the zero, of which the reported length counts three.
  length = 4;
  EXPECT_EQ(qorvane::gbkToUtf8("\xD6\xD0", 2, output, &length), 0);
  EXPECT_EQ(length, 3);
  EXPECT_STREQ(output, "\xE4\xB8\xAD");
  length = sizeof output;
  EXPECT_EQ(qorvane::utf8ToGbk("ab", -1, output, &length), 0);  // negative: converts nothing
  EXPECT_EQ(length, 0);
  EXPECT_EQ(output[0], '\0');
}

// The converters store whole words ahead of the bytes they mean; an output of exactly the
// worst-case size must still hold them (the sanitizer build catches a stray byte).
TEST(GbkConversion, ExactWorstCaseCapacitySuffices) {
  // For GBK the capacity follows from the input length alone, as if all of it were pairs:
  // "abcdefgh" and one pair are 10 bytes, so 5 * 3 + 1 = 16, although only 10 bytes come out.
  const struct {
    std::string text;
    bool fromGbk;
    size_t capacity;  // the worst case: 3 bytes a GBK pair, 1 a UTF-8 byte, and the zero
    int length;       // of the converted text
  } cases[] = {
      {"\xA1\xA4", true, 4, 2},  // a pair giving two UTF-8 bytes, at the end
      {"\xD6\xD0\xCE\xC4", true, 7, 6},  // the text ends right after two pairs
      {"\xD6\xD0\xD6\xD0\xD6\xD0", true, 10, 9},
      {"abcdefgh\xA1\xA4", true, 16, 10},
      {"a\xA1\xA4\xA1\xA4", true, 8, 5},
      {"\xC2\xB7", false, 3, 2},  // a two-byte sequence at the end
      {"\xE4\xB8\xAD\xC2\xB7", false, 6, 4},
      {"abcdefgh", false, 9, 8},
  };
  for (const auto& c : cases) {
    // A heap block of exactly this size lets the address sanitizer notice a write one byte past
    // the end.
    std::vector<char> output(c.capacity);
    int length = static_cast<int>(output.size());
    const int result = c.fromGbk ? qorvane::gbkToUtf8(c.text.data(), static_cast<int>(c.text.size()), output.data(), &length)
                                 : qorvane::utf8ToGbk(c.text.data(), static_cast<int>(c.text.size()), output.data(), &length);
    EXPECT_EQ(result, 0) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
    // The index is clamped because a failed EXPECT does not stop the test, and a wrong length must
    // not read outside the vector.
    EXPECT_EQ(output[std::min<size_t>(length, c.capacity - 1)], '\0') << c.text;
  }
}

TEST(GbkFunctions, ScriptFunctionsConvertTheirLastArgument) {
  LuaScript script;
  // Only the last argument counts, so a trailing nil gives an empty string even after a valid
  // text. Lua's escapes are decimal: \214\208 is D6 D0. A number is converted as its text, while a
  // table or no argument gives an empty string.
  expectEvals(script, {
      {"C_StrGbkToUtf8('\\214\\208\\206\\196')", "'\\xE4\\xB8\\xAD\\xE6\\x96\\x87'"},
      {"C_StrUtf8ToGbk('\\228\\184\\173\\230\\150\\135')", "'\\xD6\\xD0\\xCE\\xC4'"},
      {"C_StrGbkToUtf8('ignored', '\\214\\208')", "'\\xE4\\xB8\\xAD'"},
      {"C_StrGbkToUtf8('ab\\0\\214\\208')", "'ab'"},  // bytes after a zero byte are ignored
      {"C_StrUtf8ToGbk(12)", "'12'"},
      {"C_StrGbkToUtf8('')", "''"},
      {"C_StrGbkToUtf8()", "''"},
      {"C_StrUtf8ToGbk({})", "''"},
      {"C_StrUtf8ToGbk('a', nil)", "''"},
  });
}

}  // namespace
