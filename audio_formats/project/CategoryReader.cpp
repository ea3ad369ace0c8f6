// The category tree of a project body: the root record, whose values go to the system's
// "master", and new subtrees merged into the system's tree by name, ignoring case.
#include <cstring>
#include <new>

#include "audio_formats/project/ProjectCursor.h"
#include "platform/audiokit/AsciiText.h"
#include "platform/audiokit/EventSystemI.h"

namespace FMOD {

namespace {

constexpr uint32_t NAME_BYTES = 256;  // the kit's name buffers, zero included

struct CategoryValues {
  float volume = 1.0f, pitch = 0.0f;
  uint32_t maxPlaybacks = 0, behaviour = 0;
  bool hasPlaybackFields = false;
};

uint64_t minimumRecordBytes(uint32_t fileversion) { return fileversion >= 0x290000 ? 24 : 16; }

FMOD_RESULT readValues(ProjectCursor& file, uint32_t fileversion, CategoryValues* v) {
  FMOD_RESULT r = file.f32(&v->volume);
  if (r == FMOD_OK) r = file.f32(&v->pitch);
  if (r == FMOD_OK && fileversion >= 0x290000) {
    v->hasPlaybackFields = true;
    r = file.u32(&v->maxPlaybacks);
    if (r == FMOD_OK) r = file.u32(&v->behaviour);
  }
  return r;
}

void applyBehaviour(EventCategoryI* c, uint32_t behaviour) {
  if (behaviour >= 1 && behaviour <= 4) c->behaviour |= behaviour;
}

// Few siblings are compared with each other; more go through a name index.
constexpr size_t INDEX_FROM = 8;

// True when two of the categories share a name ignoring ASCII case; 43 in *r when the
// index cannot be had.
bool hasDuplicateNames(const OwnedList<EventCategoryI>& list, FMOD_RESULT* r) {
  size_t n = list.count();
  if (n <= INDEX_FROM) {
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = i + 1; j < n; ++j) {
        if (equalsIgnoreCase(list[i]->name.get(), list[j]->name.get())) return true;
      }
    }
    return false;
  }
  CategoryNameIndex index;
  *r = index.init(n);
  for (size_t i = 0; *r == FMOD_OK && i < n; ++i) {
    if (index.insert(list[i]) != list[i]) return true;
  }
  return false;
}

// Reads one record below the root with its subtree into a new category.
FMOD_RESULT readSubtree(ProjectCursor& file, uint32_t fileversion, int depth, EventCategoryI** out) {
  if (depth > EventCategoryI::MAX_DEPTH) return FMOD_ERR_FILE_BAD;
  const char* name;
  uint32_t length;
  FMOD_RESULT r = file.inlineStringView(NAME_BYTES, &name, &length);
  if (r != FMOD_OK) return r;
  // Categories outlive the project in the system's tree, so their names are copied.
  EventCategoryI* c = EventCategoryI::create(name, length);
  if (c == nullptr) return FMOD_ERR_MEMORY;
  CategoryValues v;
  uint32_t count = 0;
  r = readValues(file, fileversion, &v);
  if (r == FMOD_OK) r = file.u32(&count);
  if (r == FMOD_OK) r = file.checkCount(count, minimumRecordBytes(fileversion));
  if (r == FMOD_OK) r = c->children.reserveMore(count);
  c->volume = v.volume;
  c->pitch = v.pitch;
  c->maxPlaybacks = v.maxPlaybacks;
  applyBehaviour(c, v.behaviour);
  for (uint32_t i = 0; r == FMOD_OK && i < count; ++i) {
    EventCategoryI* child = nullptr;
    r = readSubtree(file, fileversion, depth + 1, &child);
    if (r == FMOD_OK) {
      child->parent = c;
      c->children.append(child);  // room reserved above
    }
  }
  if (r == FMOD_OK && hasDuplicateNames(c->children, &r)) r = FMOD_ERR_EVENT_NAMECONFLICT;
  if (r != FMOD_OK) {
    destroy(c);
    return r;
  }
  *out = c;
  return FMOD_OK;
}

EventCategoryI* findExactly(EventCategoryI* c, const char* name) {
  if (std::strcmp(c->name.get(), name) == 0) return c;
  for (EventCategoryI* child : c->children) {
    if (EventCategoryI* found = findExactly(child, name)) return found;
  }
  return nullptr;
}

// An index of parent's children with room for more to come.
FMOD_RESULT indexChildren(EventCategoryI* parent, size_t more, CategoryNameIndex* index) {
  FMOD_RESULT r = index->init(parent->children.count() + more);
  for (size_t i = 0; r == FMOD_OK && i < parent->children.count(); ++i) index->insert(parent->children[i]);
  return r;
}

// Merges c (consumed in every case) into parent by the rule of equal names; index, when
// given, indexes parent's children and is kept up to date.
FMOD_RESULT merge(EventSystemI& system, EventCategoryI* parent, EventCategoryI* c, bool overrideValues,
                  CategoryMergeLog& log, CategoryNameIndex* index) {
  const char* name = c->name.get();
  size_t length = std::strlen(name);
  // With an index, one lookup both finds an existing category and enters the new one
  // (the index is dropped with the load if attaching fails below).
  EventCategoryI* existing = nullptr;
  if (index != nullptr) {
    EventCategoryI* entered = index->insert(c);
    if (entered != c) existing = entered;
  } else {
    existing = parent->findChild(name, length);
  }
  FMOD_RESULT r = FMOD_OK;
  if (existing != nullptr) {
    if (overrideValues) {
      r = log.recordValues(existing);
      if (r == FMOD_OK) {
        existing->volume = c->volume;
        existing->pitch = c->pitch;
      }
    }
    size_t n = c->children.count();
    CategoryNameIndex childIndex;
    bool indexed = n > INDEX_FROM;
    if (r == FMOD_OK && indexed) r = indexChildren(existing, n, &childIndex);
    for (size_t i = 0; r == FMOD_OK && i < n; ++i) {
      r = merge(system, existing, c->children.releaseAt(i), overrideValues, log, indexed ? &childIndex : nullptr);
    }
    destroy(c);
    return r;
  }
  r = parent->children.reserveMore(1);
  if (r == FMOD_OK) r = log.recordAdded(parent);
  if (r != FMOD_OK) {
    destroy(c);
    return r;
  }
  c->parent = parent;
  parent->children.append(c);  // room reserved above
  if (system.musicCategory() == nullptr) {
    if (EventCategoryI* music = findExactly(c, EventCategoryI::NAME_MUSIC)) {
      r = log.recordMusic(nullptr);
      if (r == FMOD_OK) system.setMusicCategory(music);
    }
  }
  return r;
}

}  // namespace

FMOD_RESULT EventCategoryI::load(ProjectCursor& file, uint32_t fileversion, const FMOD_EVENT_LOADINFO* loadinfo,
                                 EventSystemI& system, CategoryMergeLog& log) {
  EventCategoryI* root = system.masterCategory();
  bool overrideValues = loadInfoOverridesCategories(loadinfo);
  const char* skippedName;
  uint32_t skippedLength;
  CategoryValues v;
  FMOD_RESULT r = file.inlineStringView(NAME_BYTES, &skippedName, &skippedLength);
  if (r == FMOD_OK) r = readValues(file, fileversion, &v);
  if (r != FMOD_OK) return r;
  if (overrideValues || v.hasPlaybackFields) {
    r = log.recordValues(root);
    if (r != FMOD_OK) return r;
  }
  if (overrideValues) {
    root->volume = v.volume;
    root->pitch = v.pitch;
  }
  if (v.hasPlaybackFields) {
    root->maxPlaybacks = v.maxPlaybacks;
    applyBehaviour(root, v.behaviour);
  }
  uint32_t count;
  r = file.u32(&count);
  if (r == FMOD_OK) r = file.checkCount(count, minimumRecordBytes(fileversion));
  CategoryNameIndex index;
  bool indexed = count > INDEX_FROM;
  if (r == FMOD_OK && indexed) r = indexChildren(root, count, &index);
  for (uint32_t i = 0; r == FMOD_OK && i < count; ++i) {
    EventCategoryI* c = nullptr;
    r = readSubtree(file, fileversion, 1, &c);
    if (r == FMOD_OK) r = merge(system, root, c, overrideValues, log, indexed ? &index : nullptr);
  }
  return r;
}

}  // namespace FMOD
