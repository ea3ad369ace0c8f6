// Command-line options of the OS stand-in: a table of the options that take a value, each with
// the check of its value.
#include "platform/ios/LaunchOptions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "platform/ios/DecimalText.h"

namespace ios {

namespace {

LaunchOptions& current() {
  static LaunchOptions options;
  return options;
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A trust store that is not there would fail every HTTPS transfer of the run, silently.
bool isReadableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), R_OK) == 0;
}

// Digits in dot-separated groups, as the OS writes its versions ("5.1", "7.0.3").
bool isVersion(const std::string& text) {
  bool digitSeen = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digitSeen = true;
    } else if (c == '.' && digitSeen) {
      digitSeen = false;
    } else {
      return false;
    }
  }
  return digitSeen;
}

const long kMaxScreenPoints = 4096;

using Setter = std::function<bool(LaunchOptions&, const std::string&)>;

const std::map<std::string, Setter>& valueOptions() {
  static const std::map<std::string, Setter> table = {
      {"--resources", [](LaunchOptions& o, const std::string& v) { o.resources = v; return isDirectory(v); }},
      {"--writable", [](LaunchOptions& o, const std::string& v) { o.writable = v; return !v.empty(); }},
      {"--frames", [](LaunchOptions& o, const std::string& v) { return readDecimal(v, 0, 1L << 40, o.frames); }},
      {"--screen",
       [](LaunchOptions& o, const std::string& v) {
         size_t x = v.find('x');
         long w = 0, h = 0;
         if (x == std::string::npos || !readDecimal(v.substr(0, x), 1, kMaxScreenPoints, w) ||
             !readDecimal(v.substr(x + 1), 1, kMaxScreenPoints, h)) {
           return false;
         }
         o.screenWidth = static_cast<int>(w);
         o.screenHeight = static_cast<int>(h);
         return true;
       }},
      {"--scale",
       [](LaunchOptions& o, const std::string& v) {
         long s = 0;
         if (!readDecimal(v, 1, 4, s)) return false;
         o.scale = static_cast<int>(s);
         return true;
       }},
      {"--os-version", [](LaunchOptions& o, const std::string& v) { o.osVersion = v; return isVersion(v); }},
      {"--model", [](LaunchOptions& o, const std::string& v) { o.model = v; return !v.empty(); }},
      {"--screenshot", [](LaunchOptions& o, const std::string& v) { o.screenshot = v; return !v.empty(); }},
      {"--events", [](LaunchOptions& o, const std::string& v) { o.events = v; return !v.empty(); }},
      {"--platform-log", [](LaunchOptions& o, const std::string& v) { o.platformLog = v; return !v.empty(); }},
      {"--ca-file", [](LaunchOptions& o, const std::string& v) { o.caFile = v; return isReadableFile(v); }},
      {"--mac-interface",
       [](LaunchOptions& o, const std::string& v) {
         o.macInterface = v;
         return !v.empty() && v.find('/') == std::string::npos && v != "." && v != "..";
       }},
  };
  return table;
}

}  // namespace

bool parseLaunchOptions(int argc, char* argv[], LaunchOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--fast") {
      options.fast = true;
      continue;
    }
    auto option = valueOptions().find(name);
    if (option == valueOptions().end()) {
      error = "unknown option '" + name + "'";
      return false;
    }
    if (i + 1 >= argc) {
      error = "option " + name + " needs a value";
      return false;
    }
    const std::string value = argv[++i];
    if (!option->second(options, value)) {
      error = "bad value '" + value + "' for " + name;
      return false;
    }
  }
  if (options.screenWidth * options.scale > 8192 || options.screenHeight * options.scale > 8192) {
    error = "bad value for --screen: the screen is larger than 8192 pixels at --scale " + std::to_string(options.scale);
    return false;
  }
  return true;
}

const LaunchOptions& launchOptions() { return current(); }

void setLaunchOptions(const LaunchOptions& options) { current() = options; }

}  // namespace ios
