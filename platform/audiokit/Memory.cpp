// The audio kit's allocator with its failure hook and live-block count.
#include "platform/audiokit/Memory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace FMOD {
// Wraps the C heap with process-wide atomic counters that track attempts and live blocks and can
// make a chosen allocation fail. Allocating calls pass shouldFail first; calloc, duplicate and
// both operator new forms reach it through alloc. Blocks must come back through free here, which
// alone lowers the live count.
const NoThrowTag nothrow{};

namespace {
std::atomic<int64_t> gFailIn{-1};  // allocations left before the one that fails; -1 off
std::atomic<uint64_t> gAllocations{0};
std::atomic<int64_t> gLive{0};

// A lost exchange reloads left, so two threads never use up the same step. After failAfter(2) the
// counter runs 2, 1, 0, -1: two calls succeed, the third fails, and the hook is off.
bool shouldFail() {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  int64_t left = gFailIn.load(std::memory_order_relaxed);
  while (left >= 0) {
    if (gFailIn.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) return left == 0;
  }
  return false;
}
}  // namespace

namespace Memory {

void* alloc(size_t size) {
  if (shouldFail()) return nullptr;
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr) gLive.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void* calloc(size_t size) {
  void* block = alloc(size);
  if (block != nullptr) std::memset(block, 0, size == 0 ? 1 : size);
  return block;
}

void* realloc(void* block, size_t size) {
  if (block == nullptr) return alloc(size);
  if (shouldFail()) return nullptr;
  // One block replaces another, so the live count stays unchanged.
  return std::realloc(block, size == 0 ? 1 : size);
}

void free(void* block) {
  if (block == nullptr) return;
  gLive.fetch_sub(1, std::memory_order_relaxed);
  std::free(block);
}

char* duplicate(const char* text, size_t length) {
  char* copy = static_cast<char*>(alloc(length + 1));
  if (copy == nullptr) return nullptr;
  if (length != 0) std::memcpy(copy, text, length);
  copy[length] = 0;
  return copy;
}

void failAfter(int64_t k) { gFailIn.store(k < 0 ? -1 : k, std::memory_order_relaxed); }
uint64_t allocationCount() { return gAllocations.load(std::memory_order_relaxed); }
int64_t liveBlocks() { return gLive.load(std::memory_order_relaxed); }

}  // namespace Memory
}  // namespace FMOD

void* operator new(size_t size, const FMOD::NoThrowTag&) noexcept { return FMOD::Memory::alloc(size); }
void* operator new[](size_t size, const FMOD::NoThrowTag&) noexcept { return FMOD::Memory::alloc(size); }
