// Every truncation of a few banks, and every allocation failure while opening them, ends
// in a refusal or a success and gives back every block; a bank cut anywhere before its
// data ends in end of file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "audio_formats/bank/Fsb4Records.h"
#include "audio_formats/bank/SharedHeaders.h"
#include "platform/audiokit/Memory.h"
#include "platform/audiokit/CodecVorbis.h"
#include "tests/support/BankCodecFixtures.h"
#include "tests/support/BankTestSupport.h"
#include "tools/sound-writers/BankWriter.h"

using namespace banktest;

namespace {

std::vector<Bytes> sweepBanks() {
  std::vector<Bytes> banks;
  Fsb4BankFixture full;
  full.hash[0] = 9;
  Fsb4SampleFixture s;
  s.name = "sync";
  s.sampleCount = 128;
  s.channels = 2;
  s.mode = FMOD::FSB4_MODE_IMAADPCM | FMOD::FSB4_MODE_IMA_STEREO | FMOD::FSB4_MODE_SYNC;
  s.extra = fsb4SyncBlock({{1, "a"}, {2, "b"}}, true);
  s.data = imaEncodeBank(sine(128, 2, 30, 5000), 2, true);
  Fsb4SampleFixture t;
  t.name = "pcm";
  t.sampleCount = 8;
  t.data = pcm16({1, 2, 3, 4, 5, 6, 7, 8});
  full.samples = {s, t};
  banks.push_back(full.build());

  Fsb4BankFixture basic;
  basic.flags = 0x02;
  Fsb4SampleFixture v;
  v.name = "vag";
  v.mode = FMOD::FSB4_MODE_VAG;
  v.sampleCount = 56;
  v.data = Bytes(32, 0x0C);
  basic.samples = {v, v, v};
  banks.push_back(basic.build());

  Fsb5BankFixture five;
  five.format = 7;
  five.hash[3] = 1;
  Fsb5SampleFixture a;
  a.name = "five";
  a.channelCode = 1;
  a.sampleCount = 64;
  a.chunks = {Fsb5ChunkFixture{3, Bytes{1, 0, 0, 0, 9, 0, 0, 0}}, Fsb5ChunkFixture{5, u32Bytes(3)}};
  a.data = imaEncodeBank(sine(64, 2, 30, 5000), 2, true);
  five.samples = {a, a};
  banks.push_back(five.build());

  // Compressed samples by the real encoders, which the open hands to their decoders.
  Fsb5BankFixture mpeg;
  mpeg.format = FMOD_SOUND_FORMAT_MPEG;
  mpeg.hash[5] = 2;
  Fsb5SampleFixture m;
  const Bytes mp3 = lameEncode(sine(1152 * 3, 2, 70, 9000), 2, 44100, 64);
  m.name = "mpeg";
  m.channelCode = 1;
  m.sampleCount = static_cast<uint32_t>(mpg123Decode(mp3).size() / 2);
  m.data = padFrames(mpegFrames(mp3), 4);
  mpeg.samples = {m};
  banks.push_back(mpeg.build());

  Fsb5BankFixture vorbis;
  vorbis.format = FMOD_SOUND_FORMAT_VORBIS;
  const VorbisStream stream = vorbisEncode(sine(11025, 1, 60, 9000), 1, 44100, 0.0f);
  Bytes table;
  Fsb5SampleFixture o;
  o.name = "vorbis";
  o.sampleCount = static_cast<uint32_t>(stream.samples);
  o.data = vorbisBankData(stream, false, &table);
  o.chunks = {Fsb5ChunkFixture{11, vorbisChunk(0xD00D, table, stream.setup, false)}};
  vorbis.samples = {o};
  banks.push_back(vorbis.build());
  return banks;
}

FMOD_RESULT openAndClose(FMOD::SystemI& system, const Bytes& bytes, uint32_t mode) {
  FMOD::SoundI* sound = nullptr;
  FMOD_RESULT r = createFromMemory(system, bytes, mode, &sound);
  if (r == FMOD_OK) sound->release();
  return r;
}

}  // namespace

TEST(BankSweep, EveryTruncationIsRefusedCleanly) {
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  const int64_t live = FMOD::Memory::liveBlocks();
  for (const Bytes& bank : sweepBanks()) {
    ASSERT_EQ(openAndClose(system, bank, 0), FMOD_OK);
    for (size_t n = 0; n < bank.size(); ++n) {
      Bytes cut(bank.begin(), bank.begin() + n);
      for (uint32_t mode : {0u, static_cast<uint32_t>(FMOD_CREATESTREAM)}) {
        FMOD_RESULT r = openAndClose(system, cut, mode);
        // Only the padding after the last sample's data may go.
        if (mode == 0 && n + 31 < bank.size()) {
          EXPECT_NE(r, FMOD_OK) << "cut at " << n;
        }
        EXPECT_EQ(FMOD::Memory::liveBlocks(), live) << "cut at " << n;
      }
    }
  }
  EXPECT_EQ(FMOD::VorbisSetupCache::size(), 0);
  EXPECT_EQ(FMOD::Fsb4SharedHeaders.size(), 0);
  EXPECT_EQ(FMOD::Fsb5SharedHeaders.size(), 0);
}

// A cut file is an end of file wherever it is cut, also inside the sample-header area
// where the sizes are checked before anything is read; a cut inside the data is seen by
// the open only where a sample would start past the end (FSB4).
TEST(BankSweep, ACutBankEndsInEndOfFileOrOpens) {
  for (const Bytes& bank : sweepBanks()) {
    const bool fsb5 = std::memcmp(bank.data(), "FSB5", 4) == 0;
    const FMOD_CODEC_DESCRIPTION* reader =
        fsb5 ? FMOD::CodecFSB5::getDescriptionEx() : FMOD::CodecFSB::getDescriptionEx();
    ReaderHandle whole(reader, bank);
    ASSERT_EQ(whole.open(), FMOD_OK);
    const FMOD::FsbReader* opened = static_cast<const FMOD::FsbReader*>(whole.codec());
    const uint64_t dataStart = opened->dataStart();
    uint64_t lastStart = 0;
    for (int i = 0; i < whole.state()->numsubsounds; ++i) lastStart = std::max(lastStart, opened->dataOffset(i));
    whole.close();  // else the cut opens would take its shared headers instead of walking
    for (size_t n = 0; n < bank.size(); ++n) {
      ReaderHandle cut(reader, Bytes(bank.begin(), bank.begin() + n));
      const bool opens = n >= dataStart && (fsb5 || n >= lastStart);
      EXPECT_EQ(cut.open(), opens ? FMOD_OK : FMOD_ERR_FILE_EOF) << (fsb5 ? "FSB5" : "FSB4") << " cut at " << n;
    }
  }
}

TEST(BankSweep, EveryAllocationFailureIsRefusedCleanly) {
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  const int64_t live = FMOD::Memory::liveBlocks();
  for (const Bytes& bank : sweepBanks()) {
    for (uint32_t mode : {0u, static_cast<uint32_t>(FMOD_CREATESTREAM)}) {
      bool succeeded = false;
      for (int k = 0; k < 1000 && !succeeded; ++k) {
        FMOD::Memory::failAfter(k);
        FMOD_RESULT r = openAndClose(system, bank, mode);
        FMOD::Memory::failAfter(-1);
        EXPECT_TRUE(r == FMOD_OK || r == FMOD_ERR_MEMORY) << "failing allocation " << k << ": " << r;
        EXPECT_EQ(FMOD::Memory::liveBlocks(), live) << "failing allocation " << k;
        succeeded = r == FMOD_OK;
      }
      EXPECT_TRUE(succeeded);
    }
  }
  EXPECT_EQ(FMOD::VorbisSetupCache::size(), 0);
  EXPECT_EQ(FMOD::Fsb4SharedHeaders.size(), 0);
  EXPECT_EQ(FMOD::Fsb5SharedHeaders.size(), 0);
}
