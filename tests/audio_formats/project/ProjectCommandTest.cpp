// The inspector's project command run as a program: the same file gives the same bytes,
// --json gives one valid JSON document, and failures exit with the result number.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "tests/support/ProjectWriter.h"

namespace projecttest {
namespace {

// Runs the built inspector through a shell on project files written to a temporary directory, then
// judges it by exit status and captured output alone. The fixture's SetUp checks that the tool
// exists and makes the directory, write() puts a file there and returns its path, and run() turns
// a command line into a ToolRun. A status of -1 means the command could not be started or did not
// exit normally, so it cannot pass for a result number.
struct ToolRun {
  int status;
  std::string out;
};

ToolRun run(const std::string& command) {
  ToolRun result{-1, ""};
  // Standard error is dropped, so comparisons and the JSON check see standard output only.
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  if (p == nullptr) return result;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) != 0) result.out.append(buf, n);
  int status = pclose(p);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class ProjectCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    tool_ = QORVANE_AUDIO_TOOL;  // the built tool's path, given by the build
    ASSERT_TRUE(std::filesystem::exists(tool_)) << tool_;
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    dir_ = std::filesystem::temp_directory_path() / ("qorvane-tool-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string write(const std::string& name, const Bytes& bytes) {
    std::string path = (dir_ / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller hands the path to the tool.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }

  std::string tool_;
  std::filesystem::path dir_;
};

Bytes sampleProject() {
  ProjectFixture p;
  p.name = "tool \"quoted\" \x01";
  BankRecord bank;
  bank.name = "bank";
  p.banks = {bank};
  p.root.children = {{"sfx", 0.5f, 0, 0, 0, {}}};
  EventRecord e;
  e.typeWord = 0;
  e.categories = {"sfx"};
  GroupRecord g;
  g.events = {e};
  p.groups = {g};
  p.settings = {SettingsRecord{}};
  ReverbRecord r;
  p.reverbs = {r};
  return writeChunkedFile(p, {"group", "event"});
}

TEST_F(ProjectCommand, StableTextAndValidJson) {
  std::string path = write("sample.fev", sampleProject());
  ToolRun first = run(tool_ + " project " + path);
  ToolRun second = run(tool_ + " project " + path);
  ASSERT_EQ(first.status, 0);
  EXPECT_EQ(first.out, second.out);
  EXPECT_NE(first.out.find("name: \"tool \\\"quoted\\\" \\x01\""), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("category: \"sfx\""), std::string::npos);

  ToolRun json = run(tool_ + " project " + path + " --json");
  ASSERT_EQ(json.status, 0);
  std::string jsonPath = write("dump.json", Bytes(json.out.begin(), json.out.end()));
  // Python's parser serves as the independent judge: json.load raises on malformed input, which
  // makes the interpreter exit with a nonzero status.
  EXPECT_EQ(run("python3 -c 'import json,sys; json.load(open(sys.argv[1]))' " + jsonPath).status, 0) << json.out;
}

TEST_F(ProjectCommand, FailuresExitWithTheResult) {
  EXPECT_EQ(run(tool_ + " project " + (dir_ / "missing.fev").string()).status, 23);
  EXPECT_EQ(run(tool_ + " project " + write("bad.fev", {'X', 'X', 'X', 'X'})).status, 25);
  Bytes truncated = sampleProject();
  truncated.resize(truncated.size() / 2);
  // Only failure is required here, not a particular result number.
  EXPECT_NE(run(tool_ + " project " + write("short.fev", truncated)).status, 0);
  EXPECT_EQ(run(tool_ + " project").status, 37);
}

}  // namespace
}  // namespace projecttest
