// Path helpers of the engine library: separator normalisation and the list of directories
// to make for a path, outermost first.
#pragma once

#include <string>
#include <vector>

namespace cocos2d {

// Replaces every occurrence of from, searching again from the start after each replacement,
// so that a replacement forming a new occurrence is replaced too. to must not contain from.
std::string stringReplaceAll(const std::string& source, const std::string& from, const std::string& to);
// Backslashes become slashes and runs of slashes one slash.
std::string normalizePath(const std::string& path);
// The directories to make for path, outermost first: /a/b/c gives /a, /a/b, /a/b/c.
std::vector<std::string> getParentPaths(const std::string& path);
// The part of the normalised path before its last slash; empty for a path without one.
std::string getDirectoryName(const std::string& path);

}  // namespace cocos2d
