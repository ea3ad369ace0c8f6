// The settings of the OS stand-in, read from the command line: where the application's files
// are, the device it plays (screen, model, system version) and how the run is driven.
#pragma once

#include <cstdio>
#include <string>

namespace ios {

struct LaunchOptions {
  // Empty means the default of NSPathUtilities.h.
  std::string resources;  // the application's packaged files
  std::string writable;   // the application's documents directory
  long frames = -1;       // ticks to run; -1 runs until quit
  bool fast = false;      // ticks back to back instead of at 60 Hz
  int screenWidth = 320;  // main screen in points
  int screenHeight = 480;
  int scale = 2;          // pixels per point
  std::string osVersion = "7.0";
  std::string model = "iPhone";
  std::string screenshot;  // PNG written at exit; empty for none
  std::string events;      // events file; empty for none
  std::string macInterface;  // Linux interface that answers for "en0"; empty picks one
  std::string caFile;        // trust store of HTTPS transfers; empty for the system's
  std::string platformLog;   // file of what a person would see or hear; empty for none
  bool help = false;         // print the usage and run nothing
};

// Reads argv[1..argc-1] over the defaults. On a bad option gives false and a message naming it.
// --help (or -h) sets help and ends the reading.
bool parseLaunchOptions(int argc, char* argv[], LaunchOptions& options, std::string& error);

// The usage: the options, the events file's kinds and the exit statuses.
void printUsage(FILE* out);

// The settings in force; the defaults until setLaunchOptions.
const LaunchOptions& launchOptions();
void setLaunchOptions(const LaunchOptions& options);

}  // namespace ios
