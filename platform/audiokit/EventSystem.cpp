// The kit's public event interface: the event system handle over EventSystemI, and the
// event handle over EventI, with the acts a person would notice sent to the activity log.
#include <cmath>
#include <new>
#include <string>

#include "platform/audiokit/ActivityLog.h"
#include "platform/audiokit/EventI.h"
#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/fmod_event.h"

// *system is nulled before anything is allocated and set only once the handle holds its
// implementation, so a caller never sees a half-made system.
FMOD_RESULT FMOD_EventSystem_Create(FMOD::EventSystem** system) {
  if (system == nullptr) return FMOD_ERR_INVALID_PARAM;
  *system = nullptr;
  FMOD::EventSystem* made = new (std::nothrow) FMOD::EventSystem();
  FMOD::EventSystemI* impl = made != nullptr ? new (std::nothrow) FMOD::EventSystemI() : nullptr;
  if (impl == nullptr) {
    delete made;
    return FMOD_ERR_MEMORY;
  }
  made->impl_ = impl;
  *system = made;
  return FMOD_OK;
}

namespace FMOD {

EventSystem::~EventSystem() {
  // Playing events are ended while the projects still exist, because deleting the implementation
  // begins by clearing them.
  impl_->playback.endAll();
  delete impl_;
}

FMOD_RESULT EventSystem::init(int maxChannels, uint32_t initFlags, void* extraDriverData, uint32_t eventInitFlags) {
  // Zero channels is accepted. A second init on the same system is refused by EventSystemI::init
  // with FMOD_ERR_INVALID_PARAM.
  if (maxChannels < 0) return FMOD_ERR_INVALID_PARAM;
  return impl_->init(eventInitFlags);
}

FMOD_RESULT EventSystem::load(const char* name, FMOD_EVENT_LOADINFO* loadInfo, EventProjectI** project) {
  FMOD_RESULT r = impl_->load(name, loadInfo, project);
  // A project from memory has no name worth a line: the name is the address of its bytes.
  const bool fromMemory = loadInfoMemoryLength(loadInfo) != 0;
  // Logged after the load so that the line carries its result number, for failures as well as
  // successes.
  logActivity("sound-load", {fromMemory || name == nullptr ? "(memory)" : name, std::to_string(int(r))});
  return r;
}

FMOD_RESULT EventSystem::getEvent(const char* name, FMOD_EVENT_MODE mode, Event** event) {
  if (event == nullptr) return FMOD_ERR_INVALID_PARAM;
  *event = nullptr;
  EventI* found = nullptr;
  FMOD_RESULT r = impl_->getEvent(name, mode, &found);
  if (r == FMOD_OK) *event = found;
  return r;
}

FMOD_RESULT EventSystem::update(double elapsedSeconds) {
  if (!impl_->initialised()) return FMOD_ERR_INITIALIZATION;
  if (!(elapsedSeconds >= 0)) return FMOD_ERR_INVALID_PARAM;  // NaN too
  // Seconds are rounded to the nearest nanosecond rather than cut off: 0.0166666667 s advances the
  // clock by 16666667 ns. Zero is allowed and advances it by nothing.
  impl_->playback.advance(KitNanoseconds(std::llround(elapsedSeconds * double(NANOSECONDS_PER_SECOND))));
  return FMOD_OK;
}

FMOD_RESULT EventSystem::release() {
  // The handle must come from new, as FMOD_EventSystem_Create makes it, and must not be used after
  // this call.
  delete this;
  return FMOD_OK;
}

namespace {
// The downcast holds because getEvent hands out EventI objects as Event pointers; an Event of
// another kind must never reach these methods.
EventI& self(Event* event) { return *static_cast<EventI*>(event); }
}  // namespace

FMOD_RESULT Event::start() { return self(this).startPlay(); }
FMOD_RESULT Event::stop(bool immediate) { return self(this).stopPlay(immediate); }
FMOD_RESULT Event::setPaused(bool paused) { return self(this).setPausedPlay(paused); }

FMOD_RESULT Event::getPaused(bool* paused) {
  if (paused == nullptr) return FMOD_ERR_INVALID_PARAM;
  *paused = self(this).play.paused;
  return FMOD_OK;
}

FMOD_RESULT Event::release(bool freeEventData, bool waitUntilReady) { return self(this).releasePlay(); }

FMOD_RESULT Event::setCallback(FMOD_EVENT_CALLBACK callback, void* userData) {
  // Each call replaces both the callback and its user data, so the two stay a matching pair.
  self(this).play.callback = callback;
  self(this).play.userData = userData;
  return FMOD_OK;
}

}  // namespace FMOD
