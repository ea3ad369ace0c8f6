// The object storage that a project's object counts reserve: exact counts load, one
// object beyond a kind's count gives FMOD_ERR_MEMORY, the event kinds share one room, later
// entries win; arrays carved from the storage outgrow their room and give it back with it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/audiokit/EventGroupI.h"
#include "platform/audiokit/Memory.h"
#include "platform/audiokit/TypedMemPool.h"
#include "tests/support/ProjectTestSupport.h"
#include "tools/sound-writers/ProjectWriter.h"

namespace projecttest {
namespace {

using Counts = std::vector<std::pair<int32_t, uint32_t>>;

// A complex event (a layer of two sounds and two envelopes of two points each, an empty
// layer, two parameters) and a simple event (one sound): 2 events, 2 layers, 3 sounds,
// 2 envelopes, 4 point references, 2 parameters.
ProjectFixture storageProject(uint32_t fileversion, const Counts& counts) {
  ProjectFixture p;
  p.fileversion = fileversion;
  p.name = "stored";
  p.objectCounts = counts;
  EventRecord complex = layeredEvent("complex");
  ParameterRecord unbound;
  unbound.name = "unbound";
  complex.parameters.push_back(unbound);
  complex.layers.push_back(LayerRecord{});
  EventRecord simple;
  simple.typeWord = 0x10;
  simple.name = "simple";
  GroupRecord group;
  group.events = {complex, simple};
  p.groups = {group};
  p.settings = {SettingsRecord{}};
  SoundDefRecord def;
  def.entries = {EntryRecord{}};
  p.soundDefs = {def};
  p.banks = {BankRecord{}};
  p.banks[0].name = "bank";
  return p;
}

// The project in its layout: a record file before 0x410000, else chunks with the
// envelope points and the string table that its indices refer to.
Bytes fileOf(const ProjectFixture& p) {
  if (p.fileversion < 0x410000) return writeRecordFile(p);
  return form(p.fileversion, {list("PROJ", {obctChunk(p.objectCounts), eprpChunk({{0, 1, 1}, {1, 0, 1}}), lgcyChunk(p),
                                            strrChunk({"name"}), langChunk({"default"}, 0)})});
}

Bytes storageFile(uint32_t fileversion, const Counts& counts) { return fileOf(storageProject(fileversion, counts)); }

const Counts kExact = {{0, 1}, {5, 2}, {6, 2}, {7, 4}, {8, 3}, {9, 2}, {10, 1}, {11, 1}, {19, 64}};

Counts with(Counts counts, int32_t kind, uint32_t count) {
  for (auto& entry : counts) {
    if (entry.first == kind) entry.second = count;
  }
  return counts;
}

struct StorageRow {
  const char* what;
  Counts counts;
  int result;
  // A record file declares no size of its own, so counts it cannot hold mean that it
  // ended early.
  int recordFileResult = -1;  // -1: as result
};

const StorageRow kRows[] = {
    {"exact counts", kExact, FMOD_OK},
    {"no counts at all", {}, FMOD_OK},
    {"a count of 0 leaves its kind unlimited", with(kExact, 8, 0), FMOD_OK},
    {"one parameter too few", with(kExact, 5, 1), FMOD_ERR_MEMORY},
    {"one envelope too few", with(kExact, 6, 1), FMOD_ERR_MEMORY},
    {"one point reference too few", with(kExact, 7, 3), FMOD_ERR_MEMORY},
    {"one sound too few", with(kExact, 8, 2), FMOD_ERR_MEMORY},
    {"one layer too few", with(kExact, 9, 1), FMOD_ERR_MEMORY},
    {"both events counted as simple", {{10, 2}}, FMOD_OK},
    {"both events counted as complex", {{11, 2}}, FMOD_OK},
    {"simple and complex counts added", {{10, 1}, {11, 1}}, FMOD_OK},
    {"one event too few", {{10, 1}}, FMOD_ERR_MEMORY},
    {"a later entry raises its kind's count", {{8, 1}, {8, 3}}, FMOD_OK},
    {"a later entry lowers its kind's count", {{8, 3}, {8, 2}}, FMOD_ERR_MEMORY},
    {"a later zero makes its kind unlimited", {{8, 1}, {8, 0}}, FMOD_OK},
    {"room for many projects, one made", {{0, 5}}, FMOD_OK},
    {"more objects than the file could hold", {{6, 100000}}, FMOD_ERR_FILE_BAD, FMOD_ERR_FILE_EOF},
};

struct StorageCase {
  StorageRow row;
  uint32_t fileversion;
  int result;
};

std::vector<StorageCase> storageCases() {
  std::vector<StorageCase> cases;
  for (const StorageRow& row : kRows) {
    cases.push_back({row, 0x00400000u, row.recordFileResult != -1 ? row.recordFileResult : row.result});
    cases.push_back({row, 0x00450000u, row.result});
  }
  return cases;
}

class ObjectStorage : public ::testing::TestWithParam<StorageCase> {};

TEST_P(ObjectStorage, LoadsWithinItsCountsAndNoFurther) {
  const StorageCase& c = GetParam();
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  const std::string before = fingerprint(system);
  int64_t blocks = FMOD::Memory::liveBlocks();
  FMOD::EventProjectI* project = nullptr;
  ASSERT_EQ(loadBytes(system, storageFile(c.fileversion, c.row.counts), &project), c.result);
  if (c.result != FMOD_OK) {
    EXPECT_EQ(FMOD::Memory::liveBlocks(), blocks);
    EXPECT_EQ(fingerprint(system), before);
    return;
  }
  EXPECT_EQ(project->eventTable.count(), 2u);
  EXPECT_EQ(project->objects.used(FMOD::OBJECT_EVENT_SIMPLE), 2u);
  EXPECT_EQ(project->objects.used(FMOD::OBJECT_EVENT_SOUND), 3u);
  EXPECT_EQ(project->objects.used(FMOD::OBJECT_ENVELOPE_POINT_REF), 4u);
}

INSTANTIATE_TEST_SUITE_P(Project, ObjectStorage, ::testing::ValuesIn(storageCases()),
                         [](const ::testing::TestParamInfo<StorageCase>& info) {
                           return caseName(info.param.row.what) + "_" + std::to_string(info.param.fileversion >> 16);
                         });

// The reservation is one block: the project and every counted object live in it, so the
// load holds fewer blocks than the same file read without counts, by at least one per
// object.
TEST(ObjectStorage, CountedObjectsShareTheProjectsBlock) {
  for (uint32_t v : {0x00400000u, 0x00450000u}) {
    int64_t held[2];
    const Counts tables[2] = {kExact, {}};
    for (int i = 0; i < 2; ++i) {
      FMOD::EventSystemI system;
      ASSERT_EQ(system.init(0), FMOD_OK);
      int64_t blocks = FMOD::Memory::liveBlocks();
      FMOD::EventProjectI* project = nullptr;
      ASSERT_EQ(loadBytes(system, storageFile(v, tables[i]), &project), FMOD_OK);
      held[i] = FMOD::Memory::liveBlocks() - blocks;
      EXPECT_EQ(project->inBlock, i == 0);
    }
    // Project, 2 events with their bodies, 2 layers, 3 sounds, 2 envelopes, 2 parameters:
    // 12 records in blocks of their own, against the one reserved block.
    EXPECT_LE(held[0], held[1] - 11) << std::hex << v;
  }
}

// A failed load gives its reserved block back, and the categories it merged are taken
// out of the shared tree while those of earlier projects stay.
TEST(ObjectStorage, FailedLoadKeepsEarlierCategories) {
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  ProjectFixture first;
  first.name = "first";
  first.root.children = {{"sfx", 0.5f, 0.0f, 0, 0, {{"ui", 1.0f, 0.0f, 0, 0, {}}}}};
  ASSERT_EQ(loadBytes(system, writeChunkedFile(first)), FMOD_OK);
  const std::string before = fingerprint(system);
  int64_t blocks = FMOD::Memory::liveBlocks();
  ProjectFixture failing = storageProject(0x00450000, with(kExact, 8, 2));
  failing.root.children = {{"SFX", 1.0f, 0.0f, 0, 0, {{"menu", 1, 0, 0, 0, {}}}}, {"voice", 1, 0, 0, 0, {}}};
  for (int i = 0; i < 300; ++i) failing.root.children[1].children.push_back({"v" + std::to_string(i), 1, 0, 0, 0, {}});
  EXPECT_EQ(loadBytes(system, fileOf(failing)), FMOD_ERR_MEMORY);
  EXPECT_EQ(FMOD::Memory::liveBlocks(), blocks);
  EXPECT_EQ(fingerprint(system), before);
  FMOD::EventCategoryI* ui = nullptr;
  EXPECT_EQ(system.getCategory("sfx/ui", &ui), FMOD_OK);
}

// Arrays given room carved from the storage keep their entries when they outgrow it, free
// only the blocks of their own, and a carve that cannot have its block refuses the room.
TEST(ObjectStorage, CarvedRoomIsOutgrownAndGivenBackWithTheStorage) {
  const int64_t before = FMOD::Memory::liveBlocks();
  {
    FMOD::TypedMemPool storage;
    FMOD::PodArray<uint32_t> values;
    FMOD::OwnedList<FMOD::EventGroupBankList> lists;
    ASSERT_EQ(storage.reserveList(values, 2), FMOD_OK);
    ASSERT_EQ(storage.reserveList(lists, 1), FMOD_OK);
    EXPECT_EQ(FMOD::Memory::liveBlocks(), before + 1);  // one side block holds both
    for (uint32_t v : {7u, 8u, 9u}) ASSERT_EQ(values.append(v), FMOD_OK);
    for (int i = 0; i < 3; ++i) {
      FMOD::EventGroupBankList* list = new (FMOD::nothrow) FMOD::EventGroupBankList();
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->subsoundIndices.append(i), FMOD_OK);
      ASSERT_EQ(lists.append(list), FMOD_OK);
    }
    ASSERT_EQ(values.count(), 3u);
    EXPECT_EQ(values[0] * 100 + values[1] * 10 + values[2], 789u);
    ASSERT_EQ(lists.count(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(lists[i]->subsoundIndices[0], int32_t(i));

    // Larger than any side block: a block of its own, every byte usable.
    char* large = static_cast<char*>(storage.carve(1 << 20));
    ASSERT_NE(large, nullptr);
    std::memset(large, 0x5a, 1 << 20);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(storage.carve(3)) % alignof(std::max_align_t), 0u);

    FMOD::PodArray<uint32_t> refused;
    FMOD::Memory::failAfter(0);
    EXPECT_EQ(storage.reserveList(refused, 1 << 20), FMOD_ERR_MEMORY);
    FMOD::Memory::failAfter(-1);
    EXPECT_EQ(refused.capacity(), 0u);
  }
  EXPECT_EQ(FMOD::Memory::liveBlocks(), before);
}

}  // namespace
}  // namespace projecttest
