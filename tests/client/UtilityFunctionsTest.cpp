// The small script utilities seen from a script: what the message box is given, and the
// directories that directory creation makes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/engine/platform/Device.h"
#include "tests/support/LuaScript.h"
#include "tests/support/TempDirectory.h"

namespace {

TEST(UtilityFunctions, MessageBoxTakesMessageThenTitle) {
  LuaScript script;
  const struct {
    const char* lua;
    const char* message;
    const char* title;
  } cases[] = {
      {"C_MessageBox('saved', 'Game')", "saved", "Game"},
      {"C_MessageBox('no title')", "no title", ""},
      {"C_MessageBox(12, 3.5)", "12", "3.5"},
      {"C_MessageBox('a\\0b', {})", "a", ""},
      {"C_MessageBox()", "", ""},
  };
  for (const auto& c : cases) {
    const int before = cocos2d::lastMessageBox().count;
    EXPECT_EQ(script.eval(c.lua), "") << c.lua;
    const cocos2d::ShownMessageBox shown = cocos2d::lastMessageBox();
    EXPECT_EQ(shown.count, before + 1) << c.lua;
    EXPECT_STREQ(shown.message, c.message) << c.lua;
    EXPECT_STREQ(shown.title, c.title) << c.lua;
  }
}

bool isDir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Relative paths, from a scratch directory: a file's own name never becomes a directory.
TEST(UtilityFunctions, CreateDirWithTheFileFlagMakesOnlyTheFilesDirectories) {
  testsupport::TempDirectory scratch("create-dir");
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(scratch.path().c_str()), 0);
  LuaScript script;
  const struct {
    const char* lua;
    const char* result;
    const char* directory;  // made
    const char* absent;     // not made
  } cases[] = {
      {"C_CreateDir('game.dat', 1)", "", nullptr, "game.dat"},
      {"C_CreateDir('saves/slot/game.dat', 1)", "1", "saves/slot", "saves/slot/game.dat"},
      {"C_CreateDir('cache/img', 0)", "1", "cache/img", nullptr},
      {"C_CreateDir('flat')", "1", "flat", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(script.eval(c.lua), c.result) << c.lua;
    if (c.directory != nullptr) {
      EXPECT_TRUE(isDir(c.directory)) << c.lua;
    }
    if (c.absent != nullptr) {
      EXPECT_NE(access(c.absent, F_OK), 0) << c.lua;
    }
  }
  ASSERT_EQ(chdir(old), 0);
}

}  // namespace
