// The inspector dumps a project's music data: a JSON dump of a music project read back by
// Python's JSON reader holds the records with their fields.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/MusicTestSupport.h"

namespace projecttest {
namespace {

TEST(MusicCommand, JsonDumpHoldsTheMusic) {
  const std::string tool = QORVANE_AUDIO_TOOL;
  auto dir = std::filesystem::temp_directory_path() / ("qorvane-music-tool-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string project = (dir / "music.fev").string(), dump = (dir / "dump.json").string();
  Bytes bytes = musicProjectBytes(0x450000, richMusic());
  std::ofstream(project, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  ASSERT_EQ(std::system((tool + " project " + project + " --json > " + dump).c_str()), 0);
  // Each check is one Python expression over the document m = dump["music"].
  const char* checks[] = {
      "m['engineStarted'] is True and m['holdsMusicData'] is True",
      "m['baseVolume'] == 0.5 and m['baseReverbLevel'] == 0.25",
      "[c['name'] for c in m['cues']] == ['intro', 'battle', 'intro again'] and m['cueIds'] == [11, 12, 11]",
      "m['parameters'] == [21, 22] and m['parameterNames'][1] == {'id': 22, 'name': 'danger'}",
      "m['scenes'][0]['pairs'][1] == {'cueId': 12, 'themeId': 42} and m['scenes'][1]['pairs'] == []",
      "m['themes'][0]['crossfade'] == 1500 and m['themes'][0]['stopSegments'] == [53]",
      "m['themes'][0]['startSegments'][0]['condition']['kind'] == 'parameter'",
      "m['timelines'] == [61, 62]",
      "m['segments'][0]['playMode'] == 6 and m['segments'][0]['samples'][2]['bank'] == 'Other'",
      "m['segments'][1]['samples'][0]['bank'] is None",
      "m['bankLists'][0] == {'bank': 'MusicBank', 'subsounds': [3, 7]}",
      "m['links'][0]['flags'] == '0x7' and m['links'][0]['condition']['cueId'] == 12",
      "m['linksFromSegments'][0] == {'segmentId': 51, 'linkIds': [72, 71]}",
  };
  // One Python run: it prints the checks that do not hold and exits with their number.
  std::string script = dir.string() + "/check.py";
  std::ofstream py(script);
  py << "import json, sys\nm = json.load(open(sys.argv[1]))['music']\nfailed = 0\n";
  for (const char* check : checks) {
    py << "if not (" << check << "):\n    print('fails: ' + " << '"' << check << '"' << ")\n    failed += 1\n";
  }
  py << "sys.exit(failed)\n";
  py.close();
  int status = std::system(("python3 " + script + " " + dump).c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace projecttest
