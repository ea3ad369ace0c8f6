// Sound-definition settings, sound definitions with their entries, and reverb
// definitions: old playlist modes, spawn times, kept entries, and reverbs by name.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/ProjectTestSupport.h"
#include "tools/sound-writers/ProjectWriter.h"

namespace projecttest {
namespace {

// Builds a project with one bank, "Bank", and one sound definition. The definition always carries
// the settings itself, and from 0x2e0000 they also go into the project's settings table. That
// table then has one element, so 0 is the only valid settings index.
ProjectFixture soundDefProject(uint32_t v, const SettingsRecord& settings, const std::vector<EntryRecord>& entries) {
  ProjectFixture p;
  p.fileversion = v;
  p.name = "defs";
  BankRecord bank;
  bank.name = "Bank";
  p.banks = {bank};
  SoundDefRecord d;
  d.name = "def";
  d.settings = settings;
  d.entries = entries;
  if (v >= 0x2e0000) p.settings = {settings};
  p.soundDefs = {d};
  return p;
}

// From 0x410000 names are indices into the string list, so "def" is passed as string 0. Tests with
// other definition names must call the writer themselves with a matching list.
Bytes fileOf(const ProjectFixture& p) { return p.fileversion >= 0x410000 ? writeChunkedFile(p, {"def"}) : writeRecordFile(p); }

struct PlaylistRow {
  uint32_t storedMode;
  uint32_t bits;
};
// Stored modes 0 to 7 each map to a bit set. Modes 8 and 1000 lie past them and must load as 0
// rather than be refused.
const PlaylistRow kOldPlaylistModes[] = {{0, 0x9}, {1, 0x3}, {2, 0x0}, {3, 0x8}, {4, 0x4},
                                         {5, 0xc}, {6, 0x5}, {7, 0xb}, {8, 0x0}, {1000, 0x0}};

TEST(SoundDefs, OldPlaylistModesAndTheShuffleTable) {
  for (const PlaylistRow& row : kOldPlaylistModes) {
    SCOPED_TRACE(row.storedMode);
    SettingsRecord s;
    s.playlist = row.storedMode;
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    FMOD::EventProjectI* p = nullptr;
    // 0x400000 is below the chunked layout, so the playlist word is read as an old mode. Three
    // entries give the shuffle table a length that can be checked.
    ASSERT_EQ(loadBytes(system, fileOf(soundDefProject(0x400000, s, {EntryRecord{}, EntryRecord{}, EntryRecord{}})), &p),
              FMOD_OK);
    const FMOD::SoundDef& d = *p->soundDefs[0];
    EXPECT_EQ(d.settings->playlistBits(), row.bits);
    // The mask ignores bit 0x2 and needs 0x1 and 0x4 set with 0x8 clear. Only mode 6 (0x5) passes:
    // mode 5 gives 0xc & 0xd = 0xc, and mode 7 gives 0xb & 0xd = 0x9.
    bool shuffled = (row.bits & 0xd) == 0x5;
    ASSERT_EQ(d.shuffleTable.count(), shuffled ? 3u : 0u);
    if (shuffled) {
      EXPECT_EQ(d.shuffleTable[2], 2u);
    }
  }
}

TEST(SoundDefs, SettingsAtTheirGates) {
  // The stored values go into the file, and the other members are what must be loaded. With stored
  // times 900 and -5, the maximum is raised to 0 and the minimum may not exceed it, so both end at
  // 0. Intensity 2 gives 250 and 750, half and one and a half times 1000 / 2, while intensity 0
  // gives 0 for both.
  struct Row {
    uint32_t v;
    int32_t storedMin, storedMax;
    float intensity;
    int32_t min, max;
    uint16_t delayMax, spawnLimit;
    float positionMin, positionMax;
  } rows[] = {
      {0x210000, 900, -5, 2.0f, 0, 0, 0, 0, 0, 0},      // times validated: max 0, min 0
      {0x230000, 900, -5, 2.0f, 250, 750, 0, 0, 0, 0},  // intensity instead of times
      {0x250000, 10, 20, 0.0f, 0, 0, 0, 0, 0, 0},
      {0x260000, 900, -5, 2.0f, 0, 0, 0, 0, 0, 0},
      {0x2a0000, 30, 40, 2.0f, 30, 40, 0, 0, 0, 9},
      {0x3e0000, 30, 40, 2.0f, 30, 40, 77, 0, 0, 9},
      {0x3f0000, 30, 40, 2.0f, 30, 40, 77, 3, 0, 9},
      {0x440000, 30, 40, 2.0f, 30, 40, 77, 3, 8, 9},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.v);
    // Each row sets the same non-zero delay, limit and position values, so an expected 0 shows
    // that the version does not load that field. The delay, for instance, is 0 at 0x2a0000 and 77
    // at 0x3e0000.
    SettingsRecord s;
    s.spawnTimeMin = row.storedMin;
    s.spawnTimeMax = row.storedMax;
    s.spawnIntensity = row.intensity;
    s.triggerDelayMax = 77;
    s.spawnLimit = 3;
    s.positionRandMin = 8;
    s.positionRandMax = 9;
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    FMOD::EventProjectI* p = nullptr;
    ASSERT_EQ(loadBytes(system, fileOf(soundDefProject(row.v, s, {})), &p), FMOD_OK);
    const FMOD::SoundDefDef& d = *p->soundDefs[0]->settings;
    EXPECT_EQ(d.spawnTimeMin, row.min);
    EXPECT_EQ(d.spawnTimeMax, row.max);
    EXPECT_EQ(d.triggerDelayMax, row.delayMax);
    EXPECT_EQ(d.spawnLimit, row.spawnLimit);
    EXPECT_FLOAT_EQ(d.positionRandMin, row.positionMin);
    EXPECT_FLOAT_EQ(d.positionRandMax, row.positionMax);
  }
}

TEST(SoundDefs, EntriesByType) {
  EntryRecord wave, osc, null, unknown;
  wave.weight = 40;
  wave.bankName = "BANK";  // found ignoring case
  wave.indexInBank = 5;
  wave.lengthMs = 1234;
  osc.type = 1;
  osc.weight = 40;
  osc.waveKind = 3;
  osc.rate = 440;
  null.type = 2;
  unknown.type = 9;
  // The weight is non-zero so that the 0 expected below proves an unknown type loses its stored
  // values, while still holding its place among the four entries.
  unknown.weight = 70;
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD::EventProjectI* p = nullptr;
  ASSERT_EQ(loadBytes(system, fileOf(soundDefProject(0x100000, SettingsRecord{}, {wave, osc, null, unknown})), &p),
            FMOD_OK);
  const FMOD::SoundDef& d = *p->soundDefs[0];
  ASSERT_EQ(d.entries.count(), 4u);
  EXPECT_EQ(d.entries[0].weight, 100u);  // waveforms before 0x110000
  // The entry points at the element in the project's own bank table, so the addresses are compared
  // and not just the names.
  EXPECT_EQ(d.entries[0].bank, &p->banks[0]);
  EXPECT_EQ(d.entries[0].indexInBank, 5u);
  EXPECT_EQ(d.entries[0].lengthMs, 1234u);
  EXPECT_EQ(d.entries[0].fileName.get(), nullptr);  // kept only with flags 0x1 or 0x40
  EXPECT_EQ(d.entries[1].weight, 40u);
  EXPECT_EQ(d.entries[1].waveKind, 3u);
  EXPECT_FLOAT_EQ(d.entries[1].rate, 440.0f);
  EXPECT_EQ(d.entries[2].type, 2u);
  EXPECT_EQ(d.entries[3].type, 0u);  // kept as an empty entry
  EXPECT_EQ(d.entries[3].weight, 0u);
  EXPECT_EQ(d.entries[3].bank, nullptr);
}

// Of ten entries, the fractions 0.25, 0.01 and 0.99 give 2.5, 0.1 and 9.9, which become 3, 1 and
// 10. A fraction of 0 keeps all ten instead of none.
TEST(SoundDefs, EntryFractionKeepsAShare) {
  struct Row {
    float fraction;
    size_t kept;
  } rows[] = {{0.25f, 3}, {0.01f, 1}, {0.0f, 10}, {1.0f, 10}, {0.99f, 10}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fraction);
    Bytes bytes = fileOf(soundDefProject(0x450000, SettingsRecord{}, std::vector<EntryRecord>(10, EntryRecord{})));
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    FMOD_EVENT_LOADINFO info = memoryInfo(bytes);
    info.sounddefEntryFraction = row.fraction;
    FMOD::EventProjectI* p = nullptr;
    // The load info says that the first argument is file data in memory, so the pointer cast here
    // does not pass a path.
    ASSERT_EQ(system.load(reinterpret_cast<const char*>(bytes.data()), &info, &p), FMOD_OK);
    EXPECT_EQ(p->soundDefs[0]->entries.count(), row.kept);
    // The count from the file stays at 10 even when fewer entries are kept.
    EXPECT_EQ(p->soundDefs[0]->storedEntryCount, 10u);
  }
}

// One changed file and the result its load must give. The file is built when the test runs, and
// the description also supplies the test's name, so it must differ from the others in the table.
struct DefRefusal {
  const char* what;
  std::function<Bytes()> build;
  int result;
};

const DefRefusal kDefRefusals[] = {
    {"settings index at the table's size",
     [] {
       ProjectFixture p = soundDefProject(0x450000, SettingsRecord{}, {});
       // The table holds one element, so index 1 is the first one out of range.
       p.soundDefs[0].settingsIndex = 1;
       return fileOf(p);
     },
     FMOD_ERR_FILE_BAD},
    {"waveform file name of 300 bytes",
     [] {
       EntryRecord e;
       // 299 characters and the closing zero make 300 bytes.
       e.fileName = std::string(299, 'w');
       return fileOf(soundDefProject(0x450000, SettingsRecord{}, {e}));
     },
     FMOD_ERR_FILE_BAD},
    {"old waveform naming a bank the project lacks",
     [] {
       EntryRecord e;
       // The only bank is called "Bank". At this version the bank is looked up by name, and a
       // failed lookup gives a different error from malformed data.
       e.bankName = "other";
       return fileOf(soundDefProject(0x400000, SettingsRecord{}, {e}));
     },
     FMOD_ERR_INVALID_PARAM},
    {"playlist bits that do not fit",
     [] {
       SettingsRecord s;
       // 16 is 0x10, one past the largest value that four playlist bits can hold.
       s.playlist = 16;
       return fileOf(soundDefProject(0x450000, s, {}));
     },
     FMOD_ERR_FILE_BAD},
    {"volume randomisation method 2",
     [] {
       SettingsRecord s;
       s.volumeRandMethod = 2;
       return fileOf(soundDefProject(0x450000, s, {}));
     },
     FMOD_ERR_FILE_BAD},
    {"pitch recalculate mode 4",
     [] {
       SettingsRecord s;
       s.pitchRecalculate = 4;
       return fileOf(soundDefProject(0x450000, s, {}));
     },
     FMOD_ERR_FILE_BAD},
    {"pitch recalculate mode 3 fits",
     [] {
       SettingsRecord s;
       // The accepted neighbour of the case above: together they fix the limit between 3 and 4.
       s.pitchRecalculate = 3;
       return fileOf(soundDefProject(0x450000, s, {}));
     },
     FMOD_OK},
};

class DefRefusals : public ::testing::TestWithParam<DefRefusal> {};

TEST_P(DefRefusals, MutationGivesItsResult) {
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  // Taken after init so that the system's own blocks are part of the baseline.
  int64_t blocks = FMOD::Memory::liveBlocks();
  EXPECT_EQ(loadBytes(system, GetParam().build()), GetParam().result) << GetParam().what;
  // A successful load leaves its project in the system, so the block count is compared only after
  // a refusal.
  if (GetParam().result != FMOD_OK) {
    EXPECT_EQ(FMOD::Memory::liveBlocks(), blocks);
  }
}

INSTANTIATE_TEST_SUITE_P(Project, DefRefusals, ::testing::ValuesIn(kDefRefusals),
                         [](const ::testing::TestParamInfo<DefRefusal>& info) { return caseName(info.param.what); });

// --- the name pool, which serves the inline names of sound definitions

struct NamePoolRow {
  const char* what;
  uint32_t version;
  uint32_t storedSize;
  // With a stored size of 8, "alpha" takes 6 bytes and leaves 2. "beta" needs 5, so it is stored
  // elsewhere and the count stays at 6, yet both names must still read back correctly.
  uint32_t pooledBytes;  // name bytes served from the pool
};

// The names "alpha" and "beta" take 6 and 5 bytes with their zeros; from 0x410000 they are
// string indices, and nothing is pooled.
const NamePoolRow kNamePoolRows[] = {
    {"no pool", 0x400000, 0, 0},
    {"a pool for both names", 0x400000, 11, 11},
    {"a pool full after the first name", 0x2e0000, 8, 6},
    {"a pool larger than the rest of the body", 0x400000, 1000, 11},
    {"a pool of the largest stored size", 0x2e0000, 0xffffffffu, 11},
    {"a chunked file's pool larger than its body", 0x450000, 1000, 0},
};

class NamePools : public ::testing::TestWithParam<NamePoolRow> {};

TEST_P(NamePools, ServeNamesWithinTheBody) {
  const NamePoolRow& row = GetParam();
  ProjectFixture p = soundDefProject(row.version, SettingsRecord{}, {});
  p.namePoolSize = row.storedSize;
  p.soundDefs.push_back(p.soundDefs[0]);
  p.soundDefs[0].name = "alpha";
  p.soundDefs[1].name = "beta";
  // The second definition is a copy of the first, so it needs its own string index to reach "beta"
  // in a chunked file.
  p.soundDefs[1].nameIndex = 1;
  const Bytes bytes = row.version >= 0x410000 ? writeChunkedFile(p, {"alpha", "beta"}) : writeRecordFile(p);
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD::EventProjectI* project = nullptr;
  ASSERT_EQ(loadBytes(system, bytes, &project), FMOD_OK);
  ASSERT_EQ(project->soundDefs.count(), 2u);
  EXPECT_STREQ(project->soundDefs[0]->name.get(), "alpha");
  EXPECT_STREQ(project->soundDefs[1]->name.get(), "beta");
  // The project reports the size as stored, even where the pool itself is made smaller.
  EXPECT_EQ(project->namePoolSize, row.storedSize);
  // Any non-zero stored size creates a pool, including in a chunked file, where nothing is then
  // taken from it.
  ASSERT_EQ(project->namePool != nullptr, row.storedSize != 0);
  if (project->namePool == nullptr) return;
  EXPECT_EQ(project->namePool->used(), row.pooledBytes);
  // Room for no more than the names that follow it.
  EXPECT_LE(project->namePool->size(), row.storedSize);
  // The stored size may be as large as 0xffffffff, so the pool must be limited by the bytes
  // present and not by that number alone.
  EXPECT_LT(project->namePool->size(), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Project, NamePools, ::testing::ValuesIn(kNamePoolRows),
                         [](const ::testing::TestParamInfo<NamePoolRow>& info) { return caseName(info.param.what); });

Bytes reverbProject(const std::string& project, uint32_t v, const std::vector<ReverbRecord>& reverbs) {

  ProjectFixture p;
  p.fileversion = v;
  p.name = project;
  p.reverbs = reverbs;
  return v >= 0x410000 ? writeChunkedFile(p) : writeRecordFile(p);
}

TEST(Reverbs, FieldsGoToTheirMembers) {
  for (uint32_t v : {0x1b0000u, 0x1c0000u}) {
    SCOPED_TRACE(v);
    ReverbRecord r;
    // Each value names its position: 100 is field 0, so a member holding 111 was filled from field
    // 11.
    for (int i = 0; i < 33; ++i) r.fields[i] = 100 + i;
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    ASSERT_EQ(loadBytes(system, reverbProject("p", v, {r})), FMOD_OK);
    ASSERT_EQ(system.reverbCount(), 1u);
    const uint32_t* m = system.reverb(0)->properties.members;
    // The two added fields sit at positions 12 and 13. Member 0 therefore comes from field 12 in
    // the older file and field 14 in the newer, while fields 0 to 11 do not move.
    int late = v >= 0x1c0000 ? 2 : 0;  // the two fields that only later files store
    EXPECT_EQ(m[3], 100u);
    EXPECT_EQ(m[4], 101u);
    EXPECT_EQ(m[15], 111u);
    EXPECT_EQ(m[0], 112u + late);
    EXPECT_EQ(m[5], 116u + late);  // the later field overwrites the early one
    EXPECT_EQ(m[8], 117u + late);
    EXPECT_EQ(m[13], 126u + late);
    EXPECT_EQ(m[16], 129u + late);
    EXPECT_EQ(m[19], 130u + late);
  }
}

// Reverbs belong to the system and are shared by its projects. A replacement takes the new
// spelling and values and goes to the end, so "room" moves to index 0 and "HALL" follows it.
TEST(Reverbs, ReplacedByNameIgnoringCase) {
  ReverbRecord hall, room, hallAgain;
  hall.name = "Hall";
  hall.fields[0] = 1;
  room.name = "room";
  hallAgain.name = "HALL";
  hallAgain.fields[0] = 2;
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  ASSERT_EQ(loadBytes(system, reverbProject("first", 0x450000, {hall, room})), FMOD_OK);
  ASSERT_EQ(loadBytes(system, reverbProject("second", 0x450000, {hallAgain})), FMOD_OK);
  ASSERT_EQ(system.reverbCount(), 2u);
  EXPECT_STREQ(system.reverb(0)->name.get(), "room");
  EXPECT_STREQ(system.reverb(1)->name.get(), "HALL");
  EXPECT_EQ(system.reverb(1)->properties.members[3], 2u);

  // A load that fails after replacing a reverb puts the old one back where it was.
  ProjectFixture failing;
  failing.name = "third";
  ReverbRecord roomAgain;
  // Matches "room" at index 0. If the replacement were kept, or the old reverb put back at the
  // end, "HALL" would come first in the checks below.
  roomAgain.name = "ROOM";
  failing.reverbs = {roomAgain};
  failing.music = testsupport::ByteWriter().u32(4).tag("comp").take();  // refused after the reverbs
  EXPECT_EQ(loadBytes(system, writeChunkedFile(failing)), FMOD_ERR_FILE_BAD);
  ASSERT_EQ(system.reverbCount(), 2u);
  EXPECT_STREQ(system.reverb(0)->name.get(), "room");
  EXPECT_STREQ(system.reverb(1)->name.get(), "HALL");
}

}  // namespace
}  // namespace projecttest
