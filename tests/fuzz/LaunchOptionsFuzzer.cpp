// Fuzz target of the command line: the input is argv[1..], words split at zero bytes. Any
// words are taken or refused with a message, and what is taken stays in the ranges the run
// relies on (the screen's pixels, the scale, the frame count).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ios/LaunchOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words(1, "qorvane");
  words.emplace_back();
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.emplace_back();
    } else {
      words.back() += static_cast<char>(data[i]);
    }
  }
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  ios::LaunchOptions options;
  std::string error;
  if (!ios::parseLaunchOptions(static_cast<int>(words.size()), argv.data(), options, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (options.scale < 1 || options.scale > 4 || options.screenWidth < 1 || options.screenHeight < 1 ||
      options.screenWidth * options.scale > 8192 || options.screenHeight * options.scale > 8192 ||
      options.frames < -1) {
    std::abort();
  }
  return 0;
}
