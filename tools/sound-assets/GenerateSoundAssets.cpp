// Writes the sample game's sound: a music project with its streamed bank and an effects
// project with its sample bank, made by the test writers so that no binary is hand-edited.
//   qorvane-sound-assets DIR
#include <cstdio>

#include "tests/support/SoundProjectFixture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qorvane-sound-assets DIR\n");
    return 2;
  }
  const std::string dir = argv[1];

  soundtest::ProjectSpec music;
  music.name = "music";
  music.bankName = "music";
  music.bankMode = soundtest::STREAMED_BANK;
  music.bankId[7] = 0x10;
  soundtest::EventSpec theme{"main", "theme", true, 2 * soundtest::RATE, 500};
  music.events = {theme};

  soundtest::ProjectSpec effects;
  effects.name = "effects";
  effects.bankName = "effects";
  effects.bankId[7] = 0x20;
  soundtest::EventSpec tap{"ui", "tap", false, soundtest::RATE / 4};
  effects.events = {tap};

  if (!soundtest::writeProject(dir, "music.fev", music) || !soundtest::writeProject(dir, "effects.fev", effects)) {
    std::fprintf(stderr, "qorvane-sound-assets: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
