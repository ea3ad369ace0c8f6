// The category tree of a project body: the root record, whose values go to the system's
// "master", and the records below it merged into the system's tree by name, ignoring case.
#include <cstring>

#include "audio_formats/project/ProjectCursor.h"
#include "audio_formats/project/ProjectVersions.h"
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

// The values and the subcategory count at, taken whole (12 bytes, 20 with playback fields).
void valuesFrom(const uint8_t* at, bool playback, CategoryValues* v, uint32_t* childCount) {
  std::memcpy(&v->volume, at, 4);
  std::memcpy(&v->pitch, at + 4, 4);
  if (playback) {
    v->hasPlaybackFields = true;
    std::memcpy(&v->maxPlaybacks, at + 8, 4);
    std::memcpy(&v->behaviour, at + 12, 4);
    at += 8;
  }
  std::memcpy(childCount, at + 8, 4);
}

// The values and the subcategory count that follow a record's name, with one bounds check
// where they all lie inside the data (records come by the thousand), else field by field.
void readValuesAndCount(ProjectCursor& file, uint32_t fileversion, CategoryValues* v, uint32_t* childCount) {
  const bool playback = fileversion >= ProjectVersion::CATEGORY_PLAYBACK_LIMITS;
  const uint8_t* at = file.take(playback ? 20 : 12);
  if (at == nullptr) {
    readValues(file, fileversion, v);
    file.u32(childCount);
    return;
  }
  valuesFrom(at, playback, v, childCount);
}

// A record below the root up to its subcategories: its inline name, values and
// subcategory count. Where the whole record lies inside the data it is taken with one
// bounds check (records come by the thousand) and its name is left to be measured while it
// is copied: stored is its inline string's byte count, and the values after it may be read
// as part of the name's last word. Else the record is read field by field, so that a short
// record fails where its field does, and length is the name's (stored is then zero). False
// when the cursor has failed.
bool readRecord(ProjectCursor& file, uint32_t fileversion, const char** name, uint32_t* stored, uint32_t* length,
                CategoryValues* v, uint32_t* childCount) {
  const bool playback = fileversion >= ProjectVersion::CATEGORY_PLAYBACK_LIMITS;
  if (file.remaining() >= 4) {
    uint32_t n;
    std::memcpy(&n, file.here(), 4);
    // Only a count of NAME_BYTES can hold a text too long for the kit's names; such a
    // record is left to the field-by-field read, which refuses the text.
    const uint8_t* at = n < NAME_BYTES ? file.take(4 + n + (playback ? 20 : 12)) : nullptr;
    if (at != nullptr) {
      *name = reinterpret_cast<const char*>(at + 4);
      *stored = n;
      at += 4 + n;
      valuesFrom(at, playback, v, childCount);
      return true;
    }
  }
  *stored = 0;
  file.inlineStringView(NAME_BYTES, name, length);
  readValuesAndCount(file, fileversion, v, childCount);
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
    uint32_t stored, length = 0;
    CategoryValues v;
    uint32_t childCount = 0;
    if (!readRecord(file, fileversion, &name, &stored, &length, &v, &childCount)) return file.result();
    if (childCount != 0 && file.checkCount(childCount, minimumRecordBytes(fileversion)) != FMOD_OK) {
      return file.result();
    }
    // Nearly every record brings a new category, so its room is carved first and its name
    // copied there as it is hashed; a name met before gives the room back. Without room
    // (or a record read field by field) the name is hashed where it lies, and room is only
    // sought for a new category, as the merge needs none.
    void* room = stored != 0 ? store.allocate(EventCategoryI::roomFor(stored)) : nullptr;
    uint64_t hash;
    if (room != nullptr) {
      length = EventCategoryI::copyHashedName(room, name, stored, &hash);
    } else {
      if (stored != 0) length = ProjectCursor::firstZero(name, stored);
      hash = EventCategoryI::hashName(name, length);
    }
    CategoryNameIndex::Spot spot{};
    if (indexed) spot = index.spot(hash);
    EventCategoryI* c = indexed ? CategoryNameIndex::find(spot, name, length, hash) : parent->findChild(name, length, hash);
    bool made = c == nullptr;
    if (!made) {
      if (room != nullptr) store.giveBack(EventCategoryI::roomFor(stored));
      if (depth > 1 && c->visit == visit) return file.fail(FMOD_ERR_EVENT_NAMECONFLICT);
      if (overrideValues) {
        if (file.fail(m.log.recordValues(c)) != FMOD_OK) return file.result();
        c->volume = v.volume;
        c->pitch = v.pitch;
      }
    } else {
      // Categories outlive the project in the system's tree, so their names are copied.
      c = room != nullptr ? EventCategoryI::place(room, length, hash) : EventCategoryI::create(store, name, length, hash);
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
      if (indexed) CategoryNameIndex::add(spot, c);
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
