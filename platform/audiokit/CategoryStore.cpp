// Blocks of category storage: carved front to back, handed back only all at once or to
// the mark a failed load took.
#include "platform/audiokit/CategoryStore.h"

#include "platform/audiokit/Memory.h"

namespace FMOD {

void* CategoryStore::allocateInNewBlock(size_t bytes) {
  // Each block doubles the last, so that a large tree costs few allocations.
  size_t size = top_ == nullptr ? FIRST_BLOCK : top_->size * 2;
  if (size > LARGEST_BLOCK) size = LARGEST_BLOCK;
  if (size < bytes) size = bytes;
  Block* block = static_cast<Block*>(Memory::alloc(HEADER + size));
  if (block == nullptr) return nullptr;
  block->previous = top_;
  block->size = size;
  block->used = bytes;
  top_ = block;
  return reinterpret_cast<char*>(block) + HEADER;
}

CategoryStore::Mark CategoryStore::mark() const { return Mark{top_, top_ != nullptr ? top_->used : 0}; }

void CategoryStore::rollback(Mark m) {
  while (top_ != nullptr && top_ != m.block) {
    Block* previous = top_->previous;
    Memory::free(top_);
    top_ = previous;
  }
  if (top_ != nullptr) top_->used = m.used;
}

void CategoryStore::release() { rollback(Mark{nullptr, 0}); }

}  // namespace FMOD
