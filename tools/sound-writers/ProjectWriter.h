// Writer of event project files for the tests and the sample's sounds: the body with the
// version gates of a given fileversion, the "FEV1" record file, and the chunks of the chunked
// layout with padding.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/sound-writers/ByteWriter.h"

namespace projecttest {

using Bytes = std::vector<uint8_t>;

// One node of the category tree, which owns its children by value. The version notes on the fields
// here and below are the gates of the matching write function; a field outside its range is
// ignored, so one fixture can be written at several versions.
struct CategoryRecord {
  std::string name;
  float volume = 1.0f;
  float pitch = 0.0f;
  uint32_t maxPlaybacks = 0;  // from 0x290000
  uint32_t behaviour = 0;     // from 0x290000
  std::vector<CategoryRecord> children;
};

// ids and suffixes are indexed by language. writeBody fills missing entries with zeros and ignores
// those past the language count.
struct BankRecord {
  uint32_t mode = 0x200;
  uint32_t maxStreams = 10;  // from 0x140000
  // Per language (the body's language count): id from 0x3d0000, suffix index from 0x410000.
  std::vector<std::array<uint8_t, 8>> ids;
  std::vector<uint32_t> suffixes;
  std::string name;
};

// The name and type are written for any type; the type then decides whether value, text or nothing
// follows.
struct UserPropertyRecord {
  std::string name;
  uint32_t type = 0;  // 0, 1: value; 2: text; others: nothing
  uint32_t value = 0;
  std::string text;
};

// Placed in a layer's sound list or used as the single sound of a simple event. It refers to its
// sound definition by index or by name depending on the version, so a fixture meant for both needs
// both set.
struct SoundRecord {
  uint16_t soundDefIndex = 0;   // from 0x270000
  std::string soundDefName;     // before 0x270000
  float start = 0, length = 1;
  uint32_t waitPrevious = 0;    // from 0x1e0000
  uint32_t playMode = 0;
  int32_t loopCount = -1;       // from 0x1f0000
  uint32_t follow = 0;
  float followReference = -1, followAmount = 0, followOffset = 0;  // amount from 0x240000
  float volume = 1, fadeIn = 0, fadeOut = 0;
  uint32_t fadeInCurve = 0, fadeOutCurve = 0;  // from 0x180000
};

struct PointRecord {
  float position, value;
  uint32_t curve;  // from 0xd0000
};

// The parent link and the points each have an older and a newer form. Nothing converts one into
// the other, so fill both when the same record is written on either side of a gate.
struct EnvelopeRecord {
  int32_t parentIndex = -1;          // from 0x270000
  std::string ownName, parentName;   // before 0x270000
  // Empty is stored as a bare zero length, not as an empty string with its terminator.
  std::string effectName;
  int32_t effectSettingIndex = -1;
  uint32_t flags = 0, secondFlags = 0;  // from 0x260000, 0x390000
  std::vector<PointRecord> points;        // before 0x410000
  std::vector<uint32_t> pointIndices;   // from 0x410000
  uint32_t parameter = 0;
  uint32_t flag = 0;  // from 0x1a0000
};

// Groups the sounds and envelopes of a complex event; writeLayer derives both stored counts from
// the vectors.
struct LayerRecord {
  std::string name = "layer";  // before 0x270000
  uint32_t software = 0;       // before 0x1d0000
  uint16_t flags = 0;          // from 0x1d0000
  // Written as its 16-bit pattern, so -1 is stored as 0xFFFF.
  int16_t priority = -1;       // from 0x250000
  uint16_t parameter = 0xffff; // from 0x270000
  std::string parameterName;   // before 0x270000 (empty: none)
  std::vector<SoundRecord> sounds;
  std::vector<EnvelopeRecord> envelopes;
};

struct ParameterRecord {
  std::string name;        // before 0x410000
  uint32_t nameIndex = 0;  // from 0x410000
  float velocity = 0, rangeMin = 0, rangeMax = 1, seekSpeed = 0;
  uint32_t flags = 0;         // from 0x100000
  uint32_t primary = 0;       // before 0x100000
  uint32_t endBehaviour = 9;  // 0xb0000 up to 0xfffff
  // Stored as given and not counted from the layers, so the fixture has to keep it in step with
  // its envelopes.
  uint32_t envelopeCount = 0;
  std::vector<float> sustainPoints;  // from 0xc0000
};

// Carries both event bodies; writeEvent picks one by the type word. With the default 8 it writes
// layers, parameters and user properties, and ignores bodyFlags and sound.
struct EventRecord {
  uint32_t typeWord = 8;  // from 0x340000
  std::string name = "event";
  uint32_t nameIndex = 0;
  std::array<uint8_t, 16> guid{};  // from 0x3a0000
  float volume = 1, pitch = 0, pitchRandomization = 0, volumeRandomization = 0;
  uint32_t priority = 128;
  int32_t maxInstances = 1;
  uint32_t stealPriority = 10000;
  uint32_t mode = 0;
  float minDistance = 1, maxDistance = 10000;
  uint32_t autoDistanceFilter = 0;
  float distanceFilterCentre = 1500;
  uint32_t flags = 0;  // from 0xf0000; before, the music flag
  float speakerLevels[8] = {1, 1, 0, 0, 0, 0, 0, 0};
  float coneInside = 360, coneOutside = 360, coneOutsideVolume = 1;
  uint32_t rolloff = 0;
  float doppler = 1, reverbDry = 0, reverbWet = 0, speakerSpread = 0;
  uint32_t fadeIn = 0, fadeOut = 0;
  float spawnIntensity = 1, spawnIntensityRandomization = 0, pan3DLevel = 1;
  uint32_t positionRandomizationMin = 0, positionRandomizationMax = 0;
  // Simple body.
  uint32_t bodyFlags = 0;
  SoundRecord sound;
  // Complex body.
  std::vector<LayerRecord> layers;
  std::vector<ParameterRecord> parameters;
  std::vector<UserPropertyRecord> userProperties;
  std::vector<std::string> categories;
};

// Groups nest by value, and a group may hold subgroups and events side by side.
struct GroupRecord {
  std::string name = "group";
  uint32_t nameIndex = 0;
  std::vector<UserPropertyRecord> userProperties;  // from 0x170000
  std::vector<GroupRecord> subgroups;
  std::vector<EventRecord> events;
};

// Used in two places: embedded in each sound definition before 0x2e0000, and as an entry of the
// project's shared list from that version on.
struct SettingsRecord {
  uint32_t playlist = 0;
  float spawnIntensity = 1;  // 0x220000 up to 0x25ffff, instead of the spawn times
  int32_t spawnTimeMin = 0, spawnTimeMax = 0;
  uint32_t maxSpawned = 0;
  float volume = 1;
  uint32_t volumeRandMethod = 0;  // from 0x1b0000
  float volumeRandMin = 0, volumeRandMax = 0, volumeRandomization = 0;
  float pitch = 0;
  uint32_t pitchRandMethod = 0;  // from 0x1b0000
  float pitchRandMin = 0, pitchRandMax = 0, pitchRandomization = 0;
  uint32_t pitchRecalculate = 0;  // from 0x3c0000
  float positionRandMin = 0;      // from 0x440000
  float positionRandMax = 0;      // from 0x2a0000
  uint16_t triggerDelayMin = 0, triggerDelayMax = 0;  // from 0x3e0000
  uint16_t spawnLimit = 0;                            // from 0x3f0000
};

// Type 0 uses the file and bank fields, type 1 uses waveKind and rate, and any other type stores
// nothing beyond the type and, where the version has it, the weight.
struct EntryRecord {
  uint32_t type = 0;
  uint32_t weight = 100;  // from 0xe0000
  std::string fileName = "wave.wav";
  std::string bankName = "bank";  // before 0x410000
  uint32_t bankIndex = 0;         // from 0x410000
  uint32_t indexInBank = 0;
  uint32_t lengthMs = 0;  // from 0x80000
  uint32_t waveKind = 0;
  float rate = 0;
};

struct SoundDefRecord {
  std::string name = "sounddef";
  uint32_t nameIndex = 0;
  SettingsRecord settings;       // before 0x2e0000
  // Position in ProjectFixture::settings. It isn't checked, so the default 0 needs at least one
  // entry in that list to refer to.
  uint32_t settingsIndex = 0;  // from 0x2e0000
  std::vector<EntryRecord> entries;
};

struct ReverbRecord {
  std::string name = "reverb";
  // Plain 32-bit words written without conversion; older versions leave out the last two.
  uint32_t fields[33] = {};  // 31 of them before 0x1c0000
};

// The whole input of the writers. writeRecordFile and writeChunkedFile wrap the same body from it
// in two different containers.
struct ProjectFixture {
  uint32_t fileversion = 0x00450000;
  std::string name = "project";  // stored from 0x190000
  uint32_t namePoolSize = 0;     // "FEV1" from 0x2e0000, and "LGCY"
  // Pairs of kind and count, written as given and not derived from the records below.
  std::vector<std::pair<int32_t, uint32_t>> objectCounts = {{0, 1}};  // "FEV1" from 0x400000, "OBCT"
  uint32_t languageCount = 1;  // stored from 0x410000
  std::vector<BankRecord> banks;
  // Initialized by position, so reordering or inserting fields in CategoryRecord changes what
  // these values mean.
  CategoryRecord root{"master", 1.0f, 0.0f, 0, 0, {}};
  std::vector<GroupRecord> groups;
  std::vector<SettingsRecord> settings;  // from 0x2e0000
  std::vector<SoundDefRecord> soundDefs;
  std::vector<ReverbRecord> reverbs;     // from 0x150000
  Bytes music;  // from 0x2f0000; empty: one "comp" chunk of size 8
};

// A complex event of one layer with two sounds and two envelopes of two points each (the
// second a child of the first), both bound to its one parameter "speed".
inline EventRecord layeredEvent(const std::string& name) {
  EventRecord e;
  e.name = name;
  LayerRecord layer;
  // Position of "speed" in e.parameters. The default 0xffff would leave the layer without that
  // index.
  layer.parameter = 0;
  layer.sounds = {SoundRecord{}, SoundRecord{}};
  EnvelopeRecord envelope;
  envelope.flags = 0x8;
  // Both point forms are filled, so the event has two points at any version. From 0x410000 just
  // the indices 0 and 1 are stored, and the points themselves must come from a table such as the
  // one eprpChunk writes.
  envelope.pointIndices = {0, 1};
  envelope.points = {{0, 1, 1}, {1, 0, 1}};
  EnvelopeRecord child = envelope;
  // Position of the first envelope in layer.envelopes, so the parent has to stay first in the
  // list.
  child.parentIndex = 0;
  layer.envelopes = {envelope, child};
  ParameterRecord parameter;
  parameter.name = "speed";
  // Matches the two envelopes above, since the writer doesn't count them.
  parameter.envelopeCount = 2;
  e.parameters = {parameter};
  e.layers = {layer};
  return e;
}

// The length includes the terminating zero: "abc" is stored as 4 and four bytes. An empty string
// gives length 1 and one zero byte, which differs from the bare u32(0) used elsewhere for an
// absent name.
inline void inlineString(testsupport::ByteWriter& w, const std::string& s) {
  w.u32(uint32_t(s.size() + 1)).text(s).u8(0);
}

// Writes the tree depth first. The child count comes before the children, so a reader can recurse
// without any end marker.
inline void writeCategory(testsupport::ByteWriter& w, uint32_t v, const CategoryRecord& c) {
  inlineString(w, c.name);
  w.f32(c.volume).f32(c.pitch);
  if (v >= 0x290000) w.u32(c.maxPlaybacks).u32(c.behaviour);
  w.u32(uint32_t(c.children.size()));
  for (const CategoryRecord& child : c.children) writeCategory(w, v, child);
}

// A music tag as the version stores it: letters reversed before 0x300000.
inline uint32_t musicTag(uint32_t fileversion, const char (&t)[5]) {
  // The first letter goes into the lowest byte, so writing the word little-endian puts the letters
  // in reading order. The casts through uint8_t prevent sign extension of a char above 0x7F.
  uint32_t word = uint32_t(uint8_t(t[0])) | uint32_t(uint8_t(t[1])) << 8 | uint32_t(uint8_t(t[2])) << 16 |
                  uint32_t(uint8_t(t[3])) << 24;
  // The swap turns "comp" into the bytes "pmoc".
  return fileversion < 0x300000 ? __builtin_bswap32(word) : word;
}

// The size 8 covers the size word and the tag word themselves, so the chunk has no payload.
inline Bytes emptyMusic(uint32_t fileversion) {
  return testsupport::ByteWriter().u32(8).u32(musicTag(fileversion, "comp")).take();
}

// An empty list still takes four bytes for its count.
inline void writeUserProperties(testsupport::ByteWriter& w, const std::vector<UserPropertyRecord>& list) {
  w.u32(uint32_t(list.size()));
  for (const UserPropertyRecord& p : list) {
    inlineString(w, p.name);
    w.u32(p.type);
    if (p.type == 0 || p.type == 1) w.u32(p.value);
    if (p.type == 2) inlineString(w, p.text);
  }
}

// Stores either the string itself or its index in a string table, never both. The index is not
// checked against any table.
inline void writeName(testsupport::ByteWriter& w, uint32_t v, const std::string& name, uint32_t index) {
  if (v >= 0x410000) {
    w.u32(index);
  } else {
    inlineString(w, name);
  }
}

// The gates must stay in this order, because the fields carry no tags and a reader finds each one
// by position alone.
inline void writeSound(testsupport::ByteWriter& w, uint32_t v, const SoundRecord& s) {
  if (v >= 0x270000) {
    w.u16(s.soundDefIndex);
  } else {
    inlineString(w, s.soundDefName);
  }
  w.f32(s.start).f32(s.length);
  if (v >= 0x1e0000) w.u32(s.waitPrevious);
  w.u32(s.playMode);
  if (v >= 0x1f0000) w.i32(s.loopCount);
  w.u32(s.follow).f32(s.followReference);
  if (v >= 0x240000) w.f32(s.followAmount);
  w.f32(s.followOffset);
  if (v < 0x340000) w.u32(0xAAAAAAAA).u32(0xBBBBBBBB);  // two words read and dropped
  w.f32(s.volume).f32(s.fadeIn).f32(s.fadeOut);
  if (v >= 0x180000) w.u32(s.fadeInCurve).u32(s.fadeOutCurve);
}

inline void writeEnvelope(testsupport::ByteWriter& w, uint32_t v, const EnvelopeRecord& e) {
  if (v >= 0x270000) {
    w.i32(e.parentIndex);
  } else {
    inlineString(w, e.ownName);
    // No parent is a zero length of four bytes; inlineString would add a terminator and make it a
    // present but empty name.
    if (e.parentName.empty()) {
      w.u32(0);
    } else {
      inlineString(w, e.parentName);
    }
  }
  if (e.effectName.empty()) {
    w.u32(0);
  } else {
    inlineString(w, e.effectName);
  }
  w.i32(e.effectSettingIndex);
  if (v >= 0x260000) w.u32(e.flags);
  if (v >= 0x390000) w.u32(e.secondFlags);
  // Newer versions store 4 bytes per point, an index. Older ones store the point itself, 12 bytes,
  // or 8 before the curve word exists.
  if (v >= 0x410000) {
    w.u32(uint32_t(e.pointIndices.size()));
    for (uint32_t i : e.pointIndices) w.u32(i);
  } else {
    w.u32(uint32_t(e.points.size()));
    for (const PointRecord& p : e.points) {
      w.f32(p.position).f32(p.value);
      if (v >= 0xd0000) w.u32(p.curve);
    }
  }
  w.u32(e.parameter);
  if (v >= 0x1a0000) w.u32(e.flag);
}

inline void writeLayer(testsupport::ByteWriter& w, uint32_t v, const LayerRecord& l) {
  if (v < 0x270000) inlineString(w, l.name);
  // The same gate narrows this word and the two counts below from 32 to 16 bits. At 0x450000 a
  // layer therefore opens with five 16-bit values, 10 bytes in total.
  if (v < 0x1d0000) {
    w.u32(l.software);
  } else {
    w.u16(l.flags);
  }
  if (v >= 0x250000) w.u16(uint16_t(l.priority));
  // Three cases: an index, a bare zero for an unbound layer, or the parameter's name.
  if (v >= 0x270000) {
    w.u16(l.parameter);
  } else if (l.parameterName.empty()) {
    w.u32(0);
  } else {
    inlineString(w, l.parameterName);
  }
  if (v >= 0x1d0000) {
    // The casts keep the low 16 bits, so a layer must hold at most 65535 sounds and 65535
    // envelopes.
    w.u16(uint16_t(l.sounds.size())).u16(uint16_t(l.envelopes.size()));
  } else {
    w.u32(uint32_t(l.sounds.size())).u32(uint32_t(l.envelopes.size()));
  }
  // Both counts precede both lists, and the sounds come out in full before the first envelope.
  for (const SoundRecord& s : l.sounds) writeSound(w, v, s);
  for (const EnvelopeRecord& e : l.envelopes) writeEnvelope(w, v, e);
}

inline void writeParameter(testsupport::ByteWriter& w, uint32_t v, const ParameterRecord& p) {
  writeName(w, v, p.name, p.nameIndex);
  // Versions before 0x120000 carry two zero words here, and they lack the seek speed written
  // further down.
  if (v < 0x120000) w.u32(0).u32(0);
  w.f32(p.velocity).f32(p.rangeMin).f32(p.rangeMax);
  // One slot with two meanings: the full flags from 0x100000, the primary word before.
  // endBehaviour follows in the versions just below that gate.
  w.u32(v >= 0x100000 ? p.flags : p.primary);
  if (v >= 0xb0000 && v < 0x100000) w.u32(p.endBehaviour);
  if (v >= 0x120000) w.f32(p.seekSpeed);
  w.u32(p.envelopeCount);
  if (v >= 0xc0000) {
    w.u32(uint32_t(p.sustainPoints.size()));
    for (float f : p.sustainPoints) w.f32(f);
  }
}

// The property run of an event record, cut where the version ends it.
inline void writeEventProperties(testsupport::ByteWriter& w, uint32_t v, const EventRecord& e) {
  // Gates up to the first return don't follow version order, as later versions inserted fields
  // between older ones. The run grows from 28 bytes at 0x80000 to 144 at 0x450000.
  w.f32(e.volume).f32(e.pitch);
  if (v >= 0x1b0000) w.f32(e.pitchRandomization);
  if (v >= 0x200000) w.f32(e.volumeRandomization);
  if (v >= 0xa0000) w.u32(e.priority);
  w.i32(e.maxInstances);
  if (v >= 0x380000) w.u32(e.stealPriority);
  w.u32(e.mode).f32(e.minDistance).f32(e.maxDistance);
  if (v >= 0x450000) w.u32(e.autoDistanceFilter).f32(e.distanceFilterCentre);
  w.u32(e.flags);
  // Each early return ends the run for older versions, so code below it can rely on at least that
  // version. The caller goes on with the event body straight after, and a field added past a
  // return stays absent from the older layouts.
  if (v < 0x90000) return;
  for (float f : e.speakerLevels) w.f32(f);
  w.f32(e.coneInside).f32(e.coneOutside).f32(e.coneOutsideVolume);
  if (v < 0xb0000) return;
  w.u32(e.rolloff).f32(e.doppler);
  // The dry level came later than the wet one but is stored before it, hence a gate of its own in
  // the middle of the run.
  if (v >= 0x1c0000) w.f32(e.reverbDry);
  w.f32(e.reverbWet);
  if (v < 0x120000) return;
  w.f32(e.speakerSpread);
  if (v < 0x130000) return;
  w.u32(e.fadeIn).u32(e.fadeOut);
  if (v < 0x160000) return;
  if (v >= 0x2b0000) w.f32(e.spawnIntensity);
  if (v >= 0x2d0000) w.f32(e.spawnIntensityRandomization);
  w.f32(e.pan3DLevel);
  if (v >= 0x440000) w.u32(e.positionRandomizationMin);
  if (v >= 0x280000) w.u32(e.positionRandomizationMax);
}

inline void writeEvent(testsupport::ByteWriter& w, uint32_t v, const EventRecord& e) {
  // Versions without a stored type word always get the complex body, even if the fixture's
  // typeWord says otherwise.
  uint32_t type = v >= 0x340000 ? e.typeWord : 8;
  if (v >= 0x340000) w.u32(e.typeWord);
  writeName(w, v, e.name, e.nameIndex);
  if (v >= 0x3a0000) w.raw(e.guid.data(), 16);
  writeEventProperties(w, v, e);
  // A simple event stores no layers, parameters or user properties, so any set in the fixture are
  // left out.
  if (type != 8) {
    w.u32(e.bodyFlags);
    writeSound(w, v, e.sound);
  } else {
    w.u32(uint32_t(e.layers.size()));
    for (const LayerRecord& l : e.layers) writeLayer(w, v, l);
    w.u32(uint32_t(e.parameters.size()));
    for (const ParameterRecord& p : e.parameters) writeParameter(w, v, p);
    writeUserProperties(w, e.userProperties);
  }
  // The category names follow either kind of body.
  w.u32(uint32_t(e.categories.size()));
  for (const std::string& c : e.categories) inlineString(w, c);
}

// Both counts come first, then the subgroups with their whole contents, then the group's own
// events. A reader must use that same order.
inline void writeGroup(testsupport::ByteWriter& w, uint32_t v, const GroupRecord& g) {
  writeName(w, v, g.name, g.nameIndex);
  if (v >= 0x170000) writeUserProperties(w, g.userProperties);
  w.u32(uint32_t(g.subgroups.size())).u32(uint32_t(g.events.size()));
  for (const GroupRecord& s : g.subgroups) writeGroup(w, v, s);
  for (const EventRecord& e : g.events) writeEvent(w, v, e);
}

inline void writeSettings(testsupport::ByteWriter& w, uint32_t v, const SettingsRecord& s) {
  w.u32(s.playlist);
  // In this window of versions a single float takes the place of the two spawn times, so the
  // record is 4 bytes shorter there. Below and above it the times are stored.
  if (v >= 0x220000 && v <= 0x25ffff) {
    w.f32(s.spawnIntensity);
  } else {
    w.i32(s.spawnTimeMin).i32(s.spawnTimeMax);
  }
  w.u32(s.maxSpawned).f32(s.volume);
  // The method word and the randomization value share a gate but sit on either side of the min and
  // max pair, so they can't be merged into one write. The pitch fields repeat the pattern.
  if (v >= 0x1b0000) w.u32(s.volumeRandMethod);
  w.f32(s.volumeRandMin).f32(s.volumeRandMax);
  if (v >= 0x1b0000) w.f32(s.volumeRandomization);
  w.f32(s.pitch);
  if (v >= 0x1b0000) w.u32(s.pitchRandMethod);
  w.f32(s.pitchRandMin).f32(s.pitchRandMax);
  if (v >= 0x1b0000) w.f32(s.pitchRandomization);
  if (v >= 0x3c0000) w.u32(s.pitchRecalculate);
  // The minimum is stored before the maximum although it appeared in a later version.
  if (v >= 0x440000) w.f32(s.positionRandMin);
  if (v >= 0x2a0000) w.f32(s.positionRandMax);
  if (v >= 0x3e0000) w.u16(s.triggerDelayMin).u16(s.triggerDelayMax);
  // No padding follows. At 0x450000 a record is 74 bytes, so the next one can start off a 4-byte
  // boundary.
  if (v >= 0x3f0000) w.u16(s.spawnLimit);
}

inline void writeEntry(testsupport::ByteWriter& w, uint32_t v, const EntryRecord& e) {
  w.u32(e.type);
  if (v >= 0xe0000) w.u32(e.weight);
  // Both branches are tied to the type just written; a reader has to know the type to find the
  // next entry.
  if (e.type == 0) {
    inlineString(w, e.fileName);
    if (v < 0x410000) {
      inlineString(w, e.bankName);
    } else {
      w.u32(e.bankIndex);
    }
    w.u32(e.indexInBank);
    if (v >= 0x80000) w.u32(e.lengthMs);
  } else if (e.type == 1) {
    w.u32(e.waveKind).f32(e.rate);
  }
}

inline void writeSoundDef(testsupport::ByteWriter& w, uint32_t v, const SoundDefRecord& d) {
  writeName(w, v, d.name, d.nameIndex);
  // The settings are either embedded whole or replaced by an index, which writeBody backs with the
  // shared list it writes earlier.
  if (v < 0x2e0000) {
    writeSettings(w, v, d.settings);
  } else {
    w.u32(d.settingsIndex);
  }
  w.u32(uint32_t(d.entries.size()));
  for (const EntryRecord& e : d.entries) writeEntry(w, v, e);
}

// The name is stored inline at all versions, unlike those that go through writeName.
inline void writeReverb(testsupport::ByteWriter& w, uint32_t v, const ReverbRecord& r) {
  inlineString(w, r.name);
  int count = v >= 0x1c0000 ? 33 : 31;
  for (int i = 0; i < count; ++i) w.u32(r.fields[i]);
}

// The project body of p.fileversion.
inline Bytes writeBody(const ProjectFixture& p) {
  // This one value is handed to each nested writer, so that the whole body follows the same
  // layout.
  const uint32_t v = p.fileversion;
  testsupport::ByteWriter w;
  if (v >= 0x190000) inlineString(w, p.name);
  w.u32(uint32_t(p.banks.size()));
  if (v >= 0x410000) w.u32(p.languageCount);
  // Before 0x410000 no count is stored and a reader has to assume one language, so exactly one id
  // slot is written per bank whatever languageCount says.
  uint32_t languages = v >= 0x410000 ? p.languageCount : 1;
  for (const BankRecord& b : p.banks) {
    w.u32(b.mode);
    if (v >= 0x140000) w.u32(b.maxStreams);
    for (uint32_t i = 0; i < languages; ++i) {
      // A bank with fewer ids than languages gets zero ids, which keeps the record at the length
      // the language count implies.
      std::array<uint8_t, 8> id{};
      if (i < b.ids.size()) id = b.ids[i];
      if (v >= 0x3d0000) w.raw(id.data(), 8);
      if (v >= 0x410000) w.u32(i < b.suffixes.size() ? b.suffixes[i] : 0);
    }
    inlineString(w, b.name);
  }
  writeCategory(w, v, p.root);
  w.u32(uint32_t(p.groups.size()));
  for (const GroupRecord& g : p.groups) writeGroup(w, v, g);
  // The shared settings come before the sound definitions that index them; older versions embed
  // them instead.
  if (v >= 0x2e0000) {
    w.u32(uint32_t(p.settings.size()));
    for (const SettingsRecord& s : p.settings) writeSettings(w, v, s);
  }
  w.u32(uint32_t(p.soundDefs.size()));
  for (const SoundDefRecord& d : p.soundDefs) writeSoundDef(w, v, d);
  if (v >= 0x150000) {
    w.i32(int32_t(p.reverbs.size()));
    for (const ReverbRecord& r : p.reverbs) writeReverb(w, v, r);
  }
  // Appended without a length from this writer. Music data brings its own size word, as emptyMusic
  // does, so bytes supplied by a fixture must include theirs.
  if (v >= 0x2f0000) w.bytes(p.music.empty() ? emptyMusic(v) : p.music);
  return w.take();
}

// Pairs go out in the order given, with duplicates kept. The record file and the "OBCT" chunk both
// use this, so their layouts match.
inline void writeObjectCounts(testsupport::ByteWriter& w, const std::vector<std::pair<int32_t, uint32_t>>& counts) {
  w.u32(uint32_t(counts.size()));
  for (const auto& [kind, count] : counts) w.i32(kind).u32(count);
}

// A "FEV1" record file.
inline Bytes writeRecordFile(const ProjectFixture& p) {
  testsupport::ByteWriter w;
  // The header grows with the version: 8 bytes at first, and 28 at 0x450000 with the single
  // default object count. The body follows directly, with no size of its own.
  w.tag("FEV1").u32(p.fileversion);
  if (p.fileversion >= 0x2e0000) w.u32(p.namePoolSize);
  if (p.fileversion >= 0x320000) w.u32(0xDEADBEEF);  // reserved, never read
  if (p.fileversion >= 0x400000) writeObjectCounts(w, p.objectCounts);
  w.bytes(writeBody(p));
  return w.take();
}

// One chunk: id, size, data and the pad byte that brings an odd size to an even end.
inline Bytes chunk(const char (&id)[5], const Bytes& data) {
  testsupport::ByteWriter w;
  w.tag(id).u32(uint32_t(data.size())).bytes(data);
  // The pad byte is not part of the stored size: 3 bytes of data give size 3 and a chunk of 12
  // bytes in total.
  if (data.size() & 1) w.u8(0);
  return w.take();
}

// The type tag is part of the list's data, so the stored size includes its four bytes. The chunks
// are expected to come from chunk(), which has already padded them to an even length.
inline Bytes list(const char (&type)[5], const std::vector<Bytes>& chunks) {
  testsupport::ByteWriter w;
  w.tag(type);
  for (const Bytes& c : chunks) w.bytes(c);
  return chunk("LIST", w.take());
}

// The whole form: "RIFF", form size, "FEV ", the format chunk and the given chunks.
inline Bytes form(uint32_t fileversion, const std::vector<Bytes>& chunks) {
  testsupport::ByteWriter w;
  w.tag("RIFF").u32(0).tag("FEV ").tag("FMT ").u32(4).u32(fileversion);
  for (const Bytes& c : chunks) w.bytes(c);
  // The size is known only now and leaves out the first 8 bytes; a form without further chunks
  // stores 16.
  w.patchU32(4, uint32_t(w.size() - 8));
  return w.take();
}

inline Bytes obctChunk(const std::vector<std::pair<int32_t, uint32_t>>& counts) {
  testsupport::ByteWriter w;
  writeObjectCounts(w, counts);
  return chunk("OBCT", w.take());
}

inline Bytes lgcyChunk(const ProjectFixture& p) {
  testsupport::ByteWriter w;
  // Unlike in the record file, the pool size and the reserved word are written at any version. The
  // body has no version of its own here and relies on the one in the form's format chunk.
  w.u32(p.namePoolSize).u32(0xDEADBEEF).bytes(writeBody(p));
  return chunk("LGCY", w.take());
}

inline Bytes strrChunk(const std::vector<std::string>& strings) {
  testsupport::ByteWriter w;
  w.u32(uint32_t(strings.size()));
  // Offsets count from the first string, not from the start of the chunk, and include the
  // terminators: "ab" and "c" get 0 and 3.
  uint32_t offset = 0;
  for (const std::string& s : strings) {
    w.u32(offset);
    offset += uint32_t(s.size() + 1);
  }
  for (const std::string& s : strings) w.text(s).u8(0);
  return chunk("STRR", w.take());
}

// The default is written after the names as an index and isn't checked against their number.
inline Bytes langChunk(const std::vector<std::string>& names, uint32_t defaultLanguage) {
  testsupport::ByteWriter w;
  w.u32(uint32_t(names.size()));
  for (const std::string& n : names) inlineString(w, n);
  w.u32(defaultLanguage);
  return chunk("LANG", w.take());
}

// Has the same three fields as PointRecord, but belongs to the separate point table instead of an
// envelope.
struct Point {
  float position, value;
  uint32_t curve;
};

inline Bytes eprpChunk(const std::vector<Point>& points) {
  testsupport::ByteWriter w;
  // The count is a signed word, followed by 12 bytes per point, so two points make 28 bytes of
  // data.
  w.i32(int32_t(points.size()));
  for (const Point& pt : points) w.f32(pt.position).f32(pt.value).u32(pt.curve);
  return chunk("EPRP", w.take());
}

// A complete chunked file: "OBCT", "LGCY", then the string and language tables. Without
// strings the table holds one empty string, so that the index 0 every record stores by
// default resolves.
inline Bytes writeChunkedFile(const ProjectFixture& p, const std::vector<std::string>& strings = {},
                              const std::vector<std::string>& languages = {"default"}, uint32_t defaultLanguage = 0) {
  // The version goes into the form and, through lgcyChunk, steers the body layout, so both must
  // come from the same fixture. The language names are independent of p.languageCount, which sets
  // the id slots per bank; a caller that changes one should change the other.
  return form(p.fileversion, {list("PROJ", {obctChunk(p.objectCounts), lgcyChunk(p),
                                            strrChunk(strings.empty() ? std::vector<std::string>{""} : strings),
                                            langChunk(languages, defaultLanguage)})});
}

}  // namespace projecttest
