// The walk of a project's objects in the order the passes rely on: a group's names before
// its events, every body before the sound definitions, the banks after everything that
// names them.
#include "audio_formats/project/EventDataVisitor.h"

#include "platform/audiokit/EventProjectI.h"
#include "platform/audiokit/EventSystemI.h"

namespace FMOD {

// Calls one hook per object of a loaded project. Each visit method calls the object's own hook
// first and then goes down into its parts, so a hook can prepare what the later hooks will see.
// The first result other than FMOD_OK is passed up through every caller at once and ends the walk,
// leaving the remaining objects unvisited. The project pointer is stored before the first hook
// runs, so a subclass can call project() from any hook.
FMOD_RESULT EventDataVisitor::visitEventProjectI(EventProjectI& project) {
  project_ = &project;
  if (FMOD_RESULT r = visitEventProjectIInternal(project); r != FMOD_OK) return r;
  for (EventGroupI* group : project.groups) if (FMOD_RESULT r = visitGroup(*group); r != FMOD_OK) return r;
  for (SoundDef* def : project.soundDefs) if (FMOD_RESULT r = visitSoundDef(*def); r != FMOD_OK) return r;
  for (SoundBank& bank : project.banks) if (FMOD_RESULT r = visitSoundBankInternal(bank); r != FMOD_OK) return r;
  EventSystemI& system = *project.system;
  // Reverb definitions are listed in the system and not in the project, so the list is filtered by
  // owner here. Definitions with another owner are passed over without a hook.
  for (size_t i = 0; i < system.reverbCount(); ++i) {
    ReverbDef* reverb = system.reverb(i);
    if (reverb->project == &project) if (FMOD_RESULT r = visitReverbDefInternal(*reverb); r != FMOD_OK) return r;
  }
  return FMOD_OK;
}

// For a group A with a subgroup B, an event e and a property p, the hooks run as A, B with all its
// content, e with its body, then p.
FMOD_RESULT EventDataVisitor::visitGroup(EventGroupI& group) {
  if (FMOD_RESULT r = visitEventGroupIInternal(group); r != FMOD_OK) return r;
  for (EventGroupI* sub : group.subgroups) if (FMOD_RESULT r = visitGroup(*sub); r != FMOD_OK) return r;
  for (EventI* event : group.events) if (FMOD_RESULT r = visitEvent(*event); r != FMOD_OK) return r;
  for (UserProperty* property : group.userProperties) if (FMOD_RESULT r = visitUserPropertyInternal(*property); r != FMOD_OK) return r;
  return FMOD_OK;
}

FMOD_RESULT EventDataVisitor::visitEvent(EventI& event) {
  if (FMOD_RESULT r = visitEventIInternal(event); r != FMOD_OK) return r;
  // Either body pointer may be null. The event's own hook has run by now, so the pointers are
  // tested as that hook left them.
  if (event.simple != nullptr) if (FMOD_RESULT r = visitSimple(*event.simple); r != FMOD_OK) return r;
  if (event.complex != nullptr) if (FMOD_RESULT r = visitComplex(*event.complex); r != FMOD_OK) return r;
  return FMOD_OK;
}

FMOD_RESULT EventDataVisitor::visitSimple(EventImplSimple& body) {
  if (FMOD_RESULT r = visitEventImplSimpleInternal(body); r != FMOD_OK) return r;
  // A simple body may have no sound. That is no error, and the walk goes on.
  if (body.sound != nullptr) if (FMOD_RESULT r = visitSound(*body.sound); r != FMOD_OK) return r;
  return FMOD_OK;
}

FMOD_RESULT EventDataVisitor::visitComplex(EventImplComplex& body) {
  if (FMOD_RESULT r = visitEventImplComplexInternal(body); r != FMOD_OK) return r;
  for (EventLayer* layer : body.layers) if (FMOD_RESULT r = visitLayer(*layer); r != FMOD_OK) return r;
  for (EventParameterI* parameter : body.parameters) {
    if (FMOD_RESULT r = visitEventParameterIInternal(*parameter); r != FMOD_OK) return r;
    // Each parameter is followed directly by its definition: two parameters give parameter 1,
    // definition 1, parameter 2, definition 2.
    if (FMOD_RESULT r = visitEventParameterDefInternal(parameter->def); r != FMOD_OK) return r;
  }
  for (UserProperty* property : body.userProperties) if (FMOD_RESULT r = visitUserPropertyInternal(*property); r != FMOD_OK) return r;
  return FMOD_OK;
}

FMOD_RESULT EventDataVisitor::visitLayer(EventLayer& layer) {
  if (FMOD_RESULT r = visitEventLayerInternal(layer); r != FMOD_OK) return r;
  // All sounds of a layer, each with its definition, come before the layer's first envelope.
  for (EventSound* sound : layer.sounds) if (FMOD_RESULT r = visitSound(*sound); r != FMOD_OK) return r;
  for (EventEnvelope* envelope : layer.envelopes) if (FMOD_RESULT r = visitEnvelope(*envelope); r != FMOD_OK) return r;
  return FMOD_OK;
}

FMOD_RESULT EventDataVisitor::visitSound(EventSound& sound) {
  if (FMOD_RESULT r = visitEventSoundInternal(sound); r != FMOD_OK) return r;
  return visitEventSoundDefInternal(sound.def);
}

FMOD_RESULT EventDataVisitor::visitEnvelope(EventEnvelope& envelope) {
  if (FMOD_RESULT r = visitEventEnvelopeInternal(envelope); r != FMOD_OK) return r;
  EventEnvelopeDef& def = envelope.def;
  if (FMOD_RESULT r = visitEventEnvelopeDefInternal(def); r != FMOD_OK) return r;
  // The definition's hook may just have turned point indices into points.
  for (size_t i = 0; i < def.points.count(); ++i) {
    // A slot without a point is passed over, so the point hook gets existing points only.
    if (def.points[i] != nullptr) if (FMOD_RESULT r = visitEventEnvelopePointInternal(*def.points[i]); r != FMOD_OK) return r;
  }
  return FMOD_OK;
}

FMOD_RESULT EventDataVisitor::visitSoundDef(SoundDef& def) {
  if (FMOD_RESULT r = visitSoundDefInternal(def); r != FMOD_OK) return r;
  // Settings are optional, and the entries are visited without them too. When present, their hook
  // runs before any entry's hook.
  if (def.settings != nullptr) if (FMOD_RESULT r = visitSoundDefDefInternal(*def.settings); r != FMOD_OK) return r;
  for (SoundDefEntry& entry : def.entries) {
    // The entry's type alone picks the hook, and the same entry object is passed in all four
    // cases.
    switch (entry.type) {
      case SoundDefEntry::WAVEFORM:
        if (FMOD_RESULT r = visitSoundDefWaveformInternal(entry); r != FMOD_OK) return r;
        break;
      case SoundDefEntry::OSCILLATOR:
        if (FMOD_RESULT r = visitSoundDefOscillatorInternal(entry); r != FMOD_OK) return r;
        break;
      case SoundDefEntry::NULL_ENTRY:
        if (FMOD_RESULT r = visitSoundDefNullInternal(entry); r != FMOD_OK) return r;
        break;
      case SoundDefEntry::PROGRAMMER:
        if (FMOD_RESULT r = visitSoundDefProgrammerInternal(entry); r != FMOD_OK) return r;
        break;
      default:
        break;  // the reader keeps no other kind
    }
  }
  return FMOD_OK;
}

}  // namespace FMOD
