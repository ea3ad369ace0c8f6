// The subcommands of the qorvane-audio inspector. Each receives the arguments from its own
// name on (argv[0] is "project", "bank" or "event") and returns the process exit status.
#pragma once

namespace qorvane_audio {

// qorvane-audio project FILE [--json]: 0 when the project loads, else its result number.
int runProjectCommand(int argc, char** argv);
// qorvane-audio bank ...: 0 on success, else the reader's result number.
int runBankCommand(int argc, char** argv);
// qorvane-audio event PROJECT EVENT_PATH [--json]: 0 when the event starts, else the result
// number of the load, the lookup or the start.
int runEventCommand(int argc, char** argv);

}  // namespace qorvane_audio
