// The category tree of a project body: the root record, whose values go to the system's
// "master", and the records below it merged into the system's tree by name, ignoring case.
#include <cstring>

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

struct MergeContext {
  ProjectCursor& file;
  uint32_t fileversion;
  EventSystemI& system;
  CategoryMergeLog& log;
  bool overrideValues;
};

// Reads count records below parent and merges each into parent's subcategories as it
// comes: a record whose name parent already has meets that category, which keeps its own
// playback limit and behaviour; any other record makes a new category. Siblings of one
// record that meet one category share a name, which is a conflict (88) everywhere but
// directly below the root, where they merge. parentIsNew: parent was made by this load,
// so undoing its own addition takes its subcategories too.
FMOD_RESULT readChildren(MergeContext& m, EventCategoryI* parent, bool parentIsNew, uint32_t count, int depth) {
  if (count == 0) return FMOD_OK;
  CategoryNameIndex index;
  bool indexed = parent->children.count() + count > INDEX_FROM;
  FMOD_RESULT r = indexed ? index.init(parent->children.count() + count) : FMOD_OK;
  if (indexed && r == FMOD_OK) {
    for (EventCategoryI* child : parent->children) {
      *index.find(child->name.get(), child->nameLength, child->nameHash) = child;
    }
  }
  const uint64_t visit = m.system.categoryStore().nextVisit();
  bool logged = parentIsNew;
  for (uint32_t i = 0; r == FMOD_OK && i < count; ++i) {
    if (depth > EventCategoryI::MAX_DEPTH) return FMOD_ERR_FILE_BAD;
    const char* name;
    uint32_t length;
    r = m.file.inlineStringView(NAME_BYTES, &name, &length);
    CategoryValues v;
    uint32_t childCount = 0;
    if (r == FMOD_OK) r = readValues(m.file, m.fileversion, &v);
    if (r == FMOD_OK) r = m.file.u32(&childCount);
    if (r == FMOD_OK) r = m.file.checkCount(childCount, minimumRecordBytes(m.fileversion));
    if (r != FMOD_OK) return r;
    uint64_t hash = hashIgnoreCase(name, length);
    EventCategoryI** slot = indexed ? index.find(name, length, hash) : nullptr;
    EventCategoryI* c = indexed ? *slot : parent->findChild(name, length, hash);
    bool made = c == nullptr;
    if (!made) {
      if (depth > 1 && c->visit == visit) return FMOD_ERR_EVENT_NAMECONFLICT;
      if (m.overrideValues) {
        r = m.log.recordValues(c);
        if (r != FMOD_OK) return r;
        c->volume = v.volume;
        c->pitch = v.pitch;
      }
    } else {
      // Categories outlive the project in the system's tree, so their names are copied.
      c = EventCategoryI::create(m.system.categoryStore(), name, length, hash);
      if (c == nullptr) return FMOD_ERR_MEMORY;
      // What one pass adds to parent is a run at the end of its list: one undo entry
      // takes it all away.
      if (!logged) {
        r = m.log.recordAdded(parent);
        if (r != FMOD_OK) return r;
        logged = true;
      }
      c->volume = v.volume;
      c->pitch = v.pitch;
      c->maxPlaybacks = v.maxPlaybacks;
      applyBehaviour(c, v.behaviour);
      c->parent = parent;
      parent->children.append(c);
      if (indexed) *slot = c;
      if (m.system.musicCategory() == nullptr && length == 5 && std::memcmp(name, EventCategoryI::NAME_MUSIC, 5) == 0) {
        r = m.log.recordMusic(nullptr);
        if (r != FMOD_OK) return r;
        m.system.setMusicCategory(c);
      }
    }
    c->visit = visit;
    if (childCount != 0) r = readChildren(m, c, made, childCount, depth + 1);
  }
  return r;
}

}  // namespace

FMOD_RESULT EventCategoryI::load(ProjectCursor& file, uint32_t fileversion, const FMOD_EVENT_LOADINFO* loadinfo,
                                 EventSystemI& system, CategoryMergeLog& log) {
  EventCategoryI* root = system.masterCategory();
  log.begin(system.categoryStore());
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
  if (r != FMOD_OK) return r;
  MergeContext m{file, fileversion, system, log, overrideValues};
  return readChildren(m, root, false, count, 1);
}

}  // namespace FMOD
