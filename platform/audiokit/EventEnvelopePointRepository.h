// The envelope points of a project in index order ("EPRP", and the inline points of older
// files). Storage grows in blocks; index k is the k-th slot over all blocks in order.
#pragma once

#include <cstdint>

#include "platform/audiokit/EventEnvelopePoint.h"
#include "platform/audiokit/KitList.h"
#include "platform/audiokit/fmod_result.h"

namespace FMOD {

class EventEnvelopePointRepository {
 public:
  // Adds a block with room for exactly n points (FMOD_ERR_MEMORY when it cannot be had).
  FMOD_RESULT reserveBlock(uint32_t n);
  // Adds one empty point at the next index; a block of 10 is added when no room is left.
  // FMOD_ERR_INTERNAL without an out pointer.
  FMOD_RESULT append(EventEnvelopePoint** point, uint32_t* index);
  // FMOD_ERR_INTERNAL for a negative index, an index beyond every block, or no out
  // pointer.
  FMOD_RESULT get(int64_t index, EventEnvelopePoint** point) const;

  uint64_t count() const;  // points appended
  uint64_t room() const;   // slots over all blocks
  void clear() { blocks_.clear(); }

 private:
  struct Block {
    explicit Block(EventEnvelopePoint* p, uint32_t n) : points(p), room(n) {}
    ~Block() { Memory::free(points); }
    EventEnvelopePoint* points;
    uint32_t room;
    uint32_t used = 0;
  };
  OwnedList<Block> blocks_;
};

}  // namespace FMOD
