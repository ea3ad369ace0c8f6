// Little-endian byte writer for the writers of projects and banks.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

class ByteWriter {
 public:
  ByteWriter& u8(uint8_t v) { bytes_.push_back(v); return *this; }
  ByteWriter& u16(uint16_t v) { return raw(&v, 2); }
  ByteWriter& u32(uint32_t v) { return raw(&v, 4); }
  ByteWriter& i32(int32_t v) { return raw(&v, 4); }
  ByteWriter& u64(uint64_t v) { return raw(&v, 8); }
  ByteWriter& f32(float v) { return raw(&v, 4); }
  ByteWriter& f64(double v) { return raw(&v, 8); }
  // Four bytes as they stand, e.g. tag("RIFF").
  ByteWriter& tag(const char (&t)[5]) { return raw(t, 4); }
  ByteWriter& bytes(const std::vector<uint8_t>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); return *this; }
  ByteWriter& text(const std::string& s) { return raw(s.data(), s.size()); }
  ByteWriter& zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); return *this; }
  ByteWriter& raw(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    bytes_.insert(bytes_.end(), b, b + n);  // this machine is little-endian, as the formats are
    return *this;
  }
  // Overwrites a u32 written earlier, e.g. a size known only at the end.
  void patchU32(size_t offset, uint32_t v) { std::memcpy(&bytes_[offset], &v, 4); }

  size_t size() const { return bytes_.size(); }
  const std::vector<uint8_t>& data() const { return bytes_; }
  std::vector<uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace testsupport
