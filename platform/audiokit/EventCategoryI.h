// A sound category of the event system: volume, pitch, playback limit and its behaviour,
// and subcategories. All projects share one tree rooted in "master".
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/audiokit/EventLoadInfo.h"
#include "platform/audiokit/KitList.h"

namespace FMOD {

class ProjectCursor;
class CategoryMergeLog;
class EventSystemI;

class EventCategoryI {
 public:
  static constexpr const char* NAME_MASTER = "master";
  static constexpr const char* NAME_MUSIC = "music";
  // Deepest nesting a project may bring below the root.
  static constexpr int MAX_DEPTH = 64;

  // Behaviour when maximum playbacks are playing and another event starts.
  enum Behaviour : uint32_t {
    STEAL_OLDEST = 0,
    STEAL_NEWEST = 1,
    STEAL_QUIETEST = 2,
    JUST_FAIL = 3,
    JUST_FAIL_IF_QUIETEST = 4,
  };

  // A category with a copy of length bytes of name kept in the same block; nullptr when
  // the block cannot be had. Release it with destroy().
  static EventCategoryI* create(const char* name, size_t length);

  KitText name;
  float volume = 1.0f;
  float pitch = 0.0f;  // pitch-unit code 0: as stored
  uint32_t maxPlaybacks = 0;  // 0 = no limit
  uint32_t behaviour = 0;
  EventCategoryI* parent = nullptr;
  OwnedList<EventCategoryI> children;

  // Reads the project's root category record and merges its tree into system's tree; what
  // it changes there is logged in log, so that a failed load can be undone.
  static FMOD_RESULT load(ProjectCursor& file, uint32_t fileversion, const FMOD_EVENT_LOADINFO* loadinfo,
                          EventSystemI& system, CategoryMergeLog& log);

  // Looks path up below this category: components split at '/', compared ignoring ASCII
  // case. 37 when a category on the way has no subcategories, 89 when nothing matches.
  FMOD_RESULT getCategory(const char* path, EventCategoryI** out);
  // The first direct subcategory named name (length bytes) ignoring ASCII case.
  EventCategoryI* findChild(const char* name, size_t length) const;
};

// A lookup of categories by name ignoring ASCII case, for merging and checking many
// siblings without comparing each with each.
class CategoryNameIndex {
 public:
  CategoryNameIndex() = default;
  CategoryNameIndex(const CategoryNameIndex&) = delete;
  CategoryNameIndex& operator=(const CategoryNameIndex&) = delete;
  ~CategoryNameIndex() { Memory::free(slots_); }

  // Room for n categories (43 when it cannot be had); forgets what it held.
  FMOD_RESULT init(size_t n);
  // Enters c unless a category of its name is already there, which is returned instead.
  EventCategoryI* insert(EventCategoryI* c);

 private:
  static uint64_t hash(const char* name, size_t length);
  EventCategoryI** slots_ = nullptr;
  size_t mask_ = 0;
};

// What merging one project's categories changed in the system's tree, in order, so that a
// failed load can put the tree back as it was.
class CategoryMergeLog {
 public:
  ~CategoryMergeLog() { entries_.clear(); }
  // Call before attaching a subtree as the last child of parent.
  FMOD_RESULT recordAdded(EventCategoryI* parent);
  // Call before changing category's volume, pitch, maximum playbacks or behaviour.
  FMOD_RESULT recordValues(EventCategoryI* category);
  // Call before making category the system's music category.
  FMOD_RESULT recordMusic(EventCategoryI* previous);
  // Reverses every change, newest first, and forgets them.
  void undo(EventSystemI& system);
  void commit() { entries_.clear(); }

 private:
  struct Entry {
    enum Kind { ADDED, VALUES, MUSIC } kind;
    EventCategoryI* category;
    float volume, pitch;
    uint32_t maxPlaybacks, behaviour;
  };
  PodArray<Entry> entries_;
};

}  // namespace FMOD
