// Parameters of a complex event: the stored definition and the instance that envelopes
// and layers are bound to, by the parameter's ordinal.
#pragma once

#include <cstdint>

#include "platform/audiokit/KitList.h"

namespace FMOD {

class EventEnvelope;

class EventParameterDef {
 public:
  enum Flags : uint32_t {
    PRIMARY = 0x1,
    STOP_AT_END = 0x2,
    END_EVENT_AT_END = 0x4,
    LOOP = 0x8,
    DISTANCE = 0x10,
    LISTENER_ANGLE = 0x20,
    EVENT_ANGLE = 0x30,
    AUTOMATION_DISABLED = 0x80,
  };
  KitText name;
  uint32_t nameIndex = 0;  // files from 0x410000
  bool hasNameIndex = false;
  float velocity = 0.0f;
  float rangeMin = 0.0f;
  float rangeMax = 0.0f;
  float seekSpeed = 0.0f;
  uint32_t flags = 0;
  uint32_t envelopeCount = 0;
  PodArray<float> sustainPoints;
};

class EventParameterI : public BlockResident {
 public:
  EventParameterDef def;
  float rangeMin = 0.0f;
  float rangeMax = 0.0f;
  uint32_t ordinal = 0;
  PodArray<EventEnvelope*> envelopes;  // filled up to the definition's envelope count
};

}  // namespace FMOD
