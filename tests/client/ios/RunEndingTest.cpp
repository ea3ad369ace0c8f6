// The real qorvane run as a process: how a run ends when its scripts never return (a signal,
// or --frames whose frame never comes), also when a frame waits in native code, which threads
// may take the stop signals, and the exit status of a failed start-up script.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDirectory.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The sanitizer builds start and end a process several times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kSlowdown = 5;
#else
constexpr int kSlowdown = 1;
#endif

class QorvaneRun {
 public:
  // Starts qorvane on resources whose Script/InitGame.lua is script (none when script is null).
  // Its standard input is a pipe that nobody writes to, so that a script's io.read() waits.
  QorvaneRun(const char* script, std::vector<std::string> options) {
    _ready = _dir.path() + "/ready";
    const std::string resources = _dir.path() + "/app";
    ::mkdir(resources.c_str(), 0700);
    ::mkdir((resources + "/Script").c_str(), 0700);
    if (script != nullptr) std::ofstream(resources + "/Script/InitGame.lua") << script;
    std::vector<std::string> words = {QORVANE_PROGRAM, "--resources", resources, "--writable", _dir.path() + "/w",
                                      "--fast"};
    words.insert(words.end(), options.begin(), options.end());
    const std::string out = _dir.path() + "/out.txt";
    int input[2];
    if (pipe2(input, O_CLOEXEC) != 0) return;
    _silentInput = input[1];
    _pid = fork();
    if (_pid == 0) {
      dup2(input[0], STDIN_FILENO);
      setenv("QORVANE_READY", _ready.c_str(), 1);
      const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
      std::vector<char*> argv;
      for (std::string& w : words) argv.push_back(w.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    ::close(input[0]);
  }
  ~QorvaneRun() {
    if (_pid > 0 && !_ended) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
    }
    if (_silentInput >= 0) ::close(_silentInput);
  }

  // True once the script has written its ready file (it is then inside its endless loop).
  bool awaitReady(milliseconds timeout) const {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (access(_ready.c_str(), F_OK) != 0) {
      if (Clock::now() > deadline) return false;
      std::this_thread::sleep_for(milliseconds(5));
    }
    std::this_thread::sleep_for(milliseconds(100));  // well inside the loop
    return true;
  }

  void signal(int number) const { kill(_pid, number); }

  // True once a signal sent to the process has been taken by one of its threads (signals of
  // one kind that are pending together are taken as one).
  bool awaitTaken(int number, milliseconds timeout) const {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (signalMask(std::to_string(_pid), "ShdPnd:") & bit(number)) {
      if (Clock::now() > deadline) return false;
      std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
  }

  // Each thread's id with its mask of blocked signals.
  std::vector<std::pair<std::string, uint64_t>> blockedSignalsByThread() const {
    std::vector<std::pair<std::string, uint64_t>> threads;
    const std::string tasks = "/proc/" + std::to_string(_pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
      const std::string id = task.path().filename().string();
      threads.emplace_back(id, signalMask(std::to_string(_pid) + "/task/" + id, "SigBlk:"));
    }
    return threads;
  }

  static uint64_t bit(int number) { return uint64_t{1} << (number - 1); }

  std::string pid() const { return std::to_string(_pid); }

  // The exit status, or -1 when the process has not ended within timeout.
  int awaitExit(milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    int status = 0;
    while (waitpid(_pid, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) return -1;
      std::this_thread::sleep_for(milliseconds(5));
    }
    _ended = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::string output() const {
    std::stringstream text;
    text << std::ifstream(_dir.path() + "/out.txt").rdbuf();
    return text.str();
  }

 private:
  // A signal mask line ("SigBlk:", "ShdPnd:") of /proc/ENTRY/status.
  static uint64_t signalMask(const std::string& entry, const std::string& field) {
    std::ifstream status("/proc/" + entry + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.compare(0, field.size(), field) == 0) return std::stoull(line.substr(field.size()), nullptr, 16);
    }
    return 0;
  }

  testsupport::TempDirectory _dir{"run-ending"};
  std::string _ready;
  pid_t _pid = -1;
  int _silentInput = -1;
  bool _ended = false;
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

TEST(RunEnding, ASignalEndsARunWhoseLuaCodeNeverReturns) {
  SKIP_UNDER_TSAN_THE_INTERRUPTION_OF_LUA_LOOPS();
  const struct {
    const char* name;
    const std::string& script;
    int signal;
  } cases[] = {
      {"SIGTERM in the start-up script", kLoopInStartScript, SIGTERM},
      {"SIGINT in the start-up script", kLoopInStartScript, SIGINT},
      {"SIGTERM in a script that catches errors", kLoopThatCatchesErrors, SIGTERM},
      {"SIGTERM in a scheduled function", kLoopInScheduledFunction, SIGTERM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorvaneRun run(c.script.c_str(), {});
    ASSERT_TRUE(run.awaitReady(milliseconds(20000))) << run.output();
    run.signal(c.signal);
    EXPECT_EQ(run.awaitExit(milliseconds(1000 * kSlowdown)), 0) << "not ended cleanly within a second\n"
                                                                << run.output();
  }
}

TEST(RunEnding, FramesEndsARunWhoseFrameNeverComes) {
  SKIP_UNDER_TSAN_THE_INTERRUPTION_OF_LUA_LOOPS();
  for (const std::string* script : {&kLoopInStartScript, &kLoopInScheduledFunction}) {
    QorvaneRun run(script->c_str(), {"--frames", "10"});
    EXPECT_EQ(run.awaitExit(milliseconds(15000 * kSlowdown)), 0) << *script << run.output();
  }
}

// The frame wait's stop cannot end a frame that waits outside Lua: a short grace later, the
// process ends with a message and status 1.
TEST(RunEnding, FramesEndsARunWhoseFrameWaitsInNativeCodeWithStatus1) {
  for (const std::string* script : {&kReadInStartScript, &kReadInScheduledFunction}) {
    QorvaneRun run(script->c_str(), {"--frames", "10"});
    EXPECT_EQ(run.awaitExit(milliseconds(20000 * kSlowdown)), 1) << *script << run.output();
    EXPECT_NE(run.output().find("the stop did not end the run"), std::string::npos) << run.output();
  }
}

// A frame that waits in native code does not end on a stop signal; a second one ends the
// process at once.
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
    EXPECT_EQ(run.awaitExit(milliseconds(5000 * kSlowdown)), 1) << run.output();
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

// The run goes on as on the device (the frames come, the scheduled function runs), but the
// process tells a script-level check run that the start-up script failed.
TEST(RunEnding, AFailedStartScriptMakesTheExitStatus1) {
  const char* scheduleTicks = "cc.Director:getInstance():getScheduler():scheduleScriptFunc(function() print('tick') end, 0, false)\n";
  const struct {
    const char* name;
    std::string script;
    bool withScript;
    int status;
    bool ticks;
  } cases[] = {
      {"script runs", std::string(scheduleTicks), true, 0, true},
      {"script missing", "", false, 1, false},
      {"script does not compile", "this is not lua", true, 1, false},
      {"script raises", std::string(scheduleTicks) + "error('boom')\n", true, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorvaneRun run(c.withScript ? c.script.c_str() : nullptr, {"--frames", "5"});
    EXPECT_EQ(run.awaitExit(milliseconds(60000)), c.status) << run.output();
    EXPECT_EQ(run.output().find("tick") != std::string::npos, c.ticks) << run.output();
  }
}

}  // namespace
