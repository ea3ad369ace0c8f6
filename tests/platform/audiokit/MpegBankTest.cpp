// MPEG samples in both bank layouts against libmpg123 decoding the same stream directly:
// frame acceptance, bank padding, channel-pair order, resynchronisation and positioning.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "audio_formats/bank/Fsb4Records.h"
#include "platform/audiokit/CodecMPEG.h"
#include "platform/audiokit/File.h"
#include "tests/support/BankCodecFixtures.h"
#include "tests/support/BankTestSupport.h"
#include "tools/sound-writers/BankWriter.h"

using namespace banktest;

namespace {

struct Stream {
  Bytes mp3;
  std::vector<Bytes> frames;
  std::vector<int16_t> decoded;  // the oracle
  int channels;
};

Stream encode(int channels, int rate, int kbps, int frames, int period) {
  Stream s;
  s.channels = channels;
  s.mp3 = lameEncode(sine(frames * 1152, channels, period, 9000), channels, rate, kbps);
  s.frames = mpegFrames(s.mp3);
  s.decoded = mpg123Decode(s.mp3);
  return s;
}

uint32_t sampleCountOf(const std::vector<int16_t>& decoded, int channels) {
  return static_cast<uint32_t>(decoded.size() / static_cast<size_t>(channels));
}

Bytes fsb5Mpeg(const Bytes& data, uint32_t channelCodeOrZero, uint32_t samples, int channelsChunk = 0) {
  std::vector<Fsb5ChunkFixture> chunks;
  if (channelsChunk != 0) chunks = {Fsb5ChunkFixture{1, Bytes{static_cast<uint8_t>(channelsChunk)}}};
  return oneSampleFsb5Bank(FMOD_SOUND_FORMAT_MPEG, channelCodeOrZero, samples, data, 0, 0, std::move(chunks));
}

Bytes fsb4Mpeg(const Bytes& data, uint16_t channels, uint32_t samples, uint32_t flags) {
  Fsb4BankFixture k;
  k.flags = flags;
  Fsb4SampleFixture s;
  s.name = "mpeg";
  s.mode = FMOD::FSB4_MODE_MPEG;
  s.channels = channels;
  s.sampleCount = samples;
  s.data = data;
  k.samples = {s};
  return k.build();
}

std::vector<int16_t> decodeBank(const Bytes& bank, uint32_t mode, uint32_t seekTo = 0) {
  FMOD::SystemI system;
  EXPECT_EQ(system.init(), FMOD_OK);
  return decodeFirstSubsound(system, bank, mode, seekTo);
}

}  // namespace

// Every bank form of a stream decodes to what libmpg123 makes of the plain stream, sample
// for sample: both layouts, each Layer III padding, MPEG-1 and MPEG-2, 1, 2 and 6 channels.
TEST(MpegBank, DecodesAsTheDirectDecoderDoes) {
  const Stream mono = encode(1, 44100, 128, 20, 50);
  const Stream stereo = encode(2, 44100, 128, 20, 70);
  const Stream low = encode(1, 22050, 32, 20, 30);  // MPEG-2 Layer III, 576 samples a frame
  struct Case {
    const char* what;
    Bytes bank;
    uint32_t mode;
    const std::vector<int16_t>* want;
  };
  const uint32_t m = sampleCountOf(mono.decoded, 1), st = sampleCountOf(stereo.decoded, 2),
                 lo = sampleCountOf(low.decoded, 1);
  const Case cases[] = {
      {"FSB5 mono", fsb5Mpeg(padFrames(mono.frames, 4), 0, m), 0, &mono.decoded},
      {"FSB5 stereo", fsb5Mpeg(padFrames(stereo.frames, 4), 1, st), 0, &stereo.decoded},
      {"FSB5 stereo as a stream", fsb5Mpeg(padFrames(stereo.frames, 4), 1, st), FMOD_CREATESTREAM, &stereo.decoded},
      {"FSB5 MPEG-2", fsb5Mpeg(padFrames(low.frames, 4), 0, lo), 0, &low.decoded},
      {"FSB4 no padding", fsb4Mpeg(padFrames(stereo.frames, 0), 2, st, 0), 0, &stereo.decoded},
      {"FSB4 2-byte padding", fsb4Mpeg(padFrames(stereo.frames, 2), 2, st, FMOD::FSB4_FLAG_MPEG_PAD2), 0,
       &stereo.decoded},
      {"FSB4 4-byte padding", fsb4Mpeg(padFrames(stereo.frames, 4), 2, st, FMOD::FSB4_FLAG_MPEG_PAD4), 0,
       &stereo.decoded},
      {"FSB4 both flags: 2 bytes", fsb4Mpeg(padFrames(stereo.frames, 2), 2, st, 0x60), 0, &stereo.decoded},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.want->empty()) << c.what;
    EXPECT_EQ(decodeBank(c.bank, c.mode), *c.want) << c.what;
  }
}

// Six channels store one frame per pair in turn; each pair decodes with its own state into
// its channels of the interleaved output.
TEST(MpegBank, SixChannelsDecodePairByPair) {
  const Stream a = encode(2, 44100, 128, 12, 40), b = encode(2, 44100, 160, 12, 55), c = encode(2, 44100, 96, 12, 90);
  const size_t frames = a.decoded.size() / 2;
  ASSERT_EQ(b.decoded.size() / 2, frames);
  ASSERT_EQ(c.decoded.size() / 2, frames);
  std::vector<int16_t> want(frames * 6);
  for (size_t i = 0; i < frames; ++i) {
    const std::vector<int16_t>* pairs[3] = {&a.decoded, &b.decoded, &c.decoded};
    for (int p = 0; p < 3; ++p) {
      want[i * 6 + 2 * p] = (*pairs[p])[2 * i];
      want[i * 6 + 2 * p + 1] = (*pairs[p])[2 * i + 1];
    }
  }
  const Bytes bank = fsb5Mpeg(interleavePairs({a.frames, b.frames, c.frames}), 0, static_cast<uint32_t>(frames), 6);
  EXPECT_EQ(decodeBank(bank, FMOD_CREATESTREAM), want);
}

// Bytes that are no frame are stepped over one at a time, an ID3v1 tag 128 bytes at once.
TEST(MpegBank, StepsOverWhatIsNoFrame) {
  const Stream stereo = encode(2, 44100, 128, 10, 70);
  Bytes data;
  for (size_t k = 0; k < stereo.frames.size(); ++k) {
    if (k == 3) data.insert(data.end(), {0x00, 0xFF, 0x12});
    if (k == 6) {
      Bytes tag(128, 0xFF);  // all sync bits: only the tag's length may skip it
      std::memcpy(tag.data(), "TAG", 3);
      data.insert(data.end(), tag.begin(), tag.end());
    }
    Bytes one = padFrames({stereo.frames[k]}, 4);
    data.insert(data.end(), one.begin(), one.end());
  }
  const Bytes bank = fsb5Mpeg(data, 1, sampleCountOf(stereo.decoded, 2));
  EXPECT_EQ(decodeBank(bank, 0), stereo.decoded);
}

// Positioning to t and reading gives what reading from 0 gives from t on.
TEST(MpegBank, PositioningMatchesDecodingFromTheStart) {
  const Stream stereo = encode(2, 48000, 128, 30, 70);  // 384-byte frames: constant length
  const uint32_t count = sampleCountOf(stereo.decoded, 2);
  const Bytes bank = fsb5Mpeg(padFrames(stereo.frames, 4), 1, count);
  std::mt19937 random(7);
  std::vector<uint32_t> positions = {1, 1151, 1152, 1153, 4000, 5000, count - 1};
  for (int i = 0; i < 8; ++i) positions.push_back(random() % count);
  for (uint32_t t : positions) {
    std::vector<int16_t> want(stereo.decoded.begin() + 2 * static_cast<long>(t), stereo.decoded.end());
    EXPECT_EQ(decodeBank(bank, FMOD_CREATESTREAM, t), want) << "at " << t;
  }
}

// Header fields that make no accepted frame, and the body lengths of those that do.
TEST(MpegBank, AcceptsOnlyLayerTwoAndThreeFrames) {
  struct Case {
    const char* what;
    uint8_t header[4];
    FMOD_RESULT result;
    uint32_t body;
  };
  const Case cases[] = {
      {"MPEG-1 Layer III 128 kbit/s 44100", {0xFF, 0xFB, 0x90, 0x40}, FMOD_OK, 413},
      {"with the padding bit", {0xFF, 0xFB, 0x92, 0x40}, FMOD_OK, 414},
      {"MPEG-2 Layer III 64 kbit/s 22050", {0xFF, 0xF3, 0x80, 0xC0}, FMOD_OK, 204},
      {"MPEG-2.5 Layer III 32 kbit/s 11025", {0xFF, 0xE3, 0x40, 0xC0}, FMOD_OK, 204},
      {"MPEG-1 Layer II 192 kbit/s 48000", {0xFF, 0xFD, 0xA4, 0x00}, FMOD_OK, 572},
      {"no sync", {0xFF, 0x1B, 0x90, 0x40}, FMOD_ERR_FORMAT, 0},
      {"reserved version", {0xFF, 0xEB, 0x90, 0x40}, FMOD_ERR_FORMAT, 0},
      {"Layer I", {0xFF, 0xFF, 0x90, 0x40}, FMOD_ERR_FORMAT, 0},
      {"reserved layer", {0xFF, 0xF9, 0x90, 0x40}, FMOD_ERR_FORMAT, 0},
      {"free format", {0xFF, 0xFB, 0x00, 0x40}, FMOD_ERR_FORMAT, 0},
      {"bitrate index 15", {0xFF, 0xFB, 0xF0, 0x40}, FMOD_ERR_FORMAT, 0},
      {"rate index 3", {0xFF, 0xFB, 0x9C, 0x40}, FMOD_ERR_FORMAT, 0},
      {"Layer II mode extension outside joint stereo", {0xFF, 0xFD, 0xA4, 0x10}, FMOD_ERR_FORMAT, 0},
      {"Layer II mode extension in joint stereo", {0xFF, 0xFD, 0xA4, 0x50}, FMOD_OK, 572},
      {"MPEG-2.5 Layer III 8 kbit/s 8000, the shortest", {0xFF, 0xE3, 0x18, 0xC0}, FMOD_OK, 68},
  };
  for (const Case& c : cases) {
    FMOD::MpegFrameHeader h{};
    EXPECT_EQ(FMOD::decodeMpegFrameHeader(c.header, &h), c.result) << c.what;
    if (c.result == FMOD_OK) {
      EXPECT_EQ(h.body, c.body) << c.what;
    }
  }
}

// What each bank padding stores after a 413-byte body, and the 16-byte rule of samples of
// more than two channels, which remembers the pair's last body.
TEST(MpegBank, StoredLengthFollowsTheBankPadding) {
  const uint8_t h413[4] = {0xFF, 0xFB, 0x90, 0x40};
  FMOD_CODEC_WAVEFORMAT two{};
  two.channels = 2;
  for (auto [padding, stored] : {std::pair<int, uint32_t>{0, 413}, {2, 414}, {4, 416}}) {
    FMOD::CodecMPEG mpeg;
    ASSERT_EQ(mpeg.init(1, padding), FMOD_OK);
    mpeg.attach(nullptr, 0, two);
    FMOD::MpegFrameHeader h{};
    ASSERT_EQ(mpeg.decodeHeader(h413, 0, &h), FMOD_OK);
    EXPECT_EQ(h.stored, stored) << "padding " << padding;
  }
  // 417- and 418-byte frames are stored as 432 bytes, header included.
  FMOD::CodecMPEG six;
  FMOD_CODEC_WAVEFORMAT wide{};
  wide.channels = 6;
  ASSERT_EQ(six.init(6, 4), FMOD_OK);
  six.attach(nullptr, 0, wide);
  FMOD::MpegFrameHeader h{};
  ASSERT_EQ(six.decodeHeader(h413, 0, &h), FMOD_OK);
  EXPECT_EQ(h.stored + 4, 432u);
  const uint8_t h414[4] = {0xFF, 0xFB, 0x92, 0x40};
  ASSERT_EQ(six.decodeHeader(h414, 2, &h), FMOD_OK);
  EXPECT_EQ(h.stored + 4, 432u);
}

// A stereo frame where only one channel is left would write past the interleaved output.
TEST(MpegBank, RefusesAFrameWiderThanTheChannelsLeft) {
  const Stream stereo = encode(2, 44100, 128, 4, 70);
  const Bytes data = interleavePairs({stereo.frames, stereo.frames});
  FMOD::File* file = nullptr;
  ASSERT_EQ(FMOD::File::openMemory(data.data(), static_cast<uint32_t>(data.size()), &file), FMOD_OK);
  FMOD::CodecMPEG mpeg;
  ASSERT_EQ(mpeg.init(3, 0), FMOD_OK);
  FMOD_CODEC_WAVEFORMAT three{};
  three.channels = 3;
  three.lengthbytes = static_cast<uint32_t>(data.size());
  mpeg.attach(file, 0, three);
  std::vector<int16_t> out(1152 * 3);
  uint32_t produced = 0;
  EXPECT_EQ(mpeg.readInternal(out.data(), static_cast<uint32_t>(out.size() * 2), &produced), FMOD_ERR_FILE_BAD);
  FMOD::File::close(file);
}

// The frames of a sample end with its data: what follows (the next sample's frames) is not
// decoded, and a frame cut by the end of the data is refused, not read on past it.
TEST(MpegBank, ReadsNoFrameBeyondTheSampleData) {
  const Stream stereo = encode(2, 44100, 128, 12, 70);
  const Bytes data = padFrames(stereo.frames, 4);
  uint32_t sixFrames = 0;
  for (size_t i = 0; i < 6; ++i) sixFrames += static_cast<uint32_t>(4 + ((stereo.frames[i].size() - 4 + 3) & ~size_t{3}));
  struct Case {
    const char* what;
    uint32_t length;
    int frames;  // decoded before the read ends
    FMOD_RESULT end;
  };
  const Case cases[] = {
      {"six whole frames, then another sample's", sixFrames, 6, FMOD_ERR_FILE_EOF},
      {"the seventh frame's body cut by the end", sixFrames + 200, 6, FMOD_ERR_FILE_BAD},
      {"the seventh frame's header cut by the end", sixFrames + 3, 6, FMOD_ERR_FILE_EOF},
      {"every frame", static_cast<uint32_t>(data.size()), static_cast<int>(stereo.frames.size()), FMOD_ERR_FILE_EOF},
  };
  for (const Case& c : cases) {
    FMOD::File* file = nullptr;
    ASSERT_EQ(FMOD::File::openMemory(data.data(), static_cast<uint32_t>(data.size()), &file), FMOD_OK);
    FMOD::CodecMPEG mpeg;
    ASSERT_EQ(mpeg.init(1, 4), FMOD_OK);
    FMOD_CODEC_WAVEFORMAT two{};
    two.channels = 2;
    two.frequency = 44100;
    two.lengthbytes = c.length;
    mpeg.attach(file, 0, two);
    std::vector<int16_t> out(1152 * 2);
    int frames = 0;
    FMOD_RESULT r = FMOD_OK;
    for (;;) {
      uint32_t produced = 0;
      r = mpeg.readInternal(out.data(), static_cast<uint32_t>(out.size() * 2), &produced);
      if (r != FMOD_OK) break;
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.what;
    EXPECT_EQ(r, c.end) << c.what;
    FMOD::File::close(file);
  }
}

// MPEG data are never played in place from the caller's memory, decoded or kept compressed.
TEST(MpegBank, CannotBePlayedInPlace) {
  const Stream stereo = encode(2, 44100, 128, 4, 70);
  const uint32_t count = sampleCountOf(stereo.decoded, 2);
  const Bytes fsb5 = fsb5Mpeg(padFrames(stereo.frames, 4), 1, count);
  const Bytes fsb4 = fsb4Mpeg(padFrames(stereo.frames, 0), 2, count, 0);
  struct Case {
    const char* what;
    const FMOD_CODEC_DESCRIPTION* reader;
    const Bytes* bank;
  };
  const Case cases[] = {{"FSB5", FMOD::CodecFSB5::getDescriptionEx(), &fsb5},
                        {"FSB4", FMOD::CodecFSB::getDescriptionEx(), &fsb4}};
  for (const Case& c : cases) {
    for (uint32_t mode : {0u, static_cast<uint32_t>(FMOD_CREATECOMPRESSEDSAMPLE)}) {
      ReaderHandle reader(c.reader, *c.bank);
      ASSERT_EQ(reader.open(mode), FMOD_OK) << c.what;
      EXPECT_EQ(reader.codec()->description->canpoint(reader.state()), FMOD_ERR_MEMORY_CANTPOINT)
          << c.what << " mode " << mode;
    }
  }
}
