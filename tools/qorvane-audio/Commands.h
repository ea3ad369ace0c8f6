// The subcommands of the qorvane-audio inspector: each one's command line, and its run on
// the arguments that line gave, which returns the process exit status.
#pragma once

#include "tools/qorvane-audio/CommandLine.h"

namespace qorvane_audio {

// qorvane-audio project FILE [--json]: 0 when the project loads, else its result number.
extern const CommandSyntax kProjectSyntax;
int runProjectCommand(const Arguments& args);
// qorvane-audio bank FILE [--json] [--decode N --out FILE.wav]: 0 on success, else the
// reader's result number (or kExitRefused for an output path that is refused).
extern const CommandSyntax kBankSyntax;
int runBankCommand(const Arguments& args);
// qorvane-audio event PROJECT EVENT_PATH [--json]: 0 when the event starts, else the result
// number of the load, the lookup or the start.
extern const CommandSyntax kEventSyntax;
int runEventCommand(const Arguments& args);

}  // namespace qorvane_audio
