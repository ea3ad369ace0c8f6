// The real qorvane run as a process: how a run ends when its scripts never return (a signal,
// or --frames whose frame never comes), and the exit status of a failed start-up script.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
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
    _pid = fork();
    if (_pid == 0) {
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
  }
  ~QorvaneRun() {
    if (_pid > 0 && !_ended) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
    }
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
  testsupport::TempDirectory _dir{"run-ending"};
  std::string _ready;
  pid_t _pid = -1;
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

TEST(RunEnding, ASignalEndsARunWhoseLuaCodeNeverReturns) {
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
  for (const std::string* script : {&kLoopInStartScript, &kLoopInScheduledFunction}) {
    QorvaneRun run(script->c_str(), {"--frames", "10"});
    EXPECT_EQ(run.awaitExit(milliseconds(15000 * kSlowdown)), 0) << *script << run.output();
  }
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
