// The real qorvane run as a process: how a run ends when its scripts never return (a signal,
// or --frames whose frame never comes), also when a frame waits in native code, which threads
// may take the stop signals, and the exit status that tells how the run went.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/QorvaneRun.h"
#include "tests/support/TempDirectory.h"

namespace {

using std::chrono::milliseconds;
constexpr int kSlowdown = testsupport::kProcessSlowdown;

class QorvaneRun : public testsupport::QorvaneRun {
 public:
  QorvaneRun(const char* script, std::vector<std::string> options)
      : testsupport::QorvaneRun(QORVANE_PROGRAM, script, std::move(options)) {}
};

const char kReady[] = "io.open(os.getenv('QORVANE_READY'), 'w'):close()\n";

const std::string kLoopInStartScript = std::string(kReady) + "while true do end\n";
// A script that catches the interruption's error and goes on looping.
const std::string kLoopThatCatchesErrors =
    std::string(kReady) + "while true do pcall(function() while true do end end) end\n";
const std::string kLoopInScheduledFunction =
    "cc.Director:getInstance():getScheduler():scheduleScriptFunc(function()\n" + std::string(kReady) +
    "  while true do end\nend, 0, false)\n";
// Frames that wait in native code, where no Lua hook can reach them.
const std::string kReadInStartScript = std::string(kReady) + "io.read()\n";
const std::string kReadInScheduledFunction =
    "cc.Director:getInstance():getScheduler():scheduleScriptFunc(function()\n" + std::string(kReady) +
    "  io.read()\nend, 0, false)\n";

// ThreadSanitizer holds a signal handler back until the thread next calls into the C library,
// which a Lua loop never does: under it, running Lua code cannot be interrupted.
#if defined(__SANITIZE_THREAD__)
#define SKIP_UNDER_TSAN_THE_INTERRUPTION_OF_LUA_LOOPS() GTEST_SKIP() << "no signal handler runs in a Lua loop"
#else
#define SKIP_UNDER_TSAN_THE_INTERRUPTION_OF_LUA_LOOPS() (void)0
#endif

// A script cut off by a stop signal did not finish its work: the run ends with status 3 and
// says which signal interrupted it.
TEST(RunEnding, ASignalCutsOffLuaCodeThatNeverReturnsWithStatus3) {
  SKIP_UNDER_TSAN_THE_INTERRUPTION_OF_LUA_LOOPS();
  const struct {
    const char* name;
    const std::string& script;
    int signal;
    const char* message;
  } cases[] = {
      {"SIGTERM in the start-up script", kLoopInStartScript, SIGTERM, "qorvane: SIGTERM: interrupting the script"},
      {"SIGINT in the start-up script", kLoopInStartScript, SIGINT, "qorvane: SIGINT: interrupting the script"},
      {"SIGTERM in a script that catches errors", kLoopThatCatchesErrors, SIGTERM, "SIGTERM: interrupting"},
      {"SIGTERM in a scheduled function", kLoopInScheduledFunction, SIGTERM, "SIGTERM: interrupting"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorvaneRun run(c.script.c_str(), {});
    ASSERT_TRUE(run.awaitReady(milliseconds(20000))) << run.output();
    run.signal(c.signal);
    EXPECT_EQ(run.awaitExit(milliseconds(2000 * kSlowdown)), 3) << "not ended within two seconds\n" << run.output();
    EXPECT_NE(run.output().find(c.message), std::string::npos) << run.output();
    EXPECT_EQ(run.output().find("script error"), std::string::npos) << "the interruption counted as the script's";
  }
}

// Scripts that only run for a moment in each frame are idle between frames: a stop signal lets
// the frame under way finish and ends the run cleanly.
TEST(RunEnding, ASignalEndsARunWhoseScriptsAreIdleCleanly) {
  const std::string kBusyFrames =
      "cc.Director:getInstance():getScheduler():scheduleScriptFunc(function()\n" + std::string(kReady) +
      "  local start = os.clock()\n  while os.clock() - start < 0.02 do end\nend, 0, false)\n";
  const struct {
    const char* name;
    std::string script;
    int signal;
  } cases[] = {
      {"SIGTERM after the start-up script", kReady, SIGTERM},
      {"SIGINT after the start-up script", kReady, SIGINT},
      {"SIGTERM while each frame runs Lua code for 20 ms", kBusyFrames, SIGTERM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorvaneRun run(c.script.c_str(), {});
    ASSERT_TRUE(run.awaitReady(milliseconds(20000))) << run.output();
    run.signal(c.signal);
    EXPECT_EQ(run.awaitExit(milliseconds(5000 * kSlowdown)), 0) << run.output();
    EXPECT_EQ(run.output().find("interrupt"), std::string::npos) << run.output();
  }
}

// The frame wait stops a run whose frame never comes with status 3, naming that frame.
TEST(RunEnding, FramesCutsOffARunWhoseFrameNeverComesWithStatus3) {
  SKIP_UNDER_TSAN_THE_INTERRUPTION_OF_LUA_LOOPS();
  const struct {
    const std::string& script;
    const char* message;
  } cases[] = {
      {kLoopInStartScript, "qorvane: frame 0 did not come within 5 s of the launch; stopping the run"},
      {kLoopInScheduledFunction, "qorvane: frame 1 did not come within 5 s of frame 0; stopping the run"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    QorvaneRun run(c.script.c_str(), {"--frames", "10"});
    EXPECT_EQ(run.awaitExit(milliseconds(15000 * kSlowdown)), 3) << run.output();
    EXPECT_NE(run.output().find(c.message), std::string::npos) << run.output();
  }
}

// The frame wait's stop cannot end a frame that waits outside Lua: a short grace later, the
// process ends with a message and status 3.
TEST(RunEnding, FramesEndsARunWhoseFrameWaitsInNativeCodeWithStatus3) {
  for (const std::string* script : {&kReadInStartScript, &kReadInScheduledFunction}) {
    QorvaneRun run(script->c_str(), {"--frames", "10"});
    EXPECT_EQ(run.awaitExit(milliseconds(20000 * kSlowdown)), 3) << *script << run.output();
    EXPECT_NE(run.output().find("the stop did not end the run"), std::string::npos) << run.output();
  }
}

// A frame that waits in native code does not end on a stop signal; a second one ends the
// process at once, with status 3.
TEST(RunEnding, ASecondStopSignalEndsARunThatTheFirstDidNotEnd) {
  const struct {
    const char* name;
    const std::string& script;
    int first, second;
    const char* message;
  } cases[] = {
      {"SIGTERM twice", kReadInStartScript, SIGTERM, SIGTERM, "second stop signal (SIGTERM)"},
      {"SIGINT, then SIGTERM", kReadInStartScript, SIGINT, SIGTERM, "second stop signal (SIGTERM)"},
      {"SIGTERM, then SIGINT, in a scheduled function", kReadInScheduledFunction, SIGTERM, SIGINT,
       "second stop signal (SIGINT)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorvaneRun run(c.script.c_str(), {});
    ASSERT_TRUE(run.awaitReady(milliseconds(20000))) << run.output();
    run.signal(c.first);
    ASSERT_TRUE(run.awaitTaken(c.first, milliseconds(5000 * kSlowdown))) << run.output();
    run.signal(c.second);
    EXPECT_EQ(run.awaitExit(milliseconds(5000 * kSlowdown)), 3) << run.output();
    EXPECT_NE(run.output().find(c.message), std::string::npos) << run.output();
  }
}

// The threads that the texture cache, the HTTP client and the sound service start (and Mesa's)
// must not take a stop signal, whose handling touches the main thread's Lua state: one thread
// of the process, not the main one, takes them.
TEST(RunEnding, NoThreadButOneThatIsNotTheMainThreadTakesAStopSignal) {
  const std::string script =
      "function onDone() end\n"
      "C_Sound_playMusic('theme')\n"  // a music thread, waiting for the service to start
      "C_AddImageAsync('Images/none.png')\n"
      "C_Patch_download('http://127.0.0.1:1/none', os.getenv('QORVANE_READY') .. '.patch', 'onDone', 't')\n" +
      std::string(kReady);
  QorvaneRun run(script.c_str(), {});
  ASSERT_TRUE(run.awaitReady(milliseconds(20000))) << run.output();
  const uint64_t stopSignals = QorvaneRun::bit(SIGINT) | QorvaneRun::bit(SIGTERM);
  const auto threads = run.blockedSignalsByThread();
  EXPECT_GE(threads.size(), 5u) << "the loading, network and music threads were not started";
  std::vector<std::string> taking;
  for (const auto& [id, blocked] : threads) {
    if ((blocked & stopSignals) != stopSignals) taking.push_back(id);
  }
  EXPECT_LE(taking.size(), 1u);
  for (const std::string& id : taking) EXPECT_NE(id, run.pid()) << "the main thread takes stop signals";
  run.signal(SIGTERM);
  EXPECT_EQ(run.awaitExit(milliseconds(5000 * kSlowdown)), 0) << run.output();
}

// The run goes on as on the device (the frames come, the scheduled function runs), but a
// script error reported anywhere in it, at start-up or in a later call into Lua, makes the exit
// status 1, so that a team's CI sees it.
TEST(RunEnding, AnyScriptErrorMakesTheExitStatus1) {
  const std::string scheduleTicks =
      "cc.Director:getInstance():getScheduler():scheduleScriptFunc(function() print('tick') end, 0, false)\n";
  const std::string raiseInSecondTick =
      "local n = 0\n"
      "cc.Director:getInstance():getScheduler():scheduleScriptFunc(function()\n"
      "  n = n + 1\n  print('tick')\n  if n == 2 then error('late') end\nend, 0, false)\n";
  // The touch hook is told of touches while a touch listener exists.
  const std::string raiseInTouchHook =
      scheduleTicks +
      "KelbrinCallback = {onTouchBegan = function() error('touch') end, onTouchEnded = function() end}\n"
      "local director = cc.Director:getInstance()\n"
      "local scene = cc.Scene:create()\n"
      "local node = cc.Node:create()\n"
      "scene:addChild(node)\n"
      "director:runWithScene(scene)\n"
      "local listener = cc.EventListenerTouchOneByOne:create()\n"
      "listener:registerScriptHandler(function() return true end, cc.Handler.EVENT_TOUCH_BEGAN)\n"
      "director:getEventDispatcher():addEventListenerWithSceneGraphPriority(listener, node)\n";
  const std::string caughtByTheScript = scheduleTicks + "print(pcall(error, 'caught'))\n";
  testsupport::TempDirectory events("run-ending-events");
  const std::string tap = events.path() + "/tap.events";
  std::ofstream(tap) << "1 touch-began 1 10 10\n2 touch-ended 1 10 10\n";
  const struct {
    const char* name;
    std::string script;
    bool withScript;
    int status;
    bool ticks;
  } cases[] = {
      {"script runs", scheduleTicks, true, 0, true},
      {"script catches its own error", caughtByTheScript, true, 0, true},
      {"script missing", "", false, 1, false},
      {"script does not compile", "this is not lua", true, 1, false},
      {"script raises", scheduleTicks + "error('boom')\n", true, 1, true},
      {"a scheduled function raises", raiseInSecondTick, true, 1, true},
      {"the touch hook raises", raiseInTouchHook, true, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorvaneRun run(c.withScript ? c.script.c_str() : nullptr, {"--frames", "5", "--events", tap});
    EXPECT_EQ(run.awaitExit(milliseconds(60000)), c.status) << run.output();
    EXPECT_EQ(run.output().find("tick") != std::string::npos, c.ticks) << run.output();
    EXPECT_EQ(run.output().find("qorvane: 1 script error reported") != std::string::npos, c.status == 1)
        << run.output();
  }
}

// A completion that comes while the run goes on, ended by a signal while its scripts are idle.
TEST(RunEnding, AnErrorInADownloadsCompletionMakesTheExitStatus1) {
  const std::string script =
      "function onDone(result)\n" + std::string(kReady) +
      "  error('completion: ' .. result)\nend\n"
      "C_Patch_download('http://127.0.0.1:1/none', os.getenv('QORVANE_READY') .. '.patch', 'onDone', 't')\n";
  QorvaneRun run(script.c_str(), {});
  ASSERT_TRUE(run.awaitReady(milliseconds(20000))) << run.output();
  run.signal(SIGTERM);
  EXPECT_EQ(run.awaitExit(milliseconds(5000 * kSlowdown)), 1) << run.output();
  EXPECT_NE(run.output().find("completion: error"), std::string::npos) << run.output();
}

}  // namespace
