// qorvane-audio bank: placeholder until the sound-bank readers are built.
// Says so and fails with "unsupported".
#include <cstdio>

#include "platform/audiokit/fmod_result.h"
#include "tools/qorvane-audio/Commands.h"

namespace qorvane_audio {

int runBankCommand(int, char**) {
  std::fprintf(stderr, "qorvane-audio: bank: not built\n");
  return FMOD_ERR_UNSUPPORTED;
}

}  // namespace qorvane_audio
