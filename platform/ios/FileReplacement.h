// An output file that takes the place of what stands at its path only when written whole, and
// never takes the place of anything but a regular file.
#pragma once

#include <cstdio>
#include <string>

namespace ios {

enum class Replacement {
  Done,
  Refused,  // something other than a regular file stands at the path: it is left there
  Failed,   // the file could not be written or put in place: the path keeps what it held
};

// Written under a temporary name beside the path and renamed over it by commit, so that a
// failed write leaves the former file (or none). A FIFO, a device, a directory or a symlink
// at the path is refused: renaming over it would put a regular file in its place.
class FileReplacement {
 public:
  FileReplacement() = default;
  // Without a commit the temporary file is removed and the path keeps what it held.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Makes the temporary file; with Refused or Failed, error says why and nothing was made.
  Replacement open(const std::string& path, std::string& error);
  // The temporary file to write, while open.
  FILE* file() const { return _file; }
  // Closes the temporary file and renames it over the path, which is looked at again: it may
  // have changed while the file was written. Unless Done, the temporary file is removed.
  Replacement commit(std::string& error);

 private:
  void discard();

  std::string _path;
  std::string _temporary;
  FILE* _file = nullptr;
};

}  // namespace ios
