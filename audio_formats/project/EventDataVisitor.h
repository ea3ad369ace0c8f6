// A walk over one loaded project that calls one hook per object: the base of the passes
// that resolve stored indices and finish a project once its whole file is read.
#pragma once

#include "platform/audiokit/fmod_result.h"

namespace FMOD {

class EventProjectI;
class SoundBank;
class EventGroupI;
class EventI;
class EventImplSimple;
class EventImplComplex;
class EventCategoryI;
class EventLayer;
class EventParameterI;
class EventParameterDef;
class UserProperty;
class EventEnvelope;
class EventEnvelopeDef;
struct EventEnvelopePoint;
class ReverbDef;
class SoundDef;
class SoundDefDef;
class SoundDefEntry;
class EventSound;
class EventSoundDef;

class EventDataVisitor {
 public:
  virtual ~EventDataVisitor() = default;

  // The project, each group depth first (the group, its subgroups, then each event with
  // its body), the sound definitions with their settings and entries, the banks, and the
  // system's reverb definitions that this project brought. Stops at the first hook that
  // does not return FMOD_OK and returns its result.
  FMOD_RESULT visitEventProjectI(EventProjectI& project);

 protected:
  // The project being walked.
  EventProjectI* project() const { return project_; }

  // Hooks, one per kind of object; each returns FMOD_OK to go on.
  virtual FMOD_RESULT visitEventProjectIInternal(EventProjectI&) { return FMOD_OK; }
  virtual FMOD_RESULT visitSoundBankInternal(SoundBank&) { return FMOD_OK; }
  virtual FMOD_RESULT visitEventGroupIInternal(EventGroupI&) { return FMOD_OK; }
  virtual FMOD_RESULT visitEventIInternal(EventI&) { return FMOD_OK; }
  virtual FMOD_RESULT visitEventImplSimpleInternal(EventImplSimple&) { return FMOD_OK; }
  virtual FMOD_RESULT visitEventImplComplexInternal(EventImplComplex&) { return FMOD_OK; }
  virtual FMOD_RESULT visitEventCategoryInternal(EventCategoryI&) { return FMOD_OK; }
  virtual FMOD_RESULT visitEventLayerInternal(EventLayer&) { return FMOD_OK; }
  virtual FMOD_RESULT visitEventParameterIInternal(EventParameterI&) { return FMOD_OK; }
  virtual FMOD_RESULT visitEventParameterDefInternal(EventParameterDef&) { return FMOD_OK; }
  virtual FMOD_RESULT visitUserPropertyInternal(UserProperty&) { return FMOD_OK; }
  virtual FMOD_RESULT visitEventEnvelopeInternal(EventEnvelope&) { return FMOD_OK; }
  virtual FMOD_RESULT visitEventEnvelopeDefInternal(EventEnvelopeDef&) { return FMOD_OK; }
  virtual FMOD_RESULT visitEventEnvelopePointInternal(EventEnvelopePoint&) { return FMOD_OK; }
  virtual FMOD_RESULT visitReverbDefInternal(ReverbDef&) { return FMOD_OK; }
  virtual FMOD_RESULT visitSoundDefInternal(SoundDef&) { return FMOD_OK; }
  virtual FMOD_RESULT visitSoundDefDefInternal(SoundDefDef&) { return FMOD_OK; }
  virtual FMOD_RESULT visitSoundDefWaveformInternal(SoundDefEntry&) { return FMOD_OK; }
  virtual FMOD_RESULT visitSoundDefOscillatorInternal(SoundDefEntry&) { return FMOD_OK; }
  virtual FMOD_RESULT visitSoundDefNullInternal(SoundDefEntry&) { return FMOD_OK; }
  virtual FMOD_RESULT visitSoundDefProgrammerInternal(SoundDefEntry&) { return FMOD_OK; }
  virtual FMOD_RESULT visitEventSoundInternal(EventSound&) { return FMOD_OK; }
  virtual FMOD_RESULT visitEventSoundDefInternal(EventSoundDef&) { return FMOD_OK; }

 private:
  FMOD_RESULT visitGroup(EventGroupI& group);
  FMOD_RESULT visitEvent(EventI& event);
  FMOD_RESULT visitSimple(EventImplSimple& body);
  FMOD_RESULT visitComplex(EventImplComplex& body);
  FMOD_RESULT visitLayer(EventLayer& layer);
  FMOD_RESULT visitSound(EventSound& sound);
  FMOD_RESULT visitEnvelope(EventEnvelope& envelope);
  FMOD_RESULT visitSoundDef(SoundDef& def);

  EventProjectI* project_ = nullptr;
};

}  // namespace FMOD
