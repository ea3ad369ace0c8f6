// The object counts a project file announces ("OBCT", or the "FEV1" header) and the room
// they reserve: a kind with a positive count may create at most that many objects.
#pragma once

#include <cstdint>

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
  };

  // Reserves from table; false when no table was given (objects are then unlimited).
  void reserve(const TypeTable& table);
  bool reserved() const { return reserved_; }
  // Takes one object of kind; 43 when the kind's reserved room is used up.
  FMOD_RESULT take(ObjectCountKind kind);
  uint32_t count(ObjectCountKind kind) const { return table_.counts[kind]; }
  uint32_t used(ObjectCountKind kind) const { return used_[kind]; }

 private:
  static int slot(ObjectCountKind kind) { return kind == OBJECT_EVENT_COMPLEX ? OBJECT_EVENT_SIMPLE : kind; }
  TypeTable table_;
  uint32_t used_[OBJECT_KIND_COUNT] = {};
  bool reserved_ = false;
};

}  // namespace FMOD
