// Opening banks of 20,000 subsounds (FSB4 full headers, FSB5 with chunks and names) against
// reading the header area once and touching every header; and a second open of a bank
// that is open already, whose parsed headers it shares.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/audiokit/Memory.h"
#include "tests/support/BankTestSupport.h"
#include "tools/sound-writers/BankWriter.h"

using namespace banktest;

namespace {

const int kSamples = 20000;

Bytes fsb4Bank(bool shared) {
  Fsb4BankFixture k;
  // One non-zero hash byte gives the bank the hash under which a further open can share the parsed
  // headers.
  if (shared) k.hash[0] = 1;
  for (int i = 0; i < kSamples; ++i) {
    Fsb4SampleFixture s;
    s.name = "sample" + std::to_string(i);
    s.sampleCount = 16;
    s.loopStart = 1;
    s.loopEnd = 9;
    s.data.assign(32, 0);
    k.samples.push_back(s);
  }
  return k.build();
}

Bytes fsb5Bank(bool shared) {
  Fsb5BankFixture k;
  if (shared) k.hash[0] = 1;
  for (int i = 0; i < kSamples; ++i) {
    Fsb5SampleFixture s;
    s.name = "sample" + std::to_string(i);
    s.sampleCount = 16;
    // Chunks of 4 and 8 payload bytes follow the 8-byte sample header. With 4 bytes of chunk
    // header each, a sample takes 8 + 8 + 12 = 28 bytes, so the headers vary in length and must be
    // walked one after another.
    s.chunks = {Fsb5ChunkFixture{2, u32Bytes(22050)}, Fsb5ChunkFixture{3, Bytes{1, 0, 0, 0, 9, 0, 0, 0}}};
    s.data.assign(32, 0);
    k.samples.push_back(s);
  }
  return k.build();
}

// Indices 0 and 1 are FSB4, 2 and 3 are FSB5, and the odd ones carry a hash. The first call builds
// all four, and the references stay valid until the program ends. The benchmarks' Arg values are
// these indices.
const Bytes& bank(int which) {
  static const Bytes banks[4] = {fsb4Bank(false), fsb4Bank(true), fsb5Bank(false), fsb5Bank(true)};
  return banks[which];
}

const FMOD_CODEC_DESCRIPTION* readerFor(int which) {
  return which < 2 ? FMOD::CodecFSB::getDescriptionEx() : FMOD::CodecFSB5::getDescriptionEx();
}

// One reader over the bank's bytes as they stand, opened and closed.
struct Open {
  const FMOD_CODEC_DESCRIPTION* d;
  FMOD::File* file = nullptr;
  FMOD_CODEC_STATE* state = nullptr;
  // Only prepares the reader: the file must be attached to the codec state before open() is
  // called, and open() is separate so that the caller can check its result.
  Open(int which) : d(readerFor(which)) {
    const Bytes& b = bank(which);
    FMOD::File::openMemory(b.data(), static_cast<uint32_t>(b.size()), &file);
    state = d->create();
    state->file = file;
  }
  FMOD_RESULT open() { return d->open(state, 0, nullptr); }
  // The codec is closed and destroyed before the file, because its state still points to the file.
  ~Open() {
    d->close(state);
    d->destroy(state);
    FMOD::File::close(file);
  }
};

void BM_OpenBank(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // The reader is destroyed at the end of each pass, so the measured time covers creation,
    // opening, closing and destruction.
    Open reader(which);
    if (reader.open() != FMOD_OK) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(reader.state->numsubsounds);
  }
  state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_OpenBank)->Arg(0)->ArgName("fsb4")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenBank)->Arg(2)->ArgName("fsb5")->Unit(benchmark::kMicrosecond);

// The floor: one read of the header area from the same kind of file, every header touched.
void BM_ReadAndTouchHeaders(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const Bytes& b = bank(which);
  uint32_t headerSize = which < 2 ? 48 : 60;
  uint32_t areaSize;
  // The size of the header area is a 32-bit field at offset 8 in FSB4 and 12 in FSB5; the area
  // itself starts after the 48 or 60 bytes of the main header.
  std::memcpy(&areaSize, &b[which < 2 ? 8 : 12], 4);
  for (auto _ : state) {
    FMOD::File* file = nullptr;
    FMOD::File::openMemory(b.data(), static_cast<uint32_t>(b.size()), &file);
    uint8_t* area = static_cast<uint8_t*>(FMOD::Memory::alloc(areaSize));
    file->seek(headerSize);
    file->read(area, areaSize, nullptr);
    uint64_t sum = 0;
    if (which < 2) {
      // FSB4 records have a fixed 80 bytes, so one addition finds the next; the bound keeps a
      // partial record at the end from being read.
      for (uint32_t at = 0; at + 80 <= areaSize; at += 80) {
        uint32_t count;
        std::memcpy(&count, area + at + 32, 4);
        sum += count;
      }
    } else {
      uint32_t at = 0;
      while (at + 8 <= areaSize) {
        uint64_t word;
        // Bit 0 of the sample word tells whether chunks follow, and the bits from 34 up are added
        // to the sum so that the header is really used.
        std::memcpy(&word, area + at, 8);
        sum += word >> 34;
        at += 8;
        bool more = (word & 1) != 0;
        while (more && at + 4 <= areaSize) {
          uint32_t c;
          std::memcpy(&c, area + at, 4);
          // Bit 0 of a chunk header says that another follows, and the next 24 bits hold the
          // payload size. A payload of 8 bytes moves the position by 4 + 8 = 12.
          at += 4 + ((c >> 1) & 0xFFFFFF);
          more = (c & 1) != 0;
        }
      }
    }
    // Without a use of the sum the compiler could drop the loops that read the headers.
    benchmark::DoNotOptimize(sum);
    FMOD::Memory::free(area);
    FMOD::File::close(file);
  }
  state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_ReadAndTouchHeaders)->Arg(0)->ArgName("fsb4")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAndTouchHeaders)->Arg(2)->ArgName("fsb5")->Unit(benchmark::kMicrosecond);

// A bank with a hash, opened once outside the loop: each further open shares its headers.
void BM_SecondOpen(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  // Stays open until the function returns, after the last reader of the loop is gone, so that
  // every timed open finds the bank already open.
  Open first(which);
  if (first.open() != FMOD_OK) state.SkipWithError("first open failed");
  for (auto _ : state) {
    Open reader(which);
    if (reader.open() != FMOD_OK) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(reader.state->numsubsounds);
  }
  state.SetItemsProcessed(state.iterations() * kSamples);
}
// Here each reader is closed before the next is opened, so no other reader in the loop holds the
// bank; BM_SecondOpen times the same banks with one held open.
BENCHMARK(BM_OpenBank)->Arg(1)->ArgName("fsb4 with hash")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenBank)->Arg(3)->ArgName("fsb5 with hash")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SecondOpen)->Arg(1)->ArgName("fsb4")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SecondOpen)->Arg(3)->ArgName("fsb5")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
