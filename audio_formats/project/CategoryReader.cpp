// The category tree of a project body: the root record, whose values go to the system's
// "master", and the records below it merged into the system's tree by name, ignoring case.
#include <cstring>

#include "audio_formats/project/ProjectCursor.h"
#include "audio_formats/project/ProjectVersions.h"
#include "platform/audiokit/AsciiText.h"
#include "platform/audiokit/CategoryNameIndex.h"
#include "platform/audiokit/EventSystemI.h"

namespace FMOD {

namespace {

constexpr uint32_t NAME_BYTES = 256;  // the kit's name buffers, zero included

struct CategoryValues {
  float volume = 1.0f, pitch = 0.0f;
  uint32_t maxPlaybacks = 0, behaviour = 0;
  bool hasPlaybackFields = false;
};

uint64_t minimumRecordBytes(uint32_t fileversion) {
  return fileversion >= ProjectVersion::CATEGORY_PLAYBACK_LIMITS ? 24 : 16;
}

void readValues(ProjectCursor& file, uint32_t fileversion, CategoryValues* v) {
  file.f32(&v->volume);
  file.f32(&v->pitch);
  if (fileversion >= ProjectVersion::CATEGORY_PLAYBACK_LIMITS) {
    v->hasPlaybackFields = true;
    file.u32(&v->maxPlaybacks);
    file.u32(&v->behaviour);
  }
}

// A record below the root up to its subcategories: its inline name, values and
// subcategory count. False when the cursor has failed.
bool readRecord(ProjectCursor& file, uint32_t fileversion, const char** name, uint32_t* length, CategoryValues* v,
                uint32_t* childCount) {
  file.inlineStringView(NAME_BYTES, name, length);
  readValues(file, fileversion, v);
  file.u32(childCount);
  return file.ok();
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
  // One index per depth: a pass holds its level's index while the passes below it use
  // theirs, and siblings at one depth take turns with the same room.
  CategoryNameIndex indexes[EventCategoryI::MAX_DEPTH + 2];
};

// Reads count records below parent and merges each into parent's subcategories as it
// comes: a record whose name parent already has meets that category, which keeps its own
// playback limit and behaviour; any other record makes a new category. Siblings of one
// record that meet one category share a name, which is a conflict
// (FMOD_ERR_EVENT_NAMECONFLICT) everywhere but directly below the root, where they merge.
// parentIsNew: parent was made by this load, so undoing its own addition takes its
// subcategories too.
FMOD_RESULT readChildren(MergeContext& m, EventCategoryI* parent, bool parentIsNew, uint32_t count, int depth) {
  if (count == 0) return FMOD_OK;
  CategoryNameIndex& index = m.indexes[depth];
  bool indexed = parent->children.count() + count > INDEX_FROM;
  if (indexed) {
    FMOD_RESULT r = index.init(parent->children.count() + count);
    if (r != FMOD_OK) return m.file.fail(r);
    for (EventCategoryI* child : parent->children) index.add(child);
  }
  // Held here rather than read through m for each record: the compiler must assume that
  // writing a category may change what m refers to.
  ProjectCursor& file = m.file;
  const uint32_t fileversion = m.fileversion;
  const bool overrideValues = m.overrideValues;
  CategoryStore& store = m.system.categoryStore();
  const uint64_t visit = store.nextVisit();
  bool logged = parentIsNew;
  for (uint32_t i = 0; i < count && file.ok(); ++i) {
    if (depth > EventCategoryI::MAX_DEPTH) return file.fail(FMOD_ERR_FILE_BAD);
    const char* name;
    uint32_t length;
    CategoryValues v;
    uint32_t childCount = 0;
    if (!readRecord(file, fileversion, &name, &length, &v, &childCount)) return file.result();
    if (childCount != 0 && file.checkCount(childCount, minimumRecordBytes(fileversion)) != FMOD_OK) {
      return file.result();
    }
    const uint64_t hash = hashIgnoreCase(name, length);
    EventCategoryI* c = indexed ? index.find(name, length, hash) : parent->findChild(name, length, hash);
    bool made = c == nullptr;
    if (!made) {
      if (depth > 1 && c->visit == visit) return file.fail(FMOD_ERR_EVENT_NAMECONFLICT);
      if (overrideValues) {
        if (file.fail(m.log.recordValues(c)) != FMOD_OK) return file.result();
        c->volume = v.volume;
        c->pitch = v.pitch;
      }
    } else {
      // Categories outlive the project in the system's tree, so their names are copied.
      c = EventCategoryI::create(store, name, length, hash);
      if (c == nullptr) return file.fail(FMOD_ERR_MEMORY);
      // What one pass adds to parent is a run at the end of its list: one undo entry
      // takes it all away.
      if (!logged) {
        if (file.fail(m.log.recordAdded(parent)) != FMOD_OK) return file.result();
        logged = true;
      }
      c->volume = v.volume;
      c->pitch = v.pitch;
      c->maxPlaybacks = v.maxPlaybacks;
      applyBehaviour(c, v.behaviour);
      c->parent = parent;
      parent->children.append(c);
      if (indexed) index.add(c);
      if (length == 5 && m.system.musicCategory() == nullptr && std::memcmp(name, EventCategoryI::NAME_MUSIC, 5) == 0) {
        if (file.fail(m.log.recordMusic(nullptr)) != FMOD_OK) return file.result();
        m.system.setMusicCategory(c);
      }
    }
    c->visit = visit;
    if (childCount != 0) readChildren(m, c, made, childCount, depth + 1);
  }
  return m.file.result();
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
  file.inlineStringView(NAME_BYTES, &skippedName, &skippedLength);
  readValues(file, fileversion, &v);
  if (!file.ok()) return file.result();
  if ((overrideValues || v.hasPlaybackFields) && file.fail(log.recordValues(root)) != FMOD_OK) return file.result();
  if (overrideValues) {
    root->volume = v.volume;
    root->pitch = v.pitch;
  }
  if (v.hasPlaybackFields) {
    root->maxPlaybacks = v.maxPlaybacks;
    applyBehaviour(root, v.behaviour);
  }
  uint32_t count;
  file.u32(&count);
  if (file.checkCount(count, minimumRecordBytes(fileversion)) != FMOD_OK) return file.result();
  MergeContext m{file, fileversion, system, log, overrideValues, {}};
  return readChildren(m, root, false, count, 1);
}

}  // namespace FMOD
