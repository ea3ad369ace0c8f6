// Event system state: initialisation and release, project ids, category paths, and the
// registration that makes a loaded project part of the system.
#include "platform/audiokit/EventSystemI.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/audiokit/AsciiText.h"

namespace FMOD {

// Builds everything in locals first and stores the members last, so a failed init leaves the
// system uninitialised with an empty category store, and init can be tried again.
FMOD_RESULT EventSystemI::init(uint32_t eventInitFlags) {
  if (initialised_) return FMOD_ERR_INVALID_PARAM;
  EventCategoryI* master = EventCategoryI::create(categoryStore_, EventCategoryI::NAME_MASTER,
                                                  std::strlen(EventCategoryI::NAME_MASTER));
  // Music is only created when master was, so the one null test below covers both.
  EventCategoryI* music = master == nullptr ? nullptr
                                            : EventCategoryI::create(categoryStore_, EventCategoryI::NAME_MUSIC,
                                                                     std::strlen(EventCategoryI::NAME_MUSIC));
  if (music == nullptr) {
    categoryStore_.release();
    return FMOD_ERR_MEMORY;
  }
  SystemI* sound = new (nothrow) SystemI();
  FMOD_RESULT r = sound != nullptr ? sound->init() : FMOD_ERR_MEMORY;
  // Both categories live in the store, so releasing it is enough to take them back when the sound
  // system fails.
  if (r != FMOD_OK) {
    destroy(sound);
    categoryStore_.release();
    return r;
  }
  soundSystem_ = sound;
  master->children.append(music);
  music->parent = master;
  master_ = master;
  music_ = music;
  flags_ = eventInitFlags;
  initialised_ = true;
  return FMOD_OK;
}

void EventSystemI::release() {
  // Also run by the destructor. Projects go first, while the sound system and the categories still
  // exist.
  projects_.clear();
  preloadedBanks_.clear();
  destroy(soundSystem_);
  soundSystem_ = nullptr;
  reverbs_.clear();
  // guids_ and eventTable_ hold bare pointers to events of the projects cleared above, so they
  // must be emptied too and not read in between.
  guids_.clear();
  musicSystem_.release();
  master_ = nullptr;
  categoryStore_.release();
  music_ = nullptr;
  eventTable_.clear();
  eventCount_ = 0;
  nextEventNumber_ = 0;
  lastProjectId_ = 0;
  mediaPath_.reset();
  language_.reset();
  flags_ = 0;
  initialised_ = false;
}

FMOD_RESULT EventSystemI::setMediaPath(const char* path) {
  if (path == nullptr) {
    mediaPath_.reset();
    return FMOD_OK;
  }
  // The limit counts the terminating zero: 511 bytes are accepted, 512 are refused.
  if (std::strlen(path) >= MAX_PATH_BYTES) return FMOD_ERR_INVALID_PARAM;
  return mediaPath_.assign(path);
}

FMOD_RESULT EventSystemI::setLanguage(const char* language) {
  if (language == nullptr || std::strlen(language) >= MAX_LANGUAGE_BYTES) return FMOD_ERR_INVALID_PARAM;
  // If the copy fails, the old language stays and no project has been asked to change.
  FMOD_RESULT r = language_.assign(language);
  if (r != FMOD_OK) return r;
  // Every loaded project takes the language anew; one whose choice it cannot serve keeps
  // the one it had.
  for (EventProjectI* p : projects_) p->selectLanguage(language_.get());
  return FMOD_OK;
}

FMOD_RESULT EventSystemI::generateProjectId(int* id) {
  if (!initialised_) return FMOD_ERR_INITIALIZATION;
  // The search starts after the id given last, so a freed id is not reused at once. With last id 5
  // and ids 6 and 7 taken, the result is 8; after 127 the count wraps to 0. The last id itself is
  // not tried.
  for (int step = 1; step < PROJECT_ID_COUNT; ++step) {
    int candidate = (lastProjectId_ + step) % PROJECT_ID_COUNT;
    bool taken = false;
    for (EventProjectI* p : projects_) taken = taken || p->id == candidate;
    if (!taken) {
      lastProjectId_ = candidate;
      *id = candidate;
      return FMOD_OK;
    }
  }
  return FMOD_ERR_EVENT_MAXPROJECTS;
}

EventProjectI* EventSystemI::findProject(const char* name) const {
  for (EventProjectI* p : projects_) {
    if (p->name.get() != nullptr && std::strcmp(p->name.get(), name) == 0) return p;
  }
  return nullptr;
}

EventProjectI* EventSystemI::findProject(const char* name, size_t length) const {
  for (EventProjectI* p : projects_) {
    const char* own = p->name.get();
    // The length given need not end at a zero. Looking up 4 bytes "proj" must not match a project
    // "project", so own[4] has to be the terminator. A shorter own name already differs inside
    // strncmp, so own[length] is not read past its end.
    if (own != nullptr && std::strncmp(own, name, length) == 0 && own[length] == 0) return p;
  }
  return nullptr;
}

FMOD_RESULT EventSystemI::getEvent(const char* name, uint32_t /*mode*/, EventI** event) {
  // Cleared before any check, so every failure that follows leaves the caller with null.
  if (event != nullptr) *event = nullptr;
  if (!initialised_) return FMOD_ERR_INITIALIZATION;
  if (name == nullptr || event == nullptr) return FMOD_ERR_INVALID_PARAM;
  const char* slash = std::strchr(name, '/');
  if (slash == nullptr) return FMOD_ERR_EVENT_NOTFOUND;
  // "proj/group/shot" splits at the first slash: the project is "proj" and the path searched
  // inside it is "group/shot".
  EventProjectI* project = findProject(name, size_t(slash - name));
  if (project == nullptr) return FMOD_ERR_EVENT_NOTFOUND;
  const char* rest = slash + 1;
  EventI* found = project->findEvent(rest, std::strlen(rest));
  if (found == nullptr) return FMOD_ERR_EVENT_NOTFOUND;
  return found->getInstance(event);
}

FMOD_RESULT EventSystemI::getCategory(const char* path, EventCategoryI** out) {
  if (!initialised_) return FMOD_ERR_INITIALIZATION;
  if (path == nullptr || out == nullptr) return FMOD_ERR_INVALID_PARAM;
  // Master is the root and not its own child, so its name is matched here; other paths are
  // resolved from beneath it.
  if (equalsIgnoreCase(path, EventCategoryI::NAME_MASTER)) {
    *out = master_;
    return FMOD_OK;
  }
  return master_->getCategory(path, out);
}

namespace {
bool guidIsZero(const FMOD_GUID& g) {
  static const FMOD_GUID zero = {};
  return std::memcmp(&g, &zero, sizeof g) == 0;
}
}  // namespace

FMOD_RESULT EventSystemI::registerProject(EventProjectI* project) {
  // The counter of event numbers ran on from nextEventNumber_ while the body was read.
  uint64_t total = uint64_t(eventCount_) + project->eventsRead;
  if (total >= MAX_EVENTS) return FMOD_ERR_MEMORY;
  uint64_t tableSize = uint64_t(project->firstEventNumber) + project->eventsRead;
  // The table never shrinks. With 10 slots in use, a project that starts at number 10 and read 5
  // events needs 15.
  if (tableSize < eventTable_.count()) tableSize = eventTable_.count();

  // Everything that can fail comes first, so that a refusal changes nothing.
  FMOD_RESULT indexed = project->buildEventPaths();
  if (indexed != FMOD_OK) return indexed;
  PodArray<GuidEntry> guids;
  if (flags_ & EVENT_INIT_USE_GUIDS) {
    // Reserved for the largest possible result, so the appends below cannot fail and their results
    // need no test.
    FMOD_RESULT r = guids.reserve(guids_.count() + project->eventTable.count());
    if (r != FMOD_OK) return r;
    for (size_t i = 0; i < guids_.count(); ++i) guids.append(guids_[i]);
    for (size_t i = 0; i < project->eventTable.count(); ++i) {
      EventI* e = project->eventTable[i];
      // Events without an id, or with an all-zero one, are left out; otherwise two of them would
      // count as a conflict.
      if (e->hasGuid && !guidIsZero(e->guid)) guids.append(GuidEntry{e->guid, e});
    }
    GuidEntry* g = guids.data();
    // Plain byte order. Code that searches guids_ must compare in the same way.
    auto less = [](const GuidEntry& a, const GuidEntry& b) { return std::memcmp(&a.guid, &b.guid, sizeof a.guid) < 0; };
    std::sort(g, g + guids.count(), less);
    // After sorting, equal ids are neighbours, so one pass finds a clash within the new project or
    // with one loaded earlier. guids_ itself is still untouched here.
    for (size_t i = 1; i < guids.count(); ++i) {
      if (std::memcmp(&g[i - 1].guid, &g[i].guid, sizeof g[i].guid) == 0) return FMOD_ERR_EVENT_GUIDCONFLICT;
    }
  }
  // The new event table is built aside and swapped in, so that no failure leaves the
  // system's own storage grown.
  PodArray<EventI*> table;
  // resize zero-fills, so numbers without an event hold null.
  FMOD_RESULT r = table.resize(size_t(tableSize));
  if (r == FMOD_OK) r = projects_.reserveMore(1);
  if (r != FMOD_OK) return r;
  for (size_t i = 0; i < eventTable_.count(); ++i) table[i] = eventTable_[i];
  for (size_t i = 0; i < project->eventTable.count(); ++i) {
    EventI* e = project->eventTable[i];
    // The event number is the index, so it must be below tableSize.
    table[e->eventNumber] = e;
  }
  // From here on nothing can fail. The old table leaves with the local one when the function
  // returns.
  eventTable_.swap(table);
  projects_.append(project);  // room reserved above
  if (flags_ & EVENT_INIT_USE_GUIDS) guids_.swap(guids);
  eventCount_ = uint32_t(total);
  nextEventNumber_ = uint32_t(tableSize);
  return FMOD_OK;
}

FMOD_RESULT EventSystemI::addReverbDef(ReverbDef* reverb, LoadTransaction& transaction) {
  // Room is made before the old definition is taken out, so the append at the end cannot fail. On
  // a failed return the caller still owns reverb.
  FMOD_RESULT r = reverbs_.reserveMore(1);
  if (r != FMOD_OK) return r;
  for (size_t i = 0; i < reverbs_.count(); ++i) {
    if (equalsIgnoreCase(reverbs_[i]->name.get(), reverb->name.get())) {
      // Noted before the entry leaves the list, so if this append fails the list is unchanged. The
      // new definition goes to the end, not into the old slot.
      r = transaction.removedReverbs.append({reverbs_[i], i});
      if (r != FMOD_OK) return r;
      reverbs_.take(i);
      break;
    }
  }
  reverbs_.append(reverb);  // room reserved above
  ++transaction.addedReverbs;
  return FMOD_OK;
}

void EventSystemI::commitLoad(LoadTransaction& transaction) {
  transaction.categories.commit();
  // The replaced definitions were kept alive only for abandonLoad. The record array does not own
  // them, so they are destroyed here.
  for (size_t i = 0; i < transaction.removedReverbs.count(); ++i) destroy(transaction.removedReverbs[i].reverb);
  transaction.removedReverbs.clear();
  transaction.addedReverbs = 0;
  musicSystem_.commitLoad(transaction.music);
}

// The project must not be in projects_ yet, since it is destroyed here and the list would keep a
// dead pointer.
void EventSystemI::abandonLoad(EventProjectI* project, LoadTransaction& transaction) {
  transaction.categories.undo(*this);
  // The reverbs this load appended are the last ones; the ones it replaced go back to
  // where they were, newest first.
  while (transaction.addedReverbs != 0) {
    destroy(reverbs_.takeLast());
    --transaction.addedReverbs;
  }
  for (size_t i = transaction.removedReverbs.count(); i-- != 0;) {
    LoadTransaction::RemovedReverb& removed = transaction.removedReverbs[i];
    reverbs_.append(removed.reverb);  // never fails: the list held it before
    // Swaps the entry down to its old position. After A in [A, B, C] was replaced, the list here
    // is [B, C, A]; it becomes [B, A, C] and then [A, B, C].
    for (size_t j = reverbs_.count() - 1; j > removed.position; --j) {
      ReverbDef* t = reverbs_.releaseAt(j);
      reverbs_.put(j, reverbs_.releaseAt(j - 1));
      reverbs_.put(j - 1, t);
    }
  }
  transaction.removedReverbs.clear();
  musicSystem_.abandonLoad(transaction.music);
  destroy(project);
}

}  // namespace FMOD
