// Where tests find the audio inspector of their own build: the path that the build gives
// (tests/support/AudioTool.cmake), whatever folder the tool is put in; and a run of it.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline std::string audioTool() { return QORVANE_AUDIO_TOOL; }

struct AudioToolRun {
  int status;  // -1 when the tool did not exit by itself
  std::string out, err;
};

// Runs the tool with args (the command and what follows it), in workingDir when one is given,
// with its stdout and stderr kept in files in outputDir.
inline AudioToolRun runAudioTool(const std::string& args, const std::string& outputDir,
                                 const std::string& workingDir = "") {
  const std::string out = outputDir + "/out.txt", err = outputDir + "/err.txt";
  const std::string cd = workingDir.empty() ? "" : "cd '" + workingDir + "' && ";
  const int status = std::system((cd + audioTool() + " " + args + " >" + out + " 2>" + err).c_str());
  auto text = [](const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text(out), text(err)};
}
