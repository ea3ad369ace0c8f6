// The engine's file utility: search paths, the writable directory, whole-file reads and
// reads from inside zip archives.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/base/Data.h"

namespace cocos2d {

class FileUtils {
 public:
  static FileUtils* getInstance();
  static void destroyInstance();
  virtual ~FileUtils() = default;

  // Search paths: relative entries are taken below the resource root; each ends in '/'.
  // Safe to call from any thread, as names are resolved on loading threads while the
  // scripts change the paths.
  std::vector<std::string> getSearchPaths() const;
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  std::string getDefaultResourceRootPath() const;
  void setDefaultResourceRootPath(const std::string& path);

  // The first search path holding filename, or filename itself when none does. Absolute
  // names are returned unchanged. Safe to call from any thread.
  std::string fullPathForFilename(const std::string& filename);
  virtual std::string getWritablePath() const;
  bool isFileExist(const std::string& filename);
  bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
  void purgeCachedEntries();

  // Whole-file reads (engine_ext/platform/FileUtilsReads.cpp). Safe from any thread.
  std::string getStringFromFile(const std::string& filename);
  Data getDataFromFile(const std::string& filename);
  // A new malloc'd buffer the caller frees; *size is 0 and the result null on failure.
  unsigned char* getFileData(const std::string& filename, const char* mode, ssize_t* size);
  // Reads one member of a zip archive (never deciphered); null with *size 0 on failure.
  unsigned char* getFileDataFromZip(const std::string& zipFilePath, const std::string& filename, ssize_t* size);

  // Makes the directory and those above it; isDirExist answers false for every path, a
  // directory too (engine_ext/platform/FileUtilsCreateDir.cpp).
  bool createDir(const std::string& path);
  bool isDirExist(const std::string& path);

  // Protected image data (engine_ext/platform/ProtectedImageData.cpp).
  bool isImageFileName(const std::string& name);
  bool isPngFileData(const unsigned char* data, ssize_t length);
  bool isJpgFileData(const unsigned char* data, ssize_t length);
  void decodeImageFileData(unsigned char* data, ssize_t length);

 protected:
  FileUtils();

 private:
  // engine_ext/platform/FileUtilsReads.cpp
  Data readWholeFile(const std::string& filename, bool stringMode);

  // With _pathsMutex held.
  std::string searchPathBelowRoot(const std::string& path) const;
  void replaceSearchPaths(const std::vector<std::string>& paths);

  // Guards the three below: the texture cache's and the sound service's loading threads
  // resolve names through them while the main thread changes them.
  mutable std::mutex _pathsMutex;
  std::vector<std::string> _searchPaths;
  std::string _defaultResRootPath;
  std::unordered_map<std::string, std::string> _fullPathCache;
};

}  // namespace cocos2d
