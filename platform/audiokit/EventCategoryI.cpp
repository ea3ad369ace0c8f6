// Categories made, category tree lookups and the undo log of category merges.
#include "platform/audiokit/EventCategoryI.h"

#include <cstring>
#include <new>

#include "platform/audiokit/AsciiText.h"
#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/NameCopy.h"

namespace FMOD {

// Unlinks the tail without visiting or freeing the dropped entries; their own nextSibling links
// stay as they were. A null previous means the list was empty at that point, so first_ is reset
// too.
void CategoryList::truncate(EventCategoryI* previous, size_t count) {
  if (previous != nullptr) {
    previous->nextSibling = nullptr;
  } else {
    first_ = nullptr;
  }
  last_ = previous;
  count_ = count;
}

EventCategoryI* EventCategoryI::create(CategoryStore& store, const char* text, size_t length) {
  return create(store, text, length, hashIgnoreCase(text, length));
}

EventCategoryI* EventCategoryI::create(CategoryStore& store, const char* text, size_t length, uint64_t hash) {
  // One block holds the category, then its name, then the terminating zero, so the name lives
  // exactly as long as the category.
  void* block = store.allocate(sizeof(EventCategoryI) + length + 1);
  if (block == nullptr) return nullptr;
  EventCategoryI* c = new (block) EventCategoryI;
  char* copy = reinterpret_cast<char*>(c + 1);
  copyNameBytes(copy, text, length);
  copy[length] = 0;
  c->name.borrow(copy);
  c->nameLength = uint32_t(length);
  c->nameHash = hash;
  return c;
}

bool EventCategoryI::hasName(const char* text, size_t length, uint64_t hash) const {
  // Hash and length are compared first to turn most mismatches away cheaply; the length test must
  // also precede equalsIgnoreCase, which is given a single length for both texts.
  return nameHash == hash && nameLength == length && equalsIgnoreCase(name.get(), text, length);
}

EventCategoryI* EventCategoryI::findChild(const char* text, size_t length, uint64_t hash) const {
  for (EventCategoryI* child : children) {
    if (child->hasName(text, length, hash)) return child;
  }
  return nullptr;
}

EventCategoryI* EventCategoryI::findChild(const char* text, size_t length) const {
  return findChild(text, length, hashIgnoreCase(text, length));
}

FMOD_RESULT EventCategoryI::getCategory(const char* path, EventCategoryI** out) {
  EventCategoryI* at = this;
  for (;;) {
    // Checked at every level, so going below a leaf gives a different error from a name missing
    // among existing children. On either error *out is left unwritten.
    if (at->children.count() == 0) return FMOD_ERR_INVALID_PARAM;
    const char* slash = std::strchr(path, '/');
    // For "music/boss" the first pass looks up the 5 bytes "music", the second the 4 bytes "boss"
    // below it.
    size_t length = slash != nullptr ? size_t(slash - path) : std::strlen(path);
    EventCategoryI* next = at->findChild(path, length);
    if (next == nullptr) return FMOD_ERR_EVENT_NOTFOUND;
    if (slash == nullptr) {
      *out = next;
      return FMOD_OK;
    }
    at = next;
    path = slash + 1;
  }
}

void CategoryMergeLog::begin(CategoryStore& store) {
  store_ = &store;
  mark_ = store.mark();
}

FMOD_RESULT CategoryMergeLog::recordAdded(EventCategoryI* parent) {
  // Takes the last child and count as they are before the append; for a childless parent that is
  // null and 0.
  return entries_.append(Entry{Entry::ADDED, parent, parent->children.last(), parent->children.count(), 0, 0, 0, 0});
}

FMOD_RESULT CategoryMergeLog::recordValues(EventCategoryI* c) {
  return entries_.append(Entry{Entry::VALUES, c, nullptr, 0, c->volume, c->pitch, c->maxPlaybacks, c->behaviour});
}

FMOD_RESULT CategoryMergeLog::recordMusic(EventCategoryI* previous) {
  return entries_.append(Entry{Entry::MUSIC, previous, nullptr, 0, 0, 0, 0, 0});
}

void CategoryMergeLog::undo(EventSystemI& system) {
  // Newest first: a subtree attached by this load is then always its parent's last child.
  for (size_t i = entries_.count(); i-- != 0;) {
    Entry& e = entries_[i];
    switch (e.kind) {
      case Entry::ADDED:
        // With child A present and B, then C added, the entries hold (A, 1) and (B, 2). Undoing
        // C's first leaves A, B, then A alone; the other order would make the detached B the last
        // child again.
        e.category->children.truncate(e.previousLast, e.previousCount);
        break;
      case Entry::VALUES:
        e.category->volume = e.volume;
        e.category->pitch = e.pitch;
        e.category->maxPlaybacks = e.maxPlaybacks;
        e.category->behaviour = e.behaviour;
        break;
      case Entry::MUSIC:
        system.setMusicCategory(e.category);
        break;
    }
  }
  // Nothing refers to the categories this load carved any more.
  if (store_ != nullptr) store_->rollback(mark_);
  commit();
}

// Forgets the log but keeps the tree and the store's room. With store_ null, a later undo without
// a new begin rolls nothing back.
void CategoryMergeLog::commit() {
  entries_.clear();
  store_ = nullptr;
}

}  // namespace FMOD
