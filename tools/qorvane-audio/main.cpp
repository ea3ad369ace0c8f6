// qorvane-audio: prints what the audio readers find in event projects and sound banks.
// Dispatches to the subcommand named by the first argument.
#include <cstdio>
#include <cstring>

#include "platform/audiokit/fmod_result.h"
#include "tools/qorvane-audio/Commands.h"

namespace {
void usage() {
  std::fprintf(stderr,
               "usage: qorvane-audio project FILE [--json]\n"
               "       qorvane-audio bank ...\n"
               "       qorvane-audio event PROJECT EVENT_PATH [--json]\n");
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    usage();
    return FMOD_ERR_INVALID_PARAM;
  }
  if (std::strcmp(argv[1], "project") == 0) return qorvane_audio::runProjectCommand(argc - 1, argv + 1);
  if (std::strcmp(argv[1], "bank") == 0) return qorvane_audio::runBankCommand(argc - 1, argv + 1);
  if (std::strcmp(argv[1], "event") == 0) return qorvane_audio::runEventCommand(argc - 1, argv + 1);
  usage();
  return FMOD_ERR_INVALID_PARAM;
}
