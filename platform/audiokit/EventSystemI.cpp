// Event system state: initialisation and release, project ids, category paths, and the
// registration that makes a loaded project part of the system.
#include "platform/audiokit/EventSystemI.h"

#include <cstring>
#include <new>

#include "platform/audiokit/AsciiText.h"

namespace FMOD {

FMOD_RESULT EventSystemI::init(uint32_t eventInitFlags) {
  if (initialised_) return FMOD_ERR_INVALID_PARAM;
  EventCategoryI* master = EventCategoryI::create(EventCategoryI::NAME_MASTER, std::strlen(EventCategoryI::NAME_MASTER));
  EventCategoryI* music = EventCategoryI::create(EventCategoryI::NAME_MUSIC, std::strlen(EventCategoryI::NAME_MUSIC));
  if (master == nullptr || music == nullptr || master->children.append(music) != FMOD_OK) {
    destroy(master);
    destroy(music);
    return FMOD_ERR_MEMORY;
  }
  music->parent = master;
  master_ = master;
  music_ = music;
  flags_ = eventInitFlags;
  initialised_ = true;
  return FMOD_OK;
}

void EventSystemI::release() {
  projects_.clear();
  musicRepositories_.reset();
  musicProject_ = nullptr;
  destroy(master_);
  master_ = nullptr;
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
  if (std::strlen(path) >= MAX_PATH_BYTES) return FMOD_ERR_INVALID_PARAM;
  return mediaPath_.assign(path);
}

FMOD_RESULT EventSystemI::setLanguage(const char* language) {
  if (language == nullptr || std::strlen(language) >= MAX_LANGUAGE_BYTES) return FMOD_ERR_INVALID_PARAM;
  return language_.assign(language);
}

FMOD_RESULT EventSystemI::generateProjectId(int* id) {
  if (!initialised_) return FMOD_ERR_INITIALIZATION;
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

FMOD_RESULT EventSystemI::getCategory(const char* path, EventCategoryI** out) {
  if (!initialised_) return FMOD_ERR_INITIALIZATION;
  if (path == nullptr || out == nullptr) return FMOD_ERR_INVALID_PARAM;
  if (equalsIgnoreCase(path, EventCategoryI::NAME_MASTER)) {
    *out = master_;
    return FMOD_OK;
  }
  return master_->getCategory(path, out);
}

FMOD_RESULT EventSystemI::registerProject(EventProjectI* project) {
  // The counter of event numbers ran on from nextEventNumber_ while the body was read.
  uint64_t total = uint64_t(eventCount_) + project->eventsRead;
  if (total >= MAX_EVENTS) return FMOD_ERR_MEMORY;
  uint64_t tableSize = uint64_t(project->firstEventNumber) + project->eventsRead;
  if (tableSize < eventTable_.count()) tableSize = eventTable_.count();
  FMOD_RESULT r = eventTable_.resize(size_t(tableSize));
  if (r != FMOD_OK) return r;
  r = projects_.append(project);
  if (r != FMOD_OK) return r;
  eventCount_ = uint32_t(total);
  nextEventNumber_ = uint32_t(tableSize);
  return FMOD_OK;
}

void EventSystemI::abandonLoad(EventProjectI* project, LoadTransaction& transaction) {
  transaction.categories.undo(*this);
  if (transaction.createdMusicRepositories) {
    musicRepositories_.reset();
    transaction.createdMusicRepositories = false;
  }
  if (musicProject_ == project) musicProject_ = nullptr;
  destroy(project);
}

}  // namespace FMOD
