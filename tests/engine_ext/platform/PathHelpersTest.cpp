// Path helpers and directory creation of the engine library.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine_ext/platform/PathHelpers.h"
#include "platform/engine/platform/FileUtils.h"
#include "tests/support/TempDirectory.h"

using cocos2d::getDirectoryName;
using cocos2d::getParentPaths;
using cocos2d::normalizePath;
using cocos2d::stringReplaceAll;

namespace {

// Checks the string-only path helpers against tables of input and output, then directory creation
// against the real file system. The CreateDir fixture gives each test its own scratch directory
// and asks stat() what exists, so createDir's answer is compared with what is on disk.
struct ReplaceCase {
  const char* source;
  const char* from;
  const char* to;
  const char* expected;
};

// A single pass would turn "a////b" into "a//b" and "aaa" into "aa". The expected results need
// replacing to go on until no occurrence is left.
TEST(PathHelpers, StringReplaceAll) {
  const ReplaceCase cases[] = {
      {"a////b", "//", "/", "a/b"},
      {"a////b", "", "/", "a////b"},  // an empty from changes nothing
      {"abcabc", "b", "", "acac"},
      {"aaa", "aa", "a", "a"},        // a replacement that forms a new occurrence is replaced too
      {"xaab", "ab", "b", "xb"},      // ...also one that begins before it
      {"", "x", "y", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stringReplaceAll(c.source, c.from, c.to), c.expected) << c.source << " " << c.from;
  }
}

// Only separators change: "." and ".." stay unresolved, and a leading or trailing run shrinks to
// one slash instead of vanishing.
TEST(PathHelpers, NormalizePath) {
  const std::pair<const char*, const char*> cases[] = {
      {"\\a\\\\b//c", "/a/b/c"},
      {"../x/./y", "../x/./y"},
      {"///a///", "/a/"},
      {"", ""},
      {"a\\\\\\b", "a/b"},  // three backslashes: the doubled pair folds first, then the run
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(normalizePath(in), out) << in;
}

// Parents come before their children, so the entries can be created in list order. A trailing
// slash stays on the last entry, and a doubled one adds no empty level.
TEST(PathHelpers, ParentPaths) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"/a/b/c", {"/a", "/a/b", "/a/b/c"}},
      {"/a/b/", {"/a", "/a/b", "/a/b/"}},
      {"/a", {"/a"}},
      {"/a//b", {"/a", "/a/b"}},
      {"a/b/c", {"a", "a/b", "a/b/c"}},  // a relative path makes its first component too
      {"", {}},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(getParentPaths(in), out) << in;
}

// The result carries no trailing slash, so a file in the root directory gives the same empty
// string as a bare file name.
TEST(PathHelpers, DirectoryName) {
  const std::pair<const char*, const char*> cases[] = {
      {"/var/x/file.lua", "/var/x"}, {"/a/b/", "/a/b"}, {"/c.lua", ""}, {"a\\b\\c.lua", "a/b"}, {"file", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(getDirectoryName(in), out) << in;
}

class CreateDir : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body. With an empty root the tests would otherwise create
  // "/a/b/c" and the like at the top of the file system.
  void SetUp() override { ASSERT_FALSE(root_.empty()); }
  static bool isDir(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  // Must stay declared before root_, whose initialiser calls path() on it.
  testsupport::TempDirectory scratch_{"createdir"};
  const std::string root_ = scratch_.path();
};

TEST_F(CreateDir, MakesEveryMissingLevelAndIsIdempotent) {
  auto* fu = cocos2d::FileUtils::getInstance();
  ASSERT_TRUE(fu->createDir(root_ + "/a/b/c"));
  EXPECT_TRUE(isDir(root_ + "/a/b/c"));
  EXPECT_TRUE(fu->createDir(root_ + "/a/b/c"));  // again: nothing changes, still a directory
  EXPECT_FALSE(fu->isDirExist(root_ + "/a/b/c"));  // answers false even for a directory
}

TEST_F(CreateDir, DoubledAndBackslashSeparatorsMakeTheSameDirectories) {
  auto* fu = cocos2d::FileUtils::getInstance();
  ASSERT_TRUE(fu->createDir(root_ + "//x///y\\z"));
  EXPECT_TRUE(isDir(root_ + "/x/y/z"));
}

TEST_F(CreateDir, RelativePathFromTheCurrentDirectory) {
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(root_.c_str()), 0);
  bool made = cocos2d::FileUtils::getInstance()->createDir("r/s");
  // The current directory belongs to the whole process, so it is put back before the result kept
  // in made is checked; a failed expectation then cannot leave later tests elsewhere.
  ASSERT_EQ(chdir(old), 0);
  EXPECT_TRUE(made);
  EXPECT_TRUE(isDir(root_ + "/r/s"));
}

TEST_F(CreateDir, FailuresAreReportedNotRaised) {
  auto* fu = cocos2d::FileUtils::getInstance();
  EXPECT_FALSE(fu->createDir(""));
  std::string file = root_ + "/plain";
  FILE* f = fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  EXPECT_FALSE(fu->createDir(file + "/below"));  // a file stands where a directory must
  EXPECT_FALSE(isDir(file + "/below"));
}

}  // namespace
