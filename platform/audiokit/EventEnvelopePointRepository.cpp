// Block storage of envelope points: reserved blocks from "EPRP", blocks of 10 beyond them.
#include "platform/audiokit/EventEnvelopePointRepository.h"

#include <new>

namespace FMOD {

// Hands out envelope points from separately allocated blocks, so a point keeps its address while
// the repository grows, until clear frees it. reserveBlock adds a block of default points at the
// end, append fills only the last block, and get finds a point by walking the blocks by their
// room.
FMOD_RESULT EventEnvelopePointRepository::reserveBlock(uint32_t n) {
  if (n == 0) return FMOD_OK;
  if (uint64_t(n) * sizeof(EventEnvelopePoint) > SIZE_MAX) return FMOD_ERR_MEMORY;
  EventEnvelopePoint* points = static_cast<EventEnvelopePoint*>(Memory::alloc(size_t(n) * sizeof(EventEnvelopePoint)));
  if (points == nullptr) return FMOD_ERR_MEMORY;
  for (uint32_t i = 0; i < n; ++i) new (&points[i]) EventEnvelopePoint();
  Block* block = new (nothrow) Block(points, n);
  if (block == nullptr) {
    Memory::free(points);
    return FMOD_ERR_MEMORY;
  }
  FMOD_RESULT r = blocks_.append(block);
  if (r != FMOD_OK) destroy(block);
  return r;
}

FMOD_RESULT EventEnvelopePointRepository::append(EventEnvelopePoint** point, uint32_t* index) {
  if (point == nullptr) return FMOD_ERR_INTERNAL;
  Block* last = blocks_.count() == 0 ? nullptr : blocks_[blocks_.count() - 1];
  if (last == nullptr || last->used == last->room) {
    FMOD_RESULT r = reserveBlock(10);
    if (r != FMOD_OK) return r;
    last = blocks_[blocks_.count() - 1];
  }
  // Earlier blocks count with their full room, even if not filled, to agree with get. With blocks
  // of 4 and 10 and 3 used in the second, the index is 14 - 10 + 3 = 7.
  if (index != nullptr) *index = static_cast<uint32_t>(room() - last->room + last->used);
  EventEnvelopePoint* p = &last->points[last->used++];
  *p = EventEnvelopePoint();
  *point = p;
  return FMOD_OK;
}

FMOD_RESULT EventEnvelopePointRepository::get(int64_t index, EventEnvelopePoint** point) const {
  if (point == nullptr || index < 0) return FMOD_ERR_INTERNAL;
  for (Block* block : blocks_) {
    // The bound is room, not used, so a reserved slot that was never appended gives its default
    // point. Index 7 over blocks of 4 and 10 becomes slot 3 of the second.
    if (index < int64_t(block->room)) {
      *point = &block->points[index];
      return FMOD_OK;
    }
    index -= block->room;
  }
  return FMOD_ERR_INTERNAL;
}

uint64_t EventEnvelopePointRepository::count() const {
  uint64_t n = 0;
  for (Block* block : blocks_) n += block->used;
  return n;
}

uint64_t EventEnvelopePointRepository::room() const {
  uint64_t n = 0;
  for (Block* block : blocks_) n += block->room;
  return n;
}

}  // namespace FMOD
