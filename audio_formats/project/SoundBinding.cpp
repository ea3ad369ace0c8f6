// Sounds of event bodies bound to the sound definitions they play, once every definition
// of the project is read, with what the bound definition tells the event.
#include "audio_formats/project/ProjectVersions.h"
#include "platform/audiokit/AsciiText.h"
#include "platform/audiokit/EventI.h"
#include "platform/audiokit/EventProjectI.h"
#include "platform/audiokit/SoundDef.h"

namespace FMOD {

// A one-shot ends unless its definition spawns without limit, that is, spawnLimit is 0 and both
// spawn times are above zero. A one-shot with no bound definition counts as ending, so ask after
// binding. Other sounds end when their loop count is not negative.
bool EventSound::willTerminate() const {
  if (flags & ONESHOT) {
    const SoundDefDef* s = soundDef != nullptr ? soundDef->settings : nullptr;
    bool spawnsForever = s != nullptr && s->spawnLimit == 0 && s->spawnTimeMin > 0 && s->spawnTimeMax > 0;
    return !spawnsForever;
  }
  return def.loopCount >= 0;
}

FMOD_RESULT EventProjectI::dereferenceSoundname(uint32_t fileversion, EventI& event, EventSound& sound) {
  // Guarantees that definition 0 exists, since a negative index falls back to it below.
  if (soundDefs.count() == 0) return FMOD_ERR_INVALID_PARAM;
  SoundDef* bound = nullptr;
  if (fileversion < ProjectVersion::INDEX_REFERENCES) {
    const char* wanted = sound.soundDefName.get() != nullptr ? sound.soundDefName.get() : "";
    // The first match in table order wins, so of two names that differ only in case the earlier
    // definition is bound.
    for (SoundDef* def : soundDefs) {
      if (def->name.get() != nullptr && equalsIgnoreCase(def->name.get(), wanted)) {
        bound = def;
        break;
      }
    }
    if (bound == nullptr) return FMOD_ERR_INVALID_PARAM;
    sound.soundDefName.reset();
  } else {
    // The file stores 16 bits; a negative one stands for the first definition.
    int32_t index = int16_t(uint16_t(sound.soundDefIndex));
    if (index >= int32_t(soundDefs.count())) return FMOD_ERR_INVALID_PARAM;
    // A stored 0xffff reads as -1 and binds definition 0, while 2 binds the third. With three
    // definitions, 3 was refused above.
    bound = soundDefs[index < 0 ? 0 : size_t(index)];
  }
  sound.soundDef = bound;
  const SoundDefDef* settings = bound->settings;
  if (sound.isWaitPrevious() || (settings != nullptr && settings->triggerDelayMax != 0)) event.setSampleAccurate(true);
  // Adds up over the event's one-shots, so binding the same event twice would count their room
  // twice.
  if ((sound.flags & EventSound::ONESHOT) && settings != nullptr) event.spawnedSoundRoom += settings->maxSpawned;
  return FMOD_OK;
}

FMOD_RESULT EventImplSimple::dereferenceSoundnames(EventProjectI& project, EventI& event, uint32_t fileversion) {
  if (sound == nullptr) return FMOD_OK;
  FMOD_RESULT r = project.dereferenceSoundname(fileversion, event, *sound);
  if (r != FMOD_OK) return r;
  // Must follow the binding, because willTerminate reads the spawn settings through the bound
  // definition.
  if (sound->willTerminate()) {
    event.flags |= EventI::ENDS_BY_ITSELF;
  } else {
    event.flags &= ~uint32_t(EventI::ENDS_BY_ITSELF);
  }
  return FMOD_OK;
}

// Stops at the first sound that fails, leaving earlier ones bound. Unlike a simple event,
// ENDS_BY_ITSELF is left as it was.
FMOD_RESULT EventImplComplex::dereferenceSoundnames(EventProjectI& project, EventI& event, uint32_t fileversion) {
  for (EventLayer* layer : layers) {
    for (EventSound* sound : layer->sounds) {
      FMOD_RESULT r = project.dereferenceSoundname(fileversion, event, *sound);
      if (r != FMOD_OK) return r;
    }
  }
  return FMOD_OK;
}

// Binds the group's own events, then recurses into its subgroups. An event with neither kind of
// body is passed over.
FMOD_RESULT EventProjectI::dereferenceSoundnames(uint32_t fileversion, EventGroupI& group) {
  for (EventI* event : group.events) {
    FMOD_RESULT r = event->simple != nullptr ? event->simple->dereferenceSoundnames(*this, *event, fileversion)
                    : event->complex != nullptr ? event->complex->dereferenceSoundnames(*this, *event, fileversion)
                                                : FMOD_OK;
    if (r != FMOD_OK) return r;
  }
  for (EventGroupI* sub : group.subgroups) {
    FMOD_RESULT r = dereferenceSoundnames(fileversion, *sub);
    if (r != FMOD_OK) return r;
  }
  return FMOD_OK;
}

}  // namespace FMOD
