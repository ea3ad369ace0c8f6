// qorvane-encipher run as a program: a protected image that the engine's file utility reads
// plain, output that takes the place of a regular file only, and failures that leave no file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/platform/FileUtils.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/TempDirectory.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct ToolRun {
  int status;
  std::string err;
};

// The tool's stderr goes to a directory of its own, so that the one the test looks at holds
// only what the tool made.
ToolRun encipher(const std::string& args) {
  static testsupport::TempDirectory logs("encipher-logs");
  const std::string err = logs.path() + "/err.txt";
  const int status = std::system((std::string(QORVANE_ENCIPHER_TOOL) + " " + args + " 2>" + err).c_str());
  const Bytes message = readFile(err);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(message.begin(), message.end())};
}

Bytes plainPng() {
  Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  for (int i = 0; i < 200; ++i) png.push_back(static_cast<unsigned char>(i * 7));
  return png;
}

// The output takes the place of a longer regular file whole; enciphered again it is the
// plain file, as RC4 is its own inverse.
TEST(EncipherTool, MakesAProtectedImageThatTheEngineReadsPlain) {
  testsupport::TempDirectory dir("encipher");
  ASSERT_FALSE(dir.path().empty());
  const Bytes plain = plainPng();
  const std::string in = dir.write("plain.png", plain);
  const std::string out = dir.write("protected.png", Bytes(1000, 'x'));
  ToolRun run = encipher(in + " " + out);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const Bytes stored = readFile(out);
  EXPECT_EQ(stored.size(), plain.size());
  EXPECT_NE(stored, plain);
  const cocos2d::Data read = cocos2d::FileUtils::getInstance()->getDataFromFile(out);
  EXPECT_EQ(Bytes(read.getBytes(), read.getBytes() + read.getSize()), plain);

  run = encipher(out + " " + dir.path() + "/back.png");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readFile(dir.path() + "/back.png"), plain);
  EXPECT_EQ(testsupport::listDirectory(dir.path()),
            "back.png: file of 208 bytes\nplain.png: file of 208 bytes\nprotected.png: file of 208 bytes\n");
}

// Renaming the output over a FIFO, a symlink, a directory or a device would put a regular
// file in its place: it is refused with 2 and stands as it was, with nothing beside it.
TEST(EncipherTool, RefusesAnOutputThatIsNotARegularFile) {
  testsupport::TempDirectory dir("encipher-input");
  ASSERT_FALSE(dir.path().empty());
  const std::string in = dir.write("plain.png", plainPng());
  testsupport::expectEachNonRegularFileLeft("out.png", [&](const char* kind, const std::string& out) {
    const ToolRun run = encipher(in + " " + out);
    EXPECT_EQ(run.status, 2) << kind;
    EXPECT_EQ(run.err, "qorvane-encipher: " + out + " is not a regular file: it is left as it is\n") << kind;
  });
}

TEST(EncipherTool, FailuresLeaveNoFile) {
  testsupport::TempDirectory dir("encipher");
  ASSERT_FALSE(dir.path().empty());
  const std::string in = dir.write("plain.png", plainPng());
  const std::string nowhere = dir.path() + "/none/out.png";
  struct Row {
    const char* what;
    std::string args;
    int status;
    std::string err;
  } rows[] = {
      {"no input", dir.path() + "/missing.png " + dir.path() + "/out.png", 1,
       "qorvane-encipher: cannot read " + dir.path() + "/missing.png\n"},
      {"no directory for the output", in + " " + nowhere, 1,
       "qorvane-encipher: cannot write " + nowhere + ": No such file or directory\n"},
      {"no output named", in, 2, "usage: qorvane-encipher IN OUT\n"},
  };
  for (const Row& row : rows) {
    const ToolRun run = encipher(row.args);
    EXPECT_EQ(run.status, row.status) << row.what;
    EXPECT_EQ(run.err, row.err) << row.what;
    EXPECT_EQ(testsupport::listDirectory(dir.path()), "plain.png: file of 208 bytes\n") << row.what;
  }
}

}  // namespace
