// Downloading a 256 MiB patch from a loopback server with C_Patch_download, beside the curl
// command line fetching the same URL to a file (goals: 0.9 of curl's rate, peak 1.5x body).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/ScriptFunctions.h"
#include "platform/engine/lua/LuaEngine.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SchedulerPump.h"

extern "C" {
#include <lauxlib.h>
}

extern char** environ;

namespace {

constexpr long long kBodySize = 256LL << 20;

// The body is sent as one repeated block, so that the server adds little to peak memory.
LoopbackHttpServer& server() {
  static LoopbackHttpServer instance(std::chrono::seconds(3600));
  static bool ready = false;
  if (!ready) {
    instance.on("/patch.bin", [](LoopbackHttpServer::Connection& c) {
      static const std::string block(1 << 20, 'p');
      if (!c.send(LoopbackHttpServer::head(200, kBodySize))) return;
      for (long long sent = 0; sent < kBodySize; sent += block.size()) {
        if (!c.send(block)) return;
      }
    });
    ready = true;
  }
  return instance;
}

std::string scratchFile(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

long statusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
  }
  return 0;
}

// Starts the peak-memory watermark again from the present use.
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_PatchDownload(benchmark::State& state) {
  lua_State* L = cocos2d::LuaEngine::getInstance()->getLuaStack()->getLuaState();
  registerPatchFunctions(L);
  luaL_dostring(L, "finished = 0 function onBenchPatch(status) finished = finished + 1 end");
  const std::string url = server().url("/patch.bin");
  const std::string path = scratchFile("qorvane-bench-patch.bin");
  const std::string call = "C_Patch_download('" + url + "', '" + path + "', 'onBenchPatch', 'bench')";
  // Reset once: resetting in every iteration costs more than the download itself.
  resetPeakMemory();
  const long before = statusKiB("VmRSS:");
  int done = 0;
  for (auto _ : state) {
    luaL_dostring(L, call.c_str());
    pumpUntil([&] {
      luaL_dostring(L, "return finished");
      const int finished = static_cast<int>(lua_tonumber(L, -1));
      lua_settop(L, 0);
      return finished > done;
    }, std::chrono::milliseconds(120000));
    ++done;
  }
  // Other benchmarks' buffers are gone by now, so what the watermark rose by is this one's.
  const double peakRatio = static_cast<double>(statusKiB("VmHWM:") - before) * 1024 / kBodySize;
  if (std::filesystem::file_size(path) != static_cast<uintmax_t>(kBodySize)) state.SkipWithError("short file");
  std::filesystem::remove(path);
  state.counters["peak_over_body"] = peakRatio;
  state.SetBytesProcessed(state.iterations() * kBodySize);
}

void BM_CurlCommandLine(benchmark::State& state) {
  const std::string url = server().url("/patch.bin");
  const std::string path = scratchFile("qorvane-bench-curl.bin");
  for (auto _ : state) {
    const char* argv[] = {"curl", "-s", "-o", path.c_str(), url.c_str(), nullptr};
    pid_t pid;
    int status = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, const_cast<char**>(argv), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("curl failed");
      break;
    }
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(state.iterations() * kBodySize);
}

}  // namespace

// Both share the disk and the processors with the rest of the machine, so each runs in
// several repetitions, interleaved at random when run with
// --benchmark_enable_random_interleaving=true; compare the medians and the best runs.
double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

BENCHMARK(BM_CurlCommandLine)->Iterations(2)->Repetitions(10)->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PatchDownload)->Iterations(2)->Repetitions(10)->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
