// The real qorvane run as a child process: its resources, its output, the signals it is sent
// and how it ends, for tests of how a run ends and what it says.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempDirectory.h"

namespace testsupport {

// The sanitizer builds start and end a process several times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kProcessSlowdown = 5;
#else
constexpr int kProcessSlowdown = 1;
#endif

class QorvaneRun {
 public:
  using milliseconds = std::chrono::milliseconds;

  // Starts program --fast on resources whose Script/InitGame.lua is script (none when script
  // is null), then options (a --resources among them takes the place of those). Its standard
  // input is a pipe that nobody writes to, so that a script's io.read() waits; its standard
  // output and error go to one file, as to one pipe. The script finds the path of a file
  // to create when it is ready in QORVANE_READY.
  QorvaneRun(const std::string& program, const char* script, std::vector<std::string> options);
  // Ends the process if it is still running.
  ~QorvaneRun();
  QorvaneRun(const QorvaneRun&) = delete;
  QorvaneRun& operator=(const QorvaneRun&) = delete;

  // True once the script has created its ready file (then, say, inside its endless loop).
  bool awaitReady(milliseconds timeout) const;
  void signal(int number) const;
  // True once a signal sent to the process has been taken by one of its threads (signals of
  // one kind that are pending together are taken as one).
  bool awaitTaken(int number, milliseconds timeout) const;
  // Each thread's id with its mask of blocked signals.
  std::vector<std::pair<std::string, uint64_t>> blockedSignalsByThread() const;
  static uint64_t bit(int number) { return uint64_t{1} << (number - 1); }
  std::string pid() const { return std::to_string(_pid); }

  // The exit status (128 + N for a signal N), or -1 when the process has not ended within
  // timeout.
  int awaitExit(milliseconds timeout);
  // What it wrote to its standard output and error so far.
  std::string output() const;

 private:
  TempDirectory _dir{"qorvane-run"};
  std::string _ready;
  pid_t _pid = -1;
  int _silentInput = -1;
  bool _ended = false;
};

}  // namespace testsupport
