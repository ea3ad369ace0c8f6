// CELT samples: they open and report their format in both layouts; their frame groups are
// walked and checked, positioning finds where decoding would restart, and a read refuses
// with 80 and gives nothing, since no decoder of their CELT generation is here.
#include <gtest/gtest.h>

#include <cstring>

#include "audio_formats/bank/Fsb4Records.h"
#include "platform/audiokit/CodecCELT.h"
#include "platform/audiokit/File.h"
#include "tests/support/BankTestSupport.h"
#include "tools/sound-writers/BankWriter.h"

using namespace banktest;

namespace {

// A frame of one pair: sync, packet size, packet bytes.
Bytes celtFrame(uint32_t packetSize, uint32_t sync = FMOD::CELT_SYNC) {
  Bytes f = u32Bytes(sync);
  Bytes size = u32Bytes(packetSize);
  f.insert(f.end(), size.begin(), size.end());
  f.resize(f.size() + packetSize, 0x5A);
  return f;
}

Bytes groups(int count, int pairs, uint32_t packetSize = 100) {
  Bytes data;
  for (int g = 0; g < count * pairs; ++g) {
    Bytes f = celtFrame(packetSize);
    data.insert(data.end(), f.begin(), f.end());
  }
  return data;
}

struct Opened {
  FMOD::File* file = nullptr;
  FMOD::CodecCELT celt;
  explicit Opened(const Bytes& data, int channels) {
    FMOD::File::openMemory(data.data(), static_cast<uint32_t>(data.size()), &file);
    FMOD_CODEC_WAVEFORMAT wf{};
    wf.channels = channels;
    wf.lengthbytes = static_cast<uint32_t>(data.size());
    wf.lengthpcm = 512 * 4;
    celt.attach(file, 0, wf);
  }
  ~Opened() { FMOD::File::close(file); }
  FMOD_RESULT read() {
    std::vector<uint8_t> out(1024 * 6, 0xEE);
    uint32_t produced = 7;
    FMOD_RESULT r = celt.readInternal(out.data(), static_cast<uint32_t>(out.size()), &produced);
    EXPECT_EQ(produced, 0u);
    EXPECT_EQ(out[0], 0xEE) << "nothing written";
    return r;
  }
};

}  // namespace

TEST(CeltBank, SamplesOpenAndReadsRefuseCleanly) {
  Fsb4BankFixture four;
  Fsb4SampleFixture s;
  s.name = "celt";
  s.mode = FMOD::FSB4_MODE_CELT;
  s.channels = 2;
  s.sampleCount = 512 * 4;
  s.extra = u32Bytes(0x80000010);
  s.data = groups(4, 1, 120);  // 128-byte groups: no padding after the data
  four.samples = {s};
  Fsb5BankFixture five;
  five.format = FMOD_SOUND_FORMAT_CELT;
  five.codecVersion = 0x80000010;
  Fsb5SampleFixture t;
  t.name = "celt";
  t.channelCode = 1;
  t.sampleCount = 512 * 4;
  t.data = groups(4, 1, 120);
  five.samples = {t};
  for (const Bytes& bank : {four.build(), five.build()}) {
    FMOD::SystemI system;
    ASSERT_EQ(system.init(), FMOD_OK);
    FMOD::SoundI* sound = nullptr;
    ASSERT_EQ(createFromMemory(system, bank, FMOD_CREATESTREAM, &sound), FMOD_OK);
    FMOD::SoundI* sub = nullptr;
    sound->getSubSound(0, &sub);
    EXPECT_EQ(sub->waveFormat().format, FMOD_SOUND_FORMAT_PCM16);
    EXPECT_EQ(sub->waveFormat().channels, 2);
    EXPECT_EQ(sub->seekData(1500), FMOD_OK);
    uint8_t buffer[4096];
    uint32_t got = 1;
    EXPECT_EQ(sub->readData(buffer, sizeof buffer, &got), FMOD_ERR_UNSUPPORTED);
    EXPECT_EQ(got, 0u);
    sound->release();
    // A sample sound decodes its data when it is made, so its creation fails the same way.
    EXPECT_EQ(createFromMemory(system, bank, 0, &sound), FMOD_ERR_UNSUPPORTED);
  }
}

TEST(CeltBank, ReadChecksEveryFrameOfTheGroup) {
  struct Case {
    const char* what;
    Bytes data;
    int channels;
    FMOD_RESULT result;
  };
  Bytes secondPairBad = celtFrame(100);
  Bytes zero = celtFrame(100, 0);
  secondPairBad.insert(secondPairBad.end(), zero.begin(), zero.end());
  Bytes cut = celtFrame(100);
  cut.resize(50);
  const Case cases[] = {
      {"a stereo group", groups(1, 1), 2, FMOD_ERR_UNSUPPORTED},
      {"a 6-channel group of three frames", groups(1, 3), 6, FMOD_ERR_UNSUPPORTED},
      {"sync of zeros", celtFrame(100, 0), 2, FMOD_ERR_FORMAT},
      {"the second pair's sync", secondPairBad, 4, FMOD_ERR_FORMAT},
      {"packet of 1025 bytes", celtFrame(1025), 2, FMOD_ERR_FILE_BAD},
      {"packet past the sample's data", [] { Bytes b = celtFrame(100); b.resize(60); return b; }(), 2,
       FMOD_ERR_FILE_BAD},
      {"header cut short", Bytes{0x17, 0xC3}, 2, FMOD_ERR_FILE_EOF},
      {"the group's last frame missing", groups(1, 2), 6, FMOD_ERR_FILE_EOF},
  };
  for (const Case& c : cases) {
    Opened o(c.data, c.channels);
    EXPECT_EQ(o.read(), c.result) << c.what;
  }
}

// Decoding restarts one group before the group that holds the position, at the data start
// below 1024 samples, and at the data start when the skip would pass the sample's end.
TEST(CeltBank, PositioningRestartsOneGroupEarly) {
  struct Case {
    uint32_t position, lengthBytes, lengthPcm;
    uint64_t skip;
    uint32_t discard;
  };
  const Case cases[] = {
      {100, 4 * 216, 4 * 512, 0, 100},     {600, 4 * 216, 4 * 512, 0, 600},
      {1500, 4 * 216, 4 * 512, 216, 988},  {2047, 4 * 216, 4 * 512, 2 * 216, 1023},
      {1500, 4 * 216, 512, 4 * 216, 988},  {4000, 4 * 216, 512, 0, 928},
  };
  for (const Case& c : cases) {
    const FMOD::CeltPositionPlan plan = FMOD::celtPositionPlan(c.position, c.lengthBytes, c.lengthPcm);
    EXPECT_EQ(plan.skip, c.skip) << c.position;
    EXPECT_EQ(plan.discard, c.discard) << c.position;
  }
  const Bytes data = groups(4, 1, 208);
  Opened o(data, 2);
  ASSERT_EQ(o.celt.setPositionInternal(1500), FMOD_OK);
  uint32_t at = 0;
  o.file->tell(&at);
  EXPECT_EQ(at, 216u);
}
