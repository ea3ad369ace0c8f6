// The music state of the event system: what a load changes and how a failed one is put
// back, the core factory, and the stand-in music engine's settings and lookups.
#include "platform/audiokit/MusicSystem.h"

#include <cmath>
#include <new>

#include "platform/audiokit/Memory.h"

namespace FMOD {

// The cutoff meets the curve without a jump, since 20 * log10(0.001) is already -60. It also keeps
// zero and negative gains away from log10. A gain of 0.1 gives -20 dB.
float MusicSettings::gainToDb(float gain) { return gain <= SILENT_GAIN ? SILENT_DB : 20.0f * std::log10(gain); }

// The constructor and both setters call this, so a new gain reaches all reverb instances at once.
// The two gains multiply before conversion: volume 0.5 with reverb level 0.5 gives about -6 dB
// direct and, from 0.25, about -12 dB room.
void MusicSettings::apply() {
  for (MusicReverbChannelProperties& p : reverb) {
    p.directDb = gainToDb(baseVolume_);
    p.roomDb = gainToDb(baseVolume_ * baseReverbLevel_);
  }
}

void MusicLoadLog::clear() {
  // The assignment below overwrites these pointers, so what they own has to be freed first.
  for (MusicRepository* r : previous) destroy(r);
  *this = MusicLoadLog::Fields();
}

void MusicSystemI::release() {
  // The engine and the factory go before the repositories, because the factory holds a reference
  // to repositories_ and hands out pointers from it.
  releaseEngine();
  uninstallFactory();
  repositories_.reset();
  musicLoaded_ = false;
  musicProject_ = nullptr;
}

FMOD_RESULT MusicSystemI::createRepositories(MusicLoadLog& log) {
  // A set that already exists is left unlogged, so abandoning this load does not reset
  // repositories that earlier loads filled.
  if (repositories_.created()) return FMOD_OK;
  FMOD_RESULT r = repositories_.create();
  if (r == FMOD_OK) log.createdRepositories = true;
  return r;
}

void MusicSystemI::replaceRepository(MusicRepository* repository, MusicLoadLog& log) {
  MusicRepository* old = repositories_.replace(repository);
  // Only the first replacement of a kind displaces what stood there before the load. If A was in
  // place and the load reads B and then C, B is destroyed here while the log keeps A, the one
  // abandonLoad must restore.
  if (log.replaced[repository->kind]) {
    destroy(old);  // read earlier by this same load
    return;
  }
  log.replaced[repository->kind] = true;
  log.previous[repository->kind] = old;
}

void MusicSystemI::setMusicProject(EventProjectI* project, MusicLoadLog& log) {
  // Only the first change records the old value; a second call in the same load would otherwise
  // log the load's own project as the previous one.
  if (!log.projectChanged) {
    log.projectChanged = true;
    log.previousProject = musicProject_;
  }
  musicProject_ = project;
}

void MusicSystemI::setMusicLoaded(MusicLoadLog& log) {
  if (!log.loadedChanged) {
    log.loadedChanged = true;
    log.previousLoaded = musicLoaded_;
  }
  musicLoaded_ = true;
}

FMOD_RESULT MusicSystemI::startEngine(ChannelGroup* channelGroup, MusicSettings* settings, MusicLoadLog& log) {
  // A factory that is already installed is kept and not logged, so abandonLoad leaves it alone.
  if (Composition_GetCoreFactory() == nullptr) {
    factory_ = new (nothrow) RuntimeCoreFactory(repositories_);
    if (factory_ == nullptr) {
      // This call owns settings from the start, so it must free them even when the engine is never
      // reached.
      destroy(settings);
      return FMOD_ERR_MEMORY;
    }
    Composition_SetCoreFactory(factory_);
    // Logged before the engine starts, so that abandonLoad also removes the factory when
    // initMusicEngine fails.
    log.installedFactory = true;
  }
  FMOD_RESULT r = initMusicEngine(channelGroup, settings);
  if (r == FMOD_OK) log.startedEngine = true;
  return r;
}

FMOD_RESULT MusicSystemI::initMusicEngine(ChannelGroup* channelGroup, MusicSettings* settings) {
  if (settings == nullptr) settings = new (nothrow) MusicSettings();
  // Failing here leaves every member as it was, because they are assigned only afterwards.
  if (settings == nullptr) return FMOD_ERR_MEMORY;
  settings->channelGroup = channelGroup;
  settings_ = settings;
  channelGroup_ = channelGroup;
  engineRunning_ = true;
  return FMOD_OK;
}

void MusicSystemI::releaseEngine() {
  destroy(settings_);
  settings_ = nullptr;
  channelGroup_ = nullptr;
  engineRunning_ = false;
}

void MusicSystemI::uninstallFactory() {
  if (factory_ == nullptr) return;
  // The slot is emptied only if it still holds this system's factory; one set since through
  // Composition_SetCoreFactory stays installed.
  if (Composition_GetCoreFactory() == factory_) Composition_SetCoreFactory(nullptr);
  destroy(factory_);
  factory_ = nullptr;
}

void MusicSystemI::commitLoad(MusicLoadLog& log) { log.clear(); }

void MusicSystemI::abandonLoad(MusicLoadLog& log) {
  if (log.startedEngine) releaseEngine();
  if (log.installedFactory) uninstallFactory();
  for (int k = 0; k < MusicRepository::KIND_COUNT; ++k) {
    if (!log.replaced[k]) continue;
    MusicRepository* read = log.previous[k] != nullptr ? repositories_.replace(log.previous[k]) : nullptr;
    destroy(read);
    // The repository set has this one back, so the entry is cleared to keep log.clear() from
    // freeing it.
    log.previous[k] = nullptr;
  }
  // This follows the loop, which still swaps repositories inside the set.
  if (log.createdRepositories) repositories_.reset();
  if (log.projectChanged) musicProject_ = log.previousProject;
  if (log.loadedChanged) musicLoaded_ = log.previousLoaded;
  log.clear();
}

// --- lookups

bool MusicSystemI::cueExists(uint32_t cueId) const {
  const CoreCueRepository* cues = installed_ != nullptr ? installed_->getCueRepository() : nullptr;
  // With no factory or no cue repository there is nothing to check against, and any cue id counts
  // as existing.
  return cues == nullptr || cues->cueExists(cueId);
}

const MusicEntityListing* MusicSystemI::getCueListing() const {
  const CoreCueRepository* cues = installed_ != nullptr ? installed_->getCueRepository() : nullptr;
  return cues != nullptr ? &cues->getMusicEntityListing() : nullptr;
}

const MusicEntityListing* MusicSystemI::getParameterListing() const {
  const CoreParameterRepository* p = installed_ != nullptr ? installed_->getParameterRepository() : nullptr;
  return p != nullptr ? &p->getMusicEntityListing() : nullptr;
}

CoreParameter* MusicSystemI::getParameter(uint32_t id) const {
  const CoreParameterRepository* p = installed_ != nullptr ? installed_->getParameterRepository() : nullptr;
  return p != nullptr ? p->getParameter(id) : nullptr;
}

CoreScene* MusicSystemI::getScene(uint32_t id) const {
  const CoreSceneRepository* s = installed_ != nullptr ? installed_->getSceneRepository() : nullptr;
  return s != nullptr ? s->getScene(id) : nullptr;
}

uint32_t MusicSystemI::getThemeForCue(uint32_t sceneId, uint32_t cueId) const {
  const CoreScene* scene = getScene(sceneId);
  return scene != nullptr ? scene->getThemeForCue(cueId) : 0;
}

CoreTheme* MusicSystemI::getTheme(uint32_t id) const {
  const CoreThemeRepository* t = installed_ != nullptr ? installed_->getThemeRepository() : nullptr;
  return t != nullptr ? t->getTheme(id) : nullptr;
}

CoreTimeline* MusicSystemI::getTimeline(uint32_t id) const {
  const CoreTimelineRepository* t = installed_ != nullptr ? installed_->getTimelineRepository() : nullptr;
  return t != nullptr ? t->getTimeline(id) : nullptr;
}

CoreSegment* MusicSystemI::getSegment(uint32_t id) const {
  const CoreSegmentRepository* s = installed_ != nullptr ? installed_->getSegmentRepository() : nullptr;
  return s != nullptr ? s->getSegment(id) : nullptr;
}

CoreLink* MusicSystemI::getLink(uint32_t id) const {
  const CoreLinkRepository* l = installed_ != nullptr ? installed_->getLinkRepository() : nullptr;
  return l != nullptr ? l->getLink(id) : nullptr;
}

FMOD_RESULT MusicSystemI::getLinksFromSegment(uint32_t segmentId, const uint32_t** linkIds, uint32_t* count) const {
  const CoreLinkRepository* l = installed_ != nullptr ? installed_->getLinkRepository() : nullptr;
  // No link repository reads as a segment without links: the call succeeds with a null list and a
  // count of 0.
  if (l == nullptr) {
    *linkIds = nullptr;
    *count = 0;
    return FMOD_OK;
  }
  return l->getLinksFromSegment(segmentId, linkIds, count);
}

}  // namespace FMOD
