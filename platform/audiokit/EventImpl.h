// The two event bodies: a simple event plays one sound; a complex event has layers,
// parameters and user properties.
#pragma once

#include <cstdint>

#include "platform/audiokit/EventLayer.h"
#include "platform/audiokit/EventParameter.h"
#include "platform/audiokit/EventSound.h"
#include "platform/audiokit/KitList.h"
#include "platform/audiokit/UserProperty.h"

namespace FMOD {

// Declares the two bodies an event can have, each filled from a project cursor by its own load.
// The simple one owns a single sound and destroys it with itself; the complex one keeps its
// layers, parameters and user properties in owning lists, and its loadEnvelopes works on one layer
// at a time.
class ProjectCursor;
class EventI;
class EventProjectI;

class EventImplSimple : public BlockResident {
 public:
  // Reads the simple body: its flags and one sound (audio_formats/project/EventBodyReader.cpp).
  FMOD_RESULT load(ProjectCursor& file, uint32_t fileversion, EventProjectI& project);
  // Binds the sound to its definition and marks the event as ending by itself or not
  // (audio_formats/project/SoundBinding.cpp).
  FMOD_RESULT dereferenceSoundnames(EventProjectI& project, EventI& event, uint32_t fileversion);

  uint32_t bodyFlags = 0;
  EventSound* sound = nullptr;
  ~EventImplSimple() { destroy(sound); }
};

class EventImplComplex : public BlockResident {
 public:
  // Reads the layers, parameters and user properties (audio_formats/project/EventBodyReader.cpp).
  FMOD_RESULT load(ProjectCursor& file, uint32_t fileversion, EventProjectI& project, EventI& event);
  FMOD_RESULT loadEnvelopes(ProjectCursor& file, uint32_t fileversion, EventProjectI& project, EventI& event,
                            EventLayer& layer, uint32_t count);
  // Binds every sound of every layer (audio_formats/project/SoundBinding.cpp).
  FMOD_RESULT dereferenceSoundnames(EventProjectI& project, EventI& event, uint32_t fileversion);

  OwnedList<EventLayer> layers;
  OwnedList<EventParameterI> parameters;
  OwnedList<UserProperty> userProperties;
  // A plain pointer beside the owning lists: destroying the body frees nothing through it.
  EventParameterI* primaryParameter = nullptr;
};

}  // namespace FMOD
