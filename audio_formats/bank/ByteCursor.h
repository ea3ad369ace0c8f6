// A bounds-checked little-endian reader over one area of a bank (its sample headers, a
// header's extra data), whose size the bank's own header gives: a record that runs past
// the area contradicts the bank, FMOD_ERR_FILE_BAD.
// The first failure sticks: every later read does nothing and returns it, so a record can
// be read field by field and its result taken once, as the record layout reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/audiokit/fmod_result.h"

namespace FMOD {

class ByteCursor {
 public:
  ByteCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t position() const { return pos_; }
  size_t remaining() const { return size_ - pos_; }
  const uint8_t* here() const { return data_ + pos_; }
  // Whether n more bytes lie in the area; asks without recording anything.
  bool has(size_t n) const { return n <= size_ - pos_; }

  // The first failure of a read, or FMOD_OK.
  FMOD_RESULT result() const { return error_; }
  bool ok() const { return error_ == FMOD_OK; }
  // Records a failure found by the caller; the first one recorded stays.
  FMOD_RESULT fail(FMOD_RESULT r) {
    if (error_ == FMOD_OK) error_ = r;
    return error_;
  }

  // The next n bytes must lie in the area; nothing moves.
  FMOD_RESULT need(size_t n) {
    if (error_ == FMOD_OK && has(n)) return FMOD_OK;
    return fail(FMOD_ERR_FILE_BAD);
  }
  FMOD_RESULT skip(size_t n) {
    FMOD_RESULT r = need(n);
    if (r == FMOD_OK) pos_ += n;
    return r;
  }
  // The next n bytes, moved past; null once the cursor has failed.
  const uint8_t* take(size_t n) {
    if (need(n) != FMOD_OK) return nullptr;
    const uint8_t* at = here();
    pos_ += n;
    return at;
  }
  // After a failure nothing is read and v is left zero.
  FMOD_RESULT u8(uint8_t* v) { return load(v, 1); }
  FMOD_RESULT u16(uint16_t* v) { return load(v, 2); }
  FMOD_RESULT u32(uint32_t* v) { return load(v, 4); }
  FMOD_RESULT u64(uint64_t* v) { return load(v, 8); }

 private:
  FMOD_RESULT load(void* v, size_t n) {
    const uint8_t* at = take(n);
    if (at == nullptr) {
      std::memset(v, 0, n);
      return error_;
    }
    std::memcpy(v, at, n);  // this machine is little-endian, as the files are
    return FMOD_OK;
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  FMOD_RESULT error_ = FMOD_OK;
};

// Little-endian fields at a known place, for records whose bounds were checked already.
inline uint16_t loadU16(const uint8_t* p) { uint16_t v; std::memcpy(&v, p, 2); return v; }
inline uint32_t loadU32(const uint8_t* p) { uint32_t v; std::memcpy(&v, p, 4); return v; }
inline uint64_t loadU64(const uint8_t* p) { uint64_t v; std::memcpy(&v, p, 8); return v; }
inline float loadF32(const uint8_t* p) { float v; std::memcpy(&v, p, 4); return v; }

// A stored word as the signed value that some checks compare it as: a sample count below 1,
// an extended header size below 0xFFFF, a loop start not below its end.
inline int32_t asSigned(uint32_t word) { return static_cast<int32_t>(word); }

}  // namespace FMOD
