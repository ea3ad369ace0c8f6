// Where the application's packaged files and its documents live on this machine: the options,
// or the repository's app/ folder and a folder under $HOME.
#include "platform/ios/NSPathUtilities.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/ios/LaunchOptions.h"

#ifndef QORVANE_DEFAULT_RESOURCES
#define QORVANE_DEFAULT_RESOURCES "app"
#endif

namespace ios {

namespace {

std::string withTrailingSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// Absolute, so that a later change of the working directory moves nothing.
std::string absolute(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::string homeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return "/tmp";
}

void makeDirectories(const std::string& path) {
  for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (!prefix.empty() && mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return;
    if (slash == std::string::npos) return;
  }
}

}  // namespace

std::string resourceDirectory() {
  const std::string& chosen = launchOptions().resources;
  return withTrailingSlash(absolute(chosen.empty() ? QORVANE_DEFAULT_RESOURCES : chosen));
}

std::string documentsDirectory() {
  std::string chosen = launchOptions().writable;
  if (chosen.empty()) chosen = homeDirectory() + "/.local/share/qorvane";
  makeDirectories(chosen);
  return withTrailingSlash(absolute(chosen));
}

}  // namespace ios
