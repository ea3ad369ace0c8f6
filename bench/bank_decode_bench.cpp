// Reading 16-bit PCM from a memory bank through the kit against memcpy, and IMA ADPCM
// decoding (through the kit, and the block decoder alone) against libsndfile's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "audio_formats/bank/Fsb4Records.h"
#include "audio_formats/bank/ImaAdpcm.h"
#include "bench/BankStreamBench.h"
#include "tests/support/SndfileMemory.h"
#include "tests/support/BankTestSupport.h"
#include "tools/sound-writers/BankWriter.h"

using namespace banktest;

namespace {

// Equals 16384 ADPCM blocks of 64 samples, so the mono signal fills whole blocks with no partial
// one at the end.
const int kFrames = 64 * 16384;  // about 24 s of mono at 44.1 kHz
const uint32_t kChunk = 65536;

// Interleaved stereo, so it holds 2 * kFrames values. It is built on first use and then shared by
// the PCM bank, the memcpy peer and the ADPCM blocks.
const std::vector<int16_t>& signal() {
  static const std::vector<int16_t> s = sine(kFrames, 2, 441, 12000);
  return s;
}

Bytes pcmBank() { return oneSampleFsb5Bank(FMOD_SOUND_FORMAT_PCM16, 1, kFrames, pcm16(signal())); }

const Bytes& imaBlocks() {
  static const Bytes b = [] {
    std::vector<int16_t> mono(kFrames);
    // Even indices pick out one channel of the interleaved pair: frame 3 comes from value 6.
    for (int i = 0; i < kFrames; ++i) mono[i] = signal()[2 * i];
    return imaEncodeBank(mono, 1, false);
  }();
  return b;
}

void BM_Pcm16FromMemoryBank(benchmark::State& state) {
  // The library may call a benchmark function several times while it settles the iteration count;
  // the static keeps the bank from being built again on each call.
  static const Bytes bank = pcmBank();
  // The expected size is 1,048,576 frames * 2 channels * 2 bytes = 4,194,304 bytes, or 64 full
  // chunks; any other count is reported as a short decode.
  readBankStream(state, bank, kChunk, static_cast<uint64_t>(kFrames) * 2 * 2);
}
BENCHMARK(BM_Pcm16FromMemoryBank)->Unit(benchmark::kMicrosecond);

void BM_MemcpyPeer(benchmark::State& state) {
  const std::vector<int16_t>& s = signal();
  const uint8_t* src = reinterpret_cast<const uint8_t*>(s.data());
  const size_t size = s.size() * 2;
  std::vector<uint8_t> buffer(kChunk);
  uint64_t bytes = 0;
  for (auto _ : state) {
    for (size_t at = 0; at < size; at += kChunk) {
      size_t n = std::min<size_t>(kChunk, size - at);
      std::memcpy(buffer.data(), src + at, n);
      benchmark::ClobberMemory();
      bytes += n;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemcpyPeer)->Unit(benchmark::kMicrosecond);

void BM_ImaThroughTheKit(benchmark::State& state) {
  Fsb4BankFixture k;
  Fsb4SampleFixture s;
  s.name = "ima";
  s.mode = FMOD::FSB4_MODE_IMAADPCM;
  s.sampleCount = kFrames;
  s.data = imaBlocks();
  k.samples = {s};
  static const Bytes bank = k.build();
  // One channel only, so a pass must give 1,048,576 * 2 = 2,097,152 bytes, half of what the PCM
  // bank gives.
  readBankStream(state, bank, kChunk, static_cast<uint64_t>(kFrames) * 2);
}
BENCHMARK(BM_ImaThroughTheKit)->Unit(benchmark::kMicrosecond);

void BM_ImaBlockDecoder(benchmark::State& state) {
  const Bytes& blocks = imaBlocks();
  // A 36-byte block decodes to 64 samples, which sizes the output below and gives the 128 bytes
  // per block in the throughput.
  const int count = static_cast<int>(blocks.size() / 36);
  std::vector<int16_t> out(static_cast<size_t>(count) * 64);
  for (auto _ : state) {
    FMOD::CodecWav::decodeIMAADPCM(blocks.data(), out.data(), count, 36, 64, 1);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * count * 128);
}
BENCHMARK(BM_ImaBlockDecoder)->Unit(benchmark::kMicrosecond);

void BM_ImaLibsndfilePeer(benchmark::State& state) {
  static const Bytes wav = imaWav(imaBlocks(), 1, 44100, true);
  SndfileMemory m(wav);
  std::vector<int16_t> buffer(kChunk / 2);
  uint64_t bytes = 0;
  for (auto _ : state) {
    SF_INFO info;
    // Opening and closing belong to each timed pass here, whereas readBankStream opens its bank
    // once and only seeks back.
    SNDFILE* f = m.open(&info);
    if (f == nullptr) {
      state.SkipWithError("libsndfile refused the file");
      // SkipWithError does not leave the loop by itself, and the reads below need an open handle.
      break;
    }
    // sf_read_short counts 16-bit items, not bytes, hence the doubling when they are added up; 0
    // marks the end of the data.
    sf_count_t got;
    while ((got = sf_read_short(f, buffer.data(), static_cast<sf_count_t>(buffer.size()))) > 0) bytes += got * 2;
    sf_close(f);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ImaLibsndfilePeer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
