// The inspector's project command run as a program: the same file gives the same bytes,
// --json gives one valid JSON document, and failures exit with the result number.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audiokit/fmod_result.h"
#include "tools/sound-writers/ProjectWriter.h"
#include "tests/support/AudioTool.h"

namespace projecttest {
namespace {

// A status of -1 stands for a tool that could not be started or did not exit by itself; exit codes
// are 0 to 255, so the two cannot be confused.
struct ToolRun {
  int status;
  std::string out;
};

// Runs the command through the shell and collects stdout only. Since stderr is dropped, the tests
// that use this judge a failure by its exit status.
ToolRun run(const std::string& command) {
  ToolRun result{-1, ""};
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  if (p == nullptr) return result;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) != 0) result.out.append(buf, n);
  // Called after the loop has read to the end of the output: a command that still had more to
  // write than the pipe holds could otherwise not finish normally. It also reaps the process and
  // gives the wait status decoded below.
  int status = pclose(p);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class ProjectCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    tool_ = audioTool();
    // A fatal failure here keeps the test body from running, so a tool that was not built shows as
    // its missing path and not as a series of wrong statuses.
    ASSERT_TRUE(std::filesystem::exists(tool_)) << tool_;
    // The process id keeps cases that run as parallel processes out of each other's directory,
    // which TearDown removes whole.
    dir_ = std::filesystem::temp_directory_path() / ("qorvane-tool-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Returns the full path, ready for a command line. The stream is a temporary, closed at the end
  // of its statement, so the bytes are on file before another process opens it. A directory within
  // the name must exist already.
  std::string write(const std::string& name, const Bytes& bytes) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }

  std::string tool_;
  std::filesystem::path dir_;
};

Bytes sampleProject() {
  ProjectFixture p;
  // Quotes and a control byte must be escaped in both the text and the JSON dump.
  p.name = "tool \"quoted\" \x01";
  BankRecord bank;
  bank.name = "bank";
  p.banks = {bank};
  // The event below names this category, so the two strings must stay the same.
  p.root.children = {{"sfx", 0.5f, 0, 0, 0, {}}};
  EventRecord e;
  e.typeWord = 0;
  e.categories = {"sfx"};
  GroupRecord g;
  g.events = {e};
  p.groups = {g};
  p.settings = {SettingsRecord{}};
  p.soundDefs = {SoundDefRecord{}};
  ReverbRecord r;
  p.reverbs = {r};
  return writeChunkedFile(p, {"group", "event"});
}

TEST_F(ProjectCommand, StableTextAndValidJson) {
  std::string path = write("sample.fev", sampleProject());
  ToolRun first = run(tool_ + " project " + path);
  ToolRun second = run(tool_ + " project " + path);
  ASSERT_EQ(first.status, FMOD_OK);
  EXPECT_EQ(first.out, second.out);
  // The dump has to show the control byte as the four characters \x01, and each quote with a
  // backslash before it.
  EXPECT_NE(first.out.find("name: \"tool \\\"quoted\\\" \\x01\""), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("category: \"sfx\""), std::string::npos);

  ToolRun json = run(tool_ + " project " + path + " --json");
  ASSERT_EQ(json.status, FMOD_OK);
  std::string jsonPath = write("dump.json", Bytes(json.out.begin(), json.out.end()));
  // Python exits with a non-zero status when json.load raises, so status 0 means the whole output
  // parsed as one document.
  EXPECT_EQ(run("python3 -c 'import json,sys; json.load(open(sys.argv[1]))' " + jsonPath).status, 0) << json.out;
}

// A project whose every reference the load resolves: the dump shows names, the bound
// definitions, parents and points, the bank lists, the language and the file names.
Bytes resolvedProject() {
  ProjectFixture p;
  p.name = "resolved";
  p.languageCount = 2;
  BankRecord bank;
  bank.name = "sfx";
  // Indices into the string list at the end of this function: 3 is "_en" and 4 is "_fr". All the
  // nameIndex values here count the same way, so inserting a string means renumbering them.
  bank.suffixes = {3, 4};
  p.banks = {bank};
  p.settings = {SettingsRecord{}};
  SoundDefRecord quiet, shot;
  quiet.nameIndex = 5;
  shot.nameIndex = 6;
  EntryRecord wave;
  wave.indexInBank = 4;
  shot.entries = {wave};
  p.soundDefs = {quiet, shot};
  EventRecord e = layeredEvent("fire");
  e.nameIndex = 1;
  e.parameters[0].nameIndex = 2;
  // Index 1 is shot. With quiet placed at 0, an index that wrongly fell back to 0 would show up in
  // the summary.
  e.layers[0].sounds[0].soundDefIndex = 1;
  e.layers[0].sounds[1].soundDefIndex = 1;
  GroupRecord g;
  g.nameIndex = 0;
  g.events = {e};
  p.groups = {g};
  return form(p.fileversion, {list("PROJ", {obctChunk(p.objectCounts), lgcyChunk(p),
                                            eprpChunk({{0, 1, 1}, {0.5f, 0.25f, 2}}),
                                            strrChunk({"weapons", "fire", "(distance)", "_en", "_fr", "quiet", "shot"}),
                                            langChunk({"English", "French"}, 1)})});
}

TEST_F(ProjectCommand, JsonShowsTheResolvedProject) {
  // The extra directory lets the test see that bank paths are built from the project's own
  // directory: the first list of file names must begin with it, the second holds bare names.
  std::filesystem::create_directories(dir_ / "snd");
  std::string path = write("snd/resolved.fev", resolvedProject());
  ToolRun json = run(tool_ + " project " + path + " --json");
  ASSERT_EQ(json.status, FMOD_OK);
  std::string jsonPath = write("resolved.json", Bytes(json.out.begin(), json.out.end()));
  const char* summary =
      "import json,sys\n"
      "d=json.load(open(sys.argv[1]))['project']\n"
      "g=d['groups'][0]; e=g['events'][0]; l=e['layers'][0]; env=l['envelopes']\n"
      "print(g['name'], e['name'], e['parameters'][0]['name'], e['parameters'][0]['flags'])\n"
      "print([(s['soundDef'], s['soundDefName']) for s in l['sounds']])\n"
      "print([(v['parent'], [(p['position'], p['value'], p['curveShape']) for p in v['points']]) for v in env])\n"
      "print(g['bankLists'], d['language'], d['languageName'], [b['suffix'] for b in d['banks'][0]['languages']])\n"
      "print(d['banks'][0]['fileNames'])\n";
  // The script goes into a file because its quotes would clash with the shell's. The length leaves
  // out the terminating null, which does not belong in Python source.
  write("summary.py", Bytes(summary, summary + std::strlen(summary)));
  ToolRun out = run("python3 " + (dir_ / "summary.py").string() + " " + jsonPath);
  ASSERT_EQ(out.status, 0) << json.out;
  const std::string snd = (dir_ / "snd").string() + "/";
  // Language 1 is French, counted from 0. A file name is bank name, language suffix and extension,
  // so sfx with _en gives sfx_en.fsb.
  EXPECT_EQ(out.out,
            "weapons fire (distance) 0x00000010\n"
            "[(1, 'shot'), (1, 'shot')]\n"
            "[(-1, [(0, 1, 1), (0.5, 0.25, 2)]), (0, [(0, 1, 1), (0.5, 0.25, 2)])]\n"
            "[{'bank': 'sfx', 'subsounds': [4, -1]}] 1 French ['_en', '_fr']\n"
            "[['" + snd + "sfx_en.fsb', '" + snd + "sfx_fr.fsb'], ['sfx_en.fsb', 'sfx_fr.fsb']]\n");
}

TEST_F(ProjectCommand, FailuresExitWithTheResult) {
  EXPECT_EQ(run(tool_ + " project " + (dir_ / "missing.fev").string()).status, FMOD_ERR_FILE_NOTFOUND);
  EXPECT_EQ(run(tool_ + " project " + write("bad.fev", {'X', 'X', 'X', 'X'})).status, FMOD_ERR_FORMAT);
  Bytes truncated = sampleProject();
  // Half the file is gone while the header still declares the full size, hence an end-of-file
  // error and not a format error.
  truncated.resize(truncated.size() / 2);
  EXPECT_EQ(run(tool_ + " project " + write("short.fev", truncated)).status, FMOD_ERR_FILE_EOF);
  EXPECT_EQ(run(tool_ + " project").status, 2) << "a usage error";
}

// Runs the tool with its output discarded; the exit status and the most memory it held.
ToolRun runMeasured(const std::string& tool, const std::vector<std::string>& args, long* peakKiB) {
  // The array borrows the characters of tool and args, which outlive the spawn. It must end with a
  // null pointer.
  std::vector<char*> argv{const_cast<char*>(tool.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  // Spawned directly, with no shell between, so that the memory measured below is the tool's own.
  int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {-1, ""};
  int status = 0;
  struct rusage usage {};
  // wait4 reports the usage of this one child, whereas a total over all children would mix in
  // earlier runs. Linux gives ru_maxrss in KiB. On failure peakKiB is left untouched.
  if (wait4(pid, &status, 0, &usage) != pid) return {-1, ""};
  *peakKiB = usage.ru_maxrss;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ""};
}

// A file of 2 GiB that holds little on disk: head, then a hole of zeros.
std::string writeSparse(const std::filesystem::path& path, const Bytes& head) {
  std::ofstream(path.string(), std::ios::binary).write(reinterpret_cast<const char*>(head.data()), head.size());
  // Growing the file fills it with zeros. The shift is done in 64 bits because 2 << 30 is
  // 2147483648, one more than a 32-bit int holds.
  std::filesystem::resize_file(path, uint64_t(2) << 30);
  return path.string();
}

// The file's magic and its form's declared size decide how much is read, not the file's
// size: neither a foreign file nor a small project followed by 2 GiB is read whole.
TEST_F(ProjectCommand, LargeFilesAreReadOnlyAsFarAsTheirFormDeclares) {
  const struct {
    const char* what;
    Bytes head;
    int status;
  } cases[] = {
      {"foreign magic", Bytes{'X', 'X', 'X', 'X'}, FMOD_ERR_FORMAT},
      {"project form followed by zeros", sampleProject(), FMOD_OK},
  };
  for (const auto& c : cases) {
    // Both cases use one name: opening the stream truncates the previous file before the new head
    // is written.
    std::string path = writeSparse(dir_ / "large.fev", c.head);
    long peakKiB = 0;
    ToolRun r = runMeasured(tool_, {"project", path}, &peakKiB);
    EXPECT_EQ(r.status, c.status) << c.what;
    // The limit is 256 MiB in KiB, an eighth of the file. A run that never started leaves 0 here
    // and is caught by the status check above.
    EXPECT_LT(peakKiB, 256 * 1024) << c.what;  // far below the file's 2 GiB
  }
}

}  // namespace
}  // namespace projecttest
