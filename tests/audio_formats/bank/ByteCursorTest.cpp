// The bank readers' byte cursor: reads past the area are a bad file, and the first failure
// sticks, so that a record is read field by field and its result taken once.
#include <gtest/gtest.h>

#include <cstdint>

#include "audio_formats/bank/ByteCursor.h"

namespace {

// Whatever fails first (a read past the area, a caller's refusal) is what every later call
// answers; nothing moves after it and values read after it are zero.
TEST(ByteCursor, FirstFailureSticks) {
  const uint8_t bytes[12] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
  struct Case {
    const char* what;
    FMOD_RESULT (*failWith)(FMOD::ByteCursor&);
    FMOD_RESULT expected;
    size_t position;  // where the cursor stays
  } cases[] = {
      {"skip past the area", [](FMOD::ByteCursor& c) { return c.skip(13); }, FMOD_ERR_FILE_BAD, 0},
      {"a word past the area",
       [](FMOD::ByteCursor& c) {
         c.skip(10);
         uint32_t v = 0;
         return c.u32(&v);
       },
       FMOD_ERR_FILE_BAD, 10},
      {"a record that would not fit",
       [](FMOD::ByteCursor& c) { return c.take(13) == nullptr ? c.result() : FMOD_OK; }, FMOD_ERR_FILE_BAD, 0},
      {"a need beyond the area", [](FMOD::ByteCursor& c) { return c.need(16); }, FMOD_ERR_FILE_BAD, 0},
      {"refused by the caller", [](FMOD::ByteCursor& c) { return c.fail(FMOD_ERR_FORMAT); }, FMOD_ERR_FORMAT, 0},
  };
  for (const Case& c : cases) {
    FMOD::ByteCursor cursor(bytes, sizeof bytes);
    ASSERT_EQ(c.failWith(cursor), c.expected) << c.what;
    uint64_t wide = ~0ull;
    uint16_t narrow = 0xBEEF;
    EXPECT_EQ(cursor.u64(&wide), c.expected) << c.what;
    EXPECT_EQ(wide, 0u) << c.what;
    EXPECT_EQ(cursor.u16(&narrow), c.expected) << c.what;
    EXPECT_EQ(narrow, 0u) << c.what;
    EXPECT_EQ(cursor.take(1), nullptr) << c.what;
    EXPECT_EQ(cursor.skip(0), c.expected) << c.what;
    EXPECT_EQ(cursor.fail(FMOD_ERR_MEMORY), c.expected) << c.what;
    EXPECT_EQ(cursor.result(), c.expected) << c.what;
    EXPECT_FALSE(cursor.ok()) << c.what;
    EXPECT_EQ(cursor.position(), c.position) << c.what;
  }
}

// Reads up to the last byte succeed; asking whether bytes remain records nothing.
TEST(ByteCursor, ReadsToTheEndAndAsksWithoutFailing) {
  const uint8_t bytes[15] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
  FMOD::ByteCursor cursor(bytes, sizeof bytes);
  uint8_t b = 0;
  uint16_t h = 0;
  uint32_t w = 0;
  uint64_t d = 0;
  EXPECT_EQ(cursor.u8(&b), FMOD_OK);
  EXPECT_EQ(cursor.u16(&h), FMOD_OK);
  EXPECT_EQ(cursor.u32(&w), FMOD_OK);
  EXPECT_FALSE(cursor.has(9));
  EXPECT_TRUE(cursor.ok());
  EXPECT_EQ(cursor.u64(&d), FMOD_OK);
  EXPECT_EQ(b, 0x01);
  EXPECT_EQ(h, 0x0302);
  EXPECT_EQ(w, 0x07060504u);
  EXPECT_EQ(d, 0x0F0E0D0C0B0A0908ull);
  EXPECT_EQ(cursor.remaining(), 0u);
  EXPECT_EQ(cursor.need(0), FMOD_OK);
  EXPECT_EQ(cursor.take(0), bytes + sizeof bytes);
  EXPECT_EQ(cursor.result(), FMOD_OK);
}

}  // namespace
