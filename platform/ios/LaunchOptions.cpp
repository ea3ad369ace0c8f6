// Command-line options of the OS stand-in: a table of the options that take a value, each with
// the check of its value.
#include "platform/ios/LaunchOptions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>

#include "platform/ios/DecimalText.h"
#include "platform/ios/NSPathUtilities.h"

namespace ios {

namespace {

// Built with the struct's defaults on first use. launchOptions and setLaunchOptions both work on
// this one object, while parseLaunchOptions fills the caller's struct, so parsed settings take
// effect only once they are handed to setLaunchOptions.
LaunchOptions& current() {
  static LaunchOptions options;
  return options;
}

// Fills why whenever it gives false. stat follows symlinks, so a link to a directory passes; an
// empty path ends as "no such directory".
bool isDirectory(const std::string& path, std::string& why) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    // ENOTDIR means that an earlier part of the path is not a directory, so nothing stands at the
    // path either; other errors, such as a denied search, keep the system's own text.
    why = errno == ENOENT || errno == ENOTDIR ? "no such directory" : std::strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) return true;
  why = "not a directory";
  return false;
}

// A trust store that is not there would fail every HTTPS transfer of the run, silently.
bool isReadableFile(const std::string& path, std::string& why) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    why = errno == ENOENT || errno == ENOTDIR ? "no such file" : std::strerror(errno);
    return false;
  }
  if (S_ISREG(st.st_mode) && access(path.c_str(), R_OK) == 0) return true;
  // Reached only when one of the two tests above failed, so a regular file here is one that access
  // refused.
  why = S_ISREG(st.st_mode) ? "cannot be read" : "not a regular file";
  return false;
}

// Digits in dot-separated groups, as the OS writes its versions ("5.1", "7.0.3").
bool isVersion(const std::string& text) {
  // True while the current group has at least one digit. A dot needs it and clears it, so "7.0.3"
  // passes, while "7..0" and ".1" stop at a dot without a digit before it, and "7." and "" end
  // with it false.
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

// Bounds each side before the scale is applied: with a scale of at most 4 the product reaches
// 16384, far inside an int.
const long kMaxScreenPoints = 4096;

// Sets the option from its value; false for a bad value, with why it is bad when there is more
// to say than that.
using Setter = std::function<bool(LaunchOptions&, const std::string& value, std::string& why)>;

// Keyed by the exact option name; options without a value are handled in parseLaunchOptions
// instead. Some setters store the value before checking it, so after a false the options may hold
// the refused value.
const std::map<std::string, Setter>& valueOptions() {
  static const std::map<std::string, Setter> table = {
      {"--resources",
       [](LaunchOptions& o, const std::string& v, std::string& why) {
         o.resources = v;
         return isDirectory(v, why);
       }},
      {"--writable", [](LaunchOptions& o, const std::string& v, std::string&) { o.writable = v; return !v.empty(); }},
      {"--frames",
       [](LaunchOptions& o, const std::string& v, std::string&) {
         // The lower bound keeps -1, which means run until quit, out of reach of the command line.
         // The shift needs a long of more than 40 bits.
         return readDecimal(v, 0, 1L << 40, o.frames);
       }},
      {"--screen",
       [](LaunchOptions& o, const std::string& v, std::string&) {
         // For "320x480" x is 3, and the halves are "320" and "480". They are read into locals, so
         // a bad height does not leave a new width behind.
         size_t x = v.find('x');
         long w = 0, h = 0;
         // The npos test has to come first: npos + 1 wraps to 0, and the whole text would then be
         // read as the height.
         if (x == std::string::npos || !readDecimal(v.substr(0, x), 1, kMaxScreenPoints, w) ||
             !readDecimal(v.substr(x + 1), 1, kMaxScreenPoints, h)) {
           return false;
         }
         o.screenWidth = static_cast<int>(w);
         o.screenHeight = static_cast<int>(h);
         return true;
       }},
      {"--scale",
       [](LaunchOptions& o, const std::string& v, std::string&) {
         long s = 0;
         if (!readDecimal(v, 1, 4, s)) return false;
         o.scale = static_cast<int>(s);
         return true;
       }},
      {"--os-version",
       [](LaunchOptions& o, const std::string& v, std::string&) {
         o.osVersion = v;
         return isVersion(v);
       }},
      {"--model", [](LaunchOptions& o, const std::string& v, std::string&) { o.model = v; return !v.empty(); }},
      {"--screenshot",
       [](LaunchOptions& o, const std::string& v, std::string&) {
         o.screenshot = v;
         return !v.empty();
       }},
      {"--events", [](LaunchOptions& o, const std::string& v, std::string&) { o.events = v; return !v.empty(); }},
      {"--platform-log",
       [](LaunchOptions& o, const std::string& v, std::string&) {
         o.platformLog = v;
         return !v.empty();
       }},
      {"--ca-file",
       [](LaunchOptions& o, const std::string& v, std::string& why) {
         o.caFile = v;
         return isReadableFile(v, why);
       }},
      {"--mac-interface",
       [](LaunchOptions& o, const std::string& v, std::string&) {
         o.macInterface = v;
         // Accepts only what can be a single path component; Linux allows no interface named
         // otherwise. Whether the interface exists is not looked at here.
         return !v.empty() && v.find('/') == std::string::npos && v != "." && v != "..";
       }},
  };
  return table;
}

}  // namespace

// Reads left to right, so a repeated option keeps its last value.
bool parseLaunchOptions(int argc, char* argv[], LaunchOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--fast") {
      options.fast = true;
      continue;
    }
    if (name == "--help" || name == "-h") {
      options.help = true;
      // Skips the rest of the arguments and the size check below; a bad option standing before
      // --help is still an error.
      return true;
    }
    auto option = valueOptions().find(name);
    if (option == valueOptions().end()) {
      error = "unknown option '" + name + "'";
      return false;
    }
    // Must precede the read below: argv[argc] is null, and a std::string cannot be made from null.
    if (i + 1 >= argc) {
      error = "option " + name + " needs a value";
      return false;
    }
    // Steps past the value, so the loop goes on at the next option. The value is taken whatever it
    // looks like: "--model --fast" sets the model to "--fast".
    const std::string value = argv[++i];
    std::string why;
    if (!option->second(options, value, why)) {
      error = "bad value '" + value + "' for " + name + (why.empty() ? "" : ": " + why);
      return false;
    }
  }
  // Checked after the loop because --screen and --scale may come in either order. A side of 4096
  // points passes at scale 2 (8192 pixels) and is refused at scale 3 (12288).
  if (options.screenWidth * options.scale > 8192 || options.screenHeight * options.scale > 8192) {
    error = "bad value for --screen: the screen is larger than 8192 pixels at --scale " + std::to_string(options.scale);
    return false;
  }
  return true;
}

// The text is a format string with one conversion, filled by resourceDirectory from the settings
// in force, so a literal percent sign would have to be doubled. The other defaults are plain text
// and must be kept in step with the initialisers in LaunchOptions.
void printUsage(FILE* out) {
  std::fprintf(
      out,
      "usage: qorvane [options]\n"
      "Runs the game in the resources folder as the phone would run it: the options and an events\n"
      "file stand for the OS and the user.\n"
      "\n"
      "options:\n"
      "  --resources DIR        the application's packaged files (scripts, images);\n"
      "                         default: %s\n"
      "  --writable DIR         the application's writable directory (patches go to DIR/Patch);\n"
      "                         default: ~/.local/share/qorvane/\n"
      "  --frames N             quit after N ticks of the 60 Hz screen; default: run until quit\n"
      "  --fast                 ticks back to back instead of at 60 Hz\n"
      "  --screen WxH           main screen in points; default: 320x480\n"
      "  --scale S              pixels per point; default: 2\n"
      "  --os-version V         the system version the device says it has; default: 7.0\n"
      "  --model NAME           the model the device says it is; default: iPhone\n"
      "  --mac-interface NAME   the Linux interface that answers for \"en0\"; default: the first that is\n"
      "                         up with an address\n"
      "  --ca-file FILE         the CA certificates that HTTPS servers are checked against; default: the\n"
      "                         system's\n"
      "  --screenshot FILE      PNG of the last drawn frame, written at exit in place of a regular file only\n"
      "  --events FILE          what the user and the OS do, one event a line (below)\n"
      "  --platform-log FILE    what the device would show a person, one act a line\n"
      "  --help                 this text\n"
      "\n"
      "events file: lines \"FRAME KIND ARGS\" (blank lines and # comments allowed); FRAME is the tick\n"
      "before which the event arrives, counted from 0. Positions are in points, origin top left.\n"
      "  FRAME touch-began ID X Y [ID X Y...]   fingers down\n"
      "  FRAME touch-moved ID X Y [ID X Y...]   fingers that are down move\n"
      "  FRAME touch-ended ID X Y [ID X Y...]   fingers lift\n"
      "  FRAME touch-cancelled ID X Y [ID X Y...]\n"
      "  FRAME resign-active | become-active | background | foreground | memory-warning\n"
      "  FRAME rotate ORIENTATION   portrait, portrait-upside-down, landscape-left, landscape-right, or 0-6\n"
      "  FRAME text-input TEXT      types the rest of the line (UTF-8, '#' and blanks kept)\n"
      "  FRAME text-delete          one backward delete\n"
      "  FRAME quit\n"
      "\n"
      "exit status: 0 the run ended cleanly; 1 a script error was reported, or an output was not\n"
      "written whole; 2 an option, events line or output path was refused; 3 the run was cut off (a\n"
      "frame did not come in time, or a stop signal interrupted a running script).\n",
      resourceDirectory().c_str());
}

const LaunchOptions& launchOptions() { return current(); }

// Overwrites the shared object in place, so references got earlier from launchOptions see the new
// values.
void setLaunchOptions(const LaunchOptions& options) { current() = options; }

}  // namespace ios
