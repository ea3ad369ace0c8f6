// The project cursor: inline strings end at their first zero wherever that lies in the
// stored bytes, and an unterminated text keeps all N; the first failure sticks.
#include <gtest/gtest.h>

#include "audio_formats/project/ProjectCursor.h"
#include "tools/sound-writers/ByteWriter.h"

namespace projecttest {
namespace {

// Bytes next to a zero that a word-at-a-time scan could take for one.
const uint8_t kFillers[] = {0x01, 0x80, 0x81, 0xff, 'a'};

TEST(ProjectCursor, InlineTextEndsAtItsFirstZero) {
  for (uint8_t filler : kFillers) {
    for (uint32_t n = 0; n <= 80; ++n) {
      for (uint32_t zero = 0; zero <= n; ++zero) {  // zero == n: no zero at all
        std::vector<uint8_t> text(n, filler);
        if (zero < n) text[zero] = 0;
        if (zero + 1 < n) text[zero + 1] = 0;  // a second zero right after changes nothing
        testsupport::ByteWriter w;
        w.u32(n);
        if (n != 0) w.raw(text.data(), n);
        std::vector<uint8_t> bytes = w.take();
        FMOD::ProjectCursor cursor(bytes.data(), uint32_t(bytes.size()));
        const char* view;
        uint32_t length, stored;
        ASSERT_EQ(cursor.inlineStringView(UINT32_MAX, &view, &length, &stored), FMOD_OK);
        ASSERT_EQ(length, zero) << "n " << n << " filler " << int(filler);
        ASSERT_EQ(stored, n);
        ASSERT_EQ(cursor.position(), bytes.size());
      }
    }
  }
}

// Whatever fails first (a read past the file, past a chunk's end, a count, a caller's
// refusal) is what every later call answers, and nothing moves after it.
TEST(ProjectCursor, FirstFailureSticks) {
  const uint8_t bytes[12] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
  struct Case {
    const char* what;
    FMOD_RESULT (*failWith)(FMOD::ProjectCursor&);
    FMOD_RESULT expected;
  } cases[] = {
      {"read past the file", [](FMOD::ProjectCursor& c) { return c.skip(13); }, FMOD_ERR_FILE_EOF},
      {"read past the limit",
       [](FMOD::ProjectCursor& c) {
         c.setLimit(4);
         return c.skip(8);
       },
       FMOD_ERR_FILE_BAD},
      {"count beyond what remains", [](FMOD::ProjectCursor& c) { return c.checkCount(4, 4); }, FMOD_ERR_FILE_BAD},
      // A count checked before its records are read: a declared end within the file is
      // contradicted, a file that ends before its limit (or has none) was cut short.
      {"count beyond a file that ends before its limit",
       [](FMOD::ProjectCursor& c) {
         c.setLimit(100);
         return c.checkCount(4, 4);
       },
       FMOD_ERR_FILE_EOF},
      {"count beyond a file without a limit",
       [](FMOD::ProjectCursor& c) {
         c.setLimit(FMOD::ProjectCursor::NO_LIMIT);
         return c.checkCount(4, 4);
       },
       FMOD_ERR_FILE_EOF},
      {"refused by the caller", [](FMOD::ProjectCursor& c) { return c.fail(FMOD_ERR_INVALID_PARAM); },
       FMOD_ERR_INVALID_PARAM},
  };
  for (const Case& c : cases) {
    FMOD::ProjectCursor cursor(bytes, sizeof bytes);
    ASSERT_EQ(c.failWith(cursor), c.expected) << c.what;
    cursor.setLimit(sizeof bytes);
    uint32_t value = 0xdeadbeef;
    EXPECT_EQ(cursor.u32(&value), c.expected) << c.what;
    EXPECT_EQ(value, 0u) << c.what;
    EXPECT_EQ(cursor.seek(8), c.expected) << c.what;
    EXPECT_EQ(cursor.fail(FMOD_ERR_MEMORY), c.expected) << c.what;
    EXPECT_EQ(cursor.result(), c.expected) << c.what;
    EXPECT_EQ(cursor.position(), 0u) << c.what;
  }
}

}  // namespace
}  // namespace projecttest
