// The sound service from the scripts' side: C_Sound_playSound of a loaded event whose bank
// is open, beside a Lua call of an empty C function; and the main thread's longest frame
// while two projects load in the background, beside the same frames with nothing loading.
#include <benchmark/benchmark.h>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/PeerRatio.h"
#include "client/ScriptFunctions.h"
#include "client/SoundManager.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Scheduler.h"
#include "tools/sound-writers/SoundProjectFixture.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int BATCH = 100;        // plays between two stops: at most this many play at once
constexpr int FRAMES = 300;       // frames timed per load
constexpr auto FRAME_GAP = std::chrono::microseconds(100);  // the rest of a frame, untimed

// A scratch directory for the run's projects, removed at exit.
struct ScratchDirectory {
  ScratchDirectory() {
    char name[] = "/tmp/qorvane-sound-bench-XXXXXX";
    if (mkdtemp(name) != nullptr) path_ = name;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string path_;
};

const std::string& assets() {
  static ScratchDirectory dir;
  static bool written = [] {
    soundtest::SoundProjectFixture game;
    game.name = "game";
    game.bankName = "sfx";
    game.events = {soundtest::SoundEventRecord{"ui", "tap", false, soundtest::RATE / 4, 0, BATCH}};
    bool ok = soundtest::writeProject(dir.path(), "game.fev", game);
    for (const char* name : {"bigA", "bigB"}) {
      soundtest::SoundProjectFixture big;
      big.name = name;
      big.bankName = name;
      for (int i = 0; i < 6000; ++i) {
        big.events.push_back(soundtest::SoundEventRecord{"g" + std::to_string(i % 60), "e" + std::to_string(i), false, 64});
      }
      ok = ok && soundtest::writeProject(dir.path(), std::string(name) + ".fev", big);
    }
    return ok;
  }();
  if (!written) std::fprintf(stderr, "sound_bench: cannot write the projects\n");
  return dir.path();
}

lua_State* scriptState() {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  registerCommonFunctions(L);
  return L;
}

// Ready when the service has a system with game.fev loaded.
bool loadGame() {
  SoundManager* sound = SoundManager::getInstance();
  sound->exit();
  sound->init("game.fev", "game.fev", assets());
  return sound->waitForWorkers(20000) && sound->hasEventSystem();
}

// Both run the same Lua loop; only the function called differs.
void playLoop(benchmark::State& state, const char* function) {
  lua_State* L = scriptState();
  const std::string chunk = std::string("return function(count) local f = ") + function +
                            "\n  for _ = 1, count do f(\"game/ui/tap\") end\nend\n";
  luaL_loadstring(L, chunk.c_str());
  lua_call(L, 0, 1);
  while (state.KeepRunningBatch(BATCH)) {
    lua_pushvalue(L, 1);
    lua_pushnumber(L, BATCH);
    lua_call(L, 1, 0);
    state.PauseTiming();
    SoundManager::getInstance()->stopAll();
    state.ResumeTiming();
  }
  lua_close(L);
}

void BM_PlaySound(benchmark::State& state) {
  if (!loadGame()) return state.SkipWithError("no event system");
  // The bank is open from here on: the first play opened it.
  if (SoundManager::getInstance()->playSound("game/ui/tap") != 1) return state.SkipWithError("the event does not play");
  SoundManager::getInstance()->stopAll();
  playLoop(state, "C_Sound_playSound");
  if (SoundManager::getInstance()->soundCount() != 0) state.SkipWithError("sounds left over");
}

void BM_EmptyCFunction(benchmark::State& state) { playLoop(state, "C_Test"); }

// A frame of the game: the scheduler's tick (the service's update among it), the sound calls
// a frame's script makes, and script work standing for the rest of the frame (about 0.1 ms),
// so that the longest frame tells a frame that waits from the jitter of a busy machine.
void frame(lua_State* L) {
  cocos2d::Director::getInstance()->getScheduler()->update(float(1.0 / 60));
  lua_pushvalue(L, 1);
  lua_call(L, 0, 0);
}

double longestOf(lua_State* L, int frames) {
  double longest = 0;
  for (int i = 0; i < frames; ++i) {
    const auto start = Clock::now();
    frame(L);
    longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
    const auto gapEnd = Clock::now() + FRAME_GAP;
    while (Clock::now() < gapEnd) {
    }
  }
  return longest;
}

void framesBench(benchmark::State& state, bool loading) {
  lua_State* L = scriptState();
  luaL_loadstring(L,
                  "local t = {}\n"
                  "return function() C_Sound_playSound('game/ui/tap') C_Sound_pause() C_Sound_resue()\n"
                  "  C_Sound_stopMusic()\n"
                  "  for i = 1, 20000 do t[i % 64 + 1] = (t[(i * 7) % 64 + 1] or 0) + i end\n"
                  "end");
  lua_call(L, 0, 1);
  SoundManager* sound = SoundManager::getInstance();
  assets();
  for (auto _ : state) {
    state.PauseTiming();
    sound->exit();
    sound->waitForWorkers(20000);
    state.ResumeTiming();
    if (loading) sound->init("bigA.fev", "bigB.fev", assets());
    state.SetIterationTime(longestOf(L, FRAMES));
    state.PauseTiming();
    if (!sound->waitForWorkers(20000)) state.SkipWithError("the load did not end");
    state.ResumeTiming();
  }
  sound->exit();
  lua_close(L);
}

void BM_LongestFrameWhileLoading(benchmark::State& state) { framesBench(state, true); }
void BM_LongestFrameIdle(benchmark::State& state) { framesBench(state, false); }

}  // namespace

BENCHMARK(BM_PlaySound);
BENCHMARK(BM_EmptyCFunction);
BENCHMARK(BM_LongestFrameWhileLoading)->UseManualTime()->Iterations(5);
BENCHMARK(BM_LongestFrameIdle)->UseManualTime()->Iterations(5);

// No goal was set for the play against the empty call: its bound only catches a play that
// has become far slower than a handful of lookups; the ratio is what the run reports.
BENCHRATIO_MAIN({"BM_PlaySound", "BM_EmptyCFunction", 100.0},
                {"BM_LongestFrameWhileLoading/iterations:5/manual_time", "BM_LongestFrameIdle/iterations:5/manual_time",
                 1.5})
