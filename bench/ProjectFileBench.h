// What the project-load benchmarks share: the project written once to a temporary file, the
// peer (the whole file read with one fread) and the timed load into a fresh event system.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audiokit/EventSystemI.h"

namespace projectbench {

// The bytes in the temporary directory under name; returns the path.
inline std::string writeTemporary(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path;
}

// The peer: the file read whole into a buffer sized beforehand.
inline void readWithFread(benchmark::State& state, const std::string& path) {
  std::vector<char> buffer(std::filesystem::file_size(path));
  for (auto _ : state) {
    FILE* f = std::fopen(path.c_str(), "rb");
    size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
    std::fclose(f);
    benchmark::DoNotOptimize(got);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}

// The project loaded by path, as the game loads it, into a system emptied outside the timing.
inline void loadProject(benchmark::State& state, const std::string& path) {
  FMOD::EventSystemI system;
  for (auto _ : state) {
    state.PauseTiming();
    system.release();
    system.init(0);
    state.ResumeTiming();
    if (system.load(path.c_str(), nullptr, nullptr) != FMOD_OK) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
}

}  // namespace projectbench
