// Stop requests from signals and from the frame wait's alarm, the thread that takes them, and
// the Lua hook through which they reach code that is running.
#include "platform/ios/StopRequest.h"

#include <pthread.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <luajit.h>
}

#include "platform/ios/RunStatus.h"

namespace ios {

namespace {

// How the taking thread reaches the main thread: lua_sethook may be called asynchronously
// only on the thread that runs the Lua state, so it is called from this signal's handler there.
constexpr int kInterruptSignal = SIGUSR1;

pthread_t gMainThread;
std::atomic<bool> gStopRequested{false};
// From loopBegan to loopEnded: a frame wait's alarm outside it came too late to matter. A stop
// signal waits on the condition for the loop to end before it interrupts anything.
std::atomic<bool> gLoopRunning{false};
std::mutex gLoopMutex;
std::condition_variable gLoopEnded;
// The frame that the loop waits for next, which the frame wait's message names.
std::atomic<long> gNextFrame{0};
// Since the run began: the stop signals taken and the first one's number, whether the frame
// wait has asked for its stop (its next alarm then ends the process), and whether the stop
// has interrupted Lua code (set by the hook, on the main thread).
std::atomic<int> gStopSignalsTaken{0};
std::atomic<int> gStopSignal{0};
std::atomic<bool> gGraceStarted{false};
std::atomic<bool> gScriptsInterrupted{false};
// Read by the main thread's handler of kInterruptSignal, written by the main thread.
std::atomic<lua_State*> gInterrupted{nullptr};

const char* signalName(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

void raiseStop(lua_State* L, lua_Debug*) {
  // The frame wait has said why already.
  if (!gScriptsInterrupted.exchange(true) && !gGraceStarted) {
    std::fprintf(stderr, "qorvane: %s: interrupting the script that is still running\n", signalName(gStopSignal));
  }
  luaL_error(L, "interrupted: the run is being stopped");
}

// The hook counts instructions only, so that it fires in running Lua code and never in a
// native finalizer called outside a protected call.
void interruptLua() {
  if (lua_State* L = gInterrupted) lua_sethook(L, raiseStop, LUA_MASKCOUNT, 1);
}

void onInterruptSignal(int) {
  // Sent by the taking thread to the main thread only; sent from elsewhere it is ignored.
  if (pthread_equal(pthread_self(), gMainThread)) interruptLua();
}

void interruptMainThread() { pthread_kill(gMainThread, kInterruptSignal); }

[[noreturn]] void endProcess(const char* why) {
  std::fprintf(stderr, "qorvane: %s; exiting\n", why);
  // Not exit(): what it runs would wait for the run that the stop did not end.
  _exit(kExitCutOff);
}

void setAlarm(int seconds) {
  itimerval timer{};
  timer.it_value.tv_sec = seconds;
  setitimer(ITIMER_REAL, &timer, nullptr);
}

void onStopSignal(int signal) {
  if (gStopSignalsTaken.fetch_add(1) > 0) {
    endProcess(signal == SIGINT ? "second stop signal (SIGINT)" : "second stop signal (SIGTERM)");
  }
  gStopSignal = signal;
  gStopRequested = true;
  // A run whose scripts are idle between frames ends at the next one; only Lua code that is
  // still running a moment later is cut off.
  std::unique_lock<std::mutex> lock(gLoopMutex);
  const bool ended = gLoopEnded.wait_for(lock, std::chrono::milliseconds(StopSignals::kSignalGraceMilliseconds),
                                         [] { return !gLoopRunning; });
  if (!ended) interruptMainThread();
}

void onFrameWaitOver() {
  if (!gLoopRunning) return;
  if (gGraceStarted.exchange(true)) {
    char why[100];
    std::snprintf(why, sizeof why, "no frame for %d s, and the stop did not end the run within %d s",
                  StopSignals::kFrameWaitSeconds, StopSignals::kStopGraceSeconds);
    endProcess(why);
  }
  const long frame = gNextFrame;
  const std::string since = frame == 0 ? "the launch" : "frame " + std::to_string(frame - 1);
  std::fprintf(stderr, "qorvane: frame %ld did not come within %d s of %s; stopping the run\n", frame,
               StopSignals::kFrameWaitSeconds, since.c_str());
  gStopRequested = true;
  interruptMainThread();
  setAlarm(StopSignals::kStopGraceSeconds);
}

sigset_t takenSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGALRM);
  return set;
}

void takeSignals() {
  gMainThread = pthread_self();
  struct sigaction interrupt {};
  interrupt.sa_handler = onInterruptSignal;
  interrupt.sa_flags = SA_RESTART;
  sigemptyset(&interrupt.sa_mask);
  sigaction(kInterruptSignal, &interrupt, nullptr);
  const sigset_t taken = takenSignals();
  pthread_sigmask(SIG_BLOCK, &taken, nullptr);
  std::thread taker([taken] {
    for (;;) {
      const int signal = sigwaitinfo(&taken, nullptr);
      if (signal == SIGALRM) {
        onFrameWaitOver();
      } else if (signal == SIGINT || signal == SIGTERM) {
        onStopSignal(signal);
      }
    }
  });
  pthread_setname_np(taker.native_handle(), "stop-signals");
  taker.detach();
}

}  // namespace

StopSignals::StopSignals() {
  static const bool taken = (takeSignals(), true);
  (void)taken;
  gStopRequested = false;
  gStopSignalsTaken = 0;
  gStopSignal = 0;
  gGraceStarted = false;
  gScriptsInterrupted = false;
}

StopSignals::~StopSignals() { loopEnded(); }

void StopSignals::loopBegan(bool boundFrameWait) {
  _bounded = boundFrameWait;
  gNextFrame = 0;
  gLoopRunning = true;
  setAlarm(_bounded ? kFrameWaitSeconds : 0);
}

void StopSignals::frameCame(long tick) {
  gNextFrame = tick + 1;
  if (_bounded) setAlarm(kFrameWaitSeconds);
}

void StopSignals::loopEnded() {
  {
    std::lock_guard<std::mutex> lock(gLoopMutex);
    gLoopRunning = false;
  }
  gLoopEnded.notify_all();
  setAlarm(0);
  lua_State* L = gInterrupted.exchange(nullptr);
  if (L != nullptr) lua_sethook(L, nullptr, 0, 0);
}

bool stopRequested() { return gStopRequested; }

bool stopCutTheRunOff() { return gGraceStarted || (gStopSignal != 0 && gScriptsInterrupted); }

bool interruptingScripts() { return gScriptsInterrupted && gLoopRunning; }

void interruptOnStop(lua_State* L) {
  if (L != nullptr) luaJIT_setmode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
  gInterrupted = L;
  if (gStopRequested) interruptLua();
}

}  // namespace ios
