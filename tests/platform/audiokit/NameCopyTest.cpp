// The word-at-a-time measure and copy of short texts: every length around the word steps,
// the zeros of a word among the bytes a word-wide test could mistake for zeros, and never a
// byte read or written outside the text.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audiokit/NameCopy.h"

namespace {

// Exactly n bytes on the heap (one when n is 0), so that an access past them is caught by
// the sanitiser.
std::unique_ptr<char[]> exactly(uint32_t n) { return std::unique_ptr<char[]>(new char[n == 0 ? 1 : n]); }

// Every choice of zero bytes in a word, among the bytes next to a zero that a borrow or a
// carry could mark falsely: exactly the zeros are flagged.
TEST(NameCopy, ZeroByteFlagsMarkExactlyTheZeros) {
  for (uint8_t other : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF), uint8_t('a')}) {
    for (uint32_t zeros = 0; zeros < 256; ++zeros) {
      uint64_t w = 0, expected = 0;
      for (int i = 0; i < 8; ++i) {
        if (zeros & (1u << i)) {
          expected |= uint64_t(0x80) << (8 * i);
        } else {
          w |= uint64_t(other) << (8 * i);
        }
      }
      EXPECT_EQ(FMOD::zeroByteFlags(w), expected) << std::hex << w;
      if (expected != 0) {
        EXPECT_EQ(FMOD::firstFlaggedByte(expected), uint32_t(__builtin_ctz(zeros)));
      }
    }
  }
}

TEST(NameCopy, FirstZeroIsFoundAtEveryPositionOfEveryLength) {
  struct Fill {
    const char* what;
    uint8_t bytes[3];  // repeated over the text
  } fills[] = {
      {"letters", {'a', 'b', 'c'}},
      {"high bytes", {0x80, 0xFF, 0x81}},  // top bit set
      {"ones", {0x01, 0x01, 0x01}},        // one below 0x80 after a subtraction's borrow
      {"mixed", {0x01, 0x80, 'z'}},
  };
  for (const Fill& f : fills) {
    for (uint32_t n = 0; n <= 80; ++n) {
      // zero == n: no zero at all; otherwise the first zero, with a second one after it.
      for (uint32_t zero = 0; zero <= n; ++zero) {
        std::unique_ptr<char[]> text = exactly(n);
        for (uint32_t i = 0; i < n; ++i) text[i] = char(f.bytes[i % 3]);
        if (zero < n) text[zero] = 0;
        if (zero + 2 < n) text[zero + 2] = 0;
        EXPECT_EQ(FMOD::firstZero(text.get(), n), zero) << f.what << ", " << n << " bytes";
      }
    }
  }
}

TEST(NameCopy, CopiesExactlyTheBytesAskedForAtEveryLength) {
  for (uint32_t n = 0; n <= 80; ++n) {
    std::unique_ptr<char[]> from = exactly(n), to = exactly(n);
    std::string expected;
    for (uint32_t i = 0; i < n; ++i) expected += from[i] = char('A' + (i * 7 + n) % 58);
    FMOD::copyNameBytes(to.get(), from.get(), n);
    EXPECT_EQ(std::string(to.get(), n), expected) << n << " bytes";
  }
  char untouched = 'x';
  FMOD::copyNameBytes(&untouched, nullptr, 0);  // an absent text of length 0
  EXPECT_EQ(untouched, 'x');
}

}  // namespace
