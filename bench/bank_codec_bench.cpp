// Decoding compressed bank samples through the kit against decoding the same stream
// directly with the codec library: MPEG (libmpg123 on the plain MP3).
#include <benchmark/benchmark.h>

#include <mpg123.h>

#include <vector>

#include "tests/support/BankCodecFixtures.h"
#include "tests/support/BankTestSupport.h"
#include "tests/support/BankWriter.h"

using namespace banktest;

namespace {

const int kFrames = 1152 * 400;  // about 10 s of stereo at 44.1 kHz
const uint32_t kChunk = 65536;

struct Mpeg {
  Bytes mp3;
  Bytes bank;
  uint64_t decodedBytes;
};

const Mpeg& mpeg() {
  static const Mpeg m = [] {
    Mpeg s;
    s.mp3 = lameEncode(sine(kFrames, 2, 441, 12000), 2, 44100, 128);
    const std::vector<int16_t> decoded = mpg123Decode(s.mp3);
    s.decodedBytes = decoded.size() * 2;
    Fsb5BankFixture k;
    k.format = FMOD_SOUND_FORMAT_MPEG;
    Fsb5SampleFixture sample;
    sample.channelCode = 1;
    sample.sampleCount = static_cast<uint32_t>(decoded.size() / 2);
    sample.data = padFrames(mpegFrames(s.mp3), 4);
    k.samples = {sample};
    s.bank = k.build();
    return s;
  }();
  return m;
}

void BM_MpegThroughTheKit(benchmark::State& state) {
  FMOD::SystemI system;
  system.init();
  FMOD::SoundI* sound = nullptr;
  if (createFromMemory(system, mpeg().bank, FMOD_CREATESTREAM, &sound) != FMOD_OK) {
    state.SkipWithError("open failed");
    return;
  }
  FMOD::SoundI* sub = nullptr;
  sound->getSubSound(0, &sub);
  std::vector<uint8_t> buffer(kChunk);
  uint64_t bytes = 0;
  for (auto _ : state) {
    sub->seekData(0);
    uint32_t got = 0;
    while (sub->readData(buffer.data(), kChunk, &got) == FMOD_OK && got != 0) bytes += got;
    bytes += got;
  }
  if (bytes / state.iterations() != mpeg().decodedBytes) state.SkipWithError("short decode");
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  sound->release();
}
BENCHMARK(BM_MpegThroughTheKit)->Unit(benchmark::kMillisecond);

// The peer: one handle, the whole stream fed at once, output drained in the same chunks.
void BM_Mpg123Peer(benchmark::State& state) {
  const Bytes& mp3 = mpeg().mp3;
  mpg123_init();
  mpg123_handle* h = mpg123_new(nullptr, nullptr);
  mpg123_param(h, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  mpg123_format_none(h);
  mpg123_format(h, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
  std::vector<unsigned char> buffer(kChunk);
  uint64_t bytes = 0;
  for (auto _ : state) {
    mpg123_open_feed(h);
    size_t done = 0;
    int r = mpg123_decode(h, mp3.data(), mp3.size(), buffer.data(), buffer.size(), &done);
    bytes += done;
    while (r == MPG123_OK || r == MPG123_NEW_FORMAT) {
      r = mpg123_decode(h, nullptr, 0, buffer.data(), buffer.size(), &done);
      bytes += done;
    }
    mpg123_close(h);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  mpg123_delete(h);
}
BENCHMARK(BM_Mpg123Peer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
