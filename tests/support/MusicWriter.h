// Test-side writer of a project's music data: one "comp" chunk holding the settings and
// the repository chunks in a chosen order, with the tags stored as the version stores them
// (letters reversed before 0x300000) and true sizes throughout, unless the fixture gives a
// top-level chunk a stored size of its own. Its bytes go into ProjectFixture::music.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/sound-writers/ByteWriter.h"
#include "tools/sound-writers/ProjectWriter.h"

namespace projecttest {

// Turns a MusicFixture into the bytes of a project's music data. MusicWriter::write goes through
// the fixture's chunk names in order, topChunk builds each content from the matching records, and
// chunk puts size and tag in front. Nested chunks are built from the inside out, so a parent's
// size follows from the bytes of its children. The file version decides which optional fields are
// written. Ids are not checked against each other, so a test can also describe data with dangling
// references.
struct ConditionRecord {
  enum Kind { EMPTY, CONSTANT, STATE, PARAMETER } kind = EMPTY;
  uint8_t value = 0;  // constant value, state test or parameter comparison
  // Written for PARAMETER alone, like first and second. CONSTANT stores just value, and STATE
  // stores value, id and cue.
  uint8_t negate = 0;
  uint32_t id = 0;    // theme id or parameter id
  uint32_t cue = 0;
  float first = 0, second = 0;
};

struct MusicEntityRecord {
  uint32_t id;
  std::string name;
};

struct SceneRecord {
  uint32_t id = 0;
  std::vector<std::pair<uint32_t, uint32_t>> pairs;  // cue id, theme id
};

struct ThemeRecord {
  uint32_t id = 0;
  uint8_t startMode = 0, transitionStyle = 0, syncStyle = 0;
  uint32_t timeout = 0;
  uint32_t crossfade = 2000;  // from 0x350000
  std::vector<uint32_t> stops;
  std::vector<uint32_t> starts;
  std::vector<ConditionRecord> conditions;  // one per start segment
};

// A segment's reference to a sound: the name of a bank and the subsound index in it.
struct MusicSampleRecord {
  std::string bank;  // empty: no bank
  uint32_t subsound = 0;
  int32_t storedLength = -1;  // the stored name length; -1: the name and its zero
};

struct SegmentRecord {
  uint32_t id = 0, theme = 0;
  uint32_t timeline = 0;  // from 0x350000
  uint8_t beatsPerBar = 4, beatUnit = 4;
  float bpm = 120, length = 2;
  uint32_t steps = 0;
  uint8_t playMode = 0;                  // from 0x330000
  std::vector<MusicSampleRecord> samples;  // exactly one before 0x330000
};

// Written only when the fixture sets sampleNamesChunk. The indices in mappings go out as given,
// even if names has no such entry.
struct SampleNamesRecord {
  std::vector<std::string> names;
  std::vector<std::array<uint32_t, 3>> mappings;  // segment id, sample index, name index
};

struct LinkRecord {
  uint32_t id = 0, endSegment = 0;
  uint32_t flags = 4;  // from 0x3b0000
  ConditionRecord condition;
};

// The link ids listed for one segment, kept in the order given.
struct BucketRecord {
  uint32_t segment = 0;
  std::vector<uint32_t> links;
};

struct MusicFixture {
  bool settings = true;
  float baseVolume = 1, baseReverbLevel = 1;
  std::vector<MusicEntityRecord> cues;
  std::vector<uint32_t> parameters;
  std::vector<MusicEntityRecord> parameterNames;
  std::vector<SceneRecord> scenes;
  std::vector<ThemeRecord> themes;
  std::vector<uint32_t> timelines;
  std::vector<SegmentRecord> segments;
  // Adds an "smpf" chunk after the segment list inside "sgms", even when sampleNames is empty.
  bool sampleNamesChunk = false;
  SampleNamesRecord sampleNames;
  std::vector<LinkRecord> links;
  std::vector<BucketRecord> buckets;
  // The top-level chunks inside "comp", in file order.
  std::vector<std::string> chunks = {"sett", "cues", "prms", "scns", "thms", "tlns", "sgms", "lnks"};
  // Tags written as another (to show what a reader makes of an unexpected one).
  std::map<std::string, std::string> renamed;
  // Top-level chunks whose size word is written as given instead of their true size (as
  // writers that store short sizes did).
  std::map<std::string, uint32_t> storedSizes;
};

// Keeps its own copy of the fixture, so later changes to the caller's do not show. The methods are
// const and build their result afresh, so single chunks can be made in any order.
class MusicWriter {
 public:
  MusicWriter(uint32_t fileversion, const MusicFixture& fixture) : v_(fileversion), s_(fixture) {}

  // The whole music data: one "comp" chunk.
  Bytes write() const {
    testsupport::ByteWriter content;
    for (const std::string& c : s_.chunks) content.bytes(topChunk(c));
    return chunk("comp", content.take());
  }

  // A chunk or sub-chunk: true size, then the tag as the version stores it.
  Bytes chunk(const std::string& name, const Bytes& content) const {
    // Applies to chunks at every depth. Content is still chosen by the original name, so renaming
    // "cues" puts cue data under another tag. Tags need four characters, hence the padding in "thm
    // " and "cc  ".
    auto it = s_.renamed.find(name);
    const std::string& stored = it != s_.renamed.end() ? it->second : name;
    char t[5] = {stored[0], stored[1], stored[2], stored[3], 0};
    // The size counts its own 8-byte header: a "prmd" holding one 32-bit id stores 12, an empty
    // chunk 8.
    return testsupport::ByteWriter().u32(uint32_t(8 + content.size())).u32(musicTag(v_, t)).bytes(content).take();
  }

  Bytes topChunk(const std::string& name) const {
    testsupport::ByteWriter w;
    if (name == "sett") {
      w.f32(s_.baseVolume).f32(s_.baseReverbLevel);
    } else if (name == "cues") {
      w.bytes(listing(s_.cues));
    } else if (name == "prms") {
      testsupport::ByteWriter list;
      // List counts are 16 bits wide here and in the chunks below, so a fixture must stay under
      // 65536 entries per list.
      list.u16(uint16_t(s_.parameters.size()));
      for (uint32_t id : s_.parameters) list.bytes(chunk("prmd", testsupport::ByteWriter().u32(id).take()));
      w.bytes(chunk("prmh", list.take()));
      if (!s_.parameterNames.empty()) w.bytes(listing(s_.parameterNames));
    } else if (name == "scns") {
      testsupport::ByteWriter list;
      list.u16(uint16_t(s_.scenes.size()));
      for (const SceneRecord& sc : s_.scenes) {
        testsupport::ByteWriter d;
        d.u32(sc.id).u16(uint16_t(sc.pairs.size()));
        for (const auto& [cue, theme] : sc.pairs) d.u32(cue).u32(theme);
        list.bytes(chunk("scnd", d.take()));
      }
      w.bytes(chunk("scnh", list.take()));
    } else if (name == "thms") {
      testsupport::ByteWriter list;
      list.u16(uint16_t(s_.themes.size()));
      // Each theme is wrapped twice, "thmd" inside "thm "; links below follow the same pattern
      // with "lnkd" inside "lnk ".
      for (const ThemeRecord& t : s_.themes) list.bytes(chunk("thm ", chunk("thmd", theme(t))));
      w.bytes(chunk("thmh", list.take()));
    } else if (name == "tlns") {
      testsupport::ByteWriter list;
      list.u16(uint16_t(s_.timelines.size()));
      for (uint32_t id : s_.timelines) list.bytes(chunk("tlnd", testsupport::ByteWriter().u32(id).take()));
      w.bytes(chunk("tlnh", list.take()));
    } else if (name == "sgms") {
      testsupport::ByteWriter list;
      list.u16(uint16_t(s_.segments.size()));
      for (const SegmentRecord& g : s_.segments) list.bytes(chunk("sgmd", segment(g)));
      w.bytes(chunk("sgmh", list.take()));
      if (s_.sampleNamesChunk) w.bytes(sampleNames());
    } else if (name == "lnks") {
      testsupport::ByteWriter list;
      list.u16(uint16_t(s_.links.size()));
      for (const LinkRecord& l : s_.links) list.bytes(chunk("lnk ", chunk("lnkd", link(l))));
      w.bytes(chunk("lnkh", list.take()));
      // The buckets form a second list beside "lnkh", not inside it, and are written even when
      // there are none.
      testsupport::ByteWriter buckets;
      buckets.u16(uint16_t(s_.buckets.size()));
      for (const BucketRecord& b : s_.buckets) {
        testsupport::ByteWriter d;
        d.u32(b.segment).u16(uint16_t(b.links.size()));
        for (uint32_t id : b.links) d.u32(id);
        buckets.bytes(chunk("lfsd", d.take()));
      }
      w.bytes(chunk("lfsh", buckets.take()));
    } else {
      w.text("unknown content");  // a chunk the reader skips by its size
    }
    Bytes out = chunk(name, w.take());
    auto stored = s_.storedSizes.find(name);
    if (stored != s_.storedSizes.end()) {
      // Overwrites just the size word, lowest byte first: 0x0102 becomes 02 01 00 00. The content
      // stays whole, and the enclosing "comp" still counts the real bytes.
      for (int i = 0; i < 4; ++i) out[i] = uint8_t(stored->second >> (8 * i));
    }
    return out;
  }

  // All ids come first, then all names with their zeros, matched by position. "intro" and "battle"
  // give a names size of 6 + 7 = 13. Duplicate ids are kept as separate entries.
  Bytes listing(const std::vector<MusicEntityRecord>& entries) const {
    testsupport::ByteWriter names;
    for (const MusicEntityRecord& e : entries) names.text(e.name).u8(0);
    testsupport::ByteWriter w;
    w.u16(uint16_t(entries.size())).u16(uint16_t(names.size()));
    for (const MusicEntityRecord& e : entries) w.u32(e.id);
    w.bytes(names.take());
    return chunk("entl", w.take());
  }

  Bytes condition(const ConditionRecord& c) const {
    testsupport::ByteWriter w;
    switch (c.kind) {
      case ConditionRecord::EMPTY:
        // An empty condition still takes up a chunk, so the conditions of a theme keep their
        // positions.
        return chunk("cond", {});
      case ConditionRecord::CONSTANT:
        return chunk("cond", chunk("cc  ", testsupport::ByteWriter().u8(c.value).take()));
      case ConditionRecord::STATE:
        return chunk("cond", chunk("cms ", testsupport::ByteWriter().u8(c.value).u32(c.id).u32(c.cue).take()));
      case ConditionRecord::PARAMETER:
        w.u8(c.value).u8(c.negate).u32(c.id).f32(c.first).f32(c.second);
        return chunk("cond", chunk("cprm", w.take()));
    }
    return {};
  }

  Bytes theme(const ThemeRecord& t) const {
    testsupport::ByteWriter w;
    w.u32(t.id).u8(t.startMode).u8(t.transitionStyle).u8(t.syncStyle).u32(t.timeout);
    if (v_ >= 0x350000) w.u32(t.crossfade);
    w.u16(uint16_t(t.stops.size()));
    for (uint32_t id : t.stops) w.u32(id);
    w.u16(uint16_t(t.starts.size()));
    for (uint32_t id : t.starts) w.u32(id);
    // No count is stored for the conditions; there is exactly one per start segment. Missing ones
    // are filled in as EMPTY and surplus ones are dropped.
    for (size_t i = 0; i < t.starts.size(); ++i) {
      w.bytes(condition(i < t.conditions.size() ? t.conditions[i] : ConditionRecord{}));
    }
    return w.take();
  }

  Bytes sample(const MusicSampleRecord& s) const {
    testsupport::ByteWriter w;
    // A given storedLength goes out as it is, with the name's bytes and no added zero, so length
    // and text can disagree. Otherwise "Other" stores 6, its five letters and the zero, and an
    // empty bank stores 0 with no bytes after it.
    if (s.storedLength >= 0) {
      w.u32(uint32_t(s.storedLength)).text(s.bank);
    } else if (s.bank.empty()) {
      w.u32(0);
    } else {
      w.u32(uint32_t(s.bank.size() + 1)).text(s.bank).u8(0);
    }
    w.u32(s.subsound);
    return w.take();
  }

  Bytes segment(const SegmentRecord& g) const {
    testsupport::ByteWriter w;
    w.u32(g.id).u32(g.theme);
    if (v_ >= 0x350000) w.u32(g.timeline);
    // Older versions hold one sample inline, between the ids and the beat fields. Further samples
    // are dropped, and a segment without any gets an empty bank and subsound 0.
    if (v_ < 0x330000) w.bytes(sample(g.samples.empty() ? MusicSampleRecord{} : g.samples[0]));
    w.u8(g.beatsPerBar).u8(g.beatUnit).f32(g.bpm).f32(g.length).u32(g.steps);
    if (v_ >= 0x330000) {
      testsupport::ByteWriter header;
      // The sample count and the "smp " chunks both sit inside "smph", which is the sole content
      // of "smps".
      header.u8(g.playMode).u32(uint32_t(g.samples.size()));
      for (const MusicSampleRecord& s : g.samples) header.bytes(chunk("smp ", sample(s)));
      w.bytes(chunk("smps", chunk("smph", header.take())));
    }
    return w.take();
  }

  Bytes sampleNames() const {
    testsupport::ByteWriter block;
    testsupport::ByteWriter str;
    str.u32(uint32_t(s_.sampleNames.names.size()));
    for (const std::string& n : s_.sampleNames.names) {
      // The offset at which the name starts in the block. Names "ab" and "c" give 0 and 3, and the
      // block size 5 follows as the last number.
      str.u32(uint32_t(block.size()));
      block.text(n).u8(0);
    }
    // C++17 evaluates this chain from left to right, so the size is read before take() hands the
    // bytes over.
    str.u32(uint32_t(block.size())).bytes(block.take());
    testsupport::ByteWriter map;
    map.u32(uint32_t(s_.sampleNames.mappings.size()));
    for (const auto& m : s_.sampleNames.mappings) map.u32(m[0]).u32(m[1]).u32(m[2]);
    testsupport::ByteWriter w;
    w.bytes(chunk("str ", str.take())).bytes(chunk("smpm", map.take()));
    return chunk("smpf", w.take());
  }

  Bytes link(const LinkRecord& l) const {
    testsupport::ByteWriter w;
    w.u32(l.id).u32(l.endSegment);
    // Below this version a link's flags are left out, whatever the fixture says.
    if (v_ >= 0x3b0000) w.u32(l.flags);
    w.bytes(condition(l.condition));
    return w.take();
  }

 private:
  uint32_t v_;
  MusicFixture s_;
};

// Give the same version as the project that will hold the bytes, since tags and optional fields
// depend on it.
inline Bytes writeMusic(uint32_t fileversion, const MusicFixture& fixture) {
  return MusicWriter(fileversion, fixture).write();
}

}  // namespace projecttest
