// A bounds-checked little-endian reader over a byte range, for the bank readers' records.
// Every read checks what remains first; a failed read leaves the cursor where it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace FMOD {

class ByteCursor {
 public:
  ByteCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t position() const { return pos_; }
  size_t remaining() const { return size_ - pos_; }
  const uint8_t* here() const { return data_ + pos_; }
  bool has(size_t n) const { return n <= size_ - pos_; }

  bool skip(size_t n) {
    if (!has(n)) return false;
    pos_ += n;
    return true;
  }
  bool u8(uint8_t* v) { return take(v, 1); }
  bool u16(uint16_t* v) { return take(v, 2); }
  bool u32(uint32_t* v) { return take(v, 4); }
  bool u64(uint64_t* v) { return take(v, 8); }

 private:
  bool take(void* v, size_t n) {
    if (!has(n)) return false;
    std::memcpy(v, data_ + pos_, n);  // this machine is little-endian, as the files are
    pos_ += n;
    return true;
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Little-endian fields at a known place, for records whose bounds were checked already.
inline uint16_t loadU16(const uint8_t* p) { uint16_t v; std::memcpy(&v, p, 2); return v; }
inline uint32_t loadU32(const uint8_t* p) { uint32_t v; std::memcpy(&v, p, 4); return v; }
inline uint64_t loadU64(const uint8_t* p) { uint64_t v; std::memcpy(&v, p, 8); return v; }
inline float loadF32(const uint8_t* p) { float v; std::memcpy(&v, p, 4); return v; }

}  // namespace FMOD
