// A qorvane child process, watched through waitpid and /proc.
#include "tests/support/QorvaneRun.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// A signal mask line ("SigBlk:", "ShdPnd:") of /proc/ENTRY/status.
uint64_t signalMask(const std::string& entry, const std::string& field) {
  // Gives 0, an empty mask, when the file cannot be opened or holds no such line.
  std::ifstream status("/proc/" + entry + "/status");
  for (std::string line; std::getline(status, line);) {
    // The value after the field name is hexadecimal: signal 15 alone reads as 4000, which is
    // bit(15); stoull skips the tab before it.
    if (line.compare(0, field.size(), field) == 0) return std::stoull(line.substr(field.size()), nullptr, 16);
  }
  return 0;
}

}  // namespace

QorvaneRun::QorvaneRun(const std::string& program, const char* script, std::vector<std::string> options) {
  _ready = _dir.path() + "/ready";
  const std::string resources = _dir.path() + "/app";
  ::mkdir(resources.c_str(), 0700);
  ::mkdir((resources + "/Script").c_str(), 0700);
  if (script != nullptr) std::ofstream(resources + "/Script/InitGame.lua") << script;
  std::vector<std::string> words = {program, "--resources", resources, "--writable", _dir.path() + "/w", "--fast"};
  words.insert(words.end(), options.begin(), options.end());
  const std::string out = _dir.path() + "/out.txt";
  int input[2];
  // Close-on-exec drops both original ends at execv; the copy that dup2 puts on standard input
  // does not inherit the flag and stays open.
  if (pipe2(input, O_CLOEXEC) != 0) return;
  // Held open for the object's life: once the last write end closed, the child's read would see
  // end of file instead of waiting.
  _silentInput = input[1];
  _pid = fork();
  if (_pid == 0) {
    dup2(input[0], STDIN_FILENO);
    setenv("QORVANE_READY", _ready.c_str(), 1);
    // Both outputs share one open file and so one offset, which keeps them from overwriting each
    // other.
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails, and awaitExit then reports 127. _exit skips the exit handlers
    // and stdio buffers copied from the parent.
    _exit(127);
  }
  ::close(input[0]);
}

QorvaneRun::~QorvaneRun() {
  // Once awaitExit has reaped the child, its pid may belong to another process, so it must not be
  // signalled again.
  if (_pid > 0 && !_ended) {
    kill(_pid, SIGKILL);
    // Waiting also makes sure the child is gone before _dir, destroyed after this body, removes
    // its files.
    waitpid(_pid, nullptr, 0);
  }
  if (_silentInput >= 0) ::close(_silentInput);
}

bool QorvaneRun::awaitReady(milliseconds timeout) const {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (access(_ready.c_str(), F_OK) != 0) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(milliseconds(5));
  }
  std::this_thread::sleep_for(milliseconds(100));  // well inside the loop
  return true;
}

void QorvaneRun::signal(int number) const { kill(_pid, number); }

bool QorvaneRun::awaitTaken(int number, milliseconds timeout) const {
  const Clock::time_point deadline = Clock::now() + timeout;
  // ShdPnd holds signals sent to the process as a whole; the bit stays set while no thread has
  // accepted the signal.
  while (signalMask(std::to_string(_pid), "ShdPnd:") & bit(number)) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(milliseconds(5));
  }
  return true;
}

std::vector<std::pair<std::string, uint64_t>> QorvaneRun::blockedSignalsByThread() const {
  std::vector<std::pair<std::string, uint64_t>> threads;
  const std::string tasks = "/proc/" + std::to_string(_pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    const std::string id = task.path().filename().string();
    threads.emplace_back(id, signalMask(std::to_string(_pid) + "/task/" + id, "SigBlk:"));
  }
  return threads;
}

int QorvaneRun::awaitExit(milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  int status = 0;
  while (waitpid(_pid, &status, WNOHANG) == 0) {
    // _ended stays false here, so a later call can wait again and the destructor still kills the
    // child.
    if (Clock::now() > deadline) return -1;
    std::this_thread::sleep_for(milliseconds(5));
  }
  _ended = true;
  // A child ended by SIGTERM (15) gives 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string QorvaneRun::output() const {
  std::stringstream text;
  text << std::ifstream(_dir.path() + "/out.txt").rdbuf();
  return text.str();
}

}  // namespace testsupport
