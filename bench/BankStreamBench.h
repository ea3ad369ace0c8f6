// The bank benchmarks' timed read: a bank opened as a stream through the kit, its first
// subsound read whole in chunks, once per iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "tests/support/BankTestSupport.h"

namespace banktest {

// Bytes processed are the bytes read. The run is skipped with an error when the bank does
// not open, or when expected is not 0 and an iteration reads another count of bytes.
inline void readBankStream(benchmark::State& state, const Bytes& bank, uint32_t chunk, uint64_t expected) {
  FMOD::SystemI system;
  system.init();
  FMOD::SoundI* sound = nullptr;
  if (createFromMemory(system, bank, FMOD_CREATESTREAM, &sound) != FMOD_OK) {
    state.SkipWithError("open failed");
    return;
  }
  FMOD::SoundI* sub = nullptr;
  sound->getSubSound(0, &sub);
  std::vector<uint8_t> buffer(chunk);
  uint64_t bytes = 0;
  for (auto _ : state) {
    sub->seekData(0);
    uint32_t got = 0;
    while (sub->readData(buffer.data(), chunk, &got) == FMOD_OK && got != 0) bytes += got;
    bytes += got;
  }
  if (expected != 0 && bytes / state.iterations() != expected) state.SkipWithError("short decode");
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  sound->release();
}

}  // namespace banktest
