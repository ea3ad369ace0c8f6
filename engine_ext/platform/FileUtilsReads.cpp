// The file utility's whole-file reads: the name is resolved through the search paths and
// the file read in one piece. Image files are deciphered here (see ProtectedImageData.cpp).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/engine/platform/FileUtils.h"

namespace cocos2d {

namespace {

// Only a regular file has a size to read. Opened without blocking, so that a FIFO with no
// writer is refused rather than waited on; a directory is refused before its "size" (which
// can be 2^63) sizes a buffer.
FILE* openRegularFile(const std::string& fullPath, const char* mode) {
  const int fd = ::open(fullPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  FILE* fp = nullptr;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0) {
    fp = fdopen(fd, mode);
  }
  if (fp == nullptr) ::close(fd);
  return fp;
}

// Reads the whole of fullPath into a malloc'd buffer of extra + file-size bytes; the count
// read goes to *got. Null on any failure to open or size the file.
unsigned char* readFile(const std::string& fullPath, const char* mode, size_t extra, size_t* got) {
  *got = 0;
  FILE* fp = openRegularFile(fullPath, mode);
  if (fp == nullptr) return nullptr;
  long size = -1;
  if (std::fseek(fp, 0, SEEK_END) == 0) size = std::ftell(fp);
  unsigned char* buffer = nullptr;
  if (size >= 0 && std::fseek(fp, 0, SEEK_SET) == 0) {
    buffer = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(size) + extra + 1));
    if (buffer != nullptr) *got = std::fread(buffer, 1, static_cast<size_t>(size), fp);
  }
  std::fclose(fp);
  return buffer;
}

}  // namespace

Data FileUtils::readWholeFile(const std::string& filename, bool stringMode) {
  Data data;
  if (filename.empty()) return data;
  size_t got = 0;
  unsigned char* buffer = readFile(fullPathForFilename(filename), stringMode ? "rt" : "rb", stringMode ? 1 : 0, &got);
  if (buffer == nullptr) return data;
  if (isImageFileName(filename)) decodeImageFileData(buffer, static_cast<ssize_t>(got));
  if (stringMode) buffer[got] = '\0';
  if (got == 0) {
    std::free(buffer);
    return data;
  }
  data.fastSet(buffer, static_cast<ssize_t>(got));
  return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) {
  Data data = readWholeFile(filename, true);
  if (data.isNull()) return std::string();
  return std::string(reinterpret_cast<const char*>(data.getBytes()));
}

Data FileUtils::getDataFromFile(const std::string& filename) { return readWholeFile(filename, false); }

unsigned char* FileUtils::getFileData(const std::string& filename, const char* mode, ssize_t* size) {
  *size = 0;
  if (filename.empty() || mode == nullptr) return nullptr;
  size_t got = 0;
  unsigned char* buffer = readFile(fullPathForFilename(filename), mode, 0, &got);
  if (buffer == nullptr) return nullptr;
  if (isImageFileName(filename)) decodeImageFileData(buffer, static_cast<ssize_t>(got));
  *size = static_cast<ssize_t>(got);
  return buffer;
}

}  // namespace cocos2d
