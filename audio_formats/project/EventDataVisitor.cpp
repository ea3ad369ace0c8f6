// The walk of a project's objects in the order the passes rely on: a group's names before
// its events, every body before the sound definitions, the banks after everything that
// names them.
#include "audio_formats/project/EventDataVisitor.h"

#include "platform/audiokit/EventProjectI.h"
#include "platform/audiokit/EventSystemI.h"

namespace FMOD {

namespace {

// Visits every object a list holds in order; the first failure ends the walk.
template <typename List, typename Visit>
FMOD_RESULT visitEach(const List& list, Visit&& visit) {
  for (auto* item : list) {
    FMOD_RESULT r = visit(*item);
    if (r != FMOD_OK) return r;
  }
  return FMOD_OK;
}

}  // namespace

FMOD_RESULT EventDataVisitor::visitEventProjectI(EventProjectI& project) {
  project_ = &project;
  FMOD_RESULT r = visitEventProjectIInternal(project);
  if (r == FMOD_OK) r = visitEach(project.groups, [this](EventGroupI& g) { return visitGroup(g); });
  if (r == FMOD_OK) r = visitEach(project.soundDefs, [this](SoundDef& d) { return visitSoundDef(d); });
  for (size_t i = 0; r == FMOD_OK && i < project.banks.count(); ++i) r = visitSoundBankInternal(project.banks[i]);
  EventSystemI& system = *project.system;
  for (size_t i = 0; r == FMOD_OK && i < system.reverbCount(); ++i) {
    ReverbDef* reverb = system.reverb(i);
    if (reverb->project == &project) r = visitReverbDefInternal(*reverb);
  }
  return r;
}

FMOD_RESULT EventDataVisitor::visitGroup(EventGroupI& group) {
  FMOD_RESULT r = visitEventGroupIInternal(group);
  if (r == FMOD_OK) r = visitEach(group.subgroups, [this](EventGroupI& g) { return visitGroup(g); });
  if (r == FMOD_OK) r = visitEach(group.events, [this](EventI& e) { return visitEvent(e); });
  if (r == FMOD_OK) {
    r = visitEach(group.userProperties, [this](UserProperty& u) { return visitUserPropertyInternal(u); });
  }
  return r;
}

FMOD_RESULT EventDataVisitor::visitEvent(EventI& event) {
  FMOD_RESULT r = visitEventIInternal(event);
  if (r == FMOD_OK && event.simple != nullptr) r = visitSimple(*event.simple);
  if (r == FMOD_OK && event.complex != nullptr) r = visitComplex(*event.complex);
  return r;
}

FMOD_RESULT EventDataVisitor::visitSimple(EventImplSimple& body) {
  FMOD_RESULT r = visitEventImplSimpleInternal(body);
  if (r == FMOD_OK && body.sound != nullptr) r = visitSound(*body.sound);
  return r;
}

FMOD_RESULT EventDataVisitor::visitComplex(EventImplComplex& body) {
  FMOD_RESULT r = visitEventImplComplexInternal(body);
  if (r == FMOD_OK) r = visitEach(body.layers, [this](EventLayer& l) { return visitLayer(l); });
  if (r == FMOD_OK) {
    r = visitEach(body.parameters, [this](EventParameterI& p) {
      FMOD_RESULT visited = visitEventParameterIInternal(p);
      return visited != FMOD_OK ? visited : visitEventParameterDefInternal(p.def);
    });
  }
  if (r == FMOD_OK) {
    r = visitEach(body.userProperties, [this](UserProperty& u) { return visitUserPropertyInternal(u); });
  }
  return r;
}

FMOD_RESULT EventDataVisitor::visitLayer(EventLayer& layer) {
  FMOD_RESULT r = visitEventLayerInternal(layer);
  if (r == FMOD_OK) r = visitEach(layer.sounds, [this](EventSound& s) { return visitSound(s); });
  if (r == FMOD_OK) r = visitEach(layer.envelopes, [this](EventEnvelope& e) { return visitEnvelope(e); });
  return r;
}

FMOD_RESULT EventDataVisitor::visitSound(EventSound& sound) {
  FMOD_RESULT r = visitEventSoundInternal(sound);
  return r != FMOD_OK ? r : visitEventSoundDefInternal(sound.def);
}

FMOD_RESULT EventDataVisitor::visitEnvelope(EventEnvelope& envelope) {
  EventEnvelopeDef& def = envelope.def;
  FMOD_RESULT r = visitEventEnvelopeInternal(envelope);
  if (r == FMOD_OK) r = visitEventEnvelopeDefInternal(def);
  // The definition's hook may just have turned point indices into points.
  for (size_t i = 0; r == FMOD_OK && i < def.points.count(); ++i) {
    if (def.points[i] != nullptr) r = visitEventEnvelopePointInternal(*def.points[i]);
  }
  return r;
}

FMOD_RESULT EventDataVisitor::visitSoundDef(SoundDef& def) {
  FMOD_RESULT r = visitSoundDefInternal(def);
  if (r == FMOD_OK && def.settings != nullptr) r = visitSoundDefDefInternal(*def.settings);
  for (size_t i = 0; r == FMOD_OK && i < def.entries.count(); ++i) {
    SoundDefEntry& entry = def.entries[i];
    switch (entry.type) {
      case SoundDefEntry::WAVEFORM:
        r = visitSoundDefWaveformInternal(entry);
        break;
      case SoundDefEntry::OSCILLATOR:
        r = visitSoundDefOscillatorInternal(entry);
        break;
      case SoundDefEntry::NULL_ENTRY:
        r = visitSoundDefNullInternal(entry);
        break;
      case SoundDefEntry::PROGRAMMER:
        r = visitSoundDefProgrammerInternal(entry);
        break;
      default:
        break;  // the reader keeps no other kind
    }
  }
  return r;
}

}  // namespace FMOD
