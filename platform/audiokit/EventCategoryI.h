// A sound category of the event system: volume, pitch, playback limit and its behaviour,
// and subcategories. All projects share one tree rooted in "master".
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/audiokit/CategoryStore.h"
#include "platform/audiokit/ChannelGroup.h"
#include "platform/audiokit/EventLoadInfo.h"
#include "platform/audiokit/KitList.h"

namespace FMOD {

class ProjectCursor;
class CategoryMergeLog;
class EventSystemI;
class EventCategoryI;

// The subcategories of one category, linked through the categories themselves: the tree
// lives in its store, so attaching a category needs no allocation.
class CategoryList {
 public:
  class Iterator {
   public:
    explicit Iterator(EventCategoryI* at) : at_(at) {}
    EventCategoryI* operator*() const { return at_; }
    Iterator& operator++();
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

   private:
    EventCategoryI* at_;
  };

  size_t count() const { return count_; }
  EventCategoryI* last() const { return last_; }
  Iterator begin() const { return Iterator(first_); }
  Iterator end() const { return Iterator(nullptr); }
  void append(EventCategoryI* c);
  // Drops the entries appended after previous, the last entry when the list held count.
  void truncate(EventCategoryI* previous, size_t count);

 private:
  EventCategoryI* first_ = nullptr;
  EventCategoryI* last_ = nullptr;
  size_t count_ = 0;
};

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

  // A category with a copy of length bytes of name, both carved from store; nullptr when
  // the store cannot grow. The store frees it: categories are never destroyed one by one.
  static EventCategoryI* create(CategoryStore& store, const char* name, size_t length);
  // The same with the name's hashIgnoreCase already at hand.
  static EventCategoryI* create(CategoryStore& store, const char* name, size_t length, uint64_t hash);

  KitText name;
  uint32_t nameLength = 0;
  uint64_t nameHash = 0;  // hashIgnoreCase of the name
  float volume = 1.0f;
  float pitch = 0.0f;  // pitch-unit code 0: as stored
  uint32_t maxPlaybacks = 0;  // 0 = no limit
  uint32_t behaviour = 0;
  EventCategoryI* parent = nullptr;
  CategoryList children;
  EventCategoryI* nextSibling = nullptr;
  uint64_t visit = 0;  // the last pass over one record's subcategories that met it
  EventCategoryI* nameNext = nullptr;  // the next in its bucket of a CategoryNameIndex
  ChannelGroup channelGroup;

  // The channel group that mixes this category's events (the music engine plays on the
  // "music" category's).
  FMOD_RESULT getChannelGroup(ChannelGroup** out) {
    channelGroup.category = this;
    *out = &channelGroup;
    return FMOD_OK;
  }

  // Reads the project's root category record and merges its tree into system's tree; what
  // it changes there is logged in log, so that a failed load can be undone.
  // audio_formats/project/CategoryReader.cpp
  static FMOD_RESULT load(ProjectCursor& file, uint32_t fileversion, const FMOD_EVENT_LOADINFO* loadinfo,
                          EventSystemI& system, CategoryMergeLog& log);

  // Looks path up below this category: components split at '/', compared ignoring ASCII
  // case. FMOD_ERR_INVALID_PARAM when a category on the way has no subcategories,
  // FMOD_ERR_EVENT_NOTFOUND when nothing matches.
  FMOD_RESULT getCategory(const char* path, EventCategoryI** out);
  // The first direct subcategory named name (length bytes) ignoring ASCII case.
  EventCategoryI* findChild(const char* name, size_t length) const;
  // The same with the name's hashIgnoreCase already at hand.
  EventCategoryI* findChild(const char* name, size_t length, uint64_t hash) const;
  // Whether this category is named name (length bytes, hashIgnoreCase hash) ignoring ASCII case.
  bool hasName(const char* name, size_t length, uint64_t hash) const;
};

inline void CategoryList::append(EventCategoryI* c) {
  c->nextSibling = nullptr;
  if (last_ != nullptr) {
    last_->nextSibling = c;
  } else {
    first_ = c;
  }
  last_ = c;
  ++count_;
}

inline CategoryList::Iterator& CategoryList::Iterator::operator++() {
  at_ = at_->nextSibling;
  return *this;
}

// What merging one project's categories changed in the system's tree, in order, so that a
// failed load can put the tree back as it was.
class CategoryMergeLog {
 public:
  ~CategoryMergeLog() { entries_.clear(); }
  // Call before the load carves its first category from store.
  void begin(CategoryStore& store);
  // Call before attaching a subtree as the last child of parent.
  FMOD_RESULT recordAdded(EventCategoryI* parent);
  // Call before changing category's volume, pitch, maximum playbacks or behaviour.
  FMOD_RESULT recordValues(EventCategoryI* category);
  // Call before making category the system's music category.
  FMOD_RESULT recordMusic(EventCategoryI* previous);
  // Reverses every change, newest first, gives back the store's room, and forgets them.
  void undo(EventSystemI& system);
  void commit();

 private:
  struct Entry {
    enum Kind { ADDED, VALUES, MUSIC } kind;
    EventCategoryI* category;
    EventCategoryI* previousLast;  // ADDED: parent's last child before
    size_t previousCount;
    float volume, pitch;
    uint32_t maxPlaybacks, behaviour;
  };
  PodArray<Entry> entries_;
  CategoryStore* store_ = nullptr;
  CategoryStore::Mark mark_{};
};

}  // namespace FMOD
