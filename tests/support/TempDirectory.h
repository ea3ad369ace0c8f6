// A fresh directory under the test's temporary directory, removed with all it holds when the
// object goes, for tests that need real files on disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class TempDirectory {
 public:
  explicit TempDirectory(const std::string& prefix = "qorvane");
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  // Empty when no directory could be made.
  const std::string& path() const { return _path; }
  // Writes bytes to the file name in the directory and gives its full path; a file that
  // cannot be written fails the test.
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const;

 private:
  std::string _path;
};

}  // namespace testsupport
