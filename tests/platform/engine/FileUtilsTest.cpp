// FileUtils search paths: names resolved on other threads (the sound service's loading
// thread, the texture cache's) while the main thread changes the paths they are resolved by.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/platform/FileUtils.h"
#include "tests/support/TempDirectory.h"

using cocos2d::FileUtils;

namespace {

// Enough absent directories in front of the one that holds the file that every resolution
// walks a long list, as a game's patch and language paths make it.
const int kAbsentPaths = 64;
const int kChanges = 1000;

class FileUtilsSearchPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(_dir.path().empty());
    _root = _dir.path() + "/";
    _probe = _dir.write("probe.fev", {1});
    for (int i = 0; i < kAbsentPaths; ++i) _absent.push_back("absent" + std::to_string(i));
    FileUtils::getInstance()->setDefaultResourceRootPath(_root);
    FileUtils::getInstance()->setSearchPaths(_absent);
  }
  void TearDown() override { FileUtils::destroyInstance(); }

  testsupport::TempDirectory _dir{"engine"};
  std::string _root;
  std::string _probe;
  std::vector<std::string> _absent;
};

TEST_F(FileUtilsSearchPaths, ResolvingOnAnotherThreadWhileThePathsChange) {
  struct Case {
    const char* name;
    std::function<void(FileUtils*, int)> change;
  };
  const Case cases[] = {
      {"setSearchPaths", [this](FileUtils* f, int) { f->setSearchPaths(_absent); }},
      {"addSearchPath in front", [](FileUtils* f, int i) { f->addSearchPath("front" + std::to_string(i), true); }},
      {"addSearchPath at the back", [](FileUtils* f, int i) { f->addSearchPath("back" + std::to_string(i)); }},
      {"setDefaultResourceRootPath", [this](FileUtils* f, int) { f->setDefaultResourceRootPath(_root); }},
  };
  FileUtils* files = FileUtils::getInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files->setSearchPaths(_absent);
    std::atomic<bool> resolving{false}, changed{false};
    int wrong = 0, rootMissing = 0;
    std::thread reader([&] {
      do {
        if (files->fullPathForFilename("probe.fev") != _probe) ++wrong;
        // The resource root stays in every list, wherever the changes put it.
        const std::vector<std::string> paths = files->getSearchPaths();
        bool hasRoot = false;
        for (const std::string& p : paths) hasRoot = hasRoot || p == _root;
        if (!hasRoot) ++rootMissing;
        resolving = true;
      } while (!changed);
    });
    while (!resolving) std::this_thread::yield();
    for (int i = 0; i < kChanges; ++i) c.change(files, i);
    changed = true;
    reader.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(rootMissing, 0);
    EXPECT_EQ(files->fullPathForFilename("probe.fev"), _probe);
  }
}

}  // namespace
