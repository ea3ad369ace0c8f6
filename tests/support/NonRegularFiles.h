// Things other than a regular file, made at an output path to see that a writer leaves them
// standing, and a listing of a directory that shows whether anything in it changed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct NonRegularFile {
  const char* kind;
  // Makes the thing at path; false when this machine does not let the test make it (a device
  // node needs root).
  bool (*make)(const std::string& path);
};

// A FIFO, a symlink to a regular file beside it, a directory and a character device.
const std::vector<NonRegularFile>& nonRegularFiles();

// One line per entry in dir, by name: its kind, with a symlink's target and a short regular
// file's bytes, so that two listings differ when anything in dir was made, removed or replaced.
std::string listDirectory(const std::string& dir);

// Calls write once for each kind, made at name in a scratch directory of its own, and
// expects the directory to be as it was after the call. A kind that cannot be made here is
// not tried (and says so).
void expectEachNonRegularFileLeft(const std::string& name,
                                  const std::function<void(const char* kind, const std::string& path)>& write);

}  // namespace testsupport
