// The non-regular output targets: made with the system calls that make each kind.
#include "tests/support/NonRegularFiles.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "tests/support/TempDirectory.h"

namespace testsupport {

namespace {

// The target sits beside the link, so a listing of the directory covers both: a write that follows
// the link shows up as changed target bytes, and one that replaces the link as a changed kind.
bool makeSymlinkToRegularFile(const std::string& path) {
  const std::string target = path + ".target";
  // The temporary stream closes at the end of this statement, so the target has its content before
  // the link exists.
  std::ofstream(target) << "the link's target";
  return ::symlink(target.c_str(), path.c_str()) == 0;
}

std::string describe(const std::string& path) {
  struct stat st;
  // lstat looks at the link itself; stat would follow it and report the target's kind.
  if (::lstat(path.c_str(), &st) != 0) return "gone";
  if (S_ISLNK(st.st_mode)) {
    std::string target(4096, '\0');
    // readlink adds no terminator, so its count sets the length; a failed call gives an empty
    // target.
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    return "symlink -> " + target.substr(0, n > 0 ? static_cast<size_t>(n) : 0);
  }
  // Kinds are settled before anything is opened, because opening a FIFO for reading would block
  // until a writer came.
  if (S_ISFIFO(st.st_mode)) return "fifo";
  if (S_ISDIR(st.st_mode)) return "directory";
  if (S_ISCHR(st.st_mode)) return "character device " + std::to_string(major(st.st_rdev)) + "," + std::to_string(minor(st.st_rdev));
  if (!S_ISREG(st.st_mode)) return "other";
  std::ifstream in(path, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  // Short ones whole; a long one (a bank, a written output) by its size.
  return bytes.size() <= 64 ? "file \"" + bytes + "\"" : "file of " + std::to_string(bytes.size()) + " bytes";
}

}  // namespace

const std::vector<NonRegularFile>& nonRegularFiles() {
  static const std::vector<NonRegularFile> kinds = {
      {"fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      {"symlink to a regular file", makeSymlinkToRegularFile},
      {"directory", [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; }},
      // The null device's numbers: were it opened and written, nothing would be harmed.
      {"character device", [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
  };
  return kinds;
}

// A directory that cannot be opened gives an empty listing, the same as an empty one.
std::string listDirectory(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
  }
  // readdir promises no order, so sorting keeps two listings of an unchanged directory equal.
  std::sort(names.begin(), names.end());
  std::string listing;
  for (const std::string& name : names) listing += name + ": " + describe(dir + "/" + name) + "\n";
  return listing;
}

void expectEachNonRegularFileLeft(const std::string& name,
                                  const std::function<void(const char* kind, const std::string& path)>& write) {
  for (const NonRegularFile& kind : nonRegularFiles()) {
    // A new directory for each kind, so nothing left by one can collide with the next at the same
    // name.
    TempDirectory scratch("non_regular");
    ASSERT_FALSE(scratch.path().empty());
    const std::string path = scratch.path() + "/" + name;
    if (!kind.make(path)) {
      std::printf("no %s made here: not tried\n", kind.kind);
      continue;
    }
    // Taken after make, so that the new entry, and a link's target, belong to the expected state.
    const std::string before = listDirectory(scratch.path());
    write(kind.kind, path);
    EXPECT_EQ(listDirectory(scratch.path()), before) << kind.kind << " at " << path;
  }
}

}  // namespace testsupport
