// The engine's log.
#include "platform/engine/base/Console.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unordered_set>

#include "platform/ios/PlatformLog.h"

namespace cocos2d {

void log(const char* format, ...) {
  char line[16 * 1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::fprintf(stderr, "%s\n", line);
}

void logResourceProblem(const char* kind, const std::string& name, const char* problem) {
  // Never destroyed: a loading thread may still log while the process exits.
  static auto* mutex = new std::mutex();
  static auto* logged = new std::unordered_set<std::string>();
  {
    std::lock_guard<std::mutex> lock(*mutex);
    if (!logged->insert(std::string(kind) + '\n' + name).second) return;
  }
  // A name is the script's own text: quoted and escaped as the platform log writes fields, so
  // that the message stays one line.
  std::string quoted = ios::platformLogField(name);
  if (quoted.front() != '"') quoted = '"' + quoted + '"';
  std::fprintf(stderr, "qorvane: %s %s %s\n", kind, quoted.c_str(), problem);
}

}  // namespace cocos2d
