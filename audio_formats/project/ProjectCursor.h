// Bounds-checked reading of an event project held in memory. Reads stop at the current
// limit (a chunk's end): past the file's end they give FMOD_ERR_FILE_EOF, past a shorter
// limit FMOD_ERR_FILE_BAD.
// The first failure sticks: every later read does nothing and returns it, so a record can
// be read field by field and its result taken once, as the record layout reads.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/audiokit/KitList.h"
#include "platform/audiokit/NameCopy.h"
#include "platform/audiokit/fmod_result.h"

namespace FMOD {

class ProjectCursor {
 public:
  // The limit of data that declare no end of their own: only the file's end bounds them.
  static constexpr uint64_t NO_LIMIT = UINT64_MAX;

  ProjectCursor(const uint8_t* data, uint32_t size) : data_(data), size_(size), limit_(size) {}

  uint32_t position() const { return position_; }
  uint32_t fileSize() const { return size_; }
  uint64_t limit() const { return limit_; }
  // Bytes left before the limit or the file's end, whichever comes first.
  uint64_t remaining() const {
    uint64_t end = limit_ < size_ ? limit_ : size_;
    return end > position_ ? end - position_ : 0;
  }
  // Sets a new limit (a chunk's declared end, which may lie beyond the file) and returns
  // the old one for restoring.
  uint64_t setLimit(uint64_t end) {
    uint64_t old = limit_;
    limit_ = end;
    return old;
  }

  // The first failure of a read, a check or fail(), or FMOD_OK.
  FMOD_RESULT result() const { return error_; }
  bool ok() const { return error_ == FMOD_OK; }
  // Records a failure found by the caller (a field whose value the format refuses); the
  // first one recorded stays. Returns the cursor's result.
  FMOD_RESULT fail(FMOD_RESULT r) {
    if (error_ == FMOD_OK) error_ = r;
    return error_;
  }

  FMOD_RESULT need(uint64_t n) {
    if (error_ != FMOD_OK) return error_;
    uint64_t end = uint64_t(position_) + n;
    if (end > size_) return fail(FMOD_ERR_FILE_EOF);
    if (end > limit_) return fail(FMOD_ERR_FILE_BAD);
    return FMOD_OK;
  }
  // A count of records of at least recordBytes bytes each must fit in what remains; one
  // that does not gives what reading the records would (failPastEnd).
  FMOD_RESULT checkCount(uint64_t count, uint64_t recordBytes) {
    if (error_ != FMOD_OK) return error_;
    return count * recordBytes <= remaining() ? FMOD_OK : failPastEnd();
  }
  // Records the failure for data found, before they are read, to run past what remains:
  // where the limit (a declared end) lies within the file, the data contradict it
  // (FMOD_ERR_FILE_BAD); where the file ends before its limit, or has none, the file was
  // cut short (FMOD_ERR_FILE_EOF).
  FMOD_RESULT failPastEnd() { return fail(limit_ <= size_ ? FMOD_ERR_FILE_BAD : FMOD_ERR_FILE_EOF); }

  // After a failure nothing is read and out is left zeroed, so a caller that reads on
  // sees zeros, never stale or uninitialised values.
  FMOD_RESULT bytes(void* out, uint32_t n) {
    FMOD_RESULT r = need(n);
    if (r != FMOD_OK) {
      if (n != 0) std::memset(out, 0, n);
      return r;
    }
    if (n != 0) std::memcpy(out, data_ + position_, n);
    position_ += n;
    return FMOD_OK;
  }
  FMOD_RESULT u32(uint32_t* v) { return bytes(v, 4); }
  FMOD_RESULT i32(int32_t* v) { return bytes(v, 4); }
  FMOD_RESULT u16(uint16_t* v) { return bytes(v, 2); }
  FMOD_RESULT i16(int16_t* v) { return bytes(v, 2); }
  FMOD_RESULT u8(uint8_t* v) { return bytes(v, 1); }
  FMOD_RESULT f32(float* v) { return bytes(v, 4); }
  FMOD_RESULT skip(uint32_t n) {
    FMOD_RESULT r = need(n);
    if (r == FMOD_OK) position_ += n;
    return r;
  }
  // Moves to an absolute position inside the file (limits are not consulted: chunk walks
  // check their own ends).
  FMOD_RESULT seek(uint64_t position) {
    if (error_ != FMOD_OK) return error_;
    if (position > size_) return fail(FMOD_ERR_FILE_EOF);
    position_ = uint32_t(position);
    return FMOD_OK;
  }
  // The bytes at the current position, valid for n bytes once need(n) has succeeded.
  const uint8_t* here() const { return data_ + position_; }

  // An inline string: u32 count N with the zero included, then N bytes. The text is cut at
  // its first zero and always terminated; N = 0 gives the empty text. A count above
  // maxBytes or a text that would not fit maxBytes with its zero gives FMOD_ERR_FILE_BAD,
  // a count beyond what remains what failPastEnd gives.
  FMOD_RESULT inlineString(uint32_t maxBytes, KitText* out) {
    const char* text;
    uint32_t length;
    FMOD_RESULT r = inlineStringView(maxBytes, &text, &length);
    if (r != FMOD_OK) return r;
    r = out->assign(text, length);
    return r == FMOD_OK ? r : fail(r);
  }
  // Like inlineString, but a text whose zero lies in the file refers into the file, which
  // the project keeps; only an unterminated text is copied.
  FMOD_RESULT inlineStringKept(uint32_t maxBytes, KitText* out) {
    const char* text;
    uint32_t length, stored;
    FMOD_RESULT r = inlineStringView(maxBytes, &text, &length, &stored);
    if (r != FMOD_OK) return r;
    if (length < stored) {
      out->borrow(text);
      return FMOD_OK;
    }
    r = out->assign(text, length);
    return r == FMOD_OK ? r : fail(r);
  }
  // Like inlineString without a copy: text points into the file and holds length bytes
  // before its first zero (or all N bytes when none is zero).
  FMOD_RESULT inlineStringView(uint32_t maxBytes, const char** text, uint32_t* length, uint32_t* stored = nullptr) {
    *text = "";
    *length = 0;
    uint32_t n;
    FMOD_RESULT r = u32(&n);
    if (r != FMOD_OK) return r;
    if (n > maxBytes) return fail(FMOD_ERR_FILE_BAD);
    if (n > remaining()) return failPastEnd();
    const char* start = reinterpret_cast<const char*>(data_ + position_);
    *text = start;
    *length = firstZero(start, n);
    if (*length >= maxBytes) return fail(FMOD_ERR_FILE_BAD);
    if (stored != nullptr) *stored = n;
    position_ += n;
    return FMOD_OK;
  }

 private:
  const uint8_t* data_;
  uint32_t size_;
  uint32_t position_ = 0;
  uint64_t limit_;
  FMOD_RESULT error_ = FMOD_OK;
};

}  // namespace FMOD
