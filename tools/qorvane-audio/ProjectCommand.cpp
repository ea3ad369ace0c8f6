// qorvane-audio project: loads an event project into a fresh event system and dumps it.
// Placeholder until the project loader lands.
#include <cstdio>

#include "platform/audiokit/fmod_result.h"
#include "tools/qorvane-audio/Commands.h"

namespace qorvane_audio {

int runProjectCommand(int, char**) {
  std::fprintf(stderr, "qorvane-audio: project: not built\n");
  return FMOD_ERR_UNSUPPORTED;
}

}  // namespace qorvane_audio
