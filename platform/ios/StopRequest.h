// How a run is ended from outside: SIGINT and SIGTERM, and the bounded wait for the next
// frame of a run with --frames. Lua code that runs when the stop comes raises an error, so
// that a script that never returns cannot hold the run; the frame loop then ends as usual.
#pragma once

struct lua_State;

namespace ios {

// From the first one made to the end of the process, SIGINT and SIGTERM request a stop: they
// are blocked in every thread and taken by one thread of their own. The frame under way may
// finish: Lua code that still runs kSignalGraceMilliseconds later is interrupted, through a
// signal that only the main thread handles. A second one ends the process at once with
// kExitCutOff. Make the first on the main thread before any other thread starts, so that
// every thread inherits the block.
//
// With a frame wait, a frame that has not come within kFrameWaitSeconds of the one before (or
// of the launch) requests a stop at once, saying which frame did not come; if that has not
// ended the loop kStopGraceSeconds later (a frame waiting in native code, where no Lua hook
// reaches), the process ends with kExitCutOff.
class StopSignals {
 public:
  static constexpr int kFrameWaitSeconds = 5;
  static constexpr int kStopGraceSeconds = 2;
  static constexpr int kSignalGraceMilliseconds = 250;

  // A stop requested before, by an earlier run in the same process, is forgotten.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The launch and the frame loop begin.
  void loopBegan(bool boundFrameWait);
  // The loop has come to frame tick: the wait for the next one starts.
  void frameCame(long tick);
  // The loop is over: what runs after it (the application's ending) is neither waited on nor
  // interrupted, though the signals are still taken.
  void loopEnded();

 private:
  bool _bounded = false;
};

bool stopRequested();

// The stop cut the run off before its work was done: a frame did not come in time, or a stop
// signal interrupted Lua code that was running. A stop signal that found the scripts idle
// ends the run cleanly.
bool stopCutTheRunOff();

// Whether an error that Lua code raises now is the stop's interruption rather than the
// script's own: the stop has interrupted the main thread's Lua code and the loop is not over.
bool interruptingScripts();

// The Lua state whose code a stop interrupts (nullptr for none); main thread only. Its JIT
// compiler is turned off, as on the device: compiled loops never look at hooks.
void interruptOnStop(lua_State* L);

}  // namespace ios
