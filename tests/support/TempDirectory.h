// A fresh directory under the test's temporary directory, removed with all it holds when the
// object goes, for tests that need real files on disk.
#pragma once

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

class TempDirectory {
 public:
  explicit TempDirectory(const std::string& prefix = "qorvane") {
    std::string pattern = testing::TempDir() + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
  }
  ~TempDirectory() {
    if (!_path.empty()) {
      nftw(_path.c_str(), [](const char* p, const struct stat*, int, FTW*) { return std::remove(p); }, 16,
           FTW_DEPTH | FTW_PHYS);
    }
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  // Empty when no directory could be made.
  const std::string& path() const { return _path; }

 private:
  std::string _path;
};

}  // namespace testsupport
