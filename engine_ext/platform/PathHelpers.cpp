// Path helpers of the engine library.
#include "engine_ext/platform/PathHelpers.h"

namespace cocos2d {

std::string stringReplaceAll(const std::string& source, const std::string& from, const std::string& to) {
  std::string result = source;
  if (from.empty()) return result;
  // Searching from the start each time is what folds a run of slashes into one; resuming
  // just before the replacement finds the same occurrences in linear time.
  size_t start = 0;
  for (size_t at; (at = result.find(from, start)) != std::string::npos;) {
    result.replace(at, from.size(), to);
    start = at >= from.size() ? at - from.size() + 1 : 0;
  }
  return result;
}

std::string normalizePath(const std::string& path) {
  std::string p = stringReplaceAll(path, "\\\\", "\\");
  p = stringReplaceAll(p, "\\", "/");
  return stringReplaceAll(p, "//", "/");
}

std::vector<std::string> getParentPaths(const std::string& path) {
  std::string p = normalizePath(path);
  std::vector<std::string> parents;
  if (p.empty()) return parents;
  // A relative path's first component is made too, so that a/b/c works from any directory.
  for (size_t at = p.find('/', 1); at != std::string::npos; at = p.find('/', at + 1)) {
    parents.push_back(p.substr(0, at));
  }
  if (parents.empty() || parents.back() != p) parents.push_back(p);
  return parents;
}

std::string getDirectoryName(const std::string& path) {
  std::string p = normalizePath(path);
  size_t at = p.rfind('/');
  // A bare file name lies in the current directory: giving the name back would have its
  // callers make a directory where the file is to go.
  return at == std::string::npos ? std::string() : p.substr(0, at);
}

}  // namespace cocos2d
