// How a run is ended from outside: SIGINT and SIGTERM, and the bounded wait for the next
// frame of a run with --frames. Lua code that runs when the stop comes raises an error, so
// that a script that never returns cannot hold the run; the frame loop then ends as usual.
#pragma once

struct lua_State;

namespace ios {

// While one lives (the frame loop's run), SIGINT and SIGTERM request a stop. With a frame
// wait, a frame that has not come within kFrameWaitSeconds of the one before (or of the
// launch) requests one too; if even that does not end the run, the process exits with 1.
class StopSignals {
 public:
  static constexpr int kFrameWaitSeconds = 5;

  explicit StopSignals(bool boundFrameWait);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The loop has come to its next frame: the wait starts again.
  void frameCame();
  // The loop is over: what runs after it (the application's ending) is neither waited on nor
  // interrupted.
  void loopEnded();

 private:
  bool _bounded;
  void (*_formerInterrupt)(int);
  void (*_formerTerminate)(int);
  void (*_formerAlarm)(int);
};

bool stopRequested();

// The Lua state whose code a stop interrupts (nullptr for none). Its JIT compiler is turned
// off, as on the device: compiled loops never look at hooks.
void interruptOnStop(lua_State* L);

}  // namespace ios
