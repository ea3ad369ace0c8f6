// Stop requests from signals and from the frame wait's alarm, and the Lua hook through which
// they reach code that is running.
#include "platform/ios/StopRequest.h"

#include <sys/time.h>
#include <unistd.h>

#include <csignal>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <luajit.h>
}

namespace ios {

namespace {

volatile std::sig_atomic_t gStopRequested = 0;
lua_State* volatile gInterrupted = nullptr;

void raiseStop(lua_State* L, lua_Debug*) { luaL_error(L, "interrupted: the run is being stopped"); }

// Only what is safe in a signal handler: a flag, and lua_sethook, as Lua's own interpreter
// calls it from its SIGINT handler. The hook counts instructions only, so that it fires in
// running Lua code and never in a native finalizer called outside a protected call.
void requestStop(int) {
  gStopRequested = 1;
  if (lua_State* L = gInterrupted) lua_sethook(L, raiseStop, LUA_MASKCOUNT, 1);
}

void onFrameWaitOver(int signal) {
  if (gStopRequested) {
    // The stop did not end the run either: nothing running Lua is left to interrupt.
    static const char message[] = "qorvane: the run did not end after its frames; exiting\n";
    ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
    (void)ignored;
    _exit(1);
  }
  requestStop(signal);
}

void setAlarm(int seconds) {
  itimerval timer{};
  timer.it_value.tv_sec = seconds;
  setitimer(ITIMER_REAL, &timer, nullptr);
}

}  // namespace

StopSignals::StopSignals(bool boundFrameWait) : _bounded(boundFrameWait) {
  gStopRequested = 0;
  _formerInterrupt = std::signal(SIGINT, requestStop);
  _formerTerminate = std::signal(SIGTERM, requestStop);
  _formerAlarm = _bounded ? std::signal(SIGALRM, onFrameWaitOver) : SIG_DFL;
  frameCame();
}

StopSignals::~StopSignals() {
  loopEnded();
  if (_bounded) std::signal(SIGALRM, _formerAlarm);
  std::signal(SIGINT, _formerInterrupt);
  std::signal(SIGTERM, _formerTerminate);
}

void StopSignals::frameCame() {
  if (_bounded) setAlarm(kFrameWaitSeconds);
}

void StopSignals::loopEnded() {
  if (_bounded) setAlarm(0);
  lua_State* L = gInterrupted;
  gInterrupted = nullptr;
  if (L != nullptr) lua_sethook(L, nullptr, 0, 0);
}

bool stopRequested() { return gStopRequested != 0; }

void interruptOnStop(lua_State* L) {
  if (L != nullptr) luaJIT_setmode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
  gInterrupted = L;
  if (L != nullptr && gStopRequested) requestStop(SIGTERM);
}

}  // namespace ios
