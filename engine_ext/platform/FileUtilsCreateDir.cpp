// The file utility's directory creation: every directory along the path, outermost first;
// and the directory test that the scripts find beside it.
#include <sys/stat.h>

#include "engine_ext/platform/PathHelpers.h"
#include "platform/engine/platform/FileUtils.h"

namespace cocos2d {

bool FileUtils::createDir(const std::string& path) {
  std::vector<std::string> parents = getParentPaths(normalizePath(path));
  // Each single result is ignored (an existing directory is no failure); the caller learns
  // whether the whole path now stands as a directory.
  for (const std::string& dir : parents) mkdir(dir.c_str(), 0777);
  if (parents.empty()) return false;
  struct stat st;
  return stat(parents.back().c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// False for every path, a directory too, as the scripts have always been answered.
bool FileUtils::isDirExist(const std::string&) { return false; }

}  // namespace cocos2d
