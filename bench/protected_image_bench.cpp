// Whole-file reads of a protected image against plain reads of a file of the same size:
// the deciphering works in place on the buffer just read, so the difference is the cipher.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine_ext/platform/RC4.h"
#include "platform/engine/platform/FileUtils.h"

namespace {

constexpr size_t kSize = 1 << 20;

struct Files {
  std::string dir;
  Files() {
    char tmpl[] = "/tmp/qorvane-bench-images-XXXXXX";
    dir = mkdtemp(tmpl);
    std::vector<unsigned char> bytes(kSize);
    for (size_t i = 0; i < kSize; ++i) bytes[i] = static_cast<unsigned char>(i * 131 + 7);
    bytes[0] = 0x00;  // neither a PNG nor a JPEG: every read of a.png deciphers
    write("a.png", bytes);   // deciphered on every read
    write("a.bin", bytes);   // the same bytes, never deciphered
    cocos2d::FileUtils::getInstance()->setDefaultResourceRootPath(dir + "/");
    cocos2d::FileUtils::getInstance()->setSearchPaths({});
  }
  ~Files() { std::system(("rm -rf '" + dir + "'").c_str()); }
  void write(const std::string& name, const std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
};

Files& files() {
  static Files f;
  return f;
}

void readFile(benchmark::State& state, const char* name) {
  files();
  for (auto _ : state) {
    cocos2d::Data data = cocos2d::FileUtils::getInstance()->getDataFromFile(name);
    benchmark::DoNotOptimize(data.getBytes());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

void BM_PlainRead(benchmark::State& state) { readFile(state, "a.bin"); }
void BM_ProtectedRead(benchmark::State& state) { readFile(state, "a.png"); }

// The cipher alone over a buffer of the same size: what a protected read may add at most.
void BM_DecipherInPlace(benchmark::State& state) {
  std::vector<unsigned char> bytes(kSize, 0x5A);
  for (auto _ : state) {
    cocos2d::FileUtils::getInstance()->decodeImageFileData(bytes.data(), static_cast<ssize_t>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

BENCHMARK(BM_PlainRead);
BENCHMARK(BM_ProtectedRead);
BENCHMARK(BM_DecipherInPlace);

}  // namespace

BENCHMARK_MAIN();
