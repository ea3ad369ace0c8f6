// A lookup of categories by name ignoring ASCII case, so that merging many siblings does
// not compare each with each.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/audiokit/EventCategoryI.h"
#include "platform/audiokit/fmod_result.h"

namespace FMOD {

// Buckets chained through the categories themselves (nameNext), so that adding one needs no
// allocation, behind a small filter that answers most lookups of a name it has never seen
// (the common case when a tree is merged) without reaching the buckets. Its room is kept
// from one use to the next, so that the many sibling lists of one tree are indexed without
// an allocation each.
class CategoryNameIndex {
 public:
  CategoryNameIndex() = default;
  CategoryNameIndex(const CategoryNameIndex&) = delete;
  CategoryNameIndex& operator=(const CategoryNameIndex&) = delete;
  ~CategoryNameIndex();

  // Room for n categories (FMOD_ERR_MEMORY when it cannot be had); forgets what it held.
  FMOD_RESULT init(size_t n);
  // The category named name (length bytes, hashIgnoreCase hash), or nullptr.
  EventCategoryI* find(const char* name, size_t length, uint64_t hash) const {
    if ((filter_[filterWord(hash)] & filterBits(hash)) != filterBits(hash)) return nullptr;
    return findInBucket(name, length, hash);
  }
  // Adds c, whose name the index does not hold yet.
  void add(EventCategoryI* c);

 private:
  // Two bits of one word per name, chosen by hash bits apart from the bucket's.
  static uint64_t filterBits(uint64_t hash) { return 1ull << ((hash >> 20) & 63) | 1ull << ((hash >> 26) & 63); }
  size_t filterWord(uint64_t hash) const { return size_t(hash >> 40) & filterMask_; }
  EventCategoryI* findInBucket(const char* name, size_t length, uint64_t hash) const;

  void* room_ = nullptr;  // the buckets, then the filter
  size_t roomBytes_ = 0;
  EventCategoryI** buckets_ = nullptr;
  size_t bucketMask_ = 0;
  uint64_t* filter_ = nullptr;
  size_t filterMask_ = 0;
};

}  // namespace FMOD
