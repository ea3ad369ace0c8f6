// A sound category of the event system: volume, pitch, playback limit and its behaviour,
// and subcategories. All projects share one tree rooted in "master".
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/audiokit/AsciiText.h"
#include "platform/audiokit/CategoryStore.h"
#include "platform/audiokit/ChannelGroup.h"
#include "platform/audiokit/EventLoadInfo.h"
#include "platform/audiokit/KitList.h"
#include "platform/audiokit/NameCopy.h"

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
  // The same with the name's hashName already at hand.
  static EventCategoryI* create(CategoryStore& store, const char* name, size_t length, uint64_t hash);
  // The room to carve for a category whose name comes from an inline string of stored
  // bytes, for copyHashedName to fill.
  // The copy writes whole words: up to stored bytes rounded up to a word, and the zero after
  // the text.
  static size_t roomFor(uint32_t stored) { return sizeof(EventCategoryI) + ((size_t(stored) + 8) & ~size_t(7)); }
  // Copies the text of an inline string of stored bytes (up to its first zero, at most
  // stored bytes) behind a category in room of roomFor(stored), terminates it and sets hash
  // to its hashName, in one pass of whole words; returns its length. The words are read
  // whole, so the 7 bytes after from's stored ones must be readable too.
  static uint32_t copyHashedName(void* room, const char* from, uint32_t stored, uint64_t* hash);
  // A category in room that copyHashedName has filled.
  static EventCategoryI* place(void* room, uint32_t length, uint64_t hash);
  // The hash of a category name ignoring ASCII case (nameHash), a word at a time.
  static uint64_t hashName(const char* text, size_t length);

  KitText name;
  uint32_t nameLength = 0;
  uint64_t nameHash = 0;  // hashName of the name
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
  // The same with the name's hash already at hand.
  EventCategoryI* findChild(const char* name, size_t length, uint64_t hash) const;

 private:
  // hashName's steps: each whole word of the name with ASCII capitals folded to small
  // letters, then the bytes after them (the rest of the word zero) with the length.
  static constexpr uint64_t NAME_HASH_SEED = 0x9E3779B97F4A7C15ull;
  static uint64_t mixNameWord(uint64_t h, uint64_t word) {
    h = (h ^ foldCaseWord(word)) * 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 29);
  }
  static uint64_t finishNameHash(uint64_t h, uint64_t tail, size_t length) {
    h = (h ^ (length << 56) ^ foldCaseWord(tail)) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 32);
  }
};

// A name's last bytes are kept by masking the word they were read in: the hash of the
// words read whole while copying must equal the one of the bytes gathered one by one.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "name words are masked in little-endian order");

inline uint64_t EventCategoryI::hashName(const char* text, size_t length) {
  uint64_t h = NAME_HASH_SEED;
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t w;
    std::memcpy(&w, text + i, 8);
    h = mixNameWord(h, w);
  }
  uint64_t tail = 0;  // the bytes after the last whole word, maybe none
  std::memcpy(&tail, text + i, length - i);
  return finishNameHash(h, tail, length);
}

inline uint32_t EventCategoryI::copyHashedName(void* room, const char* from, uint32_t stored, uint64_t* hash) {
  char* to = reinterpret_cast<char*>(static_cast<EventCategoryI*>(room) + 1);
  uint64_t h = NAME_HASH_SEED, tail = 0;
  uint32_t length = 0;
  for (uint32_t i = 0; i < stored; i += 8) {
    uint64_t w;
    std::memcpy(&w, from + i, 8);
    std::memcpy(to + i, &w, 8);
    // The lowest lane flagged is the first zero; lanes above it may be flagged falsely.
    uint64_t zeros = (w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull;
    uint32_t left = stored - i;
    if (zeros == 0 && left > 8) {
      h = mixNameWord(h, w);
      continue;
    }
    uint32_t last = zeros != 0 ? uint32_t(__builtin_ctzll(zeros)) / 8 : 8;
    if (last > left) last = left;
    length = i + last;
    if (last == 8) {  // a whole last word: the tail after it is empty
      h = mixNameWord(h, w);
      tail = 0;
    } else {
      tail = w & ((1ull << (8 * last)) - 1);
    }
    break;
  }
  to[length] = 0;
  *hash = finishNameHash(h, tail, length);
  return length;
}

// Always inline, so that the members the merge sets next are written once rather than
// first to their defaults.
__attribute__((always_inline)) inline EventCategoryI* EventCategoryI::place(void* room, uint32_t length, uint64_t hash) {
  // Default-initialised, not value-initialised: every member has its initialiser, and
  // value-initialisation would first zero the whole record for them to overwrite.
  EventCategoryI* c = new (room) EventCategoryI;
  c->name.borrow(reinterpret_cast<char*>(c + 1));
  c->nameLength = length;
  c->nameHash = hash;
  return c;
}

inline EventCategoryI* EventCategoryI::create(CategoryStore& store, const char* text, size_t length, uint64_t hash) {
  void* block = store.allocate(sizeof(EventCategoryI) + length + 1);
  if (block == nullptr) return nullptr;
  EventCategoryI* c = place(block, uint32_t(length), hash);
  // After place has set the name: the compiler must assume the bytes may alias it.
  char* copy = reinterpret_cast<char*>(c + 1);
  copyNameBytes(copy, text, length);
  copy[length] = 0;
  return c;
}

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

// A lookup of categories by name ignoring ASCII case, for merging and checking many
// siblings without comparing each with each. Its room is kept from one use to the next, so
// that the many sibling lists of one tree are indexed without an allocation each.
class CategoryNameIndex {
 public:
  CategoryNameIndex() = default;
  CategoryNameIndex(const CategoryNameIndex&) = delete;
  CategoryNameIndex& operator=(const CategoryNameIndex&) = delete;
  ~CategoryNameIndex() { Memory::free(room_); }

  // Room for n categories (FMOD_ERR_MEMORY when it cannot be had); forgets what it held.
  FMOD_RESULT init(size_t n);
  // Where a name of that hash lives: its filter word and bits and its bucket, found once
  // for the lookup and the addition that mostly follows.
  struct Spot {
    uint64_t* word;
    uint64_t bits;
    EventCategoryI** bucket;
  };
  Spot spot(uint64_t hash) const {
    return Spot{&filter_[filterWord(hash)], filterBits(hash), &buckets_[hash & bucketMask_]};
  }
  // The category of that name (and hashName, whose spot s is), or nullptr.
  // Inline for the common case, a name the index has never seen: merging thousands of
  // siblings. The filter answers it from a small table that stays in the cache, with a
  // branch that is nearly always taken the same way.
  static EventCategoryI* find(const Spot& s, const char* name, size_t length, uint64_t hash) {
    if ((*s.word & s.bits) != s.bits) return nullptr;
    return findInBucket(*s.bucket, name, length, hash);
  }
  // Adds c, whose name the index does not hold yet, at its spot. It is chained through c
  // itself, so adding one costs no probe and no branch.
  static void add(const Spot& s, EventCategoryI* c) {
    *s.word |= s.bits;
    c->nameNext = *s.bucket;
    *s.bucket = c;
  }
  void add(EventCategoryI* c) { add(spot(c->nameHash), c); }

 private:
  // Two bits of one word per name, chosen by hash bits apart from the bucket's.
  static uint64_t filterBits(uint64_t hash) { return 1ull << ((hash >> 20) & 63) | 1ull << ((hash >> 26) & 63); }
  size_t filterWord(uint64_t hash) const { return size_t(hash >> 40) & filterMask_; }
  // The chain from first on, for a name the filter may have seen.
  static EventCategoryI* findInBucket(EventCategoryI* first, const char* name, size_t length, uint64_t hash);
  void* room_ = nullptr;
  size_t roomBytes_ = 0;
  EventCategoryI** buckets_ = nullptr;
  size_t bucketMask_ = 0;
  uint64_t* filter_ = nullptr;
  size_t filterMask_ = 0;
};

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
