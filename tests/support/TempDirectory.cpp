// Scratch directories made with mkdtemp and removed depth first without following links, so
// that a test's links never take the removal outside its own directory.
#include "tests/support/TempDirectory.h"

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace testsupport {

TempDirectory::TempDirectory(const std::string& prefix) {
  std::string pattern = testing::TempDir() + prefix + "-XXXXXX";
  if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
}

TempDirectory::~TempDirectory() {
  if (_path.empty()) return;
  nftw(_path.c_str(), [](const char* p, const struct stat*, int, FTW*) { return std::remove(p); }, 16,
       FTW_DEPTH | FTW_PHYS);
}

std::string TempDirectory::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  const std::string full = _path + "/" + name;
  FILE* file = std::fopen(full.c_str(), "wb");
  const bool written =
      file != nullptr && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
  if (file != nullptr && std::fclose(file) != 0) ADD_FAILURE() << "cannot close " << full;
  if (!written) ADD_FAILURE() << "cannot write " << full;
  return full;
}

}  // namespace testsupport
