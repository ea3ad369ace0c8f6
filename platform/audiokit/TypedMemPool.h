// A project's object storage: the object counts a project file announces ("OBCT", or the
// "FEV1" header) reserve one block, and a kind with a positive count takes at most that many.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/audiokit/Memory.h"
#include "platform/audiokit/fmod_result.h"

namespace FMOD {

enum ObjectCountKind : int32_t {
  OBJECT_PROJECT = 0,
  OBJECT_EVENT_PARAMETER = 5,
  OBJECT_ENVELOPE = 6,
  OBJECT_ENVELOPE_POINT_REF = 7,
  OBJECT_EVENT_SOUND = 8,
  OBJECT_EVENT_LAYER = 9,
  OBJECT_EVENT_SIMPLE = 10,
  OBJECT_EVENT_COMPLEX = 11,
  OBJECT_KIND_COUNT = 33,
};

class TypedMemPool {
 public:
  class TypeTable {
   public:
    uint32_t counts[OBJECT_KIND_COUNT] = {};
    // Name bytes announced: kinds 19, 20, 23 and 24, and in "FEV1" files 22, 25 and 27.
    uint64_t nameBytes(bool recordLayout) const;
    // Objects announced over every kind that has storage.
    uint64_t objects() const;
  };

  TypedMemPool() = default;
  TypedMemPool(const TypedMemPool&) = delete;
  TypedMemPool& operator=(const TypedMemPool&) = delete;
  ~TypedMemPool() { Memory::free(block_); }

  // Reserves one block with room for every kind of table that has a positive count
  // (FMOD_ERR_MEMORY when it cannot be had). Without a reservation objects are unlimited and each has a
  // block of its own.
  FMOD_RESULT reserve(const TypeTable& table);
  bool reserved() const { return reserved_; }
  uint32_t count(ObjectCountKind kind) const { return table_.counts[slot(kind)]; }
  uint32_t used(ObjectCountKind kind) const { return used_[slot(kind)]; }

  // Counts one object of kind that has no storage here; FMOD_ERR_MEMORY when its count
  // is used up.
  FMOD_RESULT take(ObjectCountKind kind);
  // Room for one object of kind (slotBytes), from the reserved block while its count
  // lasts, or a block of its own when the kind was not reserved; nullptr when the count
  // is used up or no block can be had. *inBlock says whether it lies in the reserved block.
  void* allocate(ObjectCountKind kind, bool* inBlock);
  static size_t slotBytes(ObjectCountKind kind);
  // Offset in an event's slot of its body: an event and its body share one slot.
  static size_t eventBodyOffset();

  // An object of type T in room for kind; FMOD_ERR_MEMORY when there is none.
  template <typename T>
  FMOD_RESULT create(ObjectCountKind kind, T** out) {
    bool inBlock;
    void* at = allocate(kind, &inBlock);
    if (at == nullptr) return FMOD_ERR_MEMORY;
    T* object = new (at) T();
    object->inBlock = inBlock;
    *out = object;
    return FMOD_OK;
  }

  // Takes over other's reservation and block.
  void takeFrom(TypedMemPool& other);
  // Gives up the block, which the caller frees once nothing in it is used any more.
  void* releaseBlock();

 private:
  static int slot(ObjectCountKind kind) { return kind == OBJECT_EVENT_COMPLEX ? OBJECT_EVENT_SIMPLE : kind; }
  TypeTable table_;
  uint32_t used_[OBJECT_KIND_COUNT] = {};
  size_t offsets_[OBJECT_KIND_COUNT] = {};  // of each reserved kind's room in the block
  char* block_ = nullptr;
  bool reserved_ = false;
};

}  // namespace FMOD
