// A named set of reverb properties, kept in the event system's one list for all projects.
#pragma once

#include <cstdint>

#include "platform/audiokit/KitList.h"

namespace FMOD {

class EventProjectI;

// The kit's reverb properties: 20 members of 4 bytes, kept as stored.
struct FMOD_REVERB_PROPERTIES {
  uint32_t members[20];
};

class ReverbDef {
 public:
  KitText name;
  FMOD_REVERB_PROPERTIES properties = {};
  EventProjectI* project = nullptr;
};

}  // namespace FMOD
