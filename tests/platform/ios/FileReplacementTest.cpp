// Output files replaced whole by rename: what they take the place of, what they refuse, and
// what is left when a write is dropped or the path changes while it is written.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/ios/FileReplacement.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/TempDirectory.h"

namespace {

using ios::FileReplacement;
using ios::Replacement;

// Opens, writes text and commits; gives the first result that is not Done.
Replacement replace(const std::string& path, const std::string& text, std::string& error) {
  FileReplacement file;
  const Replacement opened = file.open(path, error);
  if (opened != Replacement::Done) return opened;
  std::fputs(text.c_str(), file.file());
  return file.commit(error);
}

TEST(FileReplacement, TakesThePlaceOfNothingOrOfARegularFile) {
  struct Case {
    const char* what;
    const char* former;  // null: nothing at the path
  };
  const Case cases[] = {
      {"nothing there", nullptr},
      {"a regular file longer than the new one", "the former file"},  // no tail of it may stay
  };
  for (const Case& c : cases) {
    testsupport::TempDirectory scratch("replacement");
    ASSERT_FALSE(scratch.path().empty());
    const std::string path = scratch.path() + "/out";
    if (c.former != nullptr) std::ofstream(path) << c.former;
    std::string error;
    EXPECT_EQ(replace(path, "new", error), Replacement::Done) << c.what << ": " << error;
    EXPECT_EQ(testsupport::listDirectory(scratch.path()), "out: file \"new\"\n") << c.what;
  }
}

TEST(FileReplacement, FailsWithTheReasonWhereNoFileCanBeMade) {
  testsupport::TempDirectory scratch("replacement");
  ASSERT_FALSE(scratch.path().empty());
  const std::string path = scratch.path() + "/no-such-directory/out";
  std::string error;
  EXPECT_EQ(replace(path, "new", error), Replacement::Failed);
  EXPECT_EQ(error, "cannot write " + path + ": No such file or directory");
  EXPECT_EQ(testsupport::listDirectory(scratch.path()), "");
}

// A file dropped before its commit leaves the former file as it was, and nothing beside it.
TEST(FileReplacement, LeavesThePathAsItWasWithoutACommit) {
  testsupport::TempDirectory scratch("replacement");
  ASSERT_FALSE(scratch.path().empty());
  const std::string path = scratch.path() + "/out";
  std::ofstream(path) << "former";
  {
    FileReplacement file;
    std::string error;
    ASSERT_EQ(file.open(path, error), Replacement::Done) << error;
    std::fputs("new", file.file());
  }
  EXPECT_EQ(testsupport::listDirectory(scratch.path()), "out: file \"former\"\n");
}

// What comes to stand at the path while the file is written is looked at again before the
// rename, and refused as it would have been at the open.
TEST(FileReplacement, RefusesAtTheCommitWhatCameToStandAtThePath) {
  for (const testsupport::NonRegularFile& kind : testsupport::nonRegularFiles()) {
    testsupport::TempDirectory scratch("replacement");
    ASSERT_FALSE(scratch.path().empty());
    const std::string path = scratch.path() + "/out";
    FileReplacement file;
    std::string error;
    ASSERT_EQ(file.open(path, error), Replacement::Done) << error;
    const std::string temporaryOnly = testsupport::listDirectory(scratch.path());
    if (!kind.make(path)) {
      std::printf("no %s made here: not tried\n", kind.kind);
      continue;
    }
    std::string expected = testsupport::listDirectory(scratch.path());
    expected.erase(expected.find(temporaryOnly), temporaryOnly.size());  // the temporary file goes
    std::fputs("new", file.file());
    EXPECT_EQ(file.commit(error), Replacement::Refused) << kind.kind;
    EXPECT_EQ(error, path + " is not a regular file: it is left as it is") << kind.kind;
    EXPECT_EQ(testsupport::listDirectory(scratch.path()), expected) << kind.kind;
  }
}

}  // namespace
