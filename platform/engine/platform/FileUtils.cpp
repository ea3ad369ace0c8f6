// Search paths and name resolution of the engine's file utility.
#include "platform/engine/platform/FileUtils.h"

#include <sys/stat.h>

#include <unzip.h>

#include "platform/ios/NSPathUtilities.h"

namespace cocos2d {

namespace {
// Turns file names into full paths by trying the search directories in order and remembering the
// hits. After construction, each change to the root or the list goes through replaceSearchPaths,
// which also drops the remembered hits. One mutex guards list, root and cache: the public methods
// lock it and the private helpers expect it held, since a std::mutex must not be locked twice by
// one thread. Zip reads use none of this state.
FileUtils* gFileUtils = nullptr;

bool isRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string withTrailingSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}
}  // namespace

FileUtils* FileUtils::getInstance() {
  if (gFileUtils == nullptr) gFileUtils = new FileUtils();
  return gFileUtils;
}

void FileUtils::destroyInstance() {
  delete gFileUtils;
  gFileUtils = nullptr;
}

FileUtils::FileUtils() {
  _defaultResRootPath = withTrailingSlash(ios::resourceDirectory());
  _searchPaths.push_back(_defaultResRootPath);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
  std::lock_guard<std::mutex> lock(_pathsMutex);
  return _searchPaths;
}

std::string FileUtils::getDefaultResourceRootPath() const {
  std::lock_guard<std::mutex> lock(_pathsMutex);
  return _defaultResRootPath;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(_pathsMutex);
  _defaultResRootPath = withTrailingSlash(path);
  // Stored entries are already full paths, so they do not move with the root: with root and list
  // at "/a/", setting "/b" leaves "/a/" searched first and "/b/" after it.
  replaceSearchPaths(_searchPaths.empty() ? std::vector<std::string>{""} : _searchPaths);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(_pathsMutex);
  replaceSearchPaths(paths);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::lock_guard<std::mutex> lock(_pathsMutex);
  std::vector<std::string> paths = _searchPaths;
  // Adding at the back places the path after a root that is already listed: {"/r/"} plus "img"
  // becomes {"/r/", "/r/img/"}.
  paths.insert(front ? paths.begin() : paths.end(), searchPathBelowRoot(path));
  replaceSearchPaths(paths);
}

std::string FileUtils::searchPathBelowRoot(const std::string& path) const {
  return withTrailingSlash(isAbsolutePath(path) ? path : _defaultResRootPath + path);
}

void FileUtils::replaceSearchPaths(const std::vector<std::string>& paths) {
  std::vector<std::string> resolved;
  bool hasRoot = false;
  for (const std::string& p : paths) {
    std::string full = searchPathBelowRoot(p);
    // The comparison works because both sides end in a slash; an empty entry resolves to the root
    // itself and counts too.
    if (full == _defaultResRootPath) hasRoot = true;
    resolved.push_back(std::move(full));
  }
  // The resource root stays searched, last, as the engine always keeps it.
  if (!hasRoot) resolved.push_back(_defaultResRootPath);
  _searchPaths = std::move(resolved);
  // A remembered hit may come from a directory that is now gone or no longer first.
  _fullPathCache.clear();
}

std::string FileUtils::getWritablePath() const { return withTrailingSlash(ios::documentsDirectory()); }

void FileUtils::purgeCachedEntries() {
  std::lock_guard<std::mutex> lock(_pathsMutex);
  _fullPathCache.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) {
  if (filename.empty() || isAbsolutePath(filename)) return filename;
  std::lock_guard<std::mutex> lock(_pathsMutex);
  auto cached = _fullPathCache.find(filename);
  // A hit is not checked on disk again, so a file deleted since is still reported until the cache
  // is cleared.
  if (cached != _fullPathCache.end()) return cached->second;
  for (const std::string& dir : _searchPaths) {
    std::string candidate = dir + filename;
    if (isRegularFile(candidate)) {
      _fullPathCache.emplace(filename, candidate);
      return candidate;
    }
  }
  // Misses are not remembered, so a file created later is found by the next call.
  return filename;
}

bool FileUtils::isFileExist(const std::string& filename) { return isRegularFile(fullPathForFilename(filename)); }

unsigned char* FileUtils::getFileDataFromZip(const std::string& zipFilePath, const std::string& filename,
                                             ssize_t* size) {
  *size = 0;
  unzFile zip = unzOpen(zipFilePath.c_str());
  if (zip == nullptr) return nullptr;
  unsigned char* buffer = nullptr;
  unz_file_info info;
  // The 1 asks minizip for a case-sensitive match. The order matters: the info and the open apply
  // to the member just located.
  if (unzLocateFile(zip, filename.c_str(), 1) == UNZ_OK &&
      unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
      unzOpenCurrentFile(zip) == UNZ_OK) {
    // An empty member still gets one byte, so success with size 0 differs from the null of a
    // failure.
    buffer = static_cast<unsigned char*>(malloc(info.uncompressed_size == 0 ? 1 : info.uncompressed_size));
    int got = buffer == nullptr ? -1 : unzReadCurrentFile(zip, buffer, static_cast<unsigned>(info.uncompressed_size));
    unzCloseCurrentFile(zip);
    if (got < 0 || static_cast<uLong>(got) != info.uncompressed_size) {
      free(buffer);
      buffer = nullptr;
    } else {
      *size = got;
    }
  }
  unzClose(zip);
  return buffer;
}

}  // namespace cocos2d
