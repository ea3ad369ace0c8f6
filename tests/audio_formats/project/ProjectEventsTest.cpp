// Groups, events and event bodies: the event property run at its gates, layers with
// their envelopes and parameters, and what the event records refuse.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/ProjectTestSupport.h"
#include "tools/sound-writers/ProjectWriter.h"

namespace projecttest {
namespace {

// An event whose every property holds a sentinel unlike its initial value.
EventRecord sentinelEvent() {
  EventRecord e;
  e.typeWord = 0x18;  // simple from 0x340000
  e.name = "sentinel";
  e.guid = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  e.volume = 0.5f;
  e.pitch = 0.125f;
  e.pitchRandomization = 0.3f;
  e.volumeRandomization = 0.25f;
  e.priority = 7;
  e.maxInstances = 500;
  e.stealPriority = 55;
  e.minDistance = 2;
  e.maxDistance = 20;
  e.autoDistanceFilter = 1;
  e.distanceFilterCentre = 900;
  e.speakerLevels[2] = 0.5f;
  e.coneInside = 90;
  e.rolloff = 5;
  e.doppler = 7.5f;
  e.reverbDry = -3;
  e.reverbWet = -4;
  e.speakerSpread = 45;
  e.fadeIn = 0x10005;
  e.fadeOut = 6;
  e.spawnIntensity = 2;
  e.spawnIntensityRandomization = 0.5f;
  e.pan3DLevel = 0.6f;
  e.positionRandomizationMin = 11;
  e.positionRandomizationMax = 12;
  e.categories = {"sfx"};
  return e;
}

Bytes projectWith(uint32_t v, const std::vector<GroupRecord>& groups, std::vector<std::string> strings = {}) {
  ProjectFixture p;
  p.fileversion = v;
  p.name = "events";
  p.root.children = {{"sfx", 1, 0, 0, 0, {}}};
  p.groups = groups;
  if (v >= 0x2e0000) p.settings = {SettingsRecord{}};
  p.soundDefs = {SoundDefRecord{}};  // what the events' sounds play
  if (v < 0x410000) return writeRecordFile(p);
  // Envelopes of chunked files refer to the points of the project's point table.
  return form(v, {list("PROJ", {obctChunk(p.objectCounts), lgcyChunk(p), eprpChunk({{0, 1, 1}, {1, 0, 1}}),
                                strrChunk(strings.empty() ? std::vector<std::string>{"name"} : strings),
                                langChunk({"default"}, 0)})});
}

// One file version and what sentinelEvent must read as there. The columns are the properties whose
// expected value changes between versions; those that do not change are checked with constants in
// the test.
struct PropertyRow {
  uint32_t v;
  bool complex;
  uint32_t priority;
  float pitchRandomization, volumeRandomization;
  uint32_t stealPriority;
  float levels2, doppler, reverbDry, reverbWet, spread;
  uint16_t fadeIn;
  float spawn, spawnRandomization, pan3D;
  uint32_t positionMin, positionMax;
  bool autoFilter;
  uint32_t flags;  // the rolloff bit
};

// Going down a column, a value switches from its initial to its sentinel at the version that
// starts storing it. Two columns change twice. Volume randomization reads 0.75, which is 1 - 0.25,
// from 0x200000 to 0x20ffff, and the stored 0.25 from 0x210000. The same rolloff gives flag 0x100
// from 0x90000 and 0x800000 from 0x230000. The maximum of the position randomization arrives at
// 0x280000, long before its minimum at 0x440000.
const PropertyRow kPropertyRows[] = {
    // v         complex prio pRand vRand  steal  lvl2  dopp rDry rWet sprd fade spwn sRnd pan3D pMin pMax auto flags
    {0x00080000, true, 128, 0, 0, 10000, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, false, 0},
    {0x00090000, true, 128, 0, 0, 10000, 0.5f, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, false, 0x100},
    {0x000a0000, true, 7, 0, 0, 10000, 0.5f, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, false, 0x100},
    {0x000b0000, true, 7, 0, 0, 10000, 0.5f, 5, 0, -4, 0, 0, 1, 0, 1, 0, 0, false, 0x100},
    {0x00120000, true, 7, 0, 0, 10000, 0.5f, 5, 0, -4, 45, 0, 1, 0, 1, 0, 0, false, 0x100},
    {0x00130000, true, 7, 0, 0, 10000, 0.5f, 5, 0, -4, 45, 5, 1, 0, 1, 0, 0, false, 0x100},
    {0x00160000, true, 7, 0, 0, 10000, 0.5f, 5, 0, -4, 45, 5, 1, 0, 0.6f, 0, 0, false, 0x100},
    {0x001b0000, true, 7, 0.3f, 0, 10000, 0.5f, 5, 0, -4, 45, 5, 1, 0, 0.6f, 0, 0, false, 0x100},
    {0x001c0000, true, 7, 0.3f, 0, 10000, 0.5f, 5, -3, -4, 45, 5, 1, 0, 0.6f, 0, 0, false, 0x100},
    {0x00200000, true, 7, 0.3f, 0.75f, 10000, 0.5f, 5, -3, -4, 45, 5, 1, 0, 0.6f, 0, 0, false, 0x100},
    {0x0020ffff, true, 7, 0.3f, 0.75f, 10000, 0.5f, 5, -3, -4, 45, 5, 1, 0, 0.6f, 0, 0, false, 0x100},
    {0x00210000, true, 7, 0.3f, 0.25f, 10000, 0.5f, 5, -3, -4, 45, 5, 1, 0, 0.6f, 0, 0, false, 0x100},
    {0x00220000, true, 7, 0.3f, 0.25f, 10000, 0.5f, 5, -3, -4, 45, 5, 1, 0, 0.6f, 0, 0, false, 0x100},
    {0x00230000, true, 7, 0.3f, 0.25f, 10000, 0.5f, 5, -3, -4, 45, 5, 1, 0, 0.6f, 0, 0, false, 0x800000},
    {0x00280000, true, 7, 0.3f, 0.25f, 10000, 0.5f, 5, -3, -4, 45, 5, 1, 0, 0.6f, 0, 12, false, 0x800000},
    {0x002b0000, true, 7, 0.3f, 0.25f, 10000, 0.5f, 5, -3, -4, 45, 5, 2, 0, 0.6f, 0, 12, false, 0x800000},
    {0x002d0000, true, 7, 0.3f, 0.25f, 10000, 0.5f, 5, -3, -4, 45, 5, 2, 0.5f, 0.6f, 0, 12, false, 0x800000},
    {0x00340000, false, 7, 0.3f, 0.25f, 10000, 0.5f, 5, -3, -4, 45, 5, 2, 0.5f, 0.6f, 0, 12, false, 0x800000},
    {0x00380000, false, 7, 0.3f, 0.25f, 55, 0.5f, 5, -3, -4, 45, 5, 2, 0.5f, 0.6f, 0, 12, false, 0x800000},
    {0x00440000, false, 7, 0.3f, 0.25f, 55, 0.5f, 5, -3, -4, 45, 5, 2, 0.5f, 0.6f, 11, 12, false, 0x800000},
    {0x00450000, false, 7, 0.3f, 0.25f, 55, 0.5f, 5, -3, -4, 45, 5, 2, 0.5f, 0.6f, 11, 12, true, 0x800000},
};

class EventProperties : public ::testing::TestWithParam<PropertyRow> {};

TEST_P(EventProperties, ReadAsTheirGatesSay) {
  const PropertyRow& row = GetParam();
  GroupRecord g;
  g.events = {sentinelEvent()};
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD::EventProjectI* p = nullptr;
  ASSERT_EQ(loadBytes(system, projectWith(row.v, {g}), &p), FMOD_OK);
  ASSERT_EQ(p->eventTable.count(), 1u);
  const FMOD::EventI& e = *p->eventTable[0];
  EXPECT_EQ(e.isComplex(), row.complex);
  EXPECT_EQ(e.typeFlags, row.complex ? 8 : 0x18);
  EXPECT_FLOAT_EQ(e.volume, 0.5f);
  EXPECT_FLOAT_EQ(e.pitch, 0.125f);
  EXPECT_EQ(e.priority, row.priority);
  EXPECT_FLOAT_EQ(e.pitchRandomization, row.pitchRandomization);
  EXPECT_FLOAT_EQ(e.volumeRandomization, row.volumeRandomization);
  EXPECT_EQ(e.maxInstances, 127u);
  EXPECT_EQ(e.stealPriority, row.stealPriority);
  EXPECT_FLOAT_EQ(e.maxDistance, 20.0f);
  EXPECT_FLOAT_EQ(e.speakerLevels[2], row.levels2);
  EXPECT_FLOAT_EQ(e.coneInsideAngle, row.v >= 0x90000 ? 90.0f : 360.0f);
  EXPECT_FLOAT_EQ(e.dopplerScale, row.doppler);
  EXPECT_FLOAT_EQ(e.reverbDryLevel, row.reverbDry);
  EXPECT_FLOAT_EQ(e.reverbWetLevel, row.reverbWet);
  EXPECT_FLOAT_EQ(e.speakerSpread, row.spread);
  EXPECT_EQ(e.fadeInTime, row.fadeIn);
  EXPECT_FLOAT_EQ(e.spawnIntensity, row.spawn);
  EXPECT_FLOAT_EQ(e.spawnIntensityRandomization, row.spawnRandomization);
  EXPECT_FLOAT_EQ(e.pan3DLevel, row.pan3D);
  EXPECT_EQ(e.positionRandomizationMin, row.positionMin);
  EXPECT_EQ(e.positionRandomizationMax, row.positionMax);
  EXPECT_EQ(e.autoDistanceFilter, row.autoFilter);
  EXPECT_EQ(e.flags, row.flags);
  EXPECT_FALSE(e.hasGuid);  // kept only with EVENT_INIT_USE_GUIDS
  ASSERT_NE(e.category, nullptr);
  EXPECT_STREQ(e.category->name.get(), "sfx");
  if (row.v >= 0x410000) {
    EXPECT_TRUE(e.hasNameIndex);
  } else {
    EXPECT_STREQ(e.name.get(), "sentinel");
  }
}

INSTANTIATE_TEST_SUITE_P(Project, EventProperties, ::testing::ValuesIn(kPropertyRows),
                         [](const ::testing::TestParamInfo<PropertyRow>& info) {
                           char buf[16];
                           // One letter, at most eight hex digits and the terminator fit in 16
                           // bytes. Each version occurs once in the table, which keeps the test
                           // names unique as gtest requires.
                           std::snprintf(buf, sizeof buf, "v%08x", info.param.v);
                           return std::string(buf);
                         });

TEST(EventRecords, GroupTreeNumbersEventsDepthFirst) {
  GroupRecord top;
  top.name = "top";
  top.userProperties = {{"n", 0, 42, ""}, {"t", 2, 0, "text"}, {"other", 7, 0, ""}};
  GroupRecord sub1, sub2;
  sub1.name = "sub1";
  sub2.name = "sub2";
  EventRecord a = sentinelEvent(), b = sentinelEvent(), c = sentinelEvent(), d = sentinelEvent();
  a.name = "a";
  b.name = "b";
  c.name = "c";
  d.name = "d";
  c.categories = {};      // joins "master"
  d.categories = {"sfx", "nonexistent"};  // the first wins, the second is not looked up
  sub1.events = {b};
  sub2.events = {c};
  top.subgroups = {sub1, sub2};
  top.events = {a, d};
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD::EventProjectI* p = nullptr;
  ASSERT_EQ(loadBytes(system, projectWith(0x400000, {top}), &p), FMOD_OK);
  ASSERT_EQ(p->groups.count(), 1u);
  const FMOD::EventGroupI& g = *p->groups[0];
  ASSERT_EQ(g.userProperties.count(), 3u);
  EXPECT_EQ(g.userProperties[0]->value[0], 42);
  EXPECT_STREQ(g.userProperties[1]->text.get(), "text");
  EXPECT_EQ(g.subgroups[1]->index, 1u);
  // Events are numbered in file order (subgroups first); the table lists a group's own
  // events before its subgroups'.
  const char* tableOrder[] = {"a", "d", "b", "c"};
  const uint32_t numbers[] = {2, 3, 0, 1};
  ASSERT_EQ(p->eventTable.count(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(p->eventTable[i]->name.get(), tableOrder[i]);
    EXPECT_EQ(p->eventTable[i]->eventNumber, numbers[i]);
  }
  EXPECT_STREQ(p->eventTable[3]->category->name.get(), "master");
  EXPECT_STREQ(p->eventTable[1]->category->name.get(), "sfx");
  EXPECT_EQ(system.eventCount(), 4u);

  // A second project's events number on.
  FMOD::EventProjectI* q = nullptr;
  GroupRecord more;
  more.events = {a};
  ProjectFixture second;
  second.fileversion = 0x400000;
  second.name = "second";
  second.groups = {more};
  second.settings = {SettingsRecord{}};
  second.soundDefs = {SoundDefRecord{}};
  ASSERT_EQ(loadBytes(system, writeRecordFile(second), &q), FMOD_OK);
  EXPECT_EQ(q->eventTable[0]->eventNumber, 4u);
  EXPECT_EQ(system.eventCount(), 5u);
  EXPECT_EQ(system.eventTableSize(), 5u);
}

TEST(EventRecords, FlagsThatTheReaderDerives) {
  struct Row {
    const char* what;
    uint32_t mode, storedFlags;
    float level2, doppler;
    bool pool;
    uint32_t flags;
    uint16_t typeFlags;
    float dopplerRead;
  } rows[] = {
      {"levels as initial under mode 0x8 clear bit 0x4", 0x8, 0x4, 0.0f, 1, false, 0x800000, 0x18, 1},
      {"levels that differ under mode 0x8 set it", 0x8, 0, 0.5f, 1, false, 0x800004, 0x18, 1},
      {"without mode 0x8 the stored bit stays", 0, 0x4, 0.0f, 1, false, 0x800004, 0x18, 1},
      {"an instance pool adds type bit 0x20", 0, 0, 0.0f, -1, true, 0x800000, 0x38, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EventRecord e = sentinelEvent();
    e.mode = row.mode;
    e.flags = row.storedFlags;
    e.speakerLevels[2] = row.level2;
    e.doppler = row.doppler;
    GroupRecord g;
    g.events = {e};
    Bytes bytes = projectWith(0x450000, {g});
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    FMOD_EVENT_LOADINFO info = memoryInfo(bytes);
    info.instancePoolSize = row.pool ? 4 : 0;
    FMOD::EventProjectI* p = nullptr;
    ASSERT_EQ(system.load(reinterpret_cast<const char*>(bytes.data()), &info, &p), FMOD_OK);
    const FMOD::EventI& ev = *p->eventTable[0];
    EXPECT_EQ(ev.flags, row.flags);
    EXPECT_EQ(ev.typeFlags, row.typeFlags);
    EXPECT_FLOAT_EQ(ev.dopplerScale, row.dopplerRead);
    EXPECT_EQ(ev.instances == nullptr, row.pool);  // pooled events have no table of their own
  }
}

TEST(EventRecords, OldMusicFlagJoinsTheMusicCategory) {
  EventRecord e = sentinelEvent();
  e.flags = 1;  // before 0xf0000: the music flag
  GroupRecord g;
  g.events = {e};
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD::EventProjectI* p = nullptr;
  ASSERT_EQ(loadBytes(system, projectWith(0xe0000, {g}), &p), FMOD_OK);
  EXPECT_EQ(p->eventTable[0]->category, system.musicCategory());
}

TEST(EventRecords, ComplexBodyBindsLayersEnvelopesAndParameters) {
  EventRecord e;
  LayerRecord l0, l1;
  l0.parameter = 1;
  l0.flags = 0x2;
  l0.sounds = {SoundRecord{}};
  l0.sounds[0].playMode = 1;
  l0.sounds[0].fadeInCurve = 1;
  EnvelopeRecord volume, effect;
  volume.flags = 0x8;
  volume.parameter = 0;
  volume.pointIndices = {0, 1};
  effect.parentIndex = 0;
  effect.effectName = "lowpass";
  effect.parameter = 1;
  effect.pointIndices = {1};
  l0.envelopes = {volume, effect};
  l1.parameter = 0xffff;
  ParameterRecord p0, p1;
  p0.nameIndex = 1;
  p0.envelopeCount = 1;
  p0.flags = 0x1;
  p0.sustainPoints = {1.5f, -0.2f, 0.5f};
  p1.nameIndex = 2;
  p1.envelopeCount = 3;
  e.layers = {l0, l1};
  e.parameters = {p0, p1};
  e.userProperties = {{"u", 1, 0x3f800000, ""}};
  GroupRecord g;
  g.events = {e};
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD::EventProjectI* p = nullptr;
  ASSERT_EQ(loadBytes(system, projectWith(0x450000, {g}, {"group", "p0", "p1"}), &p), FMOD_OK);
  const FMOD::EventI& ev = *p->eventTable[0];
  ASSERT_TRUE(ev.isComplex());
  const FMOD::EventImplComplex& body = *ev.complex;
  ASSERT_EQ(body.layers.count(), 2u);
  ASSERT_EQ(body.parameters.count(), 2u);
  const FMOD::EventLayer& layer = *body.layers[0];
  EXPECT_EQ(layer.parameter, body.parameters[1]);
  EXPECT_EQ(body.layers[1]->parameter, nullptr);
  EXPECT_EQ(body.primaryParameter, body.parameters[0]);
  EXPECT_EQ(layer.sounds[0]->flags, uint32_t(FMOD::EventSound::ONESHOT));
  EXPECT_EQ(layer.sounds[0]->def.flags, 0x23u);
  const FMOD::EventEnvelope& env0 = *layer.envelopes[0];
  const FMOD::EventEnvelope& env1 = *layer.envelopes[1];
  EXPECT_EQ(env0.parameter, body.parameters[0]);
  EXPECT_EQ(env1.parameter, body.parameters[1]);
  EXPECT_EQ(env1.parent, &env0);
  EXPECT_EQ(env1.def.parentDef, &env0.def);
  EXPECT_EQ(env0.def.secondFlags, 0x4u);        // volume drives an event property
  EXPECT_EQ(env1.def.secondFlags, 0x4u | 0x1u);  // the other an effect setting
  EXPECT_STREQ(env1.def.effectName.get(), "lowpass");
  EXPECT_EQ(layer.flags, 0x2 | 0x10);
  EXPECT_EQ(ev.flags & 0x400000u, 0x400000u);
  EXPECT_EQ(body.parameters[0]->def.sustainPoints[0], 1.0f);
  EXPECT_EQ(body.parameters[0]->def.sustainPoints[1], 0.0f);
  EXPECT_EQ(body.userProperties.count(), 1u);
}

TEST(EventRecords, OldLayersFindParentsAndParametersByName) {
  EventRecord e;
  LayerRecord l;
  l.parameterName = "speed";
  EnvelopeRecord a, b;
  a.ownName = "a";
  a.effectName = "Speaker spread";
  a.points = {{0, 1, 1}};
  b.ownName = "b";
  b.parentName = "a";
  b.effectName = "Volume";
  b.points = {{0, 1, 1}, {1, 0, 2}};
  l.envelopes = {a, b};
  LayerRecord unmatched;
  unmatched.parameterName = "nothing";
  ParameterRecord speed;
  speed.name = "speed";
  speed.envelopeCount = 2;
  speed.primary = 1;
  speed.endBehaviour = 2;
  e.layers = {l, unmatched};
  e.parameters = {speed};
  GroupRecord g;
  g.events = {e};
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD::EventProjectI* p = nullptr;
  ASSERT_EQ(loadBytes(system, projectWith(0xb0000, {g}), &p), FMOD_OK);
  const FMOD::EventImplComplex& body = *p->eventTable[0]->complex;
  const FMOD::EventLayer& layer = *body.layers[0];
  EXPECT_EQ(layer.parameter, body.parameters[0]);
  EXPECT_EQ(body.layers[1]->parameter, nullptr);
  EXPECT_EQ(body.parameters[0]->def.flags, 0x9u);  // primary, and end behaviour 2: loop
  EXPECT_EQ(layer.envelopes[0]->def.flags, 0x104u);
  EXPECT_EQ(layer.envelopes[0]->def.effectName.get(), nullptr);
  EXPECT_EQ(layer.envelopes[1]->def.flags, 0xcu);
  EXPECT_EQ(layer.envelopes[1]->parent, layer.envelopes[0]);
  EXPECT_EQ(layer.envelopes[1]->def.points.count(), 2u);
  EXPECT_EQ(layer.envelopes[1]->def.points[1]->curveShape, 1u);  // stored only from 0xd0000
  EXPECT_EQ(p->points.count(), 3u);
}

// A malformed or borderline project and the result its load must give. The bytes come from a
// function so that they are built when the case runs, not while the table is being initialized;
// what also supplies the test's name.
struct EventRefusal {
  const char* what;
  std::function<Bytes()> build;
  int result;
};

Bytes oneEvent(uint32_t v, const std::function<void(EventRecord&)>& change) {
  EventRecord e;
  change(e);
  GroupRecord g;
  g.events = {e};
  return projectWith(v, {g}, {"g", "e", "p"});
}

const EventRefusal kEventRefusals[] = {
    {"envelopes beyond the parameter's count",
     [] {
       return oneEvent(0x450000, [](EventRecord& e) {
         e.layers = {LayerRecord{}};
         e.layers[0].envelopes = {EnvelopeRecord{}, EnvelopeRecord{}};
         e.parameters = {ParameterRecord{}};
         e.parameters[0].envelopeCount = 1;
       });
     },
     FMOD_ERR_MEMORY},
    {"an envelope bound to a parameter with no slots",
     [] {
       return oneEvent(0x450000, [](EventRecord& e) {
         e.layers = {LayerRecord{}};
         e.layers[0].envelopes = {EnvelopeRecord{}};
         e.parameters = {ParameterRecord{}};
       });
     },
     FMOD_ERR_MEMORY},
    {"layer ordinal matching no parameter",
     [] {
       return oneEvent(0x450000, [](EventRecord& e) {
         e.layers = {LayerRecord{}};
         e.layers[0].parameter = 1;
         e.parameters = {ParameterRecord{}};
       });
     },
     FMOD_ERR_FILE_BAD},
    {"envelope ordinal matching no parameter",
     [] {
       return oneEvent(0x450000, [](EventRecord& e) {
         e.layers = {LayerRecord{}};
         e.layers[0].envelopes = {EnvelopeRecord{}};
         e.layers[0].envelopes[0].parameter = 3;
         e.parameters = {ParameterRecord{}};
         e.parameters[0].envelopeCount = 1;
       });
     },
     FMOD_ERR_FILE_BAD},
    {"parent index at the envelope count",
     [] {
       return oneEvent(0x450000, [](EventRecord& e) {
         e.layers = {LayerRecord{}};
         e.layers[0].envelopes = {EnvelopeRecord{}, EnvelopeRecord{}};
         e.layers[0].envelopes[1].parentIndex = 2;
         e.parameters = {ParameterRecord{}};
         e.parameters[0].envelopeCount = 2;
       });
     },
     FMOD_ERR_FILE_BAD},
    {"old parent name naming no earlier envelope",
     [] {
       return oneEvent(0x260000, [](EventRecord& e) {
         e.layers = {LayerRecord{}};
         e.layers[0].envelopes = {EnvelopeRecord{}};
         e.layers[0].envelopes[0].ownName = "a";
         e.layers[0].envelopes[0].parentName = "a";  // only earlier envelopes count
         e.layers[0].envelopes[0].points = {{0, 0, 1}};
         e.parameters = {ParameterRecord{}};
         e.parameters[0].envelopeCount = 1;
       });
     },
     FMOD_ERR_INTERNAL},
    {"old envelope without points",
     [] {
       return oneEvent(0x260000, [](EventRecord& e) {
         e.layers = {LayerRecord{}};
         e.layers[0].envelopes = {EnvelopeRecord{}};
         e.parameters = {ParameterRecord{}};
         e.parameters[0].envelopeCount = 1;
       });
     },
     FMOD_ERR_INTERNAL},
    {"envelope point count above 0xffff",
     [] {
       return oneEvent(0x450000, [](EventRecord& e) {
         e.layers = {LayerRecord{}};
         e.layers[0].envelopes = {EnvelopeRecord{}};
         e.layers[0].envelopes[0].pointIndices.assign(0x10000, 0);
         e.parameters = {ParameterRecord{}};
         e.parameters[0].envelopeCount = 1;
       });
     },
     FMOD_ERR_FILE_BAD},
    {"fade curve that does not fit its bits",
     [] {
       return oneEvent(0x450000, [](EventRecord& e) {
         e.typeWord = 0;
         e.sound.fadeInCurve = 16;
       });
     },
     FMOD_ERR_FILE_BAD},
    {"category reference of 4096 bytes",
     [] { return oneEvent(0x450000, [](EventRecord& e) { e.categories = {std::string(4095, 'c')}; }); },
     FMOD_ERR_FILE_BAD},
    {"category reference of 4095 bytes naming nothing",
     [] { return oneEvent(0x450000, [](EventRecord& e) { e.categories = {std::string(4094, 'c')}; }); },
     FMOD_ERR_EVENT_NOTFOUND},
    {"category path below a category without subcategories",
     [] { return oneEvent(0x450000, [](EventRecord& e) { e.categories = {"sfx/x"}; }); }, FMOD_ERR_INVALID_PARAM},
    {"group nesting past the limit",
     [] {
       GroupRecord g;
       for (int i = 0; i < 64; ++i) {
         GroupRecord outer;
         outer.subgroups = {g};
         g = outer;
       }
       return projectWith(0x450000, {g}, {"g"});
     },
     FMOD_ERR_FILE_BAD},
    {"group nesting at the limit",
     [] {
       GroupRecord g;
       for (int i = 0; i < 63; ++i) {
         GroupRecord outer;
         outer.subgroups = {g};
         g = outer;
       }
       return projectWith(0x450000, {g}, {"g"});
     },
     FMOD_OK},
    // A record file has no size but its own: records it cannot hold mean that it ended early.
    {"event count beyond the end of a record file",
     [] {
       Bytes b = projectWith(0x400000, {GroupRecord{}});
       // The group record follows the root category: name "group", then its counts.
       size_t at = std::search(b.begin(), b.end(), std::begin("group"), std::end("group") - 1) - b.begin();
       uint32_t huge = 0x10000000;
       std::memcpy(&b[at + 6 + 4 + 4], &huge, 4);  // after the name, the property count, the subgroup count
       return b;
     },
     FMOD_ERR_FILE_EOF},
    // The body chunk declares its end inside the file: records beyond it contradict it.
    {"event count beyond the body chunk",
     [] {
       GroupRecord g;
       g.userProperties = {{"mark", 0, 1, ""}};
       Bytes b = projectWith(0x450000, {g}, {"g"});
       size_t at = std::search(b.begin(), b.end(), std::begin("mark"), std::end("mark")) - b.begin();
       uint32_t huge = 0x10000000;
       std::memcpy(&b[at + 5 + 4 + 4 + 4], &huge, 4);  // after the property's name, type and value, the subgroup count
       return b;
     },
     FMOD_ERR_FILE_BAD},
};

class EventRefusals : public ::testing::TestWithParam<EventRefusal> {};

TEST_P(EventRefusals, MutationGivesItsResult) {
  const EventRefusal& row = GetParam();
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  // Both snapshots are taken after init and before the load, so they cover just what the load
  // itself changes.
  int64_t blocks = FMOD::Memory::liveBlocks();
  std::string before = fingerprint(system);
  EXPECT_EQ(loadBytes(system, row.build()), row.result) << row.what;
  // A refused load must leave no memory and no trace in the system. The case that succeeds keeps
  // its project loaded, so the comparison does not apply to it.
  if (row.result != FMOD_OK) {
    EXPECT_EQ(FMOD::Memory::liveBlocks(), blocks);
    EXPECT_EQ(fingerprint(system), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Project, EventRefusals, ::testing::ValuesIn(kEventRefusals),
                         [](const ::testing::TestParamInfo<EventRefusal>& info) { return caseName(info.param.what); });

TEST(EventRecords, GuidsKeptAndCheckedWithTheFlag) {
  EventRecord a = sentinelEvent(), b = sentinelEvent(), zero1 = sentinelEvent(), zero2 = sentinelEvent();
  b.guid[0] = 99;
  zero1.guid = {};
  zero2.guid = {};
  GroupRecord g;
  g.events = {a, b, zero1, zero2};  // all-zero GUIDs may repeat
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(FMOD::EVENT_INIT_USE_GUIDS), FMOD_OK);
  FMOD::EventProjectI* p = nullptr;
  ASSERT_EQ(loadBytes(system, projectWith(0x400000, {g}), &p), FMOD_OK);
  EXPECT_TRUE(p->eventTable[0]->hasGuid);
  EXPECT_EQ(p->eventTable[0]->guid.data1, 0x04030201u);
  // A second project repeating one GUID is refused and leaves nothing behind.
  GroupRecord again;
  again.events = {a};
  ProjectFixture second;
  second.fileversion = 0x400000;
  second.name = "second";
  second.groups = {again};
  second.settings = {SettingsRecord{}};
  second.soundDefs = {SoundDefRecord{}};
  std::string before = fingerprint(system);
  EXPECT_EQ(loadBytes(system, writeRecordFile(second)), FMOD_ERR_EVENT_GUIDCONFLICT);
  EXPECT_EQ(fingerprint(system), before);
}

TEST(EventRecords, EventLimitOf8191) {
  auto projectOf = [](const std::string& name, int events) {
    EventRecord e;
    e.typeWord = 0;  // simple: the smallest record
    GroupRecord g;
    g.events.assign(events, e);
    ProjectFixture p;
    p.name = name;
    p.groups = {g};
    p.settings = {SettingsRecord{}};
    p.soundDefs = {SoundDefRecord{}};
    return writeChunkedFile(p, {"n"});
  };
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  ASSERT_EQ(loadBytes(system, projectOf("big", 8000)), FMOD_OK);
  ASSERT_EQ(loadBytes(system, projectOf("rest", 191)), FMOD_OK);
  EXPECT_EQ(system.eventCount(), 8191u);
  std::string before = fingerprint(system);
  EXPECT_EQ(loadBytes(system, projectOf("one more", 1)), FMOD_ERR_MEMORY);
  EXPECT_EQ(fingerprint(system), before);
}

}  // namespace
}  // namespace projecttest
