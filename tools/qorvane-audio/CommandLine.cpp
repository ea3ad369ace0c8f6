// Command lines of the inspector's commands. An option's value is taken as it stands, so
// that "--out -x.wav" writes that file, but a lone argument beginning with '-' is never a
// file name: ./-x names one.
#include "tools/qorvane-audio/CommandLine.h"

#include <cstring>

namespace qorvane_audio {

namespace {

const char kExitStatuses[] =
    "Exit status: 0; the audio kit's result number, with its meaning on stderr; or 2 for a\n"
    "command line that cannot be run or an output path that holds anything but a regular file.\n";

void printUsageLine(FILE* to, bool first, const CommandSyntax& syntax) {
  std::fprintf(to, "%s qorvane-audio %s %s\n", first ? "usage:" : "      ", syntax.name, syntax.usage);
}

// What is wrong with the line, or "" when it fits.
std::string readInto(const CommandSyntax& syntax, int argc, char** argv, Arguments* args) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (argument[0] != '-') {
      if (args->operands.size() == syntax.operands.size()) {
        return std::string("unexpected argument '") + argument + "'";
      }
      args->operands.push_back(argument);
      continue;
    }
    const OptionSyntax* option = nullptr;
    for (const OptionSyntax& o : syntax.options) {
      if (std::strcmp(o.name, argument) == 0) option = &o;
    }
    if (option == nullptr) return std::string("unknown option '") + argument + "'";
    if (args->has(argument)) return std::string("option ") + argument + " given twice";
    const char* value = "";
    if (option->takesValue) {
      if (i + 1 >= argc) return std::string("option ") + argument + " needs a value";
      value = argv[++i];
    }
    args->options.emplace_back(argument, value);
  }
  const size_t given = args->operands.size();
  if (given < syntax.operands.size()) return std::string("missing ") + syntax.operands[given];
  return "";
}

}  // namespace

bool isHelp(const char* argument) { return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0; }

const char* Arguments::value(const char* option) const {
  for (const auto& o : options) {
    if (o.first == option) return o.second;
  }
  return nullptr;
}

int readArguments(const CommandSyntax& syntax, int argc, char** argv, Arguments* args) {
  for (int i = 1; i < argc; ++i) {
    if (!isHelp(argv[i])) continue;
    printUsageLine(stdout, true, syntax);
    std::printf("%s\n%s", syntax.summary, kExitStatuses);
    return 0;
  }
  *args = Arguments{};
  const std::string error = readInto(syntax, argc, argv, args);
  return error.empty() ? -1 : refuseArguments(syntax, error);
}

int refuseArguments(const CommandSyntax& syntax, const std::string& error) {
  std::fprintf(stderr, "qorvane-audio: %s\n", error.c_str());
  printUsageLine(stderr, true, syntax);
  return kExitRefused;
}

void printToolUsage(FILE* to, const std::vector<const CommandSyntax*>& commands, bool full) {
  for (size_t i = 0; i < commands.size(); ++i) {
    printUsageLine(to, i == 0, *commands[i]);
    if (full) std::fprintf(to, "         %s\n", commands[i]->summary);
  }
  std::fprintf(to, "       qorvane-audio [COMMAND] --help\n");
  if (full) std::fputs(kExitStatuses, to);
}

}  // namespace qorvane_audio
