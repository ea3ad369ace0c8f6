// The room a project's object counts reserve: one block carved into a run of slots per
// kind, so that a project of thousands of objects costs one allocation.
#include "platform/audiokit/TypedMemPool.h"

#include <cstring>

#include "platform/audiokit/EventI.h"
#include "platform/audiokit/EventProjectI.h"

namespace FMOD {

namespace {
constexpr size_t ALIGN = alignof(max_align_t);
constexpr size_t alignUp(size_t n) { return (n + ALIGN - 1) & ~(ALIGN - 1); }
constexpr size_t larger(size_t a, size_t b) { return a > b ? a : b; }
// Side blocks start small, so that a small project keeps little unused, and double up to
// a size at which the allocation count of a large one stays low.
constexpr size_t FIRST_SIDE_BLOCK = 4096;
constexpr size_t LARGEST_SIDE_BLOCK = 256 * 1024;

// The kinds that have storage here; point references are only counted (the envelope
// keeps them in one array of its own).
constexpr ObjectCountKind STORED_KINDS[] = {OBJECT_PROJECT, OBJECT_EVENT_PARAMETER, OBJECT_ENVELOPE,
                                            OBJECT_EVENT_SOUND, OBJECT_EVENT_LAYER, OBJECT_EVENT_SIMPLE};
}  // namespace

uint64_t TypedMemPool::TypeTable::nameBytes(bool recordLayout) const {
  // Widening the first term makes the whole sum 64-bit, so large counts cannot wrap.
  uint64_t n = uint64_t(counts[19]) + counts[20] + counts[23] + counts[24];
  if (recordLayout) n += uint64_t(counts[22]) + counts[25] + counts[27];
  return n;
}

uint64_t TypedMemPool::TypeTable::objects() const {
  uint64_t n = counts[OBJECT_ENVELOPE_POINT_REF] + uint64_t(counts[OBJECT_EVENT_COMPLEX]);
  for (ObjectCountKind kind : STORED_KINDS) n += counts[kind];
  return n;
}

TypedMemPool::~TypedMemPool() {
  Memory::free(block_);
  freeSideBlocks();
}

void TypedMemPool::freeSideBlocks() {
  while (side_ != nullptr) {
    SideBlock* next = side_->next;
    Memory::free(side_);
    side_ = next;
  }
  sideAt_ = nullptr;
  sideLeft_ = 0;
  sideNext_ = 0;
}

void* TypedMemPool::carve(size_t bytes) {
  if (bytes > SIZE_MAX / 2) return nullptr;
  bytes = alignUp(bytes == 0 ? 1 : bytes);
  if (bytes > sideLeft_) {
    size_t room = sideNext_ == 0 ? FIRST_SIDE_BLOCK : sideNext_;
    if (room < bytes) room = bytes;
    size_t header = alignUp(sizeof(SideBlock));
    SideBlock* block = static_cast<SideBlock*>(Memory::alloc(header + room));
    if (block == nullptr) return nullptr;
    block->next = side_;
    side_ = block;
    sideAt_ = reinterpret_cast<char*>(block) + header;
    sideLeft_ = room;
    size_t next = (sideNext_ == 0 ? FIRST_SIDE_BLOCK : sideNext_) * 2;
    sideNext_ = next > LARGEST_SIDE_BLOCK ? LARGEST_SIDE_BLOCK : next;
  }
  void* at = sideAt_;
  sideAt_ += bytes;
  sideLeft_ -= bytes;
  return at;
}

size_t TypedMemPool::eventBodyOffset() { return alignUp(sizeof(EventI)); }

size_t TypedMemPool::slotBytes(ObjectCountKind kind) {
  switch (kind) {
    case OBJECT_PROJECT: return alignUp(sizeof(EventProjectI));
    case OBJECT_EVENT_PARAMETER: return alignUp(sizeof(EventParameterI));
    case OBJECT_ENVELOPE: return alignUp(sizeof(EventEnvelope));
    case OBJECT_EVENT_SOUND: return alignUp(sizeof(EventSound));
    case OBJECT_EVENT_LAYER: return alignUp(sizeof(EventLayer));
    case OBJECT_EVENT_SIMPLE:
    case OBJECT_EVENT_COMPLEX:
      // Sized for the larger body, so either event kind fits any slot; this is what lets both
      // share one run and one counter.
      return eventBodyOffset() + alignUp(larger(sizeof(EventImplSimple), sizeof(EventImplComplex)));
    default: return 0;
  }
}

FMOD_RESULT TypedMemPool::reserve(const TypeTable& table) {
  TypeTable counts = table;
  // The two event kinds share one room.
  uint64_t events = uint64_t(table.counts[OBJECT_EVENT_SIMPLE]) + table.counts[OBJECT_EVENT_COMPLEX];
  // Clamped because a wrapped sum could become 0, and a zero count means unlimited separate
  // blocks.
  counts.counts[OBJECT_EVENT_SIMPLE] = events > UINT32_MAX ? UINT32_MAX : uint32_t(events);
  counts.counts[OBJECT_EVENT_COMPLEX] = 0;
  size_t offsets[OBJECT_KIND_COUNT] = {};
  uint64_t total = 0;
  for (ObjectCountKind kind : STORED_KINDS) {
    // A load makes one project, whatever the count says: room for more would stay unused.
    uint64_t n = kind == OBJECT_PROJECT && counts.counts[kind] > 1 ? 1 : counts.counts[kind];
    // The run starts where the previous ones end: one slot of 512 bytes followed by three of 64
    // gives offsets 0 and 512 and a total of 704.
    offsets[kind] = size_t(total);
    total += n * slotBytes(kind);
    if (total > SIZE_MAX / 2) return FMOD_ERR_MEMORY;
  }
  char* block = nullptr;
  if (total != 0) {
    block = static_cast<char*>(Memory::alloc(size_t(total)));
    if (block == nullptr) return FMOD_ERR_MEMORY;
  }
  // Freed only once the new block is in hand, so a failure leaves the pool as it was. Objects in
  // the old block must be gone by now.
  Memory::free(block_);
  block_ = block;
  table_ = counts;
  std::memcpy(offsets_, offsets, sizeof offsets);
  std::memset(used_, 0, sizeof used_);
  reserved_ = true;
  return FMOD_OK;
}

FMOD_RESULT TypedMemPool::take(ObjectCountKind kind) {
  int s = slot(kind);
  // A zero count sets no limit. With a count of 2, the third call fails.
  if (reserved_ && table_.counts[s] > 0 && used_[s] >= table_.counts[s]) return FMOD_ERR_MEMORY;
  ++used_[s];
  return FMOD_OK;
}

void* TypedMemPool::allocate(ObjectCountKind kind, bool* inBlock) {
  int s = slot(kind);
  *inBlock = false;
  bool roomHere = reserved_ && table_.counts[s] > 0;
  // Only one project slot is reserved even if the table announces more, so a second project must
  // be refused separately.
  if (roomHere && (used_[s] >= table_.counts[s] || (s == OBJECT_PROJECT && used_[s] >= 1))) return nullptr;
  if (!roomHere) {
    void* own = Memory::alloc(slotBytes(kind));
    if (own != nullptr) ++used_[s];
    return own;
  }
  *inBlock = true;
  // The old counter value picks the slot: the third object of a kind starts two slots into its
  // run.
  return block_ + offsets_[s] + size_t(used_[s]++) * slotBytes(kind);
}

void TypedMemPool::takeFrom(TypedMemPool& other) {
  Memory::free(block_);
  block_ = other.block_;
  other.block_ = nullptr;
  table_ = other.table_;
  std::memcpy(used_, other.used_, sizeof used_);
  std::memcpy(offsets_, other.offsets_, sizeof offsets_);
  reserved_ = other.reserved_;
  freeSideBlocks();
  side_ = other.side_;
  sideAt_ = other.sideAt_;
  sideLeft_ = other.sideLeft_;
  sideNext_ = other.sideNext_;
  other.side_ = nullptr;
  other.sideAt_ = nullptr;
  other.sideLeft_ = 0;
  other.sideNext_ = 0;
}

void* TypedMemPool::releaseBlock() {
  void* block = block_;
  // Keeps the destructor from freeing what the caller now owns. Counts and usage stay readable.
  block_ = nullptr;
  return block;
}

}  // namespace FMOD
