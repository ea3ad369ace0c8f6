// The audio kit's allocator. Every block that the kit or its readers own comes from here,
// so that tests can count live blocks and make the k-th allocation fail.
#pragma once

#include <cstddef>
#include <cstdint>

namespace FMOD {
namespace Memory {

// nullptr when the allocation fails (really, or through the failure hook). size 0 is
// served as a 1-byte block.
void* alloc(size_t size);
void* calloc(size_t size);  // zero-filled
// Keeps the old block when it fails; realloc(nullptr, n) is alloc(n).
void* realloc(void* block, size_t size);
void free(void* block);  // free(nullptr) does nothing
// A zero-terminated copy of the first length bytes of text (which need not be terminated).
char* duplicate(const char* text, size_t length);

// Test hooks. failAfter(k): the next k allocations succeed, the one after fails, and every
// one after it succeeds again; failAfter(-1) switches the hook off.
void failAfter(int64_t k);
uint64_t allocationCount();  // allocations attempted since start (failed ones included)
int64_t liveBlocks();        // blocks allocated and not yet freed

}  // namespace Memory

// new/delete through the kit's allocator for the kit's own records: `new (FMOD::nothrow)`.
struct NoThrowTag {};
extern const NoThrowTag nothrow;
}  // namespace FMOD

void* operator new(size_t size, const FMOD::NoThrowTag&) noexcept;
void* operator new[](size_t size, const FMOD::NoThrowTag&) noexcept;

namespace FMOD {
// Base of objects that may be placed in a block their owner frees whole (a project's
// object storage): destroying one then runs its destructor and leaves the memory be.
struct BlockResident {
  bool inBlock = false;
};
inline bool livesInBlock(const void*) { return false; }
inline bool livesInBlock(const BlockResident* object) { return object->inBlock; }

// Destroys and frees an object made with new (FMOD::nothrow) T.
template <typename T>
void destroy(T* object) {
  if (object == nullptr) return;
  bool inBlock = livesInBlock(object);
  object->~T();
  if (!inBlock) Memory::free(object);
}
}  // namespace FMOD
