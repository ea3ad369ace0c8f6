// The room of a category name index and the walk of one bucket.
#include "platform/audiokit/CategoryNameIndex.h"

#include <cstring>

#include "platform/audiokit/Memory.h"

namespace FMOD {

CategoryNameIndex::~CategoryNameIndex() { Memory::free(room_); }

FMOD_RESULT CategoryNameIndex::init(size_t n) {
  // A bucket per name keeps chains short; the filter's 32 bits per name keep names it has
  // not seen from reaching them in all but a few cases in a hundred.
  size_t buckets = 16;
  while (buckets < n) buckets *= 2;
  size_t words = buckets / 2;
  size_t bytes = (buckets + words) * sizeof(uint64_t);
  if (bytes > roomBytes_) {
    void* room = Memory::alloc(bytes);
    if (room == nullptr) return FMOD_ERR_MEMORY;
    Memory::free(room_);
    room_ = room;
    roomBytes_ = bytes;
  }
  std::memset(room_, 0, bytes);
  buckets_ = static_cast<EventCategoryI**>(room_);
  bucketMask_ = buckets - 1;
  filter_ = reinterpret_cast<uint64_t*>(buckets_ + buckets);
  filterMask_ = words - 1;
  return FMOD_OK;
}

EventCategoryI* CategoryNameIndex::findInBucket(const char* name, size_t length, uint64_t hash) const {
  // An index never holds a name twice.
  for (EventCategoryI* c = buckets_[hash & bucketMask_]; c != nullptr; c = c->nameNext) {
    if (c->hasName(name, length, hash)) return c;
  }
  return nullptr;
}

void CategoryNameIndex::add(EventCategoryI* c) {
  filter_[filterWord(c->nameHash)] |= filterBits(c->nameHash);
  EventCategoryI*& bucket = buckets_[c->nameHash & bucketMask_];
  c->nameNext = bucket;
  bucket = c;
}

}  // namespace FMOD
