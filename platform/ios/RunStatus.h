// The exit statuses of a run, and the script errors that make a run fail.
#pragma once

namespace ios {

// Quit, --frames reached, or a stop signal while the scripts were idle.
constexpr int kExitClean = 0;
// A script error was reported, or an output (the platform log, the screenshot) was not
// written whole.
constexpr int kExitFailed = 1;
// An option, an events line or an output path was refused.
constexpr int kExitRefused = 2;
// A stop cut the run off before its work was done (StopRequest.h).
constexpr int kExitCutOff = 3;

// The engine reports each script error it shows, from the start-up script or any later call
// into Lua; an error that is a stop's interruption is not the script's and is not counted.
// Safe from any thread.
void scriptErrorReported();
long scriptErrorCount();
// A new run in the same process starts without errors.
void forgetScriptErrors();

}  // namespace ios
