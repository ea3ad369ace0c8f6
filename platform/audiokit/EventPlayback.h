// Events going through their life on the kit's clock: what one playing instance holds (its
// phase, times, callback and the samples it uses) and the system's list of playing events.
#pragma once

#include <cstdint>

#include "platform/audiokit/KitList.h"
#include "platform/audiokit/fmod_event.h"

namespace FMOD {

class EventI;
class SoundBank;

// One use an event holds on a bank while it plays: a subsound of a sample bank, or one
// stream instance of a streamed bank (whose subsound index is the first the event plays).
struct EventBankUse {
  SoundBank* bank;
  int32_t index;
  bool stream;
};

// The kit's clock counts whole nanoseconds, so that frames of 1/60 s add up to a sound's
// length exactly and a run is the same whatever the machine.
using KitNanoseconds = int64_t;
constexpr KitNanoseconds NANOSECONDS_PER_SECOND = 1000000000;

struct EventPlayState {
  enum Phase : uint8_t { IDLE, PLAYING, STOPPING };
  Phase phase = IDLE;
  bool paused = false;
  bool looping = false;         // a sound of the event loops: it plays until stopped
  KitNanoseconds length = 0;    // a one-shot event's longest sound
  KitNanoseconds played = 0;    // time played, pauses left out
  KitNanoseconds fadeLeft = 0;  // while stopping
  FMOD_EVENT_CALLBACK callback = nullptr;
  void* userData = nullptr;
  PodArray<EventBankUse> uses;
};

// The system's playing events in start order. The kit has one thread of play: the one
// that calls update, start, stop and release.
class EventPlayback {
 public:
  FMOD_RESULT add(EventI* event) { return playing_.append(event); }
  void remove(EventI* event);
  size_t count() const { return playing_.count(); }
  EventI* at(size_t i) const { return playing_[i]; }
  // Advances every playing event that is not paused; those that end are taken off the
  // list and their callbacks run (EventLife.cpp).
  void advance(KitNanoseconds elapsed);
  // Ends every event without callbacks (the system is going).
  void endAll();
  KitNanoseconds clock() const { return clock_; }

 private:
  PodArray<EventI*> playing_;
  KitNanoseconds clock_ = 0;
};

}  // namespace FMOD
