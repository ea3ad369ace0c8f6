// Room reserved by a project's object counts.
#include "platform/audiokit/TypedMemPool.h"

namespace FMOD {

uint64_t TypedMemPool::TypeTable::nameBytes(bool recordLayout) const {
  uint64_t n = uint64_t(counts[19]) + counts[20] + counts[23] + counts[24];
  if (recordLayout) n += uint64_t(counts[22]) + counts[25] + counts[27];
  return n;
}

void TypedMemPool::reserve(const TypeTable& table) {
  table_ = table;
  // The two event kinds share one room.
  uint64_t events = uint64_t(table.counts[OBJECT_EVENT_SIMPLE]) + table.counts[OBJECT_EVENT_COMPLEX];
  table_.counts[OBJECT_EVENT_SIMPLE] = events > UINT32_MAX ? UINT32_MAX : uint32_t(events);
  table_.counts[OBJECT_EVENT_COMPLEX] = 0;
  reserved_ = true;
}

FMOD_RESULT TypedMemPool::take(ObjectCountKind kind) {
  int s = slot(kind);
  if (reserved_ && table_.counts[s] > 0 && used_[s] >= table_.counts[s]) return FMOD_ERR_MEMORY;
  ++used_[s];
  return FMOD_OK;
}

}  // namespace FMOD
