// Banks kept compressed in memory: the kit's pools of shared decoders made on first use with
// their sizes, and a pooled decoder giving what the bank's own decoded read gives.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>

#include "audio_formats/bank/Fsb4Records.h"
#include "platform/audiokit/CodecPool.h"
#include "platform/audiokit/CodecVorbis.h"
#include "platform/audiokit/Memory.h"
#include "tests/support/BankCodecFixtures.h"
#include "tests/support/BankTestSupport.h"
#include "tools/sound-writers/BankWriter.h"

using namespace banktest;

namespace {

struct Case {
  std::string what;
  Bytes bank;
  int format;
};

std::vector<Case> cases() {
  std::vector<Case> out;
  const Bytes mp3 = lameEncode(sine(1152 * 20, 2, 90, 9000), 2, 44100, 128);
  const uint32_t mpegCount = static_cast<uint32_t>(mpg123Decode(mp3).size() / 2);
  out.push_back({"FSB5 MPEG stereo",
                 oneSampleFsb5Bank(FMOD_SOUND_FORMAT_MPEG, 1, mpegCount, padFrames(mpegFrames(mp3), 4)),
                 FMOD_SOUND_FORMAT_MPEG});
  out.push_back({"FSB4 MPEG stereo, 2-byte padding",
                 oneSampleFsb4Bank(FMOD::FSB4_MODE_MPEG, 2, mpegCount, padFrames(mpegFrames(mp3), 2), FMOD::FSB4_FLAG_MPEG_PAD2),
                 FMOD_SOUND_FORMAT_MPEG});
  const VorbisStream vorbis = vorbisEncode(sine(44100 * 2 + 300, 2, 80, 9000), 2, 44100, 0.3f);
  for (bool compact : {false, true}) {
    Bytes table;
    Bytes data = vorbisBankData(vorbis, compact, &table);
    // The compact bank finds the setup the full one registered.
    Bytes chunk = vorbisChunk(0x9009, table, compact ? Bytes{} : vorbis.setup, compact);
    out.push_back({compact ? "FSB5 Vorbis compact" : "FSB5 Vorbis full",
                   oneSampleFsb5Bank(FMOD_SOUND_FORMAT_VORBIS, 1, static_cast<uint32_t>(vorbis.samples), data, 0,
                                     compact ? 1 : 0, {Fsb5ChunkFixture{11, chunk}}),
                   FMOD_SOUND_FORMAT_VORBIS});
  }
  const std::vector<int16_t> pcm = sine(64 * 10, 2, 50, 9000);
  out.push_back({"FSB5 IMA ADPCM stereo",
                 oneSampleFsb5Bank(FMOD_SOUND_FORMAT_IMAADPCM, 1, 640, imaEncodeBank(pcm, 2, true)),
                 FMOD_SOUND_FORMAT_IMAADPCM});
  out.push_back({"FSB4 IMA ADPCM stereo in 2-byte units",
                 oneSampleFsb4Bank(FMOD::FSB4_MODE_IMAADPCM, 2, 640, imaEncodeBank(pcm, 2, false)), FMOD_SOUND_FORMAT_IMAADPCM});
  return out;
}

// Everything a pooled decoder gives for the subsound, decode by decode.
std::vector<int16_t> decodePooled(FMOD::SharedDecoder* decoder, FMOD::SoundI* sample, uint32_t perDecode,
                                  FMOD_RESULT* result) {
  std::vector<int16_t> out;
  *result = decoder->start(sample);
  if (*result != FMOD_OK) return out;
  const int channels = sample->waveFormat().channels;
  std::vector<int16_t> block(static_cast<size_t>(perDecode) * channels);
  for (;;) {
    uint32_t frames = 0;
    *result = decoder->decode(block.data(), &frames);
    if (*result != FMOD_OK) break;
    EXPECT_LE(frames, perDecode);
    out.insert(out.end(), block.begin(), block.begin() + static_cast<long>(frames) * channels);
  }
  return out;
}

}  // namespace

TEST(DecoderPool, CompressedSamplesDecodeAsTheBankReadsThem) {
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  // The compact Vorbis bank needs its key cached: the full bank, opened first, holds it.
  std::vector<FMOD::SoundI*> open;
  for (const Case& c : cases()) {
    const std::vector<int16_t> want = decodeFirstSubsound(system, c.bank, FMOD_CREATESTREAM);
    ASSERT_FALSE(want.empty()) << c.what;
    FMOD::SoundI* sound = nullptr;
    ASSERT_EQ(createFromMemory(system, c.bank, FMOD_CREATECOMPRESSEDSAMPLE, &sound), FMOD_OK) << c.what;
    open.push_back(sound);
    FMOD::SoundI* sample = nullptr;
    sound->getSubSound(0, &sample);
    ASSERT_EQ(sample->waveFormat().format, c.format) << c.what;
    ASSERT_EQ(sample->loadSample(), FMOD_OK) << c.what;
    FMOD::DecoderPool* pool = nullptr;
    ASSERT_EQ(system.decoderPool(c.format, &pool), FMOD_OK);
    FMOD::SharedDecoder* decoder = pool->take();
    ASSERT_NE(decoder, nullptr);
    FMOD_RESULT end = FMOD_OK;
    EXPECT_EQ(decodePooled(decoder, sample, pool->samplesPerDecode(), &end), want) << c.what;
    EXPECT_EQ(end, FMOD_ERR_FILE_EOF) << c.what;
    pool->give(decoder);
  }
  for (FMOD::SoundI* sound : open) sound->release();
  EXPECT_EQ(FMOD::VorbisSetupCache::size(), 0);
}

// A pool per format, made by the first bank of it that is kept compressed, with the samples
// per decode of its format and as many decoders as the system is set for (32 by default);
// a bank read decoded makes none.
TEST(DecoderPool, FirstCompressedOpenMakesThePoolOfItsFormat) {
  struct Size {
    int format;
    uint32_t perDecode;
  };
  const Size sizes[] = {{FMOD_SOUND_FORMAT_IMAADPCM, 64},
                        {FMOD_SOUND_FORMAT_MPEG, 1152},
                        {FMOD_SOUND_FORMAT_CELT, 512},
                        {FMOD_SOUND_FORMAT_VORBIS, 1024}};
  for (const Size& s : sizes) EXPECT_EQ(FMOD::pooledSamplesPerDecode(s.format), s.perDecode) << s.format;

  for (int configured : {0, 3}) {
    FMOD::SystemI system;
    ASSERT_EQ(system.init(), FMOD_OK);
    system.setCompressedDecoders(configured);
    const int expected = configured != 0 ? configured : 32;
    std::vector<FMOD::SoundI*> open;
    std::set<int> made;
    for (const Case& c : cases()) {
      FMOD::SoundI* sound = nullptr;
      ASSERT_EQ(createFromMemory(system, c.bank, FMOD_CREATESTREAM, &sound), FMOD_OK) << c.what;
      open.push_back(sound);
      if (made.insert(c.format).second) {
        EXPECT_FALSE(system.hasDecoderPool(c.format)) << c.what << ": not before its first compressed open";
      }
      ASSERT_EQ(createFromMemory(system, c.bank, FMOD_CREATECOMPRESSEDSAMPLE, &sound), FMOD_OK) << c.what;
      open.push_back(sound);
      EXPECT_TRUE(system.hasDecoderPool(c.format)) << c.what;
      FMOD::DecoderPool* pool = nullptr;
      ASSERT_EQ(system.decoderPool(c.format, &pool), FMOD_OK);
      EXPECT_EQ(pool->size(), expected) << c.what;
      EXPECT_EQ(pool->samplesPerDecode(), FMOD::pooledSamplesPerDecode(c.format));
    }
    for (FMOD::SoundI* sound : open) sound->release();
    FMOD::DecoderPool* pool = nullptr;
    ASSERT_EQ(system.decoderPool(FMOD_SOUND_FORMAT_MPEG, &pool), FMOD_OK);
    FMOD::DecoderPool* again = nullptr;
    ASSERT_EQ(system.decoderPool(FMOD_SOUND_FORMAT_MPEG, &again), FMOD_OK);
    EXPECT_EQ(pool, again) << "one pool per format";

    // Every decoder taken: none is left until one comes back.
    std::vector<FMOD::SharedDecoder*> taken;
    while (FMOD::SharedDecoder* d = pool->take()) taken.push_back(d);
    EXPECT_EQ(static_cast<int>(taken.size()), expected);
    pool->give(taken.back());
    EXPECT_EQ(pool->take(), taken.back());
    for (FMOD::SharedDecoder* d : taken) pool->give(d);
  }
  EXPECT_EQ(FMOD::SystemI().decoderPool(FMOD_SOUND_FORMAT_PCM16, nullptr), FMOD_ERR_INVALID_PARAM);
}

// A compressed IMA ADPCM or Vorbis bank of more than two channels has no shared decoder.
TEST(DecoderPool, CompressedBanksOfMoreThanTwoChannelsAreRefused) {
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  const Bytes ima = oneSampleFsb5Bank(FMOD_SOUND_FORMAT_IMAADPCM, 0, 64,
                                      imaEncodeBank(sine(64, 3, 50, 9000), 3, false), 0, 0,
                                      {Fsb5ChunkFixture{1, Bytes{3}}});
  const Bytes vorbisSetup = vorbisEncode(sine(4096, 3, 80, 9000), 3, 44100, 0.3f).setup;
  const Bytes vorbis =
      oneSampleFsb5Bank(FMOD_SOUND_FORMAT_VORBIS, 0, 64, Bytes(64, 0), 0, 0,
                        {Fsb5ChunkFixture{1, Bytes{3}}, Fsb5ChunkFixture{11, vorbisChunk(0xA00A, {}, vorbisSetup, false)}});
  for (const Bytes* bank : {&ima, &vorbis}) {
    FMOD::SoundI* sound = nullptr;
    EXPECT_EQ(createFromMemory(system, *bank, FMOD_CREATECOMPRESSEDSAMPLE, &sound), FMOD_ERR_TOOMANYCHANNELS);
  }
  EXPECT_EQ(FMOD::VorbisSetupCache::size(), 0);
}

// Compressed opens on several threads at once make one pool, and its decoders are taken and
// given back by each thread for its own sample.
TEST(DecoderPool, ConcurrentOpensShareOnePool) {
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  system.setCompressedDecoders(2);
  const Case mpeg = cases().front();
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int round = 0; round < 4; ++round) {
        FMOD::SoundI* sound = nullptr;
        FMOD::SoundI* sample = nullptr;
        FMOD::DecoderPool* pool = nullptr;
        if (createFromMemory(system, mpeg.bank, FMOD_CREATECOMPRESSEDSAMPLE, &sound) != FMOD_OK ||
            sound->getSubSound(0, &sample) != FMOD_OK || sample->loadSample() != FMOD_OK ||
            system.decoderPool(FMOD_SOUND_FORMAT_MPEG, &pool) != FMOD_OK) {
          ++failures;
          if (sound != nullptr) sound->release();
          continue;
        }
        // Two decoders for four threads: a thread that finds none waits for one.
        FMOD::SharedDecoder* decoder = nullptr;
        while ((decoder = pool->take()) == nullptr) std::this_thread::yield();
        int16_t pcm[1152 * 2];
        uint32_t frames = 0;
        if (decoder->start(sample) != FMOD_OK || decoder->decode(pcm, &frames) != FMOD_OK || frames == 0) ++failures;
        pool->give(decoder);
        sound->release();
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
}

// An allocation that fails during a compressed open, the making of its pool included, fails
// the open with FMOD_ERR_MEMORY; a pool made before belongs to the system, and nothing is
// left once the system is gone.
TEST(DecoderPool, AFailedAllocationIsRefusedCleanly) {
  const Case mpeg = cases().front();
  const int64_t live = FMOD::Memory::liveBlocks();
  bool succeeded = false;
  for (int k = 0; k < 200 && !succeeded; ++k) {
    {
      FMOD::SystemI system;
      ASSERT_EQ(system.init(), FMOD_OK);
      FMOD::SoundI* sound = nullptr;
      FMOD::Memory::failAfter(k);
      const FMOD_RESULT r = createFromMemory(system, mpeg.bank, FMOD_CREATECOMPRESSEDSAMPLE, &sound);
      FMOD::Memory::failAfter(-1);
      EXPECT_TRUE(r == FMOD_OK || r == FMOD_ERR_MEMORY) << "failing allocation " << k << ": " << r;
      if (r == FMOD_OK) {
        EXPECT_TRUE(system.hasDecoderPool(FMOD_SOUND_FORMAT_MPEG));
      }
      succeeded = r == FMOD_OK;
      if (succeeded) sound->release();
    }
    EXPECT_EQ(FMOD::Memory::liveBlocks(), live) << "failing allocation " << k;
  }
  EXPECT_TRUE(succeeded);
}
