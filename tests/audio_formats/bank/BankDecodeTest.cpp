// Decoding through the bank readers: PCM of every width and byte order, IMA ADPCM in its
// three block layouts against libsndfile, VAG against hand-computed blocks, widening in
// streams, and positioning that lands where reading from the start would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "audio_formats/bank/CodecVAG.h"
#include "audio_formats/bank/Fsb4Records.h"
#include "audio_formats/bank/ImaAdpcm.h"
#include "tests/support/SndfileMemory.h"
#include "tests/support/BankTestSupport.h"
#include "tools/sound-writers/BankWriter.h"

using namespace banktest;

namespace {

// libsndfile's decode of a WAV, interleaved.
std::vector<int16_t> sndfileDecode(const Bytes& wav, int* channels) {
  SndfileMemory m(wav);
  SF_INFO info;
  SNDFILE* f = m.open(&info);
  // A WAV that libsndfile refuses gives an empty vector and leaves *channels as the caller set it.
  // The callers start their count at 0, so the comparisons after the call fail instead of passing
  // on nothing.
  if (f == nullptr) return {};
  std::vector<int16_t> out(static_cast<size_t>(info.frames * info.channels));
  sf_count_t got = sf_readf_short(f, out.data(), info.frames);
  // The buffer is sized by the frame count in the header and cut here to the frames really read,
  // so a short decode shows up as a wrong size and not as trailing zeros.
  out.resize(static_cast<size_t>(got * info.channels));
  *channels = info.channels;
  sf_close(f);
  return out;
}

// The WAV convention gives 65 frames per block, the banks 64 of them: drop every 65th.
std::vector<int16_t> bankFramesOf(const std::vector<int16_t>& wav, int channels) {
  // A 36-byte mono WAV block holds one sample in its 4-byte header and 64 in its 32 bytes of
  // codes, 65 in all. Frames 64, 129 and so on are dropped, so 130 decoded frames become 128.
  std::vector<int16_t> out;
  size_t frames = wav.size() / channels;
  for (size_t f = 0; f < frames; ++f)
    if (f % 65 != 64) out.insert(out.end(), wav.begin() + f * channels, wav.begin() + (f + 1) * channels);
  return out;
}

// The first subsound of a bank, decoded whole by the kit.
Bytes decodeFirst(const Bytes& bank, uint32_t mode = 0) {
  // A failed open gives empty bytes, which no caller takes for a decode: expected data is never
  // empty, and the test of a bad block counts on size 0. The samples are copied out before the
  // release of the parent sound, and the subsound gets no release of its own.
  FMOD::SystemI system;
  system.init();
  FMOD::SoundI* sound = nullptr;
  if (createFromMemory(system, bank, mode, &sound) != FMOD_OK) return {};
  FMOD::SoundI* sub = nullptr;
  sound->getSubSound(0, &sub);
  Bytes out = readAll(sub);
  sound->release();
  return out;
}

}  // namespace

TEST(BankDecode, PcmOfEveryWidthAndByteOrder) {
  // The same eight bytes serve each width: 8 mono samples of 8 bits, 4 of 16 bits, 2 floats. The
  // first four hold the values on both sides of the sign change, where a wrong 8-bit conversion
  // shows.
  const Bytes raw{0x00, 0x7F, 0x80, 0xFF, 0x12, 0x34, 0x56, 0x78};
  struct Case {
    const char* what;
    Bytes bank;
    Bytes expected;
  };
  // The 8-bit cases expect the top bit flipped: 0x00 becomes 0x80, 0x7F becomes 0xFF, 0x12 becomes
  // 0x92. Big-endian data is swapped within one sample, so 00 7F 80 FF gives 7F 00 FF 80 as 16-bit
  // samples but FF 80 7F 00 as a float.
  const Case cases[] = {
      {"FSB4 8-bit", oneSampleFsb4Bank(FMOD::FSB4_MODE_PCM8, 1, 8, raw), {0x80, 0xFF, 0x00, 0x7F, 0x92, 0xB4, 0xD6, 0xF8}},
      {"FSB4 16-bit", oneSampleFsb4Bank(FMOD::FSB4_MODE_PCM16, 1, 4, raw), raw},
      {"FSB4 16-bit big-endian", oneSampleFsb4Bank(FMOD::FSB4_MODE_PCM16, 1, 4, raw, 0x08),
       {0x7F, 0x00, 0xFF, 0x80, 0x34, 0x12, 0x78, 0x56}},
      {"FSB4 float big-endian", oneSampleFsb4Bank(FMOD::FSB4_MODE_PCMFLOAT, 1, 2, raw, 0x08),
       {0xFF, 0x80, 0x7F, 0x00, 0x78, 0x56, 0x34, 0x12}},
      {"FSB5 8-bit", oneSampleFsb5Bank(1, 0, 8, raw), {0x80, 0xFF, 0x00, 0x7F, 0x92, 0xB4, 0xD6, 0xF8}},
      {"FSB5 16-bit big-endian", oneSampleFsb5Bank(2, 0, 4, raw, 1),
       {0x7F, 0x00, 0xFF, 0x80, 0x34, 0x12, 0x78, 0x56}},
      {"FSB5 float", oneSampleFsb5Bank(5, 1, 1, raw), raw},
      {"FSB5 float big-endian", oneSampleFsb5Bank(5, 0, 2, raw, 1),
       {0xFF, 0x80, 0x7F, 0x00, 0x78, 0x56, 0x34, 0x12}},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeFirst(c.bank), c.expected) << c.what;
}

TEST(BankDecode, ImaAdpcmMatchesAnIndependentDecoder) {
  struct Case {
    const char* what;
    int channels;
    // True when two channels are laid out as a stereo WAV block has them; false when the channels
    // alternate in 2-byte units. For mono the two come to the same.
    bool stereoLayout;
    bool fsb5;
  };
  const Case cases[] = {
      {"FSB4 mono", 1, false, false},
      {"FSB4 stereo layout", 2, true, false},
      {"FSB4 stereo in 2-byte units", 2, false, false},
      {"FSB4 three channels", 3, false, false},
      {"FSB5 mono", 1, false, true},
      {"FSB5 stereo", 2, true, true},
      {"FSB5 six channels", 6, false, true},
  };
  // Forty whole blocks for each channel, so no case ends in a partly filled block.
  const int frames = 64 * 40;
  for (const Case& c : cases) {
    std::vector<int16_t> pcm = sine(frames, c.channels, 97, 12000);
    Bytes blocks = imaEncodeBank(pcm, c.channels, c.stereoLayout);
    // The independent decoder reads WAV blocks: each channel's own block, or the word
    // layout as WAV has it.
    std::vector<int16_t> expected(static_cast<size_t>(frames) * c.channels);
    // Mono and the stereo layout are already valid WAV blocks and go to libsndfile in one piece.
    // Other layouts must first be taken apart into one mono stream per channel, below.
    if (c.channels <= 2 && (c.channels == 1 || c.stereoLayout)) {
      int ch = 0;
      std::vector<int16_t> wav = sndfileDecode(imaWav(blocks, c.channels, 44100, true), &ch);
      ASSERT_EQ(ch, c.channels) << c.what;
      expected = bankFramesOf(wav, ch);
    } else {
      for (int chan = 0; chan < c.channels; ++chan) {
        Bytes mono;
        // A group holds one 36-byte block per channel, cut into 18 units of 2 bytes that take
        // turns by channel. With three channels a group is 108 bytes, and unit 2 of channel 1
        // starts at 2 * (1 + 2 * 3) = 14.
        for (size_t g = 0; g < blocks.size(); g += 36 * c.channels)
          for (int k = 0; k < 18; ++k) {
            size_t at = g + 2 * (chan + k * c.channels);
            mono.push_back(blocks[at]);
            mono.push_back(blocks[at + 1]);
          }
        int ch = 0;
        std::vector<int16_t> one = bankFramesOf(sndfileDecode(imaWav(mono, 1, 44100, true), &ch), 1);
        ASSERT_EQ(one.size(), static_cast<size_t>(frames)) << c.what;
        // Each channel was decoded alone, so its samples are put back into their interleaved
        // places: frame 5 of channel 1 out of 3 goes to index 16.
        for (int f = 0; f < frames; ++f) expected[static_cast<size_t>(f) * c.channels + chan] = one[f];
      }
    }
    ASSERT_EQ(expected.size(), static_cast<size_t>(frames) * c.channels) << c.what;
    Bytes bank;
    if (c.fsb5) {
      // FSB5 stores a code for the channel count: 0 stands for one channel, 1 for two and 2 for
      // six. A new case with another count needs its own code here.
      uint32_t code = c.channels == 1 ? 0 : c.channels == 2 ? 1 : 2;
      bank = oneSampleFsb5Bank(7, code, frames, blocks);
    } else {
      // In FSB4 a mode flag tells the stereo layout from the 2-byte one. The FSB5 bank above gets
      // no such flag, so its two-channel case is always built in the stereo layout.
      uint32_t mode = FMOD::FSB4_MODE_IMAADPCM | (c.stereoLayout ? FMOD::FSB4_MODE_IMA_STEREO : 0u);
      bank = oneSampleFsb4Bank(mode, static_cast<uint16_t>(c.channels), frames, blocks);
    }
    EXPECT_EQ(asSamples(decodeFirst(bank)), expected) << c.what;
  }
}

TEST(BankDecode, ImaAdpcmBlocksGiveSixtyFourSamplesAndRefuseBadStepIndexes) {
  std::vector<int16_t> pcm = sine(128, 1, 50, 9000);
  Bytes blocks = imaEncodeBank(pcm, 1, false);
  ASSERT_EQ(blocks.size(), 72u);
  // Byte 2 of a block's header is the step index. The IMA step table has 89 entries, so 88 is the
  // last valid index and 89 the first one to refuse. Offset 36 puts it in the second block,
  // leaving the first intact.
  blocks[36 + 2] = 89;
  // The fill value marks samples that the decoder never wrote; the checks on out[63] and out[64]
  // depend on it.
  std::vector<int16_t> out(128, 0x5555);
  EXPECT_EQ(FMOD::CodecWav::decodeIMAADPCM(blocks.data(), out.data(), 2, 36, 64, 1), FMOD_ERR_FILE_BAD);
  // The first sample stands uncoded in the block's header, so it matches the source exactly, which
  // later samples of a lossy codec need not do.
  EXPECT_EQ(out[0], pcm[0]);
  EXPECT_NE(out[63], 0x5555) << "the first block's samples stay written";
  EXPECT_EQ(out[64], 0x5555);
  // Through the reader the bad block fails the read with 19.
  EXPECT_EQ(decodeFirst(oneSampleFsb4Bank(FMOD::FSB4_MODE_IMAADPCM, 1, 128, blocks)).size(), 0u);
}

TEST(BankDecode, VagBlocksByFilterAndShift) {
  struct Case {
    const char* what;
    uint8_t head;
    uint8_t firstCodes;  // the low and high nibbles of the first byte of codes
    int32_t h0, h1;
    std::vector<int> expected;  // the first three samples
  };
  // The head's high nibble picks the filter, its low nibble the shift. A code is moved to the top
  // of 16 bits and shifted down: 0xF1 at shift 12 gives 1, then -1, low nibble first. Filter 1
  // adds (60 * previous + 32) >> 6, so code 1 after 100 gives 1 + 94 = 95, then 89. In the last
  // case the clamped 32767 goes into the history, else the second sample would not be 31743.
  const Case cases[] = {
      {"filter 0, shift 12", 0x0C, 0xF1, 0, 0, {1, -1, 0}},
      {"filter 1", 0x1C, 0x01, 100, 0, {95, 89, 83}},
      {"filter 1, negative history", 0x1C, 0x00, -100, 0, {-94, -88, -82}},
      {"filter 2", 0x2C, 0x01, 100, 50, {140, 170, 192}},
      {"filter 3", 0x3C, 0x01, 100, 50, {111, 84, 33}},
      {"filter 4", 0x4C, 0x01, 100, 50, {145, 183, 213}},
      {"shift 15", 0x0F, 0x78, 0, 0, {-1, 0, 0}},
      {"shift 0", 0x00, 0x87, 0, 0, {28672, -32768, 0}},
      {"clamped", 0x40, 0x07, 32767, -32768, {32767, 31743, 29791}},
  };
  for (const Case& c : cases) {
    // The bytes not listed are zero, so from the third sample on the output is prediction alone.
    // That is why three samples are enough to check a filter.
    uint8_t block[16] = {c.head, 0, c.firstCodes};
    // The first entry is the most recent sample, the second the one before it; filters 2 to 4
    // weigh them differently, so swapping the two would change their results.
    int32_t history[2] = {c.h0, c.h1};
    int16_t out[28];
    ASSERT_EQ(FMOD::decodeVagBlock(block, history, out, 1), FMOD_OK) << c.what;
    EXPECT_EQ((std::vector<int>{out[0], out[1], out[2]}), c.expected) << c.what;
  }
  // Filter 5 is one past the last that the cases above decode, and must be refused although the
  // shift is valid.
  uint8_t bad[16] = {0x5C};
  int32_t history[2] = {0, 0};
  int16_t out[28];
  EXPECT_EQ(FMOD::decodeVagBlock(bad, history, out, 1), FMOD_ERR_FILE_BAD);
}

TEST(BankDecode, VagChannelsTakeBlocksInTurn) {
  // Two channels, two blocks each: channel 0 counts up, channel 1 down (filter 0, shift 12).
  Bytes data;
  for (int b = 0; b < 2; ++b)
    for (int c = 0; c < 2; ++c) {
      Bytes block(16, 0);
      block[0] = 0x0C;
      // Both nibbles of a byte carry the same code: 1 in channel 0's first block, 2 in its second,
      // and -1 throughout channel 1. With this head a sample equals its code, so a block given to
      // the wrong channel shows at once.
      for (int k = 0; k < 14; ++k) block[2 + k] = c == 0 ? 0x11 * (b + 1) : 0xFF;
      data.insert(data.end(), block.begin(), block.end());
    }
  for (Bytes bank : {oneSampleFsb4Bank(FMOD::FSB4_MODE_VAG, 2, 56, data), oneSampleFsb5Bank(8, 1, 56, data)}) {
    std::vector<int16_t> s = asSamples(decodeFirst(bank));
    // A block gives 28 samples from its 14 bytes of codes, so two blocks for each of two channels
    // make 112 values. Index 2 * 28 is then the first frame of the second pair of blocks.
    ASSERT_EQ(s.size(), 112u);
    EXPECT_EQ(s[0], 1);
    EXPECT_EQ(s[1], -1);
    EXPECT_EQ(s[2 * 28], 2) << "channel 0's second block";
    EXPECT_EQ(s[2 * 28 + 1], -1);
  }
}

TEST(BankDecode, ResetLeavesTheVagHistoryAlone) {
  // The second block predicts from the first block's last values (filter 1, all codes 0).
  Bytes data(32, 0);
  data[0] = 0x00;
  // Code 7 at shift 0 gives 28672 for the whole first block. The second block then starts at
  // (28672 * 60 + 32) >> 6 = 26880, purely from history.
  for (int k = 2; k < 16; ++k) data[k] = 0x77;
  data[16] = 0x1C;
  for (Bytes bank : {oneSampleFsb4Bank(FMOD::FSB4_MODE_VAG, 1, 56, data), oneSampleFsb5Bank(8, 0, 56, data)}) {
    const std::vector<int16_t> whole = asSamples(decodeFirst(bank));
    ASSERT_EQ(whole.size(), 56u);
    ASSERT_NE(whole[28], 0) << "the second block carries the first one's history";
    // Both readers are tried on each bank; the one for the other layout refuses to open it and is
    // passed over.
    for (bool fsb5 : {false, true}) {
      const FMOD_CODEC_DESCRIPTION* d =
          fsb5 ? FMOD::CodecFSB5::getDescriptionEx() : FMOD::CodecFSB::getDescriptionEx();
      ReaderHandle reader(d, bank);
      if (reader.open() != FMOD_OK) continue;  // the other reader's bank
      ASSERT_EQ(reader.codec()->setPosition(0, 0, FMOD_TIMEUNIT_PCM), FMOD_OK);
      // One read takes exactly one block, 28 samples, so the reset falls on a block boundary with
      // the history as the only link. If the reset cleared it, the second block would decode to
      // zeros.
      int16_t first[28], second[28];
      uint32_t got = 0;
      ASSERT_EQ(reader.codec()->read(first, sizeof first, &got), FMOD_OK);
      ASSERT_EQ(got, sizeof first);
      ASSERT_EQ(d->reset(reader.state()), FMOD_OK);
      ASSERT_EQ(reader.codec()->read(second, sizeof second, &got), FMOD_OK);
      ASSERT_EQ(got, sizeof second);
      EXPECT_EQ(std::vector<int16_t>(second, second + 28), std::vector<int16_t>(whole.begin() + 28, whole.end()))
          << (fsb5 ? "FSB5" : "FSB4");
    }
  }
}

TEST(BankDecode, StreamsWidenSubsoundsToTheLargestChannelCount) {
  Fsb5BankFixture k;
  k.format = 2;
  Fsb5SampleFixture mono;
  mono.sampleCount = 3;
  mono.data = pcm16({1, 2, 3});
  Fsb5SampleFixture stereo;
  stereo.channelCode = 1;
  stereo.sampleCount = 2;
  stereo.data = pcm16({10, 11, 20, 21});
  Fsb5SampleFixture six;
  six.channelCode = 2;
  six.sampleCount = 1;
  six.data = pcm16({1, 2, 3, 4, 5, 6});
  // One, two and six channels in one bank: the stream takes six for all of them. Mono is repeated
  // in each channel, while stereo keeps its two and leaves the other four silent.
  k.samples = {mono, stereo, six};
  Bytes bank = k.build();
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  FMOD::SoundI* sound = nullptr;
  ASSERT_EQ(createFromMemory(system, bank, FMOD_CREATESTREAM, &sound), FMOD_OK);
  FMOD::SoundI* sub = nullptr;
  sound->getSubSound(0, &sub);
  EXPECT_EQ(sub->channels(), 6);
  EXPECT_EQ(asSamples(readAll(sub)), (std::vector<int16_t>{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3}));
  sound->getSubSound(1, &sub);
  EXPECT_EQ(asSamples(readAll(sub)), (std::vector<int16_t>{10, 11, 0, 0, 0, 0, 20, 21, 0, 0, 0, 0}));
  sound->release();

  // As samples each subsound keeps its own channels.
  ASSERT_EQ(createFromMemory(system, bank, 0, &sound), FMOD_OK);
  sound->getSubSound(0, &sub);
  EXPECT_EQ(asSamples(readAll(sub)), (std::vector<int16_t>{1, 2, 3}));
  sound->release();
}

TEST(BankDecode, PositioningLandsWhereReadingFromTheStartWould) {
  // 785 frames, so the PCM cases end off a 64-frame boundary. The IMA cases use 768, which is
  // whole blocks.
  const int frames = 64 * 12 + 17;
  struct Case {
    const char* what;
    Bytes bank;
  };
  std::vector<int16_t> s2 = sine(frames, 2, 61, 10000);
  std::vector<int16_t> s3 = sine(64 * 12, 3, 61, 10000);
  std::vector<int16_t> s1 = sine(64 * 12, 1, 61, 10000);
  Bytes raw8(frames * 2);
  for (size_t i = 0; i < raw8.size(); ++i) raw8[i] = static_cast<uint8_t>(i * 7);
  // The float case borrows the bytes of the 16-bit sine. Their meaning as floats doesn't matter,
  // since only bytes read from the start and after a seek are compared.
  const Case cases[] = {
      {"FSB4 PCM8", oneSampleFsb4Bank(FMOD::FSB4_MODE_PCM8, 2, frames, raw8)},
      {"FSB4 PCM16", oneSampleFsb4Bank(FMOD::FSB4_MODE_PCM16, 2, frames, pcm16(s2))},
      {"FSB4 float", oneSampleFsb4Bank(FMOD::FSB4_MODE_PCMFLOAT, 1, frames / 2, pcm16(s2))},
      {"FSB4 IMA mono", oneSampleFsb4Bank(FMOD::FSB4_MODE_IMAADPCM, 1, 64 * 12, imaEncodeBank(s1, 1, false))},
      {"FSB4 IMA stereo", oneSampleFsb4Bank(FMOD::FSB4_MODE_IMAADPCM | FMOD::FSB4_MODE_IMA_STEREO, 2, 64 * 12,
                                  imaEncodeBank(sine(64 * 12, 2, 61, 9000), 2, true))},
      {"FSB4 IMA three channels", oneSampleFsb4Bank(FMOD::FSB4_MODE_IMAADPCM, 3, 64 * 12, imaEncodeBank(s3, 3, false))},
      {"FSB5 PCM16", oneSampleFsb5Bank(2, 1, frames, pcm16(s2))},
      {"FSB5 PCM8", oneSampleFsb5Bank(1, 1, frames, raw8)},
      {"FSB5 IMA mono", oneSampleFsb5Bank(7, 0, 64 * 12, imaEncodeBank(s1, 1, false))},
      {"FSB5 IMA six channels",
       oneSampleFsb5Bank(7, 2, 64 * 12, imaEncodeBank(sine(64 * 12, 6, 61, 9000), 6, false))},
  };
  for (const Case& c : cases) {
    FMOD::SystemI system;
    ASSERT_EQ(system.init(), FMOD_OK);
    FMOD::SoundI* sound = nullptr;
    ASSERT_EQ(createFromMemory(system, c.bank, FMOD_CREATESTREAM, &sound), FMOD_OK) << c.what;
    FMOD::SoundI* sub = nullptr;
    sound->getSubSound(0, &sub);
    // The chunk sizes here and after each seek differ, so the result may not depend on where
    // single reads happen to end.
    const Bytes whole = readAll(sub, 1000);
    const FMOD_CODEC_WAVEFORMAT& wf = sub->waveFormat();
    const size_t frameBytes = whole.size() / wf.lengthpcm;
    ASSERT_EQ(frameBytes, static_cast<size_t>(sub->channels()) * (wf.format == 1 ? 1 : wf.format == 5 ? 4 : 2)) << c.what;
    ASSERT_EQ(whole.size() % wf.lengthpcm, 0u) << c.what;
    // The positions lie on and around the edges of 64-frame blocks, inside later blocks and on the
    // last frame. Those past a short case are skipped: the float bank has 392 frames, so 500
    // doesn't apply. Seeks follow one another on one open sound, each from wherever the last read
    // ended.
    for (uint32_t t : {0u, 1u, 63u, 64u, 65u, 100u, 500u, wf.lengthpcm - 1}) {
      if (t >= wf.lengthpcm) continue;
      ASSERT_EQ(sub->seekData(t), FMOD_OK) << c.what << " " << t;
      Bytes rest = readAll(sub, 777);
      EXPECT_TRUE(rest == Bytes(whole.begin() + t * frameBytes, whole.end()))
          << c.what << " at " << t << ": " << rest.size() << " of " << whole.size();
    }
    sound->release();
  }
}

TEST(BankDecode, VagPositionsRoundUpToTheNextBlock) {
  // Filter 0 carries no history, so a restart at a block boundary decodes as reading on.
  Bytes data;
  for (int b = 0; b < 4; ++b)
    for (int c = 0; c < 2; ++c) {
      // The fill differs for each block and channel, from 0x01 to 0x32, so landing on the wrong
      // block gives other samples.
      Bytes block(16, static_cast<uint8_t>(0x10 * b + c + 1));
      block[0] = 0x0C;
      data.insert(data.end(), block.begin(), block.end());
    }
  for (Bytes bank : {oneSampleFsb4Bank(FMOD::FSB4_MODE_VAG, 2, 112, data), oneSampleFsb5Bank(8, 1, 112, data)}) {
    FMOD::SystemI system;
    ASSERT_EQ(system.init(), FMOD_OK);
    FMOD::SoundI* sound = nullptr;
    ASSERT_EQ(createFromMemory(system, bank, FMOD_CREATESTREAM, &sound), FMOD_OK);
    FMOD::SoundI* sub = nullptr;
    sound->getSubSound(0, &sub);
    const Bytes whole = readAll(sub);
    ASSERT_EQ(whole.size(), 112u * 4);
    // Sample 30 lies inside the second block (28 to 55), so the position moves on to 56. That is
    // two blocks of 16 bytes for each of two channels, 64 bytes into the data.
    ASSERT_EQ(sub->seekData(30), FMOD_OK);
    EXPECT_EQ(sound->file()->position() - sound->codec()->state.numsubsounds * 0u,
              static_cast<uint32_t>(bank.size() - data.size() + 64));
    Bytes rest = readAll(sub);
    EXPECT_TRUE(std::equal(rest.begin(), rest.begin() + 56 * 4, whole.begin() + 56 * 4)) << "resumes at sample 56";
    // 84 is 3 * 28, already a block boundary, so nothing is rounded and only the last 28 frames
    // follow.
    ASSERT_EQ(sub->seekData(84), FMOD_OK);
    rest = readAll(sub);
    EXPECT_TRUE(Bytes(rest.begin(), rest.begin() + 28 * 4) == Bytes(whole.begin() + 84 * 4, whole.end()));
    sound->release();
  }
}

TEST(BankDecode, ImaPositionSeeksWholeGroupsThenDiscards) {
  std::vector<int16_t> s2 = sine(64 * 4, 2, 61, 9000);
  Bytes bank = oneSampleFsb4Bank(FMOD::FSB4_MODE_IMAADPCM | FMOD::FSB4_MODE_IMA_STEREO, 2, 256, imaEncodeBank(s2, 2, true));
  ReaderHandle reader(FMOD::CodecFSB::getDescriptionEx(), bank);
  ASSERT_EQ(reader.open(), FMOD_OK);
  const uint64_t base = reader.as<FMOD::CodecFSB>()->dataOffset(0);
  // A group is 72 bytes and 64 frames. Frame 100 is in the second group, 100 - 64 = 36 frames in,
  // and those can only be passed by decoding them.
  ASSERT_EQ(reader.codec()->setPosition(0, 100, FMOD_TIMEUNIT_PCM), FMOD_OK);
  EXPECT_EQ(reader.file()->position(), base + 72 + 72) << "one group skipped, one decoded for the 36 discarded";
  // A position in raw bytes is taken as it is, not rounded to a group: 100 stays 100 and not 72.
  ASSERT_EQ(reader.codec()->setPosition(0, 100, FMOD_TIMEUNIT_RAWBYTES), FMOD_OK);
  EXPECT_EQ(reader.file()->position(), base + 100);
}
