// Events of one project found by their path "group/.../event": a hash table built once the
// project's names are known, so that a lookup costs the same in a project of any size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/audiokit/KitList.h"
#include "platform/audiokit/fmod_result.h"

namespace FMOD {

class EventI;
class EventProjectI;

class EventPathIndex {
 public:
  // Indexes every named event of the project whose groups are all named; an event that
  // shares its path with an earlier one is found as the earlier one. 43 keeps the old index.
  FMOD_RESULT build(const EventProjectI& project);
  // The event at path (length bytes, relative to the project), compared ignoring ASCII
  // case; nullptr when there is none.
  EventI* find(const char* path, size_t length) const;
  void clear() {
    slots_.clear();
    paths_.clear();
  }

 private:
  struct Slot {
    uint64_t hash;
    EventI* event;  // nullptr: empty
    uint32_t path;  // offset of its zero-terminated path in paths_
  };
  PodArray<Slot> slots_;  // a power of two in size, at most half full
  // The paths side by side: a hit is confirmed in one place rather than by walking the
  // event's groups, which lie scattered over the project's storage.
  PodArray<char> paths_;
};

}  // namespace FMOD
