// The version gates of the container and the project header, as one table: each row is
// a file built just below or at a gate, with the value every gated field must read as.
#include <gtest/gtest.h>

#include "tests/support/ProjectTestSupport.h"
#include "tools/sound-writers/ProjectWriter.h"

namespace projecttest {
namespace {

// Loads one generated project file per table row and checks that each gated field reads as its
// stored value from its gate on and as a default below it. gateProject gives every version the
// same distinctive contents, so a difference between rows comes from the version alone. The row
// picks the record or the chunked writer, the bytes go through a fresh event system, and the
// project, its bank, the categories and the music repositories are then compared with the row. Two
// further tests keep the version at 0x00450000 and vary the load info instead.
struct GateRow {
  uint32_t fileversion;
  bool chunked;
  const char* name;       // project name ("" when derived from a memory load)
  uint32_t maxStreams;    // 10 when not stored
  bool storesBankId;
  uint32_t rootMaxPlaybacks;
  uint32_t childMaxPlaybacks;
  uint32_t namePoolSize;
  bool objectCounts;
  bool readsMusic;
};

// Rows sit in pairs around a gate: 0x0013ffff still expects the default of 10 streams, 0x00140000
// the stored 7. Where both rows of a pair expect the same values, the pair checks that parsing
// stays in step: from 0x00320000 a reserved word precedes the body, and a reader that failed to
// skip it would take every later field from the wrong offset.
const GateRow kGateRows[] = {
    // version      chunked name    streams id     root child pool reserved music
    {0x00070000, false, "", 10, false, 0, 0, 0, false, false},
    {0x0013ffff, false, "", 10, false, 0, 0, 0, false, false},
    {0x00140000, false, "", 7, false, 0, 0, 0, false, false},
    {0x0014ffff, false, "", 7, false, 0, 0, 0, false, false},  // no reverb count
    {0x00150000, false, "", 7, false, 0, 0, 0, false, false},  // reverb count read
    {0x0018ffff, false, "", 7, false, 0, 0, 0, false, false},
    {0x00190000, false, "gate", 7, false, 0, 0, 0, false, false},
    {0x0028ffff, false, "gate", 7, false, 0, 0, 0, false, false},
    {0x00290000, false, "gate", 7, false, 9, 6, 0, false, false},
    {0x002dffff, false, "gate", 7, false, 9, 6, 0, false, false},
    {0x002e0000, false, "gate", 7, false, 9, 6, 3, false, false},
    {0x002effff, false, "gate", 7, false, 9, 6, 3, false, false},
    {0x002f0000, false, "gate", 7, false, 9, 6, 3, false, true},  // tags reversed
    {0x002fffff, false, "gate", 7, false, 9, 6, 3, false, true},
    {0x00300000, false, "gate", 7, false, 9, 6, 3, false, true},  // tags in order
    {0x0031ffff, false, "gate", 7, false, 9, 6, 3, false, true},
    {0x00320000, false, "gate", 7, false, 9, 6, 3, false, true},  // reserved word
    {0x003cffff, false, "gate", 7, false, 9, 6, 3, false, true},
    {0x003d0000, false, "gate", 7, true, 9, 6, 3, false, true},
    {0x003fffff, false, "gate", 7, true, 9, 6, 3, false, true},
    {0x00400000, false, "gate", 7, true, 9, 6, 3, true, true},
    {0x00410000, true, "gate", 7, true, 9, 6, 3, true, true},
    {0x00450000, true, "gate", 7, true, 9, 6, 3, true, true},
};

ProjectFixture gateProject(uint32_t fileversion) {
  ProjectFixture p;
  p.fileversion = fileversion;
  p.name = "gate";
  p.namePoolSize = 3;
  // The second pair is the one read back below as a count of 4 for OBJECT_EVENT_LAYER.
  p.objectCounts = {{0, 1}, {9, 4}};
  // Stored only from 0x410000; below that the writer emits a single language, so the second id and
  // suffix never reach the file.
  p.languageCount = 2;
  BankRecord bank;
  bank.maxStreams = 7;
  // Eight different bytes expose a wrong byte order: read little-endian they give
  // 0x0807060504030201.
  bank.ids = {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 9, 9, 9, 9, 9, 9, 9}};
  bank.suffixes = {1, 0};
  bank.name = "bank";
  p.banks = {bank};
  p.root = {"master", 1.0f, 0.0f, 9, 4, {{"child", 0.25f, 0.5f, 6, 1, {}}}};
  // A settings chunk inside a non-empty "comp": read only where music data exists.
  testsupport::ByteWriter music;
  // Both sizes include their own 8-byte header: "sett" is 8 plus two floats, 16, and "comp" is 8
  // plus that, 24. musicTag needs the version because the letters are stored reversed before
  // 0x300000.
  music.u32(24).u32(musicTag(fileversion, "comp")).u32(16).u32(musicTag(fileversion, "sett")).f32(0.5f).f32(0.25f);
  p.music = music.take();
  return p;
}

class VersionGates : public ::testing::TestWithParam<GateRow> {};

TEST_P(VersionGates, FieldsReadAsTheirGatesSay) {
  const GateRow& row = GetParam();
  ProjectFixture fixture = gateProject(row.fileversion);
  // The default language is 1, not 0, so a loader that ignored the stored value would fail the
  // check.
  Bytes bytes = row.chunked ? writeChunkedFile(fixture, {"", "_de"}, {"en", "de"}, 1) : writeRecordFile(fixture);
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD::EventProjectI* p = nullptr;
  ASSERT_EQ(loadBytes(system, bytes, &p), FMOD_OK);

  EXPECT_STREQ(p->name.get(), row.name);
  ASSERT_EQ(p->banks.count(), 1u);
  const FMOD::SoundBank& bank = p->banks[0];
  EXPECT_STREQ(bank.name.get(), "bank");
  EXPECT_EQ(bank.maxStreams, row.maxStreams);
  EXPECT_EQ(bank.bankIdValue(0), row.storesBankId ? 0x0807060504030201ull : 0u);
  EXPECT_EQ(p->languageCount, row.chunked ? 2u : 1u);
  if (row.chunked) {
    EXPECT_EQ(bank.bankIdValue(1), 0x0909090909090909ull);
    EXPECT_EQ(bank.languages[0].suffixIndex, 1u);
    EXPECT_EQ(p->defaultLanguage, 1u);
  }
  EXPECT_EQ(system.masterCategory()->maxPlaybacks, row.rootMaxPlaybacks);
  // behaviour shares the gate of maxPlaybacks, so its expected value is derived from that column.
  EXPECT_EQ(system.masterCategory()->behaviour, row.rootMaxPlaybacks != 0 ? 4u : 0u);
  FMOD::EventCategoryI* child = nullptr;
  ASSERT_EQ(system.getCategory("child", &child), FMOD_OK);
  EXPECT_EQ(child->maxPlaybacks, row.childMaxPlaybacks);
  EXPECT_FLOAT_EQ(child->volume, 0.25f);
  EXPECT_FLOAT_EQ(child->pitch, 0.5f);
  // The root's stored volume reaches "master" only under overrideCategoryValues.
  EXPECT_FLOAT_EQ(system.masterCategory()->volume, 1.0f);
  EXPECT_EQ(p->namePoolSize, row.namePoolSize);
  EXPECT_EQ(p->namePool != nullptr, row.namePoolSize != 0);
  EXPECT_EQ(p->objects.reserved(), row.objectCounts);
  if (row.objectCounts) {
    EXPECT_EQ(p->objects.count(FMOD::OBJECT_EVENT_LAYER), 4u);
  }
  EXPECT_EQ(system.musicRepositories().created(), row.readsMusic);
  EXPECT_EQ(p->chunked, row.chunked);
}

// GoogleTest needs unique names of letters, digits and underscores; 0x00140000 gives
// "record_00140000".
std::string rowName(const ::testing::TestParamInfo<GateRow>& info) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s_%08x", info.param.chunked ? "chunked" : "record", info.param.fileversion);
  return buf;
}

INSTANTIATE_TEST_SUITE_P(Project, VersionGates, ::testing::ValuesIn(kGateRows), rowName);

// The stored values differ from the fixture's usual 1.0 and 0.0, which could not show whether they
// had been applied.
TEST(VersionGates, OverrideCategoryValuesAppliesTheRootsVolume) {
  ProjectFixture fixture = gateProject(0x00450000);
  fixture.root.volume = 0.75f;
  fixture.root.pitch = 0.125f;
  Bytes bytes = writeChunkedFile(fixture, {"", "_de"}, {"en", "de"}, 0);
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD_EVENT_LOADINFO info = memoryInfo(bytes);
  info.overrideCategoryValues = 1;
  ASSERT_EQ(system.load(reinterpret_cast<const char*>(bytes.data()), &info, nullptr), FMOD_OK);
  EXPECT_FLOAT_EQ(system.masterCategory()->volume, 0.75f);
  EXPECT_FLOAT_EQ(system.masterCategory()->pitch, 0.125f);
}

// The size member tells the loader how much of the structure the caller filled in. A field counts
// only when its last byte lies within that size, so one byte short must behave as if the field
// were absent.
TEST(VersionGates, LoadInfoFieldsCountOnlyWhenTheSizeCoversThem) {
  ProjectFixture fixture = gateProject(0x00450000);
  fixture.root.volume = 0.75f;
  Bytes bytes = writeChunkedFile(fixture, {"", "_de"}, {"en", "de"}, 0);
  const uint32_t keyEnd = offsetof(FMOD_EVENT_LOADINFO, bankKey) + sizeof(char*);
  const uint32_t overrideEnd = offsetof(FMOD_EVENT_LOADINFO, overrideCategoryValues) + 4;
  const uint32_t poolEnd = offsetof(FMOD_EVENT_LOADINFO, instancePoolSize) + 4;
  struct Row {
    uint32_t size;
    bool key, override, pool;
  } rows[] = {
      {overrideEnd - 1, true, false, false},
      {overrideEnd, true, true, false},
      {poolEnd - 1, true, true, false},
      {poolEnd, true, true, true},
  };
  char key[] = "secret";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.size);
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    FMOD_EVENT_LOADINFO info = memoryInfo(bytes);
    info.size = row.size;
    info.bankKey = key;
    // The optional fields are set in every row, so only the size decides which of them take
    // effect.
    info.overrideCategoryValues = 1;
    info.instancePoolSize = 5;
    FMOD::EventProjectI* p = nullptr;
    ASSERT_EQ(system.load(reinterpret_cast<const char*>(bytes.data()), &info, &p), FMOD_OK);
    // Comparing with keyEnd as well keeps the expectation right wherever bankKey lies in the
    // structure.
    EXPECT_EQ(p->banks[0].key.get() != nullptr, row.key && row.size >= keyEnd);
    EXPECT_FLOAT_EQ(system.masterCategory()->volume, row.override ? 0.75f : 1.0f);
    EXPECT_EQ(p->instancePool != nullptr, row.pool);
  }
}

}  // namespace
}  // namespace projecttest
