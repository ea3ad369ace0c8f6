// A sound placed on a layer of an event, with its per-event settings record: region on
// the parameter axis, volume and fades, follow settings, loop count and play kind.
#pragma once

#include <cstdint>

#include "platform/audiokit/KitList.h"

namespace FMOD {

class ProjectCursor;
class SoundDef;

class EventSoundDef {
 public:
  float start = 0.0f;
  float length = 0.0f;
  float volume = 1.0f;
  float fadeInLength = 0.0f;
  float fadeOutLength = 0.0f;
  float followReference = -1.0f;
  float followAmount = 0.0f;
  float followOffset = 0.0f;
  int32_t loopCount = -1;
  uint32_t flags = 0x22;  // fade curves in bits 0..7, 0x100 follow, 0x200 follow the layer's parameter
};

class EventSound : public BlockResident {
 public:
  enum Flags : uint32_t { LOOP = 0x2, ONESHOT = 0x4, LOOP_ALT = 0x10, WAIT_PREVIOUS = 0x20 };

  // Reads one sound record of a layer (audio_formats/project/EventBodyReader.cpp).
  static FMOD_RESULT loadFromFEV(EventSound* sound, ProjectCursor& file, uint32_t fileversion);

  bool isWaitPrevious() const { return (flags & WAIT_PREVIOUS) != 0; }
  // Whether the sound ends by itself once bound: a one-shot whose definition does not
  // spawn without end, or a loop with a loop count (audio_formats/project/SoundBinding.cpp).
  bool willTerminate() const;

  // The sound definition: an index from 0x270000 (16 bits, signed), a name before; bound
  // once all definitions are read.
  uint32_t soundDefIndex = 0;
  KitText soundDefName;
  SoundDef* soundDef = nullptr;
  uint32_t flags = 0;
  EventSoundDef def;
};

}  // namespace FMOD
