// A project's pool of name bytes, sized by the file, from which the inline names of sound
// definitions are served.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/audiokit/fmod_result.h"

namespace FMOD {

class NamePool {
 public:
  NamePool() = default;
  NamePool(const NamePool&) = delete;
  NamePool& operator=(const NamePool&) = delete;
  ~NamePool();

  FMOD_RESULT init(uint32_t size);  // FMOD_ERR_MEMORY when the block cannot be had
  // A terminated copy of length bytes of text; nullptr when the pool has no room left.
  char* copy(const char* text, size_t length);
  uint32_t size() const { return size_; }
  uint32_t used() const { return used_; }

 private:
  char* block_ = nullptr;
  uint32_t size_ = 0;
  uint32_t used_ = 0;
};

}  // namespace FMOD
