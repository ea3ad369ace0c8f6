// The command lines of the qorvane-audio commands, read one way for all of them: an argument
// that begins with '-' is one of the command's options or is refused by name, every other one
// is an operand, and --help (or -h) anywhere shows the usage.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace qorvane_audio {

// Not a result number of the audio kit: a command line that cannot be run, or an output path
// that is refused, ends as qorvane's own bad options do.
constexpr int kExitRefused = 2;

struct OptionSyntax {
  const char* name;  // "--decode"
  bool takesValue;
};

struct CommandSyntax {
  const char* name;     // "bank"
  const char* usage;    // what follows the name in a usage line
  const char* summary;  // what the command does, for --help
  std::vector<const char*> operands;  // their names, as the usage gives them
  std::vector<OptionSyntax> options;
};

struct Arguments {
  std::vector<const char*> operands;  // as many as the syntax names
  std::vector<std::pair<std::string, const char*>> options;

  const char* operand(size_t i) const { return operands[i]; }
  // The option's value ("" for an option without one), or nullptr when it was not given.
  const char* value(const char* option) const;
  bool has(const char* option) const { return value(option) != nullptr; }
};

// --help or -h.
bool isHelp(const char* argument);

// Reads a command's arguments, argv[1] to argv[argc - 1] (argv[0] is its name). Gives -1 when
// the command is to run with args; else the exit status once told: 0 for --help (the usage on
// stdout), kExitRefused for a line that does not fit the syntax (what is wrong, then the
// usage, on stderr).
int readArguments(const CommandSyntax& syntax, int argc, char** argv, Arguments* args);

// A command's own refusal of a line that fits its syntax (options that go together, a value
// of the wrong form), told as readArguments tells one.
int refuseArguments(const CommandSyntax& syntax, const std::string& error);

// The tool's usage, one line per command, with what each does when full is set.
void printToolUsage(FILE* to, const std::vector<const CommandSyntax*>& commands, bool full);

}  // namespace qorvane_audio
