// Category tree lookups and the undo log of category merges.
#include "platform/audiokit/EventCategoryI.h"

#include <cstring>
#include <new>

#include "platform/audiokit/AsciiText.h"
#include "platform/audiokit/EventSystemI.h"

namespace FMOD {

EventCategoryI* EventCategoryI::create(const char* text, size_t length) {
  void* block = Memory::alloc(sizeof(EventCategoryI) + length + 1);
  if (block == nullptr) return nullptr;
  EventCategoryI* c = new (block) EventCategoryI();
  char* copy = reinterpret_cast<char*>(c + 1);
  std::memcpy(copy, text, length);
  copy[length] = 0;
  c->name.borrow(copy);
  return c;
}

uint64_t CategoryNameIndex::hash(const char* text, size_t length) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a over the lower-cased bytes
  for (size_t i = 0; i < length; ++i) h = (h ^ uint8_t(asciiLower(text[i]))) * 1099511628211ull;
  return h ^ (h >> 29);
}

FMOD_RESULT CategoryNameIndex::init(size_t n) {
  size_t capacity = 16;
  while (capacity < 2 * n) capacity *= 2;
  EventCategoryI** slots = static_cast<EventCategoryI**>(Memory::calloc(capacity * sizeof(EventCategoryI*)));
  if (slots == nullptr) return FMOD_ERR_MEMORY;
  Memory::free(slots_);
  slots_ = slots;
  mask_ = capacity - 1;
  return FMOD_OK;
}

EventCategoryI* CategoryNameIndex::insert(EventCategoryI* c) {
  const char* text = c->name.get();
  size_t length = std::strlen(text);
  for (size_t i = hash(text, length) & mask_;; i = (i + 1) & mask_) {
    if (slots_[i] == nullptr) {
      slots_[i] = c;
      return c;
    }
    if (equalsIgnoreCase(slots_[i]->name.get(), text, length)) return slots_[i];
  }
}

EventCategoryI* EventCategoryI::findChild(const char* text, size_t length) const {
  for (EventCategoryI* child : children) {
    if (child->name.get() != nullptr && equalsIgnoreCase(child->name.get(), text, length)) return child;
  }
  return nullptr;
}

FMOD_RESULT EventCategoryI::getCategory(const char* path, EventCategoryI** out) {
  EventCategoryI* at = this;
  for (;;) {
    if (at->children.count() == 0) return FMOD_ERR_INVALID_PARAM;
    const char* slash = std::strchr(path, '/');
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

FMOD_RESULT CategoryMergeLog::recordAdded(EventCategoryI* parent) {
  return entries_.append(Entry{Entry::ADDED, parent, 0, 0, 0, 0});
}

FMOD_RESULT CategoryMergeLog::recordValues(EventCategoryI* c) {
  return entries_.append(Entry{Entry::VALUES, c, c->volume, c->pitch, c->maxPlaybacks, c->behaviour});
}

FMOD_RESULT CategoryMergeLog::recordMusic(EventCategoryI* previous) {
  return entries_.append(Entry{Entry::MUSIC, previous, 0, 0, 0, 0});
}

void CategoryMergeLog::undo(EventSystemI& system) {
  // Newest first: a subtree attached by this load is then always its parent's last child.
  for (size_t i = entries_.count(); i-- != 0;) {
    Entry& e = entries_[i];
    switch (e.kind) {
      case Entry::ADDED:
        destroy(e.category->children.takeLast());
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
  entries_.clear();
}

}  // namespace FMOD
