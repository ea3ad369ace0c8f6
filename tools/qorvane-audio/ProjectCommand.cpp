// qorvane-audio project FILE [--json]: loads an event project into a fresh event system
// and dumps what was read; the exit status is the load's result number.
#include <cstdio>
#include <string>

#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/fmod_result.h"
#include "tools/qorvane-audio/Commands.h"
#include "tools/qorvane-audio/DumpWriter.h"

namespace qorvane_audio {

namespace {

using FMOD::EventCategoryI;
using FMOD::EventProjectI;
using FMOD::SoundBank;

// Loads one project into a new event system and walks the loaded objects from the top down,
// writing them through a single DumpWriter. runProjectCommand prints nothing to stdout unless init
// and load both succeed; then dumpProject calls the other functions section by section. Categories
// and groups are walked by recursion, and what a function opens in the writer it closes again,
// which keeps the nesting balanced. Links between objects come out as names or as positions in a
// list, with -1 for no match, so the order of the printed lists must stay that of the loaded ones.
void dumpCategory(DumpWriter& w, const EventCategoryI* c) {
  w.beginObject();
  w.field("name", c->name.get());
  w.field("volume", c->volume);
  w.field("pitch", c->pitch);
  w.field("maxPlaybacks", c->maxPlaybacks);
  w.field("behaviour", c->behaviour);
  w.beginList("categories");
  for (const EventCategoryI* child : c->children) dumpCategory(w, child);
  w.endList();
  w.endObject();
}

// Position of item in a list of pointers, -1 when it is not there (or is none).
template <typename List, typename T>
int64_t positionIn(const List& list, const T* item) {
  // Compares addresses, not contents: the third pointer in the list gives 2, and an equal object
  // stored elsewhere gives -1. The null test belongs to the loop condition so that a null item
  // cannot match a null slot.
  for (size_t i = 0; item != nullptr && i < list.count(); ++i) {
    if (list[i] == item) return int64_t(i);
  }
  return -1;
}

// Writes a member of the object the caller has open, so it must be called between that object's
// begin and end. Properties of a type not handled below show their name and type without a value.
void dumpUserProperties(DumpWriter& w, const FMOD::OwnedList<FMOD::UserProperty>& list) {
  w.beginList("userProperties");
  for (const FMOD::UserProperty* u : list) {
    w.beginObject();
    w.field("name", u->name.get());
    w.field("type", u->type);
    if (u->type == FMOD::UserProperty::INTEGER || u->type == FMOD::UserProperty::FLOAT) {
      // The four bytes are shown in the order they are stored, not as a number: 01 00 00 00 is
      // written as that run of digits and not as 1.
      w.bytesField("value", u->value, 4);
    } else if (u->type == FMOD::UserProperty::STRING) {
      w.field("value", u->text.get());
    }
    w.endObject();
  }
  w.endList();
}

// A sound with the definition it was bound to: its position in the project's list and
// its name.
void dumpSound(DumpWriter& w, const EventProjectI& p, const FMOD::EventSound& s) {
  w.beginObject();
  // Counts in the same order as the "soundDefs" list that dumpSoundDefs prints, so 4 means the
  // fifth entry there. An unbound sound shows -1 here and no name below.
  w.field("soundDef", positionIn(p.soundDefs, s.soundDef));
  w.field("soundDefName", s.soundDef != nullptr ? s.soundDef->name.get() : nullptr);
  // Two separate flag words: this one is kept on the sound itself, the next one in the definition
  // data it carries.
  w.hexField("flags", s.flags);
  w.hexField("defFlags", s.def.flags);
  w.field("start", s.def.start);
  w.field("length", s.def.length);
  w.field("volume", s.def.volume);
  w.field("fadeInLength", s.def.fadeInLength);
  w.field("fadeOutLength", s.def.fadeOutLength);
  w.field("followReference", s.def.followReference);
  w.field("followAmount", s.def.followAmount);
  w.field("followOffset", s.def.followOffset);
  w.field("loopCount", s.def.loopCount);
  w.endObject();
}

// The layer is passed along because an envelope refers to its parent by pointer, and the position
// is worth printing only within the layer's own list.
void dumpEnvelope(DumpWriter& w, const FMOD::EventEnvelope& e, const FMOD::EventLayer& layer) {
  const FMOD::EventEnvelopeDef& d = e.def;
  w.beginObject();
  w.hexField("flags", d.flags);
  w.hexField("secondFlags", d.secondFlags);
  w.field("effectName", d.effectName.get());
  w.field("effectSettingIndex", d.effectSettingIndex);
  // Position in the "envelopes" list being printed, counted from 0; -1 when there is no parent or
  // the parent is not in this layer.
  w.field("parent", positionIn(layer.envelopes, e.parent));
  // The ordinal as the definition holds it. The "parameter" of a layer, in contrast, is worked out
  // from the pointer it was bound to.
  w.field("parameter", d.parameterOrdinal);
  w.field("flag", d.flag);
  w.beginList("points");
  for (size_t i = 0; i < d.points.count(); ++i) {
    w.beginObject();
    w.field("position", d.points[i]->position);
    w.field("value", d.points[i]->value);
    w.field("curveShape", d.points[i]->curveShape);
    w.endObject();
  }
  w.endList();
  w.endObject();
}

// Opens no object of its own: layers, parameters and user properties become members of the event
// object that dumpEvent has open.
void dumpComplex(DumpWriter& w, const EventProjectI& p, const FMOD::EventImplComplex& body) {
  w.beginList("layers");
  for (const FMOD::EventLayer* layer : body.layers) {
    w.beginObject();
    w.hexField("flags", layer->flags, 4);
    w.field("priority", layer->priority);
    // Position in the "parameters" list written further down for the same event, or -1 for a layer
    // without a parameter.
    w.field("parameter", positionIn(body.parameters, layer->parameter));
    w.beginList("sounds");
    for (const FMOD::EventSound* s : layer->sounds) dumpSound(w, p, *s);
    w.endList();
    w.beginList("envelopes");
    for (const FMOD::EventEnvelope* e : layer->envelopes) dumpEnvelope(w, *e, *layer);
    w.endList();
    w.endObject();
  }
  w.endList();
  w.beginList("parameters");
  for (const FMOD::EventParameterI* param : body.parameters) {
    const FMOD::EventParameterDef& d = param->def;
    w.beginObject();
    w.field("name", d.name.get());
    w.hexField("flags", d.flags);
    w.field("velocity", d.velocity);
    w.field("rangeMin", d.rangeMin);
    w.field("rangeMax", d.rangeMax);
    w.field("seekSpeed", d.seekSpeed);
    w.field("envelopeCount", d.envelopeCount);
    // The number of envelopes actually attached to the parameter, next to the count its definition
    // states, so that the two can be compared in the output.
    w.field("boundEnvelopes", param->envelopes.count());
    // Decided by address, so when the body has no primary parameter this is false for all of them.
    w.field("primary", body.primaryParameter == param);
    w.beginList("sustainPoints");
    for (size_t i = 0; i < d.sustainPoints.count(); ++i) w.field(nullptr, d.sustainPoints[i]);
    w.endList();
    w.endObject();
  }
  w.endList();
  dumpUserProperties(w, body.userProperties);
}

// The path of a category below "master", as events name it.
std::string categoryPath(const EventCategoryI* c) {
  // Climbs by recursion and leaves out the name of the topmost category. For master > music >
  // ambient, "ambient" gives "music/ambient" and "music" gives "music". The top category itself
  // gives its own name, and no category gives an empty string.
  if (c == nullptr) return "";
  if (c->parent == nullptr) return c->name.get();
  std::string up = c->parent->parent == nullptr ? "" : categoryPath(c->parent) + "/";
  return up + c->name.get();
}

// Writes the settings common to both kinds of event first and the body last. The project is passed
// on because sounds are shown by their position in its list of definitions.
void dumpEvent(DumpWriter& w, const EventProjectI& p, const FMOD::EventI& e) {
  w.beginObject();
  w.field("name", e.name.get());
  w.field("eventNumber", e.eventNumber);
  w.hexField("typeFlags", e.typeFlags, 4);
  w.field("body", e.isComplex() ? "complex" : "simple");
  // The key is left out, not written as null, when the event has no GUID. The bytes appear in
  // memory order, without the usual dashes or regrouping.
  if (e.hasGuid) w.bytesField("guid", &e.guid, sizeof e.guid);
  w.field("category", categoryPath(e.category));
  w.field("volume", e.volume);
  w.field("pitch", e.pitch);
  w.field("pitchRandomization", e.pitchRandomization);
  w.field("volumeRandomization", e.volumeRandomization);
  w.field("priority", e.priority);
  w.field("maxInstances", e.maxInstances);
  w.field("stealPriority", e.stealPriority);
  w.hexField("mode", e.mode);
  w.field("minDistance", e.minDistance);
  w.field("maxDistance", e.maxDistance);
  w.field("autoDistanceFilter", e.autoDistanceFilter);
  w.field("distanceFilterCentre", e.distanceFilterCentre);
  w.hexField("flags", e.flags);
  w.field("sampleAccurate", e.isSampleAccurate());
  w.field("spawnedSoundRoom", e.spawnedSoundRoom);
  w.beginList("speakerLevels");
  for (float level : e.speakerLevels) w.field(nullptr, level);
  w.endList();
  w.field("coneInsideAngle", e.coneInsideAngle);
  w.field("coneOutsideAngle", e.coneOutsideAngle);
  w.field("coneOutsideVolume", e.coneOutsideVolume);
  w.field("dopplerScale", e.dopplerScale);
  w.field("reverbDryLevel", e.reverbDryLevel);
  w.field("reverbWetLevel", e.reverbWetLevel);
  w.field("speakerSpread", e.speakerSpread);
  w.field("fadeInTime", e.fadeInTime);
  w.field("fadeOutTime", e.fadeOutTime);
  w.field("spawnIntensity", e.spawnIntensity);
  w.field("spawnIntensityRandomization", e.spawnIntensityRandomization);
  w.field("pan3DLevel", e.pan3DLevel);
  w.field("positionRandomizationMin", e.positionRandomizationMin);
  w.field("positionRandomizationMax", e.positionRandomizationMax);
  // The pointer picks the branch, and the other branch uses e.complex without a test, so a loaded
  // event must have one of the two bodies. A simple event has one sound, still wrapped in a
  // "sounds" list so that a reader meets the same shape as in a layer.
  if (e.simple != nullptr) {
    w.hexField("bodyFlags", e.simple->bodyFlags);
    w.beginList("sounds");
    dumpSound(w, p, *e.simple->sound);
    w.endList();
  } else {
    dumpComplex(w, p, *e.complex);
  }
  w.endObject();
}

// Recurses into subgroups, so the nesting of the output follows that of the project. Subgroups are
// written ahead of the group's own events; events deep in the tree therefore come before those of
// the groups around them.
void dumpGroup(DumpWriter& w, const EventProjectI& p, const FMOD::EventGroupI& g) {
  w.beginObject();
  w.field("name", g.name.get());
  dumpUserProperties(w, g.userProperties);
  // What a group-wide sample load asks each bank for, the end mark included.
  w.beginList("bankLists");
  for (const FMOD::EventGroupBankList* list : g.bankLists) {
    w.beginObject();
    w.field("bank", list->bank->name.get());
    w.beginList("subsounds");
    for (size_t i = 0; i < list->subsoundIndices.count(); ++i) w.field(nullptr, list->subsoundIndices[i]);
    w.endList();
    w.endObject();
  }
  w.endList();
  w.beginList("groups");
  for (const FMOD::EventGroupI* sub : g.subgroups) dumpGroup(w, p, *sub);
  w.endList();
  w.beginList("events");
  for (const FMOD::EventI* e : g.events) dumpEvent(w, p, *e);
  w.endList();
  w.endObject();
}

// Writes bare members, with no object around them, because its two callers differ: one prints the
// shared settings as items of a list, the other puts them under the key "settings".
void dumpSettings(DumpWriter& w, const FMOD::SoundDefDef& s) {
  w.hexField("settings", s.settings);
  w.field("maxSpawned", s.maxSpawned);
  w.field("spawnTimeMin", s.spawnTimeMin);
  w.field("spawnTimeMax", s.spawnTimeMax);
  w.field("volume", s.volume);
  w.field("volumeRandMin", s.volumeRandMin);
  w.field("volumeRandMax", s.volumeRandMax);
  w.field("volumeRandomization", s.volumeRandomization);
  w.field("pitch", s.pitch);
  w.field("pitchRandMin", s.pitchRandMin);
  w.field("pitchRandMax", s.pitchRandMax);
  w.field("pitchRandomization", s.pitchRandomization);
  w.field("positionRandMin", s.positionRandMin);
  w.field("positionRandMax", s.positionRandMax);
  w.field("triggerDelayMin", s.triggerDelayMin);
  w.field("triggerDelayMax", s.triggerDelayMax);
  w.field("spawnLimit", s.spawnLimit);
}

// The shared settings come first, since the definitions after them refer to that list by position.
void dumpSoundDefs(DumpWriter& w, const EventProjectI& p) {
  w.beginList("soundDefSettings");
  for (const FMOD::SoundDefDef* s : p.soundDefSettings) {
    w.beginObject();
    dumpSettings(w, *s);
    w.endObject();
  }
  w.endList();
  w.beginList("soundDefs");
  for (const FMOD::SoundDef* d : p.soundDefs) {
    w.beginObject();
    w.field("name", d->name.get());
    // A definition shows either "settings" or "settingsIndex", never both. One with its own
    // settings has them printed in place; one that uses the second shared block shows
    // settingsIndex 1.
    if (d->ownsSettings) {
      w.beginObject("settings");
      dumpSettings(w, *d->settings);
      w.endObject();
    } else {
      w.field("settingsIndex", positionIn(p.soundDefSettings, d->settings));
    }
    // The count as stored, which may be held against the length of the "entries" list that
    // follows.
    w.field("storedEntryCount", d->storedEntryCount);
    w.beginList("entries");
    for (const FMOD::SoundDefEntry& e : d->entries) {
      w.beginObject();
      w.field("type", e.type);
      w.field("weight", e.weight);
      // The remaining members depend on the type: a waveform names its bank and subsound, an
      // oscillator its wave and rate, and an entry of another type ends after its weight.
      if (e.type == FMOD::SoundDefEntry::WAVEFORM) {
        w.field("bank", e.bank != nullptr ? e.bank->name.get() : nullptr);
        w.field("indexInBank", e.indexInBank);
        w.field("lengthMs", e.lengthMs);
        w.field("fileName", e.fileName.get());
      } else if (e.type == FMOD::SoundDefEntry::OSCILLATOR) {
        w.field("waveKind", e.waveKind);
        w.field("rate", e.rate);
      }
      w.endObject();
    }
    w.endList();
    w.beginList("shuffleTable");
    for (size_t i = 0; i < d->shuffleTable.count(); ++i) w.field(nullptr, d->shuffleTable[i]);
    w.endList();
    w.endObject();
  }
  w.endList();
}

void dumpReverbs(DumpWriter& w, FMOD::EventSystemI& system) {
  w.beginList("reverbs");
  for (size_t i = 0; i < system.reverbCount(); ++i) {
    const FMOD::ReverbDef& r = *system.reverb(i);
    w.beginObject();
    w.field("name", r.name.get());
    w.beginList("properties");
    // Items of a list, so the key is null. The members are printed as hex words of at least eight
    // digits, without names: their order in the list is what tells them apart.
    for (uint32_t m : r.properties.members) w.hexField(nullptr, m);
    w.endList();
    w.endObject();
  }
  w.endList();
}

// Needs the project as well as the bank, because the number of languages is kept on the project
// and sets the length of the per-language lists.
void dumpBank(DumpWriter& w, const EventProjectI& p, const SoundBank& b) {
  w.beginObject();
  w.field("name", b.name.get());
  w.hexField("mode", b.mode);
  w.field("maxStreams", b.maxStreams);
  w.beginList("languages");
  for (uint32_t i = 0; i < p.languageCount; ++i) {
    w.beginObject();
    // Padded to 16 digits, the full width of a 64-bit number, so an id of 1 reads
    // 0x0000000000000001 and ids line up in the text form.
    w.hexField("bankId", b.bankIdValue(int(i)), 16);
    if (b.hasSuffixIndex) w.field("suffix", b.languages[i].suffix);
    w.endObject();
  }
  w.endList();
  // The names a bank file is looked for by, per language; row 0 is tried first.
  w.beginList("fileNames");
  for (int row = 0; row < SoundBank::ROWS; ++row) {
    // A list within a list: the outer position is the row, the inner one the language. With two
    // languages, the second item of the first inner list is fileName(0, 1).
    w.beginList(nullptr);
    for (uint32_t i = 0; i < p.languageCount; ++i) w.field(nullptr, b.fileName(row, int(i)));
    w.endList();
  }
  w.endList();
  w.field("key", b.key.get());
  w.endObject();
}

// A missing listing gives an empty list, not a missing key, so the two cases look alike in the
// output.
void dumpListing(DumpWriter& w, const char* key, const FMOD::MusicEntityListing* listing) {
  w.beginList(key);
  for (uint32_t i = 0; listing != nullptr && i < listing->count(); ++i) {
    w.beginObject();
    w.field("id", listing->entry(i).id);
    w.field("name", listing->entry(i).name);
    w.endObject();
  }
  w.endList();
}

void dumpCondition(DumpWriter& w, const char* key, const FMOD::Condition& c) {
  w.beginObject(key);
  // An empty condition holds no object, so this must be tested before the kind is read.
  const FMOD::ConditionObject* o = c.get();
  if (o == nullptr) {
    w.field("kind", "empty");
  } else if (o->kind == FMOD::ConditionObject::CONSTANT) {
    w.field("kind", "constant");
    w.field("value", static_cast<const FMOD::ConstantCondition*>(o)->value);
  } else if (o->kind == FMOD::ConditionObject::MUSIC_STATE) {
    const auto* s = static_cast<const FMOD::MusicStateCondition*>(o);
    w.field("kind", "musicState");
    w.field("test", s->test);
    w.field("themeId", s->themeId);
    w.field("cueId", s->cueId);
  } else {
    // Whatever is not empty, constant or a music state is cast to ParameterCondition. A further
    // kind needs its own branch ahead of this one, or its memory would be read as the wrong type.
    const auto* p = static_cast<const FMOD::ParameterCondition*>(o);
    w.field("kind", "parameter");
    w.field("parameterId", p->parameterId);
    w.field("comparison", p->comparison);
    w.field("negate", p->negate);
    w.field("firstValue", p->firstValue);
    w.field("secondValue", p->secondValue);
  }
  w.endObject();
}

// Works for containers with count() and an index operator, provided that their elements fit one of
// the writer's field overloads.
template <typename Ids>
void dumpIds(DumpWriter& w, const char* key, const Ids& ids) {
  w.beginList(key);
  for (size_t i = 0; i < ids.count(); ++i) w.field(nullptr, ids[i]);
  w.endList();
}

// Takes the project to turn the bank pointers of the samples into positions in its bank list.
void dumpSegment(DumpWriter& w, const EventProjectI& p, const FMOD::CoreSegment& g) {
  w.beginObject();
  w.field("id", g.id);
  w.field("themeId", g.themeId);
  w.field("timelineId", g.timelineId);
  w.field("beatsPerBar", g.beatsPerBar);
  w.field("beatUnit", g.beatUnit);
  w.field("beatsPerMinute", g.beatsPerMinute);
  w.field("length", g.length);
  w.hexField("stepSequence", g.stepSequence);
  // Read without a test, so a segment must have its play mode set by the time it is dumped.
  w.field("playMode", g.container.playMode->id);
  w.beginList("samples");
  for (const FMOD::CoreMusicSample& s : g.container.samples) {
    w.beginObject();
    w.field("bank", s.bank != nullptr ? s.bank->name.get() : nullptr);
    // The distance between two pointers is the index, which holds only while p.banks is one
    // contiguous array and the bank lies in it: a pointer to the third bank gives 2. The first
    // element is not touched when the sample has no bank, so an empty bank list does no harm.
    w.field("bankIndex", s.bank != nullptr ? s.bank - &p.banks[0] : -1);
    w.field("subsoundIndex", s.subsoundIndex);
    w.field("fileName", s.fileName);
    w.endObject();
  }
  w.endList();
  w.endObject();
}

// The music repositories and engine, when this project holds the music data.
void dumpMusic(DumpWriter& w, FMOD::EventSystemI& system, const EventProjectI& p) {
  const FMOD::MusicSystemI& music = system.musicSystem();
  // The object is written for any project. One without music data shows the two flags and, if the
  // system has music settings, the base levels, but none of the lists.
  w.beginObject("music");
  w.field("holdsMusicData", p.hasMusicData);
  w.field("engineStarted", music.engineRunning());
  if (music.settings() != nullptr) {
    w.field("baseVolume", music.settings()->baseVolume());
    w.field("baseReverbLevel", music.settings()->baseReverbLevel());
  }
  const FMOD::MusicRepositories& r = music.repositories();
  // The repositories belong to the event system and not to the project, hence the check on the
  // project itself. created() is asked before the pointers to the single repositories are
  // followed.
  if (p.hasMusicData && r.created()) {
    const FMOD::CoreCueRepository& cues = *r.cues();
    w.beginList("cueIds");
    for (uint32_t i = 0; i < cues.cueCount(); ++i) w.field(nullptr, cues.cueId(i));
    w.endList();
    // The ids above come from the repository's records and these pairs from its name listing, so
    // an id without a name is still visible.
    dumpListing(w, "cues", &cues.listing);
    w.beginList("parameters");
    for (const FMOD::CoreParameter& prm : r.parameters()->records) w.field(nullptr, prm.id);
    w.endList();
    dumpListing(w, "parameterNames", &r.parameters()->listing);
    w.beginList("scenes");
    for (FMOD::CoreScene& scene : r.scenes()->records) {
      w.beginObject();
      w.field("id", scene.id);
      w.beginList("pairs");
      for (size_t i = 0; i < scene.pairs.count(); ++i) {
        w.beginObject();
        w.field("cueId", scene.pairs[i].cueId);
        w.field("themeId", scene.pairs[i].themeId);
        w.endObject();
      }
      w.endList();
      w.endObject();
    }
    w.endList();
    w.beginList("themes");
    for (FMOD::CoreTheme& t : r.themes()->records) {
      w.beginObject();
      w.field("id", t.id);
      w.field("startMode", t.startMode);
      w.field("transitionStyle", t.transitionStyle);
      w.field("syncStyle", t.syncStyle);
      w.field("timeout", t.timeout);
      w.field("crossfade", t.crossfade);
      dumpIds(w, "stopSegments", t.stopSegments);
      w.beginList("startSegments");
      for (size_t i = 0; i < t.startSegments.count(); ++i) {
        w.beginObject();
        w.field("segmentId", t.startSegments[i]);
        // Segments and conditions are two parallel lists: condition i belongs to start segment i.
        // The loop is bounded by the segments, so there must be at least as many conditions.
        dumpCondition(w, "condition", t.startConditions[i]);
        w.endObject();
      }
      w.endList();
      w.endObject();
    }
    w.endList();
    w.beginList("timelines");
    for (const FMOD::CoreTimeline& t : r.timelines()->records) w.field(nullptr, t.id);
    w.endList();
    w.beginList("segments");
    for (const FMOD::CoreSegment& g : r.segments()->records) dumpSegment(w, p, g);
    w.endList();
    w.beginList("bankLists");
    for (FMOD::SoundBankEntryList& list : r.segments()->bankLists) {
      w.beginObject();
      w.field("bank", list.bank->name.get());
      dumpIds(w, "subsounds", list.indices);
      w.endObject();
    }
    w.endList();
    w.beginList("links");
    for (const FMOD::CoreLink& l : r.links()->records) {
      w.beginObject();
      w.field("id", l.id);
      w.field("endSegmentId", l.endSegmentId);
      // One digit is the minimum here, not the limit: flags of 3 print as 0x3 and larger values
      // take the digits they need.
      w.hexField("flags", l.flags, 1);
      dumpCondition(w, "condition", l.condition);
      w.endObject();
    }
    w.endList();
    w.beginList("linksFromSegments");
    // The reverse view of the links: for one segment, the ids of the links filed under it. The ids
    // can be looked up in the "links" list just above.
    for (FMOD::CoreLinkRepository::LfsBucket& b : r.links()->buckets) {
      w.beginObject();
      w.field("segmentId", b.segmentId);
      dumpIds(w, "linkIds", b.linkIds);
      w.endObject();
    }
    w.endList();
  }
  w.endObject();
}

void dumpProject(DumpWriter& w, FMOD::EventSystemI& system, const EventProjectI& p) {
  // The unnamed outer object is the document itself; project, music, reverbs and categories are
  // its members. Moving a section or a field changes the printed bytes even though the data is the
  // same.
  w.beginObject();
  w.beginObject("project");
  w.field("name", p.name.get());
  w.field("id", p.id);
  w.field("layout", p.chunked ? "chunked" : "record");
  w.hexField("fileversion", p.fileversion);
  w.field("namePoolSize", p.namePoolSize);
  w.field("languageCount", p.languageCount);
  w.field("defaultLanguage", p.defaultLanguage);
  w.field("language", p.languageIndex);
  // The index is checked against the size of the name table before it is used, so a value outside
  // it prints as none / null and reads nothing past the end.
  w.field("languageName", p.languageIndex < EventProjectI::MAX_LANGUAGES
                              ? p.languageNames[p.languageIndex].get()
                              : nullptr);
  w.beginList("languages");
  for (uint32_t i = 0; i < p.languageCount; ++i) w.field(nullptr, p.languageNames[i].get());
  w.endList();
  w.field("objectCountsReserved", p.objects.reserved());
  // Counts are asked for only once they are reserved; otherwise the flag above is false and the
  // list is absent.
  if (p.objects.reserved()) {
    w.beginList("objectCounts");
    for (int kind = 0; kind < FMOD::OBJECT_KIND_COUNT; ++kind) {
      uint32_t n = p.objects.count(FMOD::ObjectCountKind(kind));
      // Kinds with a count of zero are skipped, so the position in the list says nothing about the
      // kind. That is why an entry carries its kind number.
      if (n == 0) continue;
      w.beginObject();
      w.field("kind", kind);
      w.field("count", n);
      w.endObject();
    }
    w.endList();
  }
  w.field("stringCount", p.strings.count());
  w.field("envelopePointCount", p.points.count());
  // A project without an instance pool shows 0, the same as one with an empty pool.
  w.field("instancePoolSize", p.instancePool != nullptr ? p.instancePool->size() : 0);
  w.beginList("banks");
  for (const SoundBank& b : p.banks) dumpBank(w, p, b);
  w.endList();
  // The number the load counted, not a sum made here from the groups below.
  w.field("eventCount", p.eventsRead);
  w.beginList("groups");
  for (const FMOD::EventGroupI* g : p.groups) dumpGroup(w, p, *g);
  w.endList();
  dumpSoundDefs(w, p);
  w.field("hasMusicData", p.hasMusicData);
  w.endObject();
  dumpMusic(w, system, p);
  dumpReverbs(w, system);
  w.beginObject("categories");
  w.field("music", system.musicCategory() != nullptr ? system.musicCategory()->name.get() : nullptr);
  w.beginList("tree");
  // The list has one item, the master category, and the others hang below it in their "categories"
  // lists. It is passed on untested, so the system must have a master category after init.
  dumpCategory(w, system.masterCategory());
  w.endList();
  w.endObject();
  w.endObject();
}

}  // namespace

const CommandSyntax kProjectSyntax = {
    "project", "FILE [--json]",
    "Loads an audio event project and prints it as the load resolved it.",
    {"FILE"}, {{"--json", false}}};

int runProjectCommand(const Arguments& args) {
  const char* path = args.operand(0);
  const bool json = args.has("--json");
  // The dump follows pointers into what this system has loaded, so it has to stay in scope until
  // dumpProject has returned.
  FMOD::EventSystemI system;
  int r = system.init(0);
  FMOD::EventProjectI* project = nullptr;
  // load is skipped when init fails, and r then still holds init's result for the message and the
  // exit status.
  if (r == FMOD_OK) r = system.load(path, nullptr, &project);
  if (r != FMOD_OK) {
    std::fprintf(stderr, "qorvane-audio: %s: %d %s\n", path, r, FMOD::resultString(r));
    return r;
  }
  DumpWriter w(json ? DumpWriter::Format::Json : DumpWriter::Format::Text);
  dumpProject(w, system, *project);
  // The document is built in memory and written in one go, so this is the one place where an
  // output error can show. It turns a successful load into a failing exit status.
  if (!w.write(stdout)) {
    std::fprintf(stderr, "qorvane-audio: cannot write the dump\n");
    return FMOD_ERR_FILE_BAD;
  }
  return FMOD_OK;
}

}  // namespace qorvane_audio
