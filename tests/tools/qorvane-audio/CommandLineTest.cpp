// The inspector's command line, read one way by its three commands: --help, usage errors that
// say what is wrong and show the usage, and an argument beginning with '-' never taken for a
// file name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/AudioTool.h"
#include "tests/support/TempDirectory.h"

namespace {

const std::string kProject = "qorvane-audio project FILE [--json]\n";
const std::string kBank = "qorvane-audio bank FILE [--json] [--decode N --out FILE.wav]\n";
const std::string kEvent = "qorvane-audio event PROJECT EVENT_PATH [--json]\n";

TEST(AudioToolCommandLine, HelpAndUsageErrors) {
  testsupport::TempDirectory dir("command-line");
  ASSERT_FALSE(dir.path().empty());
  // A file named like an option is still not a file name; ./-x names it.
  dir.write("-x", {'j', 'u', 'n', 'k'});
  struct Row {
    std::string args;
    int status;
    std::vector<std::string> out;  // what stdout holds
    std::vector<std::string> err;  // what stderr holds; none: it is empty
  } rows[] = {
      {"--help", 0, {"usage: " + kProject, "       " + kBank, "       " + kEvent, "Exit status: 0;"}, {}},
      {"-h", 0, {"usage: " + kProject}, {}},
      {"project --help", 0, {"usage: " + kProject, "Exit status: 0;"}, {}},
      {"bank game.fsb --decode 0 --out x.wav --help", 0, {"usage: " + kBank}, {}},
      {"event -h", 0, {"usage: " + kEvent}, {}},
      {"", 2, {}, {"qorvane-audio: no command given\n", "usage: " + kProject, "       " + kEvent}},
      {"sound game.fsb", 2, {}, {"qorvane-audio: unknown command 'sound'\n", "usage: " + kProject}},
      {"--json", 2, {}, {"qorvane-audio: unknown option '--json'\n", "usage: " + kProject}},
      {"project -x", 2, {}, {"qorvane-audio: unknown option '-x'\n", "usage: " + kProject}},
      {"bank -x", 2, {}, {"qorvane-audio: unknown option '-x'\n", "usage: " + kBank}},
      {"event -x game/ui/tap", 2, {}, {"qorvane-audio: unknown option '-x'\n", "usage: " + kEvent}},
      {"project ./-x", 25, {}, {"qorvane-audio: ./-x: 25 not this format\n"}},
      {"project game.fev --jsn", 2, {}, {"qorvane-audio: unknown option '--jsn'\n", "usage: " + kProject}},
      {"project", 2, {}, {"qorvane-audio: missing FILE\n", "usage: " + kProject}},
      {"project a.fev b.fev", 2, {}, {"qorvane-audio: unexpected argument 'b.fev'\n", "usage: " + kProject}},
      {"event game.fev", 2, {}, {"qorvane-audio: missing EVENT_PATH\n", "usage: " + kEvent}},
      {"bank game.fsb --decode", 2, {}, {"qorvane-audio: option --decode needs a value\n", "usage: " + kBank}},
      {"bank game.fsb --decode 0", 2, {}, {"qorvane-audio: --decode and --out go together\n", "usage: " + kBank}},
      {"bank game.fsb --out x.wav", 2, {}, {"qorvane-audio: --decode and --out go together\n"}},
      {"bank game.fsb --decode '' --out x.wav", 2, {}, {"qorvane-audio: bad value '' for --decode\n"}},
      {"bank game.fsb --decode +1 --out x.wav", 2, {}, {"qorvane-audio: bad value '+1' for --decode\n"}},
      {"bank game.fsb --decode 0 --decode 1 --out x.wav", 2, {}, {"qorvane-audio: option --decode given twice\n"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args);
    // Run in dir, so that the file names of the arguments are looked for there.
    const AudioToolRun run = runAudioTool(row.args, dir.path(), dir.path());
    EXPECT_EQ(run.status, row.status);
    for (const std::string& s : row.out) EXPECT_NE(run.out.find(s), std::string::npos) << s << "\n" << run.out;
    for (const std::string& s : row.err) EXPECT_NE(run.err.find(s), std::string::npos) << s << "\n" << run.err;
    if (row.out.empty()) {
      EXPECT_EQ(run.out, "");
    }
    if (row.err.empty()) {
      EXPECT_EQ(run.err, "");
    }
  }
}

}  // namespace
