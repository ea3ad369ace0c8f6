// Event bodies: the simple body's one sound, and the complex body's layers with their
// sounds and envelopes, its parameters (bound to layers and envelopes by ordinal) and
// its user properties.
#include <cstring>
#include <new>

#include "audio_formats/project/ProjectCursor.h"
#include "audio_formats/project/ProjectVersions.h"
#include "platform/audiokit/EventI.h"
#include "platform/audiokit/EventProjectI.h"
#include "platform/audiokit/EventSystemI.h"

namespace FMOD {

namespace {

// Turns the stored body of a simple or complex event into objects made from the project's storage,
// with the file version v deciding which fields are present and how wide they are. Every reader
// takes its bytes from one ProjectCursor, which also keeps the first failure: several reads may
// run in a row, and results dropped by a caller are still seen at the next ok() or result(). A
// complex body is read in file order: layers with their sounds and envelopes, then parameters,
// then user properties. Each parameter is bound as soon as it is read, which works because all
// layers and envelopes exist by then.
constexpr uint32_t NAME_BYTES = 256;

// The property names that older envelopes store as effect names, with their flag bits.
struct PropertyName {
  const char* name;
  uint32_t bit;
};
const PropertyName kPropertyNames[] = {
    {"Volume", 0x8},           {"Pitch", 0x10},           {"Pan", 0x20},
    {"Time offset", 0x40},     {"Surround pan", 0x80},    {"3D Speaker spread", 0x100},
    {"Reverb Level", 0x200},   {"3D Pan Level", 0x400},   {"Reverb Balance", 0x800},
    {"Spawn Intensity", 0x1000},
};

float clampUnit(float v) {
  // Negated because every comparison with NaN is false: a plain v < 0.0f would let NaN through,
  // and the line below would return it unchanged.
  if (!(v >= 0.0f)) return 0.0f;  // NaN too
  return v > 1.0f ? 1.0f : v;
}

// A new object of kind from the project's object storage, appended to list.
template <typename T>
FMOD_RESULT appendNew(EventProjectI& project, ObjectCountKind kind, OwnedList<T>& list, T** out) {
  T* item = nullptr;
  FMOD_RESULT r = project.objects.create(kind, &item);
  if (r != FMOD_OK) return r;
  r = list.append(item);
  // The list did not take the item, so it is still owned here and has to be freed; *out stays
  // untouched on failure.
  if (r != FMOD_OK) {
    destroy(item);
    return r;
  }
  *out = item;
  return FMOD_OK;
}

// From INDEX_REFERENCES on the text is kept as the effect name. In older files a name from the
// table sets its bit in def.flags and leaves effectName alone; any other name is kept as an effect
// name. An empty entry (stored of 0) changes nothing.
FMOD_RESULT readEffectName(ProjectCursor& file, uint32_t v, EventEnvelopeDef& def) {
  const char* text;
  uint32_t length, stored;
  if (file.inlineStringView(NAME_BYTES, &text, &length, &stored) != FMOD_OK || stored == 0) return file.result();
  if (v >= ProjectVersion::INDEX_REFERENCES) return file.fail(def.effectName.assign(text, length));
  // The view is a pointer and a length, while strcmp needs a terminated string. The added zero
  // needs length to be at most 255.
  char name[NAME_BYTES];
  std::memcpy(name, text, length);
  name[length] = 0;
  // A second spelling of one property, replaced before the table is searched so that it also ends
  // in bit 0x100.
  if (std::strcmp(name, "Speaker spread") == 0) std::strcpy(name, "3D Speaker spread");
  for (const PropertyName& p : kPropertyNames) {
    if (std::strcmp(name, p.name) == 0) {
      def.flags |= p.bit;
      return FMOD_OK;  // the name only said which property
    }
  }
  return file.fail(def.effectName.assign(name));
}

// The envelope joins its layer's list before its fields are read, so after a failure a partly
// filled one stays there and the cursor carries the error.
FMOD_RESULT readEnvelope(ProjectCursor& file, uint32_t v, EventProjectI& project, EventI& event, EventLayer& layer) {
  EventEnvelope* envelope = nullptr;
  if (file.fail(appendNew(project, OBJECT_ENVELOPE, layer.envelopes, &envelope)) != FMOD_OK) return file.result();
  EventEnvelopeDef& def = envelope->def;
  if (v >= ProjectVersion::INDEX_REFERENCES) {
    // Only the index is stored here; readLayer has the layer resolve it once all of its envelopes
    // are read.
    file.i32(&def.parentIndex);
  } else {
    const char* parentName;
    uint32_t parentLength, stored;
    file.inlineStringKept(NAME_BYTES, &envelope->ownName);
    if (file.inlineStringView(NAME_BYTES, &parentName, &parentLength, &stored) != FMOD_OK) return file.result();
    if (stored != 0) {
      EventEnvelope* parent = nullptr;
      // The new envelope is already last in the list, and i + 1 < count leaves it out so that it
      // cannot become its own parent. With three in the list, only indices 0 and 1 are tried. A
      // parent must therefore come earlier in the file, and the first of equal names wins.
      for (size_t i = 0; parent == nullptr && i + 1 < layer.envelopes.count(); ++i) {
        const char* own = layer.envelopes[i]->ownName.get();
        if (own != nullptr && std::strlen(own) == parentLength && std::memcmp(own, parentName, parentLength) == 0) {
          parent = layer.envelopes[i];
        }
      }
      if (parent == nullptr) return file.fail(FMOD_ERR_INTERNAL);
      envelope->parent = parent;
      def.parentDef = &parent->def;
    }
  }
  readEffectName(file, v, def);
  file.i32(&def.effectSettingIndex);
  uint32_t word = 0;
  if (v >= ProjectVersion::ENVELOPE_FLAGS) {
    file.u32(&word);
    // Combined with OR because readEffectName may already have set a property bit. Bit 0x4000 of
    // the stored word is dropped: 0x4008 adds only 0x8.
    def.flags |= word & ~0x4000u;
    if (v >= ProjectVersion::ENVELOPE_SECOND_FLAGS) {
      file.u32(&word);
      def.secondFlags |= word & ~0x1u;
    }
  }
  uint32_t pointCount = 0;
  if (file.u32(&pointCount) != FMOD_OK) return file.result();
  // Without this test 65536 would be kept as 0 while the loops below still read 65536 points.
  if (pointCount > 0xFFFF) return file.fail(FMOD_ERR_FILE_BAD);  // the count is kept in 16 bits
  def.pointCount = uint16_t(pointCount);
  if (v >= ProjectVersion::CHUNKED_LAYOUT) {
    // Tells users of the definition that pointIndices is filled rather than points. This layout
    // accepts a count of 0, which the older one refuses.
    def.secondFlags |= EventEnvelopeDef::POINTS_AS_INDICES;
    if (file.checkCount(pointCount, 4) != FMOD_OK) return file.result();
    if (file.fail(def.pointIndices.resize(pointCount)) != FMOD_OK) return file.result();
    for (uint32_t i = 0; i < pointCount && file.ok(); ++i) {
      if (file.fail(project.objects.take(OBJECT_ENVELOPE_POINT_REF)) != FMOD_OK) return file.result();
      file.u32(&def.pointIndices[i]);
    }
  } else {
    if (pointCount == 0) return file.fail(FMOD_ERR_INTERNAL);
    // Position and value take 4 bytes each, and the curve shape adds 4 more. The points themselves
    // go to the project's shared store; def.points only holds pointers to them.
    uint32_t pointBytes = v >= ProjectVersion::ENVELOPE_CURVE_SHAPES ? 12 : 8;
    if (file.checkCount(pointCount, pointBytes) != FMOD_OK) return file.result();
    if (file.fail(def.points.resize(pointCount)) != FMOD_OK) return file.result();
    for (uint32_t i = 0; i < pointCount && file.ok(); ++i) {
      EventEnvelopePoint* point = nullptr;
      if (file.fail(project.objects.take(OBJECT_ENVELOPE_POINT_REF)) != FMOD_OK) return file.result();
      if (file.fail(project.points.append(&point, nullptr)) != FMOD_OK) return file.result();
      file.f32(&point->position);
      file.f32(&point->value);
      if (v >= ProjectVersion::ENVELOPE_CURVE_SHAPES) file.u32(&point->curveShape);
      def.points[i] = point;
    }
  }
  file.u32(&def.parameterOrdinal);
  if (v >= ProjectVersion::ENVELOPE_FLAG) {
    file.u32(&word);
    def.flag = word != 0;
  }
  // The test below reads flags that a failed read may have left incomplete.
  if (!file.ok()) return file.result();
  // Neither an event property nor a property bit of the second flags: an effect setting.
  if ((def.flags & 0x3ff8u) == 0 && (def.flags & 0xffff0000u) == 0 && (def.secondFlags & 0xff00u) == 0) {
    // The mark goes on envelope, layer and event alike. An older envelope named "Pitch" has bit
    // 0x10, which the mask 0x3ff8 covers, so it gets no mark; one with an unlisted name and no
    // flag bits does.
    def.secondFlags |= EventEnvelopeDef::DRIVES_EFFECT;
    layer.flags |= EventLayer::DRIVES_EFFECT;
    event.flags |= EventI::DRIVES_EFFECT;
  }
  return FMOD_OK;
}

FMOD_RESULT readLayer(ProjectCursor& file, uint32_t v, EventProjectI& project, EventI& event, EventImplComplex& body) {
  EventLayer* layer = nullptr;
  if (file.fail(appendNew(project, OBJECT_EVENT_LAYER, body.layers, &layer)) != FMOD_OK) return file.result();
  const char* text;
  uint32_t length, stored;
  if (v < ProjectVersion::INDEX_REFERENCES) file.inlineStringView(UINT32_MAX, &text, &length);  // layer name, not kept
  // Older files spend a whole word on the one software flag; later ones store all layer flags in
  // 16 bits.
  if (v < ProjectVersion::PACKED_LAYER_HEADER) {
    uint32_t software = 0;
    file.u32(&software);
    if (software != 0) layer->flags |= EventLayer::SOFTWARE;
  } else {
    file.u16(&layer->flags);
  }
  if (v >= ProjectVersion::LAYER_PRIORITY) file.i16(&layer->priority);
  if (v >= ProjectVersion::INDEX_REFERENCES) file.u16(&layer->parameterOrdinal);
  if (v < ProjectVersion::INDEX_REFERENCES) {
    file.inlineStringView(NAME_BYTES, &text, &length, &stored);
    // A stored size of 0 or 1 counts as no name, so bindParameter finds nothing to compare for
    // this layer.
    if (file.ok() && stored > 1) file.fail(layer->parameterName.assign(text, length));
  }
  uint32_t soundCount = 0, envelopeCount = 0;
  if (v >= ProjectVersion::PACKED_LAYER_HEADER) {
    uint16_t s16 = 0, e16 = 0;
    file.u16(&s16);
    file.u16(&e16);
    soundCount = s16;
    envelopeCount = e16;
  } else {
    file.u32(&soundCount);
    file.u32(&envelopeCount);
  }
  // Added in 64 bits: counts of 0xFFFFFFFF and 1 would wrap to 0 in 32 bits and pass the check.
  if (file.checkCount(uint64_t(soundCount) + envelopeCount, 16) != FMOD_OK) return file.result();
  if (file.fail(layer->sounds.reserveMore(soundCount)) != FMOD_OK) return file.result();
  for (uint32_t i = 0; i < soundCount && file.ok(); ++i) {
    EventSound* sound = nullptr;
    if (file.fail(appendNew(project, OBJECT_EVENT_SOUND, layer->sounds, &sound)) != FMOD_OK) return file.result();
    EventSound::loadFromFEV(sound, file, v);
  }
  if (file.ok() && envelopeCount != 0) body.loadEnvelopes(file, v, project, event, *layer, envelopeCount);
  // Has to follow the envelope loop, since parent indices refer to entries of the finished list.
  if (file.ok() && v >= ProjectVersion::INDEX_REFERENCES) file.fail(layer->dereferenceParentEnvelopes());
  return file.result();
}

FMOD_RESULT readParameter(ProjectCursor& file, uint32_t v, EventProjectI&, EventParameterDef& def) {
  if (v >= ProjectVersion::CHUNKED_LAYOUT) {
    def.hasNameIndex = true;
    file.u32(&def.nameIndex);
  } else {
    file.inlineStringKept(NAME_BYTES, &def.name);
    if (v < ProjectVersion::PARAMETER_SEEK_SPEED) file.skip(8);
  }
  file.f32(&def.velocity);
  file.f32(&def.rangeMin);
  file.f32(&def.rangeMax);
  uint32_t word = 0;
  file.u32(&word);
  // The same word has two meanings: newer files store the full flag set in it, older ones only
  // whether the parameter is the primary one.
  if (v >= ProjectVersion::PARAMETER_FLAGS) {
    def.flags = word;
  } else if (word != 0) {
    def.flags |= EventParameterDef::PRIMARY;
  }
  if (v >= ProjectVersion::PARAMETER_END_BEHAVIOUR && v < ProjectVersion::PARAMETER_FLAGS) {
    file.u32(&word);
    static const uint32_t endBits[3] = {EventParameterDef::STOP_AT_END, EventParameterDef::END_EVENT_AT_END,
                                        EventParameterDef::LOOP};
    // 0 stops at the end, 1 ends the event and 2 loops; a larger value adds no flag and is not an
    // error.
    if (word < 3) def.flags |= endBits[word];
  }
  if (v >= ProjectVersion::PARAMETER_SEEK_SPEED) file.f32(&def.seekSpeed);
  file.u32(&def.envelopeCount);
  if (v >= ProjectVersion::SUSTAIN_POINTS) {
    uint32_t count = 0;
    file.u32(&count);
    if (file.checkCount(count, 4) != FMOD_OK) return file.result();
    if (file.fail(def.sustainPoints.resize(count)) != FMOD_OK) return file.result();
    for (uint32_t i = 0; i < count && file.ok(); ++i) {
      file.f32(&def.sustainPoints[i]);
      // Sustain points are kept within 0 to 1: a stored 1.5 becomes 1 and NaN becomes 0.
      def.sustainPoints[i] = clampUnit(def.sustainPoints[i]);
    }
  }
  return file.result();
}

// Binds the envelopes and layers that name parameter p by its ordinal (or, in files
// before index references, layers by its name).
FMOD_RESULT bindParameter(uint32_t v, EventImplComplex& body, EventParameterI& p) {
  size_t envelopes = 0;
  for (EventLayer* layer : body.layers) envelopes += layer->envelopes.count();
  // The table never needs more slots than the event has envelopes.
  size_t slots = p.def.envelopeCount < envelopes ? p.def.envelopeCount : envelopes;
  // The file's envelopeCount is a limit, not a size to trust: a count of 1000000 in an event with
  // 3 envelopes reserves 3. Each envelope is visited once and the loop stops at envelopeCount, so
  // the appends below never outgrow this room.
  FMOD_RESULT r = p.envelopes.reserve(slots);
  if (r != FMOD_OK) return r;
  for (EventLayer* layer : body.layers) {
    for (EventEnvelope* envelope : layer->envelopes) {
      if (envelope->def.parameterOrdinal != p.ordinal) continue;
      if (p.envelopes.count() >= p.def.envelopeCount) return FMOD_ERR_MEMORY;  // no slot left for it
      p.envelopes.append(envelope);  // room reserved above
      envelope->parameter = &p;
    }
    if (v >= ProjectVersion::INDEX_REFERENCES) {
      if (layer->parameterOrdinal == p.ordinal) layer->parameter = &p;
    } else if (layer->parameterName.get() != nullptr && p.def.name.get() != nullptr &&
               std::strcmp(layer->parameterName.get(), p.def.name.get()) == 0) {
      layer->parameter = &p;
      // Clearing the name once it is matched keeps a later parameter of the same name from taking
      // the layer over.
      layer->parameterName.reset();
    }
  }
  return FMOD_OK;
}

}  // namespace

FMOD_RESULT EventSound::loadFromFEV(EventSound* sound, ProjectCursor& file, uint32_t v) {
  EventSoundDef& def = sound->def;
  if (v >= ProjectVersion::INDEX_REFERENCES) {
    uint16_t index = 0;
    file.u16(&index);
    sound->soundDefIndex = index;
  } else {
    file.inlineStringKept(NAME_BYTES, &sound->soundDefName);
  }
  file.f32(&def.start);
  file.f32(&def.length);
  uint32_t word = 0;
  if (v >= ProjectVersion::SOUND_WAIT_PREVIOUS) {
    file.u32(&word);
    if (word != 0) sound->flags |= WAIT_PREVIOUS;
  }
  if (file.u32(&word) != FMOD_OK) return file.result();
  // Bit 0x2 wins over 0x1: 3 and 2 give LOOP_ALT, 1 gives ONESHOT and 0 gives LOOP.
  sound->flags |= (word & 0x2) ? LOOP_ALT : (word & 0x1) ? ONESHOT : LOOP;
  // Taken from the same word as the play mode, so it must come before word is read again below.
  if (v >= ProjectVersion::SOUND_DEFINITION_FLAG) def.flags |= word & 0x200;
  if (v >= ProjectVersion::SOUND_LOOP_COUNT) file.i32(&def.loopCount);
  file.u32(&word);
  if (word != 0) def.flags |= 0x100;
  file.f32(&def.followReference);
  if (v >= ProjectVersion::SOUND_FOLLOW_AMOUNT) file.f32(&def.followAmount);
  file.f32(&def.followOffset);
  if (v < ProjectVersion::SOUND_SPARE_WORDS_GONE) file.skip(8);
  file.f32(&def.volume);
  file.f32(&def.fadeInLength);
  file.f32(&def.fadeOutLength);
  if (v >= ProjectVersion::SOUND_FADE_CURVES) {
    uint32_t fadeIn = 0, fadeOut = 0;
    file.u32(&fadeIn);
    file.u32(&fadeOut);
    // Each curve code has four bits; a larger one would change the other curve's bits.
    if (fadeIn > 0xf || fadeOut > 0xf) file.fail(FMOD_ERR_FILE_BAD);
    // The fade-in code fills bits 0 to 3 and the fade-out code bits 4 to 7: codes 3 and 2 give
    // 0x23, clear of the 0x100 and 0x200 set above.
    def.flags |= fadeIn | fadeOut << 4;
  }
  return file.result();
}

FMOD_RESULT EventImplSimple::load(ProjectCursor& file, uint32_t v, EventProjectI& project) {
  if (file.u32(&bodyFlags) != FMOD_OK) return file.result();
  if (file.fail(project.objects.create(OBJECT_EVENT_SOUND, &sound)) != FMOD_OK) return file.result();
  return EventSound::loadFromFEV(sound, file, v);
}

FMOD_RESULT EventImplComplex::loadEnvelopes(ProjectCursor& file, uint32_t v, EventProjectI& project, EventI& event,
                                            EventLayer& layer, uint32_t count) {
  if (file.fail(layer.envelopes.reserveMore(count)) != FMOD_OK) return file.result();
  // A failed envelope ends the loop through ok(), so its result needs no check here.
  for (uint32_t i = 0; i < count && file.ok(); ++i) readEnvelope(file, v, project, event, layer);
  return file.result();
}

FMOD_RESULT EventImplComplex::load(ProjectCursor& file, uint32_t v, EventProjectI& project, EventI& event) {
  uint32_t layerCount = 0;
  file.u32(&layerCount);
  if (file.checkCount(layerCount, 8) != FMOD_OK) return file.result();
  if (file.fail(layers.reserveMore(layerCount)) != FMOD_OK) return file.result();
  for (uint32_t i = 0; i < layerCount && file.ok(); ++i) readLayer(file, v, project, event, *this);
  uint32_t parameterCount = 0;
  file.u32(&parameterCount);
  if (file.checkCount(parameterCount, 20) != FMOD_OK) return file.result();
  if (file.fail(parameters.reserveMore(parameterCount)) != FMOD_OK) return file.result();
  for (uint32_t i = 0; i < parameterCount; ++i) {
    EventParameterI* p = nullptr;
    if (file.fail(appendNew(project, OBJECT_EVENT_PARAMETER, parameters, &p)) != FMOD_OK) return file.result();
    if (readParameter(file, v, project, p->def) != FMOD_OK) return file.result();
    // Set before bindParameter, which compares the stored ordinals with it.
    p->ordinal = i;
    p->rangeMin = p->def.rangeMin;
    p->rangeMax = p->def.rangeMax;
    // If several parameters carry the flag, the last one read becomes the primary.
    if (p->def.flags & EventParameterDef::PRIMARY) primaryParameter = p;
    if (file.fail(bindParameter(v, *this, *p)) != FMOD_OK) return file.result();
  }
  // Every stored ordinal must name one of the parameters; 0xffff is a layer without one.
  for (EventLayer* layer : layers) {
    // Binding passes over an ordinal that matches no parameter without an error, so a layer naming
    // ordinal 5 among three parameters is only caught here.
    if (v >= ProjectVersion::INDEX_REFERENCES && layer->parameterOrdinal != EventLayer::NO_PARAMETER &&
        layer->parameterOrdinal >= parameterCount) {
      return file.fail(FMOD_ERR_FILE_BAD);
    }
    layer->parameterName.reset();  // an old name that matched nothing: no parameter
    for (EventEnvelope* envelope : layer->envelopes) {
      // Envelopes have no value for "none", so an event with envelopes but no parameters is
      // refused.
      if (envelope->def.parameterOrdinal >= parameterCount) return file.fail(FMOD_ERR_FILE_BAD);
    }
  }
  return UserProperty::loadList(userProperties, file, v);
}

}  // namespace FMOD
