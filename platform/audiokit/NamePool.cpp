// Bump allocation of names from a project's name pool.
#include "platform/audiokit/NamePool.h"

#include <cstring>

#include "platform/audiokit/Memory.h"

namespace FMOD {

// Serves names from one block by moving used_ forward; names are not freed singly but live until
// the pool is destroyed or init succeeds again.
NamePool::~NamePool() { Memory::free(block_); }

FMOD_RESULT NamePool::init(uint32_t size) {
  char* block = static_cast<char*>(Memory::alloc(size));
  if (block == nullptr) return FMOD_ERR_MEMORY;
  Memory::free(block_);
  block_ = block;
  size_ = size;
  used_ = 0;
  return FMOD_OK;
}

char* NamePool::copy(const char* text, size_t length) {
  // The >= keeps a byte for the terminator: with 6 bytes left, length 5 fits and 6 is refused.
  if (block_ == nullptr || length >= size_ - used_) return nullptr;
  char* name = block_ + used_;
  std::memcpy(name, text, length);
  name[length] = 0;
  used_ += static_cast<uint32_t>(length + 1);
  return name;
}

}  // namespace FMOD
