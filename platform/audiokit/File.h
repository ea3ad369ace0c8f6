// The audio kit's file layer: disk files, memory blocks and the application's file
// callbacks behind one interface. Reads report the count got; a short read gives
// FMOD_ERR_FILE_EOF.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/audiokit/fmod_result.h"

namespace FMOD {

// The application's file callbacks (all four or none). Each returns a result number.
struct FileCallbacks {
  // Opens name; sets *size to the file's size and *handle to the application's handle.
  int (*open)(const char* name, uint32_t* size, void** handle, void* userData) = nullptr;
  int (*close)(void* handle, void* userData) = nullptr;
  // Reads up to size bytes; sets *got. A short read returns FMOD_ERR_FILE_EOF.
  int (*read)(void* handle, void* buffer, uint32_t size, uint32_t* got, void* userData) = nullptr;
  int (*seek)(void* handle, uint32_t position, void* userData) = nullptr;
  void* userData = nullptr;
};

// Registers (or, with nullptr, removes) the callbacks that File::open uses for names.
void setFileCallbacks(const FileCallbacks* callbacks);

class File {
 public:
  // Opens a file by name through the registered callbacks, or from disk when none are
  // registered. FMOD_ERR_FILE_NOTFOUND when it does not exist, FMOD_ERR_FILE_BAD when it
  // cannot be read.
  static FMOD_RESULT open(const char* name, File** out);
  // A file over memory that the caller keeps alive while the file is open.
  static FMOD_RESULT openMemory(const void* data, uint32_t length, File** out);
  // Closes and frees the file (nullptr is allowed).
  static void close(File* file);

  // Reads size bytes into buffer; *got (may be null) receives the count read. Reading fewer
  // than size bytes because the file ends returns FMOD_ERR_FILE_EOF with *got
  // set.
  FMOD_RESULT read(void* buffer, uint32_t size, uint32_t* got);
  // whence is SEEK_SET or SEEK_CUR. A position beyond the end is refused with
  // FMOD_ERR_FILE_EOF (and the position stays where it was); a negative one with
  // FMOD_ERR_INVALID_POSITION.
  FMOD_RESULT seek(int64_t offset, int whence = SEEK_SET);
  FMOD_RESULT tell(uint32_t* position) const;
  FMOD_RESULT getSize(uint32_t* size) const;
  bool canSeek() const { return true; }

  uint32_t position() const { return position_; }
  uint32_t size() const { return size_; }

  virtual ~File() = default;

 protected:
  File() = default;
  virtual FMOD_RESULT readAt(void* buffer, uint32_t size, uint32_t* got) = 0;  // at position_
  virtual FMOD_RESULT moveTo(uint32_t position) = 0;

  uint32_t position_ = 0;
  uint32_t size_ = 0;
};

}  // namespace FMOD
