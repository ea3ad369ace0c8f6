// The project cursor's inline strings: the text ends at its first zero wherever that lies
// in the stored bytes, whatever bytes surround it, and an unterminated text keeps all N.
#include <gtest/gtest.h>

#include "audio_formats/project/ProjectCursor.h"
#include "support/ByteWriter.h"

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

}  // namespace
}  // namespace projecttest
