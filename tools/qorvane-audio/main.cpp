// qorvane-audio: prints what the audio readers find in event projects and sound banks.
// Reads the command line of the subcommand named by the first argument and runs it.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/qorvane-audio/Commands.h"

namespace {

using namespace qorvane_audio;

struct Command {
  const CommandSyntax& syntax;
  int (*run)(const Arguments&);
};

const Command kCommands[] = {
    {kProjectSyntax, runProjectCommand},
    {kBankSyntax, runBankCommand},
    {kEventSyntax, runEventCommand},
};

std::vector<const CommandSyntax*> syntaxes() {
  std::vector<const CommandSyntax*> all;
  for (const Command& c : kCommands) all.push_back(&c.syntax);
  return all;
}

int refuse(const std::string& error) {
  std::fprintf(stderr, "qorvane-audio: %s\n", error.c_str());
  printToolUsage(stderr, syntaxes(), false);
  return kExitRefused;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return refuse("no command given");
  const char* name = argv[1];
  if (isHelp(name)) {
    printToolUsage(stdout, syntaxes(), true);
    return 0;
  }
  for (const Command& c : kCommands) {
    if (std::strcmp(name, c.syntax.name) != 0) continue;
    Arguments args;
    const int status = readArguments(c.syntax, argc - 1, argv + 1, &args);
    return status >= 0 ? status : c.run(args);
  }
  return refuse(std::string(name[0] == '-' ? "unknown option '" : "unknown command '") + name + "'");
}
