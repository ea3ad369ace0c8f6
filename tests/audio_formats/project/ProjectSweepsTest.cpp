// Every prefix of a full project file, and every allocation of a load made to fail: each
// gives a result, frees what it took and leaves the event system as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/ProjectTestSupport.h"
#include "tools/sound-writers/ProjectWriter.h"

namespace projecttest {
namespace {

ProjectFixture fullProject(uint32_t fileversion, const char* name) {
  ProjectFixture p;
  p.fileversion = fileversion;
  p.name = name;
  p.namePoolSize = 2;
  p.objectCounts = {{0, 1}, {5, 2}, {19, 30}};
  p.languageCount = fileversion >= 0x410000 ? 2 : 1;
  for (int i = 0; i < 3; ++i) {
    BankRecord b;
    b.name = "bank" + std::to_string(i);
    b.ids = {{uint8_t(i), 1, 2, 3, 4, 5, 6, 7}, {9, 9, 9, 9, 9, 9, 9, uint8_t(i)}};
    b.suffixes = {0, 1};
    p.banks.push_back(b);
  }
  // "SFX" meets an earlier project's "sfx": merged below it, with new and shared children.
  p.root = {"master", 0.5f, 0.25f, 3, 1,
            {{"SFX", 0.75f, 0.0f, 2, 2, {{"UI", 0.5f, 0, 0, 0, {}}, {"menu", 1, 0, 0, 0, {{"deep", 1, 0, 1, 3, {}}}}}},
             {"voice", 1.0f, 0.0f, 0, 0, {}}}};
  // Enough siblings that their names go through an index.
  for (int i = 0; i < 12; ++i) p.root.children[1].children.push_back({"line" + std::to_string(i), 1, 0, 0, 0, {}});
  // Groups with a complex and a simple event, sound definitions and a reverb that
  // replaces the earlier project's.
  EventRecord complex = layeredEvent("complex");
  complex.categories = {"sfx/ui"};
  complex.parameters[0].sustainPoints = {0.5f};
  complex.userProperties = {{"u", 2, 0, "value"}};
  EventRecord simple;
  simple.typeWord = 0x10;
  simple.name = "simple";
  GroupRecord sub;
  sub.name = "sub";
  sub.events = {simple};
  GroupRecord group;
  group.name = "group";
  group.userProperties = {{"g", 0, 1, ""}};
  group.subgroups = {sub};
  group.events = {complex};
  p.groups = {group};
  SettingsRecord settings;
  settings.playlist = fileversion >= 0x410000 ? 0x5 : 6;
  p.settings = {settings};
  SoundDefRecord def;
  def.name = "def";
  def.settings = settings;
  EntryRecord wave, osc;
  wave.bankName = "bank1";
  wave.bankIndex = 1;
  osc.type = 1;
  def.entries = {wave, osc, EntryRecord{2}};
  p.soundDefs = {def};
  ReverbRecord reverb;
  reverb.name = "HALL";
  reverb.fields[0] = 9;
  p.reverbs = {reverb};
  return p;
}

Bytes fullChunked(const char* name) {
  ProjectFixture p = fullProject(0x00450000, name);
  return form(p.fileversion, {list("PROJ", {obctChunk(p.objectCounts), eprpChunk({{0, 1, 2}, {0.5f, 0.5f, 1}}),
                                            chunk("ODD!", {7, 7, 7}), lgcyChunk(p), strrChunk({"_a", "_b"}),
                                            langChunk({"en", "de"}, 1)})});
}

Bytes fullRecord(const char* name) { return writeRecordFile(fullProject(0x00400000, name)); }

// A system that already holds a project whose categories the swept file merges into.
void prepare(FMOD::EventSystemI& system) {
  ASSERT_EQ(system.init(0), FMOD_OK);
  ProjectFixture first;
  first.name = "first";
  first.root.children = {{"sfx", 1.0f, 0.0f, 0, 0, {{"ui", 1.0f, 0.0f, 0, 0, {}}}}};
  ReverbRecord hall;
  hall.name = "Hall";
  hall.fields[0] = 5;
  first.reverbs = {hall, ReverbRecord{}};
  ASSERT_EQ(loadBytes(system, writeChunkedFile(first)), FMOD_OK);
}

int loadWithOverride(FMOD::EventSystemI& system, const Bytes& bytes) {
  FMOD_EVENT_LOADINFO info = memoryInfo(bytes);
  // With this set, the swept file also writes its values into categories that already exist, such
  // as volume 0.75 over the 1.0 of "sfx". A failed load must therefore restore values as well as
  // remove new children.
  info.overrideCategoryValues = 1;
  info.instancePoolSize = 4;
  return system.load(reinterpret_cast<const char*>(bytes.data()), &info, nullptr);
}

struct SweepFile {
  const char* what;
  Bytes (*build)(const char*);
  // Prefixes of these lengths end inside the chunked file's version word, which a short
  // read leaves 0: a version below the chunked layout's, FMOD_ERR_FILE_BAD. Every other
  // prefix ends where a read, or a count or size checked before its records are read,
  // meets the end of the file: FMOD_ERR_FILE_EOF.
  size_t shortVersionFrom, shortVersionTo;
};

const SweepFile kFiles[] = {{"chunked", fullChunked, 20, 23}, {"record", fullRecord, 0, 0}};

class Sweeps : public ::testing::TestWithParam<SweepFile> {};

TEST_P(Sweeps, EveryPrefixEndsAsTheFileDoesAndIsRefusedCleanly) {
  Bytes full = GetParam().build("swept");
  FMOD::EventSystemI system;
  prepare(system);
  const std::string before = fingerprint(system);
  for (size_t length = 1; length < full.size(); ++length) {
    Bytes prefix(full.begin(), full.begin() + length);
    int64_t blocks = FMOD::Memory::liveBlocks();
    int r = loadWithOverride(system, prefix);
    bool shortVersion = length >= GetParam().shortVersionFrom && length <= GetParam().shortVersionTo;
    ASSERT_EQ(r, shortVersion ? FMOD_ERR_FILE_BAD : FMOD_ERR_FILE_EOF) << "prefix " << length;
    ASSERT_EQ(FMOD::Memory::liveBlocks(), blocks) << "prefix " << length;
    ASSERT_EQ(fingerprint(system), before) << "prefix " << length;
  }
  EXPECT_EQ(loadWithOverride(system, full), FMOD_OK);
}

TEST_P(Sweeps, EveryFailedAllocationIsOutOfMemory) {
  Bytes full = GetParam().build("swept");
  FMOD::EventSystemI system;
  prepare(system);
  const std::string before = fingerprint(system);
  int r = FMOD_ERR_MEMORY;
  int k = 0;
  for (; r != FMOD_OK; ++k) {
    ASSERT_LT(k, 10000);
    int64_t blocks = FMOD::Memory::liveBlocks();
    FMOD::Memory::failAfter(k);
    r = loadWithOverride(system, full);
    FMOD::Memory::failAfter(-1);
    if (r == FMOD_OK) break;
    ASSERT_EQ(r, FMOD_ERR_MEMORY) << "allocation " << k;
    ASSERT_EQ(FMOD::Memory::liveBlocks(), blocks) << "allocation " << k;
    ASSERT_EQ(fingerprint(system), before) << "allocation " << k;
  }
  EXPECT_GT(k, 10);  // the sweep reached the categories, banks and tables
  EXPECT_EQ(system.projectCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Project, Sweeps, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<SweepFile>& info) { return std::string(info.param.what); });

// The same sweep through a file name, so failures can also strike while the file is being opened
// and read. No load info is passed, so existing categories keep their values here.
TEST(Sweeps, FailedAllocationsOfALoadFromDisk) {
  // The process id keeps test runs at the same time from sharing a file.
  auto path = std::filesystem::temp_directory_path() / ("qorvane-sweep-" + std::to_string(::getpid()) + ".fev");
  Bytes full = fullChunked("disk");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the first load.
  std::ofstream(path.string(), std::ios::binary).write(reinterpret_cast<const char*>(full.data()), full.size());
  FMOD::EventSystemI system;
  prepare(system);
  const std::string before = fingerprint(system);
  int r = FMOD_ERR_MEMORY;
  for (int k = 0; r != FMOD_OK && k < 10000; ++k) {
    int64_t blocks = FMOD::Memory::liveBlocks();
    FMOD::Memory::failAfter(k);
    r = system.load(path.c_str(), nullptr, nullptr);
    FMOD::Memory::failAfter(-1);
    if (r == FMOD_OK) break;
    ASSERT_EQ(r, FMOD_ERR_MEMORY) << "allocation " << k;
    ASSERT_EQ(FMOD::Memory::liveBlocks(), blocks) << "allocation " << k;
    ASSERT_EQ(fingerprint(system), before) << "allocation " << k;
  }
  // EXPECT lets the test go on to remove the file when the sweep ran out of rounds.
  EXPECT_EQ(r, FMOD_OK);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace projecttest
