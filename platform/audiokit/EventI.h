// An event of a project: its type, name and identifier, the run of event properties a
// record stores, its body (simple or complex) and its category.
#pragma once

#include <cstdint>

#include "platform/audiokit/EventImpl.h"
#include "platform/audiokit/EventPlayback.h"
#include "platform/audiokit/KitList.h"

namespace FMOD {

class EventCategoryI;
class EventGroupI;

struct FMOD_GUID {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
};

class EventI : public Event, public BlockResident {
 public:
  static constexpr uint32_t COMPLEX_TYPE_WORD = 8;
  static constexpr uint16_t TYPE_FROM_PROJECT_POOL = 0x20;  // instances come from the project's pool
  enum Flags : uint32_t {
    LEVELS_DIFFER = 0x4,
    ROLLOFF_LOGARITHMIC = 0x100,
    ROLLOFF_LINEAR = 0x200,
    ROLLOFF_CUSTOM = 0x400,
    ROLLOFF_UNSPECIFIED = 0x800,
    ENDS_BY_ITSELF = 0x80000,
    DRIVES_EFFECT = 0x400000,
    ROLLOFF_INVERSE_TAPERED = 0x800000,
  };

  EventI() = default;
  EventI(const EventI&) = delete;
  EventI& operator=(const EventI&) = delete;
  ~EventI();

  // Stores the maximum-instances value (0 or below gives 1, 128 or more 127) and, unless
  // the event draws from the project's pool, allocates its instance table (43).
  FMOD_RESULT setNumInstances(int32_t count);
  // An instance of this event to play: a free one of its instance table (or of the
  // project's pool for events of type bit 0x20), else a new one in an empty slot. 83
  // when every slot holds an instance in use (EventInstances.cpp).
  FMOD_RESULT getInstance(EventI** out);
  bool isComplex() const { return complex != nullptr; }
  void setSampleAccurate(bool on) { sampleAccurate = on; }
  bool isSampleAccurate() const { return sampleAccurate; }

  uint16_t typeFlags = 8;
  // What handing out an instance reads, kept together at the front: a lookup by path in a
  // large project then touches one line of the event and one of the instance.
  // An instance refers to its event for its body and settings, and is in use from the
  // moment getInstance hands it out until it is released.
  bool inUse = false;
  uint32_t maxInstances = 1;
  EventI** instances = nullptr;  // maxInstances slots; the event owns what they hold
  EventI* original = nullptr;

  KitText name;
  uint32_t nameIndex = 0;  // files from 0x410000
  bool hasNameIndex = false;
  bool hasGuid = false;
  FMOD_GUID guid = {};
  float volume = 1.0f;
  float pitch = 0.0f;
  float pitchRandomization = 0.0f;
  float volumeRandomization = 0.0f;
  uint32_t priority = 128;
  uint32_t stealPriority = 10000;
  uint32_t mode = 0;
  float minDistance = 1.0f;
  float maxDistance = 10000.0f;
  bool autoDistanceFilter = false;
  float distanceFilterCentre = 1500.0f;
  uint32_t flags = 0;
  float speakerLevels[8] = {1.0f, 1.0f, 0, 0, 0, 0, 0, 0};
  float coneInsideAngle = 360.0f;
  float coneOutsideAngle = 360.0f;
  float coneOutsideVolume = 1.0f;
  float dopplerScale = 1.0f;
  float reverbDryLevel = 0.0f;
  float reverbWetLevel = 0.0f;
  float speakerSpread = 0.0f;
  uint16_t fadeInTime = 0;
  uint16_t fadeOutTime = 0;
  float spawnIntensity = 1.0f;
  float spawnIntensityRandomization = 0.0f;
  float pan3DLevel = 1.0f;
  uint32_t positionRandomizationMin = 0;
  uint32_t positionRandomizationMax = 0;

  // Life of a playing instance (EventPlayback.cpp): start opens what the sounds need and
  // puts the event on its system's clock; a stop fades it out; finish ends it and runs its
  // callback; endPlay ends it without one and gives its samples back.
  FMOD_RESULT startPlay();
  FMOD_RESULT stopPlay(bool immediate);
  FMOD_RESULT setPausedPlay(bool paused);
  FMOD_RESULT releasePlay();
  void finishPlay();
  void endPlay();
  // "project/group/.../event", for the activity log.
  void describePath(char* out, size_t size) const;
  EventPlayState play;

  EventImplSimple* simple = nullptr;
  EventImplComplex* complex = nullptr;
  EventCategoryI* category = nullptr;
  EventGroupI* group = nullptr;
  uint32_t eventNumber = 0;  // system-wide
  // Set when a sound must start exactly after another or after a trigger delay.
  bool sampleAccurate = false;
  // Sounds that spawning may add to one instance, beyond the event's own sounds.
  uint32_t spawnedSoundRoom = 0;
};

}  // namespace FMOD
