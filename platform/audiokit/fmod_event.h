// The event kit's public face as the game calls it: the event system, its events and the
// finished callback. The handles are the kit's own objects (EventSystemI, EventI) seen narrow.
#pragma once

#include <cstdint>

#include "platform/audiokit/EventLoadInfo.h"
#include "platform/audiokit/fmod_result.h"

namespace FMOD {
class Event;
class EventSystem;
}  // namespace FMOD

// Creates an event system that init must then make ready; 43 without memory.
FMOD_RESULT FMOD_EventSystem_Create(FMOD::EventSystem** system);

// Why the kit calls an event's callback. Only the finish is ever reported by this kit.
enum FMOD_EVENT_CALLBACKTYPE {
  FMOD_EVENT_CALLBACKTYPE_SYNCPOINT = 0,
  FMOD_EVENT_CALLBACKTYPE_SOUNDDEF_START = 1,
  FMOD_EVENT_CALLBACKTYPE_SOUNDDEF_END = 2,
  FMOD_EVENT_CALLBACKTYPE_STOLEN = 3,
  FMOD_EVENT_CALLBACKTYPE_EVENTFINISHED = 4,
};

typedef FMOD_RESULT (*FMOD_EVENT_CALLBACK)(FMOD::Event* event, FMOD_EVENT_CALLBACKTYPE type, void* param1,
                                           void* param2, void* userdata);

typedef uint32_t FMOD_EVENT_MODE;
constexpr FMOD_EVENT_MODE FMOD_EVENT_DEFAULT = 0;

namespace FMOD {

class EventProjectI;
class EventSystemI;

class EventSystem {
 public:
  // One frame of the engine's 60 Hz loop: what update advances by when told nothing.
  static constexpr double FRAME_SECONDS = 1.0 / 60;

  // maxChannels and the driver data are the output's, which this kit does not have.
  FMOD_RESULT init(int maxChannels, uint32_t initFlags, void* extraDriverData, uint32_t eventInitFlags);
  // Loads a project file (the result is also written to the activity log as sound-load).
  FMOD_RESULT load(const char* name, FMOD_EVENT_LOADINFO* loadInfo, EventProjectI** project);
  // An instance of the event at "project/group/.../event".
  FMOD_RESULT getEvent(const char* name, FMOD_EVENT_MODE mode, Event** event);
  // Advances the kit's clock: playing events that are not paused play on, and those that
  // end run their callbacks here, on the caller's thread.
  FMOD_RESULT update(double elapsedSeconds = FRAME_SECONDS);
  // Ends every event without callbacks and frees the system with all its projects.
  FMOD_RESULT release();

  EventSystemI& impl() { return *impl_; }

 private:
  friend FMOD_RESULT(::FMOD_EventSystem_Create)(EventSystem** system);
  EventSystem() = default;
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;
  EventSystemI* impl_ = nullptr;
};

// An event instance handed out by getEvent. Its life: start opens the samples it needs
// and starts it on the kit's clock; a one-shot event then finishes by itself after its
// longest sound, a looping one plays until stopped; release gives the handle back.
class Event {
 public:
  FMOD_RESULT start();
  // Not immediate: the event fades out over its fade-out time and then finishes.
  FMOD_RESULT stop(bool immediate = false);
  FMOD_RESULT setPaused(bool paused);
  FMOD_RESULT getPaused(bool* paused);
  // Ends the event without its callback and gives the instance back; the handle must not
  // be used again. Both flags are the kit's loading thread's, which this kit has none of.
  FMOD_RESULT release(bool freeEventData = false, bool waitUntilReady = true);
  FMOD_RESULT setCallback(FMOD_EVENT_CALLBACK callback, void* userData);

 protected:
  Event() = default;
};

}  // namespace FMOD
