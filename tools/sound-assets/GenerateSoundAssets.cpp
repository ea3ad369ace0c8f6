// Writes event projects with their banks through the test writers, so that no binary is
// hand-edited: the sample game's sound (a music project with a streamed bank, an effects
// project with a sample bank), or the set that the script-level sound tests load.
//   qorvane-sound-assets game|tests DIR
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tools/sound-writers/SoundProjectFixture.h"

namespace {

using soundtest::SoundEventRecord;
using soundtest::SoundProjectFixture;
using soundtest::RATE;

bool writeGame(const std::string& dir) {
  SoundProjectFixture music;
  music.name = "music";
  music.bankName = "music";
  music.bankMode = soundtest::STREAMED_BANK;
  music.bankId[7] = 0x10;
  music.events = {SoundEventRecord{"main", "theme", true, 2 * RATE, 500}};

  SoundProjectFixture effects;
  effects.name = "effects";
  effects.bankName = "effects";
  effects.bankId[7] = 0x20;
  effects.events = {SoundEventRecord{"ui", "tap", false, RATE / 4}};
  return soundtest::writeProject(dir, "music.fev", music) && soundtest::writeProject(dir, "effects.fev", effects);
}

bool writeTests(const std::string& dir) {
  SoundProjectFixture game;
  game.name = "game";
  game.bankName = "sfx";
  game.events = {
      SoundEventRecord{"ui", "tap", false, RATE / 4},  // 15 frames
      SoundEventRecord{"loop", "hum", true, RATE / 10},
      SoundEventRecord{"loop", "theme", true, RATE / 2},
      SoundEventRecord{"loop", "other", true, RATE / 2},
  };
  // A project whose bank file is not there: its events are found but do not start.
  SoundProjectFixture lost;
  lost.name = "lost";
  lost.bankName = "lostbank";
  lost.events = {SoundEventRecord{"ui", "tap", false, RATE / 4}};
  // A load that is slow by its size: tens of milliseconds of reading, against the
  // microseconds that a script's next calls take, so that the calls made right after
  // C_Sound_init are made while it runs. As many events as a system takes beside game's,
  // each of many sounds. Its events are never played, so its bank is not written.
  SoundProjectFixture big;
  big.name = "big";
  big.bankName = "big";
  const std::vector<std::pair<uint32_t, bool>> moreSounds(20, {64, false});
  for (int i = 0; i < 8000; ++i) {
    big.events.push_back(
        SoundEventRecord{"g" + std::to_string(i % 50), "e" + std::to_string(i), false, 64, 0, 1, moreSounds});
  }
  static const char NOT_A_PROJECT[] = "this is not an event project\n";
  return soundtest::writeProject(dir, "game.fev", game) && soundtest::writeProject(dir, "lost.fev", lost) &&
         std::remove((dir + "/lostbank.fsb").c_str()) == 0 &&
         soundtest::writeFile(dir + "/big.fev", soundtest::projectBytes(big)) &&
         soundtest::writeFile(dir + "/broken.fev", std::vector<uint8_t>(NOT_A_PROJECT, NOT_A_PROJECT + sizeof NOT_A_PROJECT - 1));
}

}  // namespace

int main(int argc, char** argv) {
  const bool game = argc == 3 && std::strcmp(argv[1], "game") == 0;
  const bool tests = argc == 3 && std::strcmp(argv[1], "tests") == 0;
  if (!game && !tests) {
    std::fprintf(stderr, "usage: qorvane-sound-assets game|tests DIR\n");
    return 2;
  }
  if (!(game ? writeGame(argv[2]) : writeTests(argv[2]))) {
    std::fprintf(stderr, "qorvane-sound-assets: cannot write into %s\n", argv[2]);
    return 1;
  }
  return 0;
}
