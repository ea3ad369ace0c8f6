// The core that both bank readers share: an open that fails leaves the reader as one that
// was never opened, whichever step refused.
#include <gtest/gtest.h>

#include "audio_formats/bank/Fsb4Records.h"
#include "tests/support/BankTestSupport.h"
#include "tools/sound-writers/BankWriter.h"

using namespace banktest;

namespace {

// Every case fails after the walk has started filling the subsounds' tables.
TEST(FsbReader, AFailedOpenLeavesNoHalfMadeSubsounds) {
  const FMOD_CODEC_DESCRIPTION* four = FMOD::CodecFSB::getDescriptionEx();
  const FMOD_CODEC_DESCRIPTION* five = FMOD::CodecFSB5::getDescriptionEx();
  // A row holds a function instead of finished bytes, so a bank image is built only when the loop
  // below reaches it. The text in what is streamed into the checks to tell the rows apart.
  struct Case {
    const char* what;
    const FMOD_CODEC_DESCRIPTION* reader;
    std::function<Bytes()> bytes;
    uint32_t mode;
    FMOD_RESULT expected;
  } cases[] = {
      {"FSB4, the last sample of a refused kind", four,
       [] {
         Fsb4BankFixture k = threeSampleFsb4Bank();
         // Only the last of the samples is changed, so the ones before it are walked before the
         // refusal.
         k.samples[2].mode |= 0x02000000;
         return k.build();
       },
       0, FMOD_ERR_FORMAT},
      {"FSB4, three channels of IMA ADPCM kept compressed", four,
       [] {
         Fsb4BankFixture k = threeSampleFsb4Bank();
         for (Fsb4SampleFixture& s : k.samples) {
           s.mode = FMOD::FSB4_MODE_IMAADPCM;
           s.channels = 3;
         }
         return k.build();
       },
       FMOD_CREATECOMPRESSEDSAMPLE, FMOD_ERR_TOOMANYCHANNELS},
      {"FSB5, a chunk of an unknown type in the last sample", five,
       [] {
         Fsb5BankFixture k = threeSampleFsb5Bank();
         k.samples[2].chunks.push_back(Fsb5ChunkFixture{12, Bytes(4, 0)});
         return k.build();
       },
       0, FMOD_ERR_FORMAT},
      {"FSB5, a format no reader decodes", five,
       [] {
         Fsb5BankFixture k = threeSampleFsb5Bank();
         k.format = 3;
         return k.build();
       },
       0, FMOD_ERR_FORMAT},
  };
  for (const Case& c : cases) {
    // A new handle for each row keeps one failed open from affecting the next.
    ReaderHandle h(c.reader, c.bytes());
    ASSERT_EQ(h.open(c.mode), c.expected) << c.what;
    EXPECT_EQ(h.state()->numsubsounds, 0) << c.what;
    const FMOD::FsbReader* reader = h.as<FMOD::FsbReader>();
    // The banks have three samples, so these are the indices a half-finished walk could have
    // filled. With numsubsounds at 0, even index 0 must be out of range.
    for (int i = 0; i < 3; ++i) {
      FMOD_CODEC_WAVEFORMAT wf{};
      EXPECT_EQ(c.reader->getwaveformat(h.state(), i, &wf), FMOD_ERR_INVALID_PARAM) << c.what << ", subsound " << i;
      EXPECT_EQ(reader->dataOffset(i), 0u) << c.what << ", subsound " << i;
    }
    EXPECT_FALSE(reader->sharesHeaders()) << c.what;
    uint8_t buffer[256];
    // Starts at 1 so that the check for 0 below proves that read wrote the count although it
    // refused.
    uint32_t got = 1;
    EXPECT_EQ(c.reader->read(h.state(), buffer, sizeof buffer, &got), FMOD_ERR_INVALID_PARAM) << c.what;
    EXPECT_EQ(got, 0u) << c.what;
    // Position 0 is refused too, with a code that differs from the one read gives.
    EXPECT_EQ(c.reader->setposition(h.state(), 0, 0, FMOD_TIMEUNIT_PCM), FMOD_ERR_INVALID_POSITION) << c.what;
  }
}

}  // namespace
