// A block of bytes owned by the engine: what whole-file reads return.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <sys/types.h>
#include <utility>

namespace cocos2d {

class Data {
 public:
  Data() = default;
  Data(const Data&) = delete;
  Data& operator=(const Data&) = delete;
  Data(Data&& o) noexcept : _bytes(o._bytes), _size(o._size) { o._bytes = nullptr; o._size = 0; }
  Data& operator=(Data&& o) noexcept {
    if (this != &o) {
      clear();
      std::swap(_bytes, o._bytes);
      std::swap(_size, o._size);
    }
    return *this;
  }
  ~Data() { clear(); }

  unsigned char* getBytes() const { return _bytes; }
  ssize_t getSize() const { return _size; }
  bool isNull() const { return _bytes == nullptr || _size == 0; }
  // Takes ownership of bytes, which must come from malloc.
  void fastSet(unsigned char* bytes, ssize_t size) {
    clear();
    _bytes = bytes;
    _size = size;
  }
  void clear() {
    std::free(_bytes);
    _bytes = nullptr;
    _size = 0;
  }

  static const Data Null;

 private:
  unsigned char* _bytes = nullptr;
  ssize_t _size = 0;
};

}  // namespace cocos2d
