// qorvane-audio event run as a program on projects and banks on disk: what a start opened
// and set up, and the exit status with its meaning on stderr for each way a start fails.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/AudioTool.h"
#include "tools/sound-writers/SoundProjectFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

using soundtest::SoundEventRecord;
using soundtest::SoundProjectFixture;

TEST(EventCommand, TellsWhatAStartOpenedAndHowItEnded) {
  testsupport::TempDirectory dir("event-command");
  SoundProjectFixture game;
  game.name = "game";
  game.bankName = "sfx";
  // The tap lasts a quarter of RATE, which the first row below expects back as 11025 samples at
  // 44100, so 0.25 seconds. The hum's 4410 is the sample count the JSON row looks for.
  game.events = {SoundEventRecord{"ui", "tap", false, soundtest::RATE / 4}, SoundEventRecord{"loop", "hum", true, 4410}};
  ASSERT_TRUE(soundtest::writeProject(dir.path(), "game.fev", game));
  // A copy of the game that differs only in its names. Its project file is written alone, so no
  // missing.fsb stands beside it, and starting lost/ui/tap must end with 23 although the sfx bank
  // is in the same directory.
  SoundProjectFixture lost = game;
  lost.name = "lost";
  lost.bankName = "missing";
  dir.write("lost.fev", soundtest::projectBytes(lost));
  const std::string project = dir.path() + "/game.fev";

  struct Row {
    const char* what;
    std::string args;
    int status;
    // An empty list leaves stdout unchecked, as for a project that cannot be opened.
    std::vector<std::string> out;  // lines the report holds
    // Text that stderr must contain; an empty string means that stderr must be empty.
    std::string err;
  } rows[] = {
      {"a one-shot event", project + " game/ui/tap", 0,
       {"    file: \"" + dir.path() + "/sfx.fsb\"", "    result: 0", "    name: \"tap\"", "    samples: 11025",
        "    rate: 44100", "looping: false", "seconds: 0.25", "result: 0"},
       ""},
      {"a looping event, as JSON", project + " game/loop/hum --json", 0,
       {"  \"looping\": true,", "      \"samples\": 4410,", "  \"result\": 0,"}, ""},
      {"an unknown event", project + " game/ui/nothing", 89, {"lookup: 89", "bankFiles:", "  (none)"},
       "game/ui/nothing: 89 no such event or category\n"},
      {"a bank file that is not there", dir.path() + "/lost.fev lost/ui/tap", 23,
       {"    file: \"" + dir.path() + "/missing.fsb\"", "    file: \"missing.fsb\"", "    result: 23", "result: 23"},
       "lost/ui/tap: 23 file not found\n"},
      {"a project that is not there", dir.path() + "/none.fev game/ui/tap", 23, {}, "none.fev: 23 file not found\n"},
      {"no event path", project, 2, {}, "usage: qorvane-audio event PROJECT EVENT_PATH [--json]\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    AudioToolRun run = runAudioTool("event " + row.args, dir.path());
    EXPECT_EQ(run.status, row.status);
    // The added newline pins the end of each line, so a report of 110250 samples would not pass
    // for 11025.
    for (const std::string& line : row.out) EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << line << "\n" << run.out;
    if (row.err.empty()) {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_NE(run.err.find(row.err), std::string::npos) << run.err;
    }
  }
}

}  // namespace
