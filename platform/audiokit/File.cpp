// Disk, memory and callback files of the audio kit.
#include "platform/audiokit/File.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/audiokit/Memory.h"

namespace FMOD {
namespace {

FileCallbacks gCallbacks;
bool gHaveCallbacks = false;

class DiskFile final : public File {
 public:
  // Takes over the stream, which the destructor closes. The size is the one measured at opening
  // and is not refreshed.
  DiskFile(FILE* f, uint32_t size) : f_(f) { size_ = size; }
  ~DiskFile() override { std::fclose(f_); }

 protected:
  FMOD_RESULT readAt(void* buffer, uint32_t size, uint32_t* got) override {
    size_t n = std::fread(buffer, 1, size, f_);
    *got = static_cast<uint32_t>(n);
    // A short count without a stream error is simply the end of the file; File::read turns it into
    // FMOD_ERR_FILE_EOF.
    if (n < size && std::ferror(f_)) return FMOD_ERR_FILE_BAD;
    return FMOD_OK;
  }
  FMOD_RESULT moveTo(uint32_t position) override {
    return std::fseek(f_, static_cast<long>(position), SEEK_SET) == 0 ? FMOD_OK : FMOD_ERR_FILE_BAD;
  }

 private:
  FILE* f_;
};

class MemoryFile final : public File {
 public:
  MemoryFile(const void* data, uint32_t length) : data_(static_cast<const uint8_t*>(data)) { size_ = length; }

 protected:
  FMOD_RESULT readAt(void* buffer, uint32_t size, uint32_t* got) override {
    // Cannot wrap, because seek refuses positions beyond size_ and reads advance by no more than
    // what is left. With 10 bytes and position 8, a request for 5 gets 2.
    uint32_t left = size_ - position_;
    uint32_t n = size < left ? size : left;
    // An empty file may have a null data pointer, which must not be handed to memcpy.
    if (n != 0) std::memcpy(buffer, data_ + position_, n);
    *got = n;
    return FMOD_OK;
  }
  // Nothing to move: readAt works from position_, which seek updates itself.
  FMOD_RESULT moveTo(uint32_t) override { return FMOD_OK; }

 private:
  const uint8_t* data_;
};

class CallbackFile final : public File {
 public:
  // Keeps its own copy of the callbacks, so an open file goes on using them after setFileCallbacks
  // has changed or removed the registered set.
  CallbackFile(const FileCallbacks& cb, void* handle, uint32_t size) : cb_(cb), handle_(handle) { size_ = size; }
  ~CallbackFile() override { cb_.close(handle_, cb_.userData); }

 protected:
  FMOD_RESULT readAt(void* buffer, uint32_t size, uint32_t* got) override {
    *got = 0;
    int r = cb_.read(handle_, buffer, size, got, cb_.userData);
    if (*got > size) *got = size;  // never trust a callback to stay inside the buffer
    if (r == FMOD_ERR_FILE_EOF) r = FMOD_OK;  // the short count says it
    return static_cast<FMOD_RESULT>(r);
  }
  FMOD_RESULT moveTo(uint32_t position) override {
    return static_cast<FMOD_RESULT>(cb_.seek(handle_, position, cb_.userData));
  }

 private:
  FileCallbacks cb_;
  void* handle_;
};

}  // namespace

void setFileCallbacks(const FileCallbacks* callbacks) {
  // A set that lacks one of the four functions counts as none, and open then goes to disk.
  gHaveCallbacks = callbacks != nullptr && callbacks->open && callbacks->close && callbacks->read && callbacks->seek;
  gCallbacks = gHaveCallbacks ? *callbacks : FileCallbacks{};
}

FMOD_RESULT File::open(const char* name, File** out) {
  *out = nullptr;
  if (name == nullptr) return FMOD_ERR_INVALID_PARAM;
  if (gHaveCallbacks) {
    uint32_t size = 0;
    void* handle = nullptr;
    int r = gCallbacks.open(name, &size, &handle, gCallbacks.userData);
    if (r != FMOD_OK) return static_cast<FMOD_RESULT>(r);
    File* f = new (nothrow) CallbackFile(gCallbacks, handle, size);
    if (f == nullptr) {
      // No file object exists to close the handle, so it is given back here.
      gCallbacks.close(handle, gCallbacks.userData);
      return FMOD_ERR_MEMORY;
    }
    *out = f;
    return FMOD_OK;
  }
  // Opened without blocking: a FIFO with no writer (or a device) would hold a plain open
  // forever, before anything could see that it is not a file.
  const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FMOD_ERR_FILE_NOTFOUND : FMOD_ERR_FILE_BAD;
  struct stat st;
  FILE* fp = nullptr;
  // Only regular files pass, and only those whose size fits the 32-bit fields. Blocking mode is
  // restored before the stream is made.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= 0xFFFFFFFFLL &&
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0) {
    fp = fdopen(fd, "rb");
  }
  if (fp == nullptr) {
    ::close(fd);
    return FMOD_ERR_FILE_BAD;
  }
  File* f = new (nothrow) DiskFile(fp, static_cast<uint32_t>(st.st_size));
  if (f == nullptr) {
    std::fclose(fp);
    return FMOD_ERR_MEMORY;
  }
  *out = f;
  return FMOD_OK;
}

FMOD_RESULT File::openMemory(const void* data, uint32_t length, File** out) {
  *out = nullptr;
  // Null with length 0 is allowed and gives an empty file.
  if (data == nullptr && length != 0) return FMOD_ERR_INVALID_PARAM;
  File* f = new (nothrow) MemoryFile(data, length);
  if (f == nullptr) return FMOD_ERR_MEMORY;
  *out = f;
  return FMOD_OK;
}

void File::close(File* file) { destroy(file); }

FMOD_RESULT File::read(void* buffer, uint32_t size, uint32_t* got) {
  uint32_t n = 0;
  FMOD_RESULT r = size == 0 ? FMOD_OK : readAt(buffer, size, &n);
  // Advanced before the result is checked, so bytes delivered ahead of an error still count. With
  // 2 bytes left, a read of 5 reports 2, moves to the end and returns FMOD_ERR_FILE_EOF.
  position_ += n;
  if (got != nullptr) *got = n;
  if (r != FMOD_OK) return r;
  return n < size ? FMOD_ERR_FILE_EOF : FMOD_OK;
}

FMOD_RESULT File::seek(int64_t offset, int whence) {
  int64_t target = whence == SEEK_CUR ? static_cast<int64_t>(position_) + offset : offset;
  if (target < 0) return FMOD_ERR_INVALID_POSITION;
  // The end itself is a valid position: in a 10-byte file 10 is accepted and 11 refused.
  if (target > static_cast<int64_t>(size_)) return FMOD_ERR_FILE_EOF;
  FMOD_RESULT r = moveTo(static_cast<uint32_t>(target));
  // Changed only after moveTo succeeds, so a failed seek keeps the old position.
  if (r == FMOD_OK) position_ = static_cast<uint32_t>(target);
  return r;
}

FMOD_RESULT File::tell(uint32_t* position) const {
  *position = position_;
  return FMOD_OK;
}

FMOD_RESULT File::getSize(uint32_t* size) const {
  *size = size_;
  return FMOD_OK;
}

}  // namespace FMOD
