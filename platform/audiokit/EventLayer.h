// A layer of a complex event: flags and priority, the parameter that places its sounds,
// its sounds and its envelopes.
#pragma once

#include <cstdint>

#include "platform/audiokit/EventEnvelope.h"
#include "platform/audiokit/EventSound.h"
#include "platform/audiokit/KitList.h"

namespace FMOD {

class EventParameterI;

class EventLayer : public BlockResident {
 public:
  enum Flags : uint16_t { SOFTWARE = 0x2, DRIVES_EFFECT = 0x10 };
  static constexpr uint16_t NO_PARAMETER = 0xffff;

  // Turns each envelope's stored parent index into its parent: FMOD_ERR_FILE_BAD for an
  // index at or beyond the envelope count; another negative index than -1 binds the first envelope.
  FMOD_RESULT dereferenceParentEnvelopes();

  uint16_t flags = 0;
  int16_t priority = -1;
  uint16_t parameterOrdinal = NO_PARAMETER;  // files from 0x270000
  KitText parameterName;                     // files before 0x270000, until bound
  EventParameterI* parameter = nullptr;
  OwnedList<EventSound> sounds;
  OwnedList<EventEnvelope> envelopes;
};

}  // namespace FMOD
