// Storage of the event system's categories: they outlive the project that brought them,
// so they are carved from blocks the system owns and frees when it is released.
#pragma once

#include <cstddef>
#include <cstdint>

namespace FMOD {

class CategoryStore {
 public:
  // Where the store stood, so that a failed load can give back what it took.
  struct Mark {
    void* block;
    size_t used;
  };

  CategoryStore() = default;
  CategoryStore(const CategoryStore&) = delete;
  CategoryStore& operator=(const CategoryStore&) = delete;
  ~CategoryStore() { release(); }

  // bytes of storage aligned for any category; nullptr when no block can be had.
  void* allocate(size_t bytes) {
    bytes = (bytes + ALIGN - 1) & ~(ALIGN - 1);
    if (top_ == nullptr || top_->size - top_->used < bytes) return allocateInNewBlock(bytes);
    void* at = reinterpret_cast<char*>(top_) + HEADER + top_->used;
    top_->used += bytes;
    return at;
  }
  Mark mark() const;
  // Frees every block added after m and forgets what was carved since.
  void rollback(Mark m);
  void release();
  // A number no earlier call returned: stamps categories met by one pass over siblings.
  uint64_t nextVisit() { return ++visits_; }

 private:
  struct Block {
    Block* previous;
    size_t size;  // bytes after the header
    size_t used;
  };
  static constexpr size_t ALIGN = alignof(max_align_t);
  static constexpr size_t HEADER = (sizeof(Block) + ALIGN - 1) & ~(ALIGN - 1);
  static constexpr size_t FIRST_BLOCK = 4096;
  static constexpr size_t LARGEST_BLOCK = 256 * 1024;
  // bytes (aligned) from a block added for them.
  void* allocateInNewBlock(size_t bytes);
  Block* top_ = nullptr;
  uint64_t visits_ = 0;
};

}  // namespace FMOD
