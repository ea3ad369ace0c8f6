// The music records' refusals and edge cases: unexpected tags, counts beyond their chunk,
// samples and their banks, file names, links and buckets, conditions as the engine tests
// them, play modes, the per-bank lists, and failed loads that leave the music state as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/MusicTestSupport.h"

namespace projecttest {
namespace {

// Returns the load result alone. Without keep, the system is a local that ends with the call, so
// no test can look at the loaded music afterwards. With keep, the caller must have initialised
// that system already, and flags is ignored.
int loadMusic(uint32_t v, const MusicFixture& m, uint32_t flags = 0, FMOD::EventSystemI* keep = nullptr) {
  FMOD::EventSystemI own;
  FMOD::EventSystemI& system = keep != nullptr ? *keep : own;
  if (keep == nullptr) {
    EXPECT_EQ(system.init(flags), FMOD_OK);
  }
  return loadBytes(system, musicProjectBytes(v, m));
}

// --- an unexpected tag where a reader expects one gives FMOD_ERR_INTERNAL; elsewhere it is skipped

struct TagCase {
  const char* tag;
  int result;
};

const TagCase kTagCases[] = {
    {"prmh", FMOD_ERR_INTERNAL}, {"prmd", FMOD_ERR_INTERNAL}, {"scnh", FMOD_ERR_INTERNAL},
    {"scnd", FMOD_ERR_INTERNAL}, {"thmh", FMOD_ERR_INTERNAL}, {"thm ", FMOD_ERR_INTERNAL},
    {"thmd", FMOD_ERR_INTERNAL}, {"cond", FMOD_ERR_INTERNAL}, {"cprm", FMOD_ERR_INTERNAL},
    {"cms ", FMOD_ERR_INTERNAL}, {"cc  ", FMOD_ERR_INTERNAL}, {"tlnh", FMOD_ERR_INTERNAL},
    {"tlnd", FMOD_ERR_INTERNAL}, {"sgmh", FMOD_ERR_INTERNAL}, {"sgmd", FMOD_ERR_INTERNAL},
    {"smps", FMOD_ERR_INTERNAL}, {"smph", FMOD_ERR_INTERNAL}, {"smp ", FMOD_ERR_INTERNAL},
    {"str ", FMOD_ERR_INTERNAL}, {"smpm", FMOD_ERR_INTERNAL}, {"lnkh", FMOD_ERR_INTERNAL},
    {"lnk ", FMOD_ERR_INTERNAL}, {"lnkd", FMOD_ERR_INTERNAL}, {"lfsh", FMOD_ERR_INTERNAL},
    {"lfsd", FMOD_ERR_INTERNAL},
    // Where sub-chunks of any tag may stand, an unknown one is passed over.
    {"entl", FMOD_OK}, {"smpf", FMOD_OK}, {"sett", FMOD_OK},
};

// Starts from richMusic and adds what it takes for every tag in kTagCases to occur in the file,
// since renaming a tag that is not written would change nothing. The name mapping reads as segment
// 51, sample 0, name 0, so richMusic must keep a segment 51 with at least one sample, and at least
// two themes.
MusicFixture everyRecordKind() {
  MusicFixture m = richMusic();
  ConditionRecord constant;
  constant.kind = ConditionRecord::CONSTANT;
  m.themes[1].starts = {51};
  m.themes[1].conditions = {constant};
  m.sampleNamesChunk = true;
  m.sampleNames = {{"a.wav"}, {{51, 0, 0}}};
  return m;
}

class MusicTags : public ::testing::TestWithParam<TagCase> {};

// Writes the same music at two versions with one tag replaced by "what", a tag the readers do not
// know, and compares the load result with the row.
TEST_P(MusicTags, UnexpectedTag) {
  MusicFixture m = everyRecordKind();
  const std::string tag = GetParam().tag;
  m.renamed[tag] = "what";
  // The flag matters for the rows about sample names: without it the names chunk is skipped whole,
  // and a wrong tag inside it would go unnoticed.
  EXPECT_EQ(loadMusic(0x450000, m, FMOD::EVENT_INIT_USE_GUIDS_OFF_KEEP_INDICES), GetParam().result);
  // Before 0x330000 a segment holds one sample and no container.
  const bool containerOnly = tag == "smps" || tag == "smph" || tag == "smp ";
  // The container tags are not written at this version, so renaming them leaves the file as it was
  // and the load succeeds.
  EXPECT_EQ(loadMusic(0x2f0000, m, FMOD::EVENT_INIT_USE_GUIDS_OFF_KEEP_INDICES),
            containerOnly ? FMOD_OK : GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Music, MusicTags, ::testing::ValuesIn(kTagCases),
                         [](const auto& info) { return caseName(info.param.tag); });

// --- counts are checked against their chunk before anything is allocated

struct CountCase {
  const char* what;
  const char* chunk;    // the top-level chunk
  // Holds only the inside of the top-level chunk; the test wraps it in the header of that chunk
  // and then in "comp". The bytes must therefore follow the tag order of the row's version.
  const char* content;  // tags as the version stores them
  uint32_t version = 0x2f0000;  // letters reversed
  // The sample name rows set the keep-indices flag, because without it their chunk is passed over
  // and the bad count is never read.
  uint32_t flags = 0;
};

const CountCase kCountCases[] = {
    {"parameters", "prms", "08 00 00 00 68 6d 72 70  ff ff"},
    {"scenes", "scns", "08 00 00 00 68 6e 63 73  ff ff"},
    {"scene pairs", "scns", "08 00 00 00 68 6e 63 73  01 00  08 00 00 00 64 6e 63 73  01 00 00 00  ff ff"},
    {"themes", "thms", "08 00 00 00 68 6d 68 74  ff ff"},
    {"timelines", "tlns", "08 00 00 00 68 6e 6c 74  ff ff"},
    {"segments", "sgms", "08 00 00 00 68 6d 67 73  ff ff"},
    {"links", "lnks", "08 00 00 00 68 6b 6e 6c  ff ff"},
    {"buckets", "lnks", "08 00 00 00 68 6b 6e 6c  00 00  08 00 00 00 68 73 66 6c  ff ff"},
    {"bucket links", "lnks",
     "08 00 00 00 68 6b 6e 6c  00 00  08 00 00 00 68 73 66 6c  01 00  08 00 00 00 64 73 66 6c  01 00 00 00  ff ff"},
    {"theme stop segments", "thms",
     "08 00 00 00 68 6d 68 74  01 00  08 00 00 00 20 6d 68 74  08 00 00 00 64 6d 68 74  01 00 00 00  00 00 00"
     "  00 00 00 00  ff ff"},
    {"theme start segments", "thms",
     "08 00 00 00 68 6d 68 74  01 00  08 00 00 00 20 6d 68 74  08 00 00 00 64 6d 68 74  01 00 00 00  00 00 00"
     "  00 00 00 00  00 00  ff ff"},
    {"samples", "sgms",
     "08 00 00 00 73 67 6d 68  01 00  08 00 00 00 73 67 6d 64  01 00 00 00  00 00 00 00  04 04  00 00 f0 42"
     "  00 00 00 40  00 00 00 00  08 00 00 00 73 6d 70 73  08 00 00 00 73 6d 70 68  00  ff ff ff ff",
     0x330000},
    {"sample file names", "sgms",
     "08 00 00 00 73 67 6d 68  00 00  1c 00 00 00 73 6d 70 66  14 00 00 00 73 74 72 20  ff ff ff 00"
     "  00 00 00 00  00 00 00 00",
     0x450000, FMOD::EVENT_INIT_USE_GUIDS_OFF_KEEP_INDICES},
    {"sample name mappings", "sgms",
     "08 00 00 00 73 67 6d 68  00 00  24 00 00 00 73 6d 70 66  10 00 00 00 73 74 72 20  00 00 00 00  00 00 00 00"
     "  0c 00 00 00 73 6d 70 6d  ff ff ff ff",
     0x450000, FMOD::EVENT_INIT_USE_GUIDS_OFF_KEEP_INDICES},
};

class MusicCounts : public ::testing::TestWithParam<CountCase> {};

// Feeds hand-made chunk bytes through a whole project load and checks three things: the error
// code, that no block is left behind, and that few allocations were made on the way.
TEST_P(MusicCounts, BeyondTheChunkIsABadFile) {
  const CountCase& row = GetParam();
  // The empty fixture is enough, as the writer serves here only to frame chunks the way the
  // version stores them.
  MusicWriter w(row.version, MusicFixture{});
  char tag[5] = {row.chunk[0], row.chunk[1], row.chunk[2], row.chunk[3], 0};
  Bytes music = w.chunk("comp", w.chunk(tag, hexBytes(row.content)));
  // Both baselines are taken before the system exists, so the later checks cover its init and
  // release as well as the refused load.
  int64_t blocks = FMOD::Memory::liveBlocks();
  uint64_t allocations = FMOD::Memory::allocationCount();
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(row.flags), FMOD_OK);
  EXPECT_EQ(loadBytes(system, musicProjectBytes(row.version, music)), FMOD_ERR_FILE_BAD);
  // The system is still in scope at the next check, so it has to give back its memory explicitly
  // here; otherwise its own blocks would count as leaked.
  system.release();
  EXPECT_EQ(FMOD::Memory::liveBlocks(), blocks);
  // Nothing is made per record, and a count of u32 width would have asked for more
  // memory than there is (FMOD_ERR_MEMORY) had it been believed.
  EXPECT_LT(FMOD::Memory::allocationCount() - allocations, 100u);
}

INSTANTIATE_TEST_SUITE_P(Music, MusicCounts, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return caseName(info.param.what); });

// --- samples, banks and file names

struct SampleCase {
  const char* what;
  uint32_t version;
  // Edits the fixture from oneSegment before it is written. A plain function pointer suffices
  // because the lambdas in the table capture nothing.
  void (*change)(MusicFixture&);
  int result;
};

// Builds the smallest music that holds a sample: one cue and segment 5. The cues are stored before
// the segments on purpose, since a segment that names a bank is refused with FMOD_ERR_INTERNAL
// when no other repository chunk came first.
MusicFixture oneSegment(MusicSampleRecord sample) {
  MusicFixture m;
  m.cues = {{1, "cue"}};
  SegmentRecord g;
  g.id = 5;
  g.samples = {sample};
  m.segments = {g};
  m.chunks = {"cues", "sgms"};
  return m;
}

// The name limits count the closing zero. 1023 letters make 1024 bytes, which are read and then
// fail only because no bank has that name; 1024 letters make 1025 bytes and give FMOD_ERR_MEMORY.
// In the row without a zero, the third value 9 is the length of "MusicBank" without its
// terminator. Play mode 7 is reported as a bad file here, although PlayMode::create itself answers
// FMOD_ERR_INTERNAL.
const SampleCase kSampleCases[] = {
    {"play mode 7 gives 19", 0x450000, [](MusicFixture& m) { m.segments[0].playMode = 7; }, FMOD_ERR_FILE_BAD},
    {"no samples", 0x450000, [](MusicFixture& m) { m.segments[0].samples.clear(); }, FMOD_OK},
    {"bank name of 1024 bytes", 0x450000,
     [](MusicFixture& m) { m.segments[0].samples[0] = {std::string(1023, 'b'), 0}; }, FMOD_ERR_INVALID_PARAM},
    {"bank name of 1025 bytes", 0x450000,
     [](MusicFixture& m) { m.segments[0].samples[0] = {std::string(1024, 'b'), 0}; }, FMOD_ERR_MEMORY},
    {"bank name without its zero", 0x450000,
     [](MusicFixture& m) { m.segments[0].samples[0] = {"MusicBank", 0, 9}; }, FMOD_ERR_FILE_BAD},
    {"no bank of that name", 0x450000, [](MusicFixture& m) { m.segments[0].samples[0].bank = "nothing"; },
     FMOD_ERR_INVALID_PARAM},
    {"a bank named before any other repository chunk", 0x450000, [](MusicFixture& m) { m.chunks = {"sgms", "cues"}; },
     FMOD_ERR_INTERNAL},
    {"no bank needs no music project", 0x450000,
     [](MusicFixture& m) {
       // Drops the cues, so the segments come first. That is the order refused in the row above,
       // but here there is no bank to look up.
       m.chunks = {"sgms"};
       m.segments[0].samples[0].bank = "";
     },
     FMOD_OK},
    {"negative subsound index", 0x450000, [](MusicFixture& m) { m.segments[0].samples[0].subsound = 0x80000000u; },
     FMOD_ERR_FILE_BAD},
    {"old sample data", 0x320000, [](MusicFixture&) {}, FMOD_OK},
    {"old sample data of no bank", 0x320000, [](MusicFixture& m) { m.segments[0].samples[0].bank = ""; }, FMOD_OK},
    {"old bank name of 1025 bytes", 0x320000,
     [](MusicFixture& m) { m.segments[0].samples[0] = {std::string(1024, 'b'), 0}; }, FMOD_ERR_MEMORY},
    {"sample names mapped", 0x450000,
     [](MusicFixture& m) {
       m.sampleNamesChunk = true;
       // A mapping is segment id, sample index, name index. {5, 0, 1} gives sample 0 of segment 5
       // the second name, the "y.wav" that the test expects.
       m.sampleNames = {{"x.wav", "y.wav"}, {{5, 0, 1}}};
     },
     FMOD_OK},
    {"sample index equal to the count", 0x450000,
     [](MusicFixture& m) {
       m.sampleNamesChunk = true;
       // The segment has one sample, so 0 is the only valid index and 1 is the first one past the
       // end.
       m.sampleNames = {{"x.wav"}, {{5, 1, 0}}};
     },
     FMOD_ERR_FILE_BAD},
    {"segment not in the table", 0x450000,
     [](MusicFixture& m) {
       m.sampleNamesChunk = true;
       // The fixture holds segment 5 alone, so a mapping for segment 6 finds no record.
       m.sampleNames = {{"x.wav"}, {{6, 0, 0}}};
     },
     FMOD_ERR_FILE_BAD},
    {"name index beyond the names", 0x450000,
     [](MusicFixture& m) {
       m.sampleNamesChunk = true;
       // With a single name stored, name index 1 is one past the last.
       m.sampleNames = {{"x.wav"}, {{5, 0, 1}}};
     },
     FMOD_ERR_FILE_BAD},
};

class MusicSamples : public ::testing::TestWithParam<SampleCase> {};

// Applies the row's change to the base fixture, loads it, and for rows that load compares the
// segment in memory with the fixture after the change, not before it.
TEST_P(MusicSamples, Sample) {
  const SampleCase& row = GetParam();
  MusicFixture m = oneSegment({"MusicBank", 4});
  row.change(m);
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(FMOD::EVENT_INIT_USE_GUIDS_OFF_KEEP_INDICES), FMOD_OK);
  FMOD::EventProjectI* p = nullptr;
  ASSERT_EQ(loadBytes(system, musicProjectBytes(row.version, m), &p), row.result);
  // After a refused load there is no project to look into, and p may still be null.
  if (row.result != FMOD_OK) return;
  const FMOD::CoreSegment* g = system.musicSystem().getSegment(5);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->container.sampleCount(), m.segments[0].samples.size());
  // A segment without samples is valid, but the lines below read samples[0], which would then be
  // out of range.
  if (m.segments[0].samples.empty()) return;
  const FMOD::CoreMusicSample& s = g->container.samples[0];
  // Compares addresses: the sample has to point at the loaded project's own first bank, or at
  // nothing when the segment names none.
  EXPECT_EQ(s.bank, m.segments[0].samples[0].bank.empty() ? nullptr : &p->banks[0]);
  // 4 is the subsound of the base fixture. Rows that change it are all expected to fail, so a new
  // row that loads with another subsound would need this check to follow the fixture.
  EXPECT_EQ(s.subsoundIndex, 4u);
  if (m.sampleNamesChunk) {
    // Fixed to the one row that both maps a name and loads. Another such row would have to map
    // "y.wav" too, or carry its own expected name.
    EXPECT_STREQ(s.fileName, "y.wav");
  }
}

INSTANTIATE_TEST_SUITE_P(Music, MusicSamples, ::testing::ValuesIn(kSampleCases),
                         [](const auto& info) { return caseName(info.param.what); });

// Shows that the names chunk is not even checked without the keep-indices flag: the mapping asks
// for sample 7 of a segment that has one, yet the load succeeds and the sample simply has no file
// name.
TEST(MusicSampleNames, SkippedUnlessKept) {
  MusicFixture m = oneSegment({"MusicBank", 4});
  m.sampleNamesChunk = true;
  m.sampleNames = {{"x.wav"}, {{5, 7, 0}}};  // would be refused if it were read
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  ASSERT_EQ(loadBytes(system, musicProjectBytes(0x450000, m)), FMOD_OK);
  EXPECT_EQ(system.musicSystem().getSegment(5)->container.samples[0].fileName, nullptr);
}

struct NamesBlockCase {
  const char* what;
  const char* str;  // content of "str "
  int result;
};

const NamesBlockCase kNamesBlocks[] = {
    {"two names", "02 00 00 00  00 00 00 00 02 00 00 00  04 00 00 00  61 00 62 00", FMOD_OK},
    {"names with an empty block", "01 00 00 00  00 00 00 00  00 00 00 00", FMOD_ERR_FILE_BAD},
    {"more names than bytes", "03 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00  02 00 00 00  00 00",
     FMOD_ERR_FILE_BAD},
    {"last name without its zero", "02 00 00 00  00 00 00 00 02 00 00 00  03 00 00 00  61 00 62", FMOD_ERR_FILE_BAD},
    {"a name count beyond the chunk", "ff ff ff 7f", FMOD_ERR_FILE_BAD},
};

class MusicNamesBlock : public ::testing::TestWithParam<NamesBlockCase> {};

// The fixture cannot describe a damaged names block, so the test builds the names chunk by hand
// and appends it to a well-formed segments chunk before wrapping the whole as music.
TEST_P(MusicNamesBlock, Split) {
  MusicFixture m = oneSegment({"MusicBank", 4});
  MusicWriter w(0x450000, m);
  // One mapping: segment 5, sample 0, name 0. It is valid in itself, so the result depends on the
  // names block alone.
  Bytes smpm = w.chunk("smpm", testsupport::ByteWriter().u32(1).u32(5).u32(0).u32(0).take());
  Bytes smpf = w.chunk("smpf", [&] {
    Bytes b = w.chunk("str ", hexBytes(GetParam().str));
    b.insert(b.end(), smpm.begin(), smpm.end());
    return b;
  }());
  Bytes sgms = w.topChunk("sgms");
  sgms.insert(sgms.end(), smpf.begin(), smpf.end());
  // A chunk's size covers its own header, so the length of the whole array is stored, low byte
  // first. A length of 300, or 0x12c, would become 0x2c and 0x01. Without this the appended bytes
  // would lie outside the segments chunk.
  sgms[0] = uint8_t(sgms.size());  // small enough for one byte
  sgms[1] = uint8_t(sgms.size() >> 8);
  Bytes content = w.topChunk("cues");
  content.insert(content.end(), sgms.begin(), sgms.end());
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(FMOD::EVENT_INIT_USE_GUIDS_OFF_KEEP_INDICES), FMOD_OK);
  // Taken after init, unlike in MusicCounts, because the system stays alive during the check; only
  // what the refused load made has to be gone.
  int64_t blocks = FMOD::Memory::liveBlocks();
  ASSERT_EQ(loadBytes(system, musicProjectBytes(0x450000, w.chunk("comp", content))), GetParam().result);
  if (GetParam().result == FMOD_OK) {
    EXPECT_STREQ(system.musicSystem().getSegment(5)->container.samples[0].fileName, "a");
  } else {
    EXPECT_EQ(FMOD::Memory::liveBlocks(), blocks);
  }
}

INSTANTIATE_TEST_SUITE_P(Music, MusicNamesBlock, ::testing::ValuesIn(kNamesBlocks),
                         [](const auto& info) { return caseName(info.param.what); });

// Appends two sub-chunks with unfamiliar tags behind the last segment, one empty and one with five
// bytes of content. The reader has to step over each by its stored size, and the segment read
// before them must survive.
TEST(MusicSegments, SubChunksAfterTheSegments) {
  MusicFixture m = oneSegment({"MusicBank", 4});
  MusicWriter w(0x450000, m);
  Bytes sgms = w.topChunk("sgms");
  Bytes tail = w.chunk("none", {});
  Bytes other = w.chunk("abcd", {1, 2, 3, 4, 5});
  sgms.insert(sgms.end(), tail.begin(), tail.end());
  sgms.insert(sgms.end(), other.begin(), other.end());
  // Only the low byte is rewritten, so the enlarged chunk has to stay below 256 bytes. A bigger
  // fixture needs the second byte as well, as in MusicNamesBlock.
  sgms[0] = uint8_t(sgms.size());
  Bytes content = w.topChunk("cues");
  content.insert(content.end(), sgms.begin(), sgms.end());
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  ASSERT_EQ(loadBytes(system, musicProjectBytes(0x450000, w.chunk("comp", content))), FMOD_OK);
  EXPECT_NE(system.musicSystem().getSegment(5), nullptr);
}

// --- first stored record wins; a second chunk of a kind replaces the first

TEST(MusicRepositories, FirstStoredRecordWinsAndLaterChunksReplace) {
  MusicFixture m;
  m.cues = {{1, "cue"}};
  m.timelines = {7, 8, 7};
  // Scene 3 is stored twice and maps cue 1 to theme 10 first and to theme 20 second, so the theme
  // returned tells which of the records a lookup finds.
  m.scenes = {{3, {{1, 10}}}, {3, {{1, 20}}}};
  m.chunks = {"cues", "scns", "tlns"};
  MusicWriter w(0x450000, m);
  MusicFixture later;
  later.scenes = {{4, {}}};
  Bytes again = MusicWriter(0x450000, later).topChunk("scns");
  Bytes content;
  // The chunks are joined by hand instead of through the fixture, so that a second scene chunk can
  // be appended further down.
  for (const char* c : {"cues", "scns", "tlns"}) {
    Bytes b = w.topChunk(c);
    content.insert(content.end(), b.begin(), b.end());
  }
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  ASSERT_EQ(loadBytes(system, musicProjectBytes(0x450000, w.chunk("comp", content))), FMOD_OK);
  EXPECT_EQ(system.musicSystem().getThemeForCue(3, 1), 10u);
  // Duplicates are kept in the table: 7, 8, 7 stays three records. It is the lookup, not the load,
  // that prefers the first.
  EXPECT_EQ(system.musicSystem().repositories().timelines()->records.count(), 3u);

  // The same music with another scene chunk at the end. Scene 3 is then gone and only scene 4 is
  // found, so a later chunk replaces the earlier table as a whole and the two are not merged.
  content.insert(content.end(), again.begin(), again.end());
  FMOD::EventSystemI second;
  ASSERT_EQ(second.init(0), FMOD_OK);
  ASSERT_EQ(loadBytes(second, musicProjectBytes(0x450000, w.chunk("comp", content))), FMOD_OK);
  EXPECT_EQ(second.musicSystem().getScene(3), nullptr);
  EXPECT_NE(second.musicSystem().getScene(4), nullptr);
}

// --- links

TEST(MusicLinks, BucketsOrderTheLinksTheyName) {
  MusicFixture m;
  m.cues = {{1, "cue"}};
  // Makes links 100 to 132, one more than the 32 that a query can return for a segment.
  for (uint32_t i = 0; i < 33; ++i) m.links.push_back({100 + i, 1, 4, {}});
  BucketRecord many{9, {}};
  for (uint32_t i = 0; i < 33; ++i) many.links.push_back(100 + i);
  BucketRecord limit = many;
  // A copy of the bucket above with its last link removed, which puts segment 8 exactly at the
  // limit of 32 while segment 9 stays one over it.
  limit.segment = 8;
  limit.links.pop_back();
  m.buckets = {many, limit, {7, {105, 101}}};
  m.chunks = {"cues", "lnks"};
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  // The bucket with 33 links does not make the file bad. Its length is refused only when the links
  // of that segment are asked for.
  ASSERT_EQ(loadBytes(system, musicProjectBytes(0x450000, m)), FMOD_OK);
  const uint32_t* ids;
  uint32_t count;
  FMOD::MusicSystemI& music = system.musicSystem();
  ASSERT_EQ(music.getLinksFromSegment(7, &ids, &count), FMOD_OK);
  ASSERT_EQ(count, 2u);
  // The order is that of the bucket, 105 before 101, not that of the ids or of the link table.
  EXPECT_EQ(ids[0], 105u);
  EXPECT_EQ(ids[1], 101u);
  EXPECT_EQ(music.getLinksFromSegment(8, &ids, &count), FMOD_OK);
  EXPECT_EQ(count, 32u);
  EXPECT_EQ(music.getLinksFromSegment(9, &ids, &count), FMOD_ERR_INTERNAL);  // more than 32
  // 132 is the last link made above, 100 + 32. It was written without a condition and must come
  // back with an empty one.
  EXPECT_TRUE(music.getLink(132)->condition.empty());
}

// --- conditions as the music engine tests them

struct ParameterConditionCase {
  // What the numbers mean shows in the rows. 0 asks for equality with a within a small tolerance:
  // 1.000005 passes and 1.00002 does not. 1 wants a value above a, while 2 accepts a itself. 5
  // leaves out b, and 6 includes both ends with the same kind of tolerance, so 2.000001 passes.
  // The unknown comparison 9 gives false and no error.
  uint8_t comparison;
  // Only the value 1 inverts the result. With a parameter of 0.5, "above 1" is false and turns
  // true under negate 1, whereas negate 2 leaves an equality that holds as it is.
  uint8_t negate;
  // The parameter's value at the moment of the test, not something stored in the file; the file
  // holds the two bounds a and b.
  float value;
  bool holds;
};

// a = 1, b = 2.
const ParameterConditionCase kParameterConditions[] = {
    {0, 0, 1.0f, true},       {0, 0, 1.000005f, true},  {0, 0, 1.00002f, false}, {1, 0, 1.5f, true},
    {1, 0, 1.0f, false},      {2, 0, 1.0f, true},       {2, 0, 0.9f, false},     {3, 0, 0.5f, true},
    {3, 0, 1.0f, false},      {4, 0, 0.999995f, true},  {4, 0, 1.5f, false},     {5, 0, 1.5f, true},
    {5, 0, 2.0f, false},      {6, 0, 2.000001f, true},  {6, 0, 0.999995f, true},  {6, 0, 2.5f, false},
    {0, 1, 1.0f, false},      {0, 2, 1.0f, true},       {1, 1, 0.5f, true},      {9, 0, 1.0f, false},
};

// Loads a fresh system for every row, with one link whose condition refers to parameter 21, then
// evaluates that condition directly without running the music engine.
TEST(MusicConditions, ParameterComparisons) {
  for (const ParameterConditionCase& row : kParameterConditions) {
    MusicFixture m;
    m.cues = {{1, "cue"}};
    m.parameters = {21};
    ConditionRecord c;
    c.kind = ConditionRecord::PARAMETER;
    c.value = row.comparison;
    c.negate = row.negate;
    c.id = 21;
    c.first = 1.0f;
    c.second = 2.0f;
    m.links = {{1, 1, 4, c}};
    m.chunks = {"cues", "prms", "lnks"};
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    ASSERT_EQ(loadBytes(system, musicProjectBytes(0x450000, m)), FMOD_OK);
    FMOD::MusicSystemI& music = system.musicSystem();
    // Set after the load, straight on the repository's record, which is the same record the
    // condition reaches through context.parameters.
    music.getParameter(21)->value = row.value;
    FMOD::MusicConditionContext context;
    context.parameters = music.repositories().parameters();
    // Starts as the opposite of the expected answer, so an evaluate that returns FMOD_OK without
    // writing its output fails the next check.
    bool holds = !row.holds;
    EXPECT_EQ(music.getLink(1)->condition.evaluate(context, &holds), FMOD_OK);
    EXPECT_EQ(holds, row.holds) << "comparison " << int(row.comparison) << " negate " << int(row.negate) << " value "
                                << row.value;
    // A parameter that does not exist gives FMOD_ERR_INTERNAL when tested.
    context.parameters = nullptr;
    EXPECT_EQ(music.getLink(1)->condition.evaluate(context, &holds), FMOD_ERR_INTERNAL);
  }
}

// Of the constants only 1 is true, so 2 does not count as "not zero". The state rows run with both
// their theme and their cue matching the context; values 0 and 1 then hold, while 2 and 3 do not.
TEST(MusicConditions, ConstantsStatesAndEmpty) {
  struct Row {
    ConditionRecord::Kind kind;
    uint8_t value;
    bool holds;
  } rows[] = {
      {ConditionRecord::EMPTY, 0, true},    {ConditionRecord::CONSTANT, 1, true}, {ConditionRecord::CONSTANT, 0, false},
      {ConditionRecord::CONSTANT, 2, false}, {ConditionRecord::STATE, 0, true},   {ConditionRecord::STATE, 1, true},
      {ConditionRecord::STATE, 2, false},   {ConditionRecord::STATE, 3, false},
  };
  for (const Row& row : rows) {
    MusicFixture m;
    m.cues = {{1, "cue"}};
    ConditionRecord c;
    c.kind = row.kind;
    c.value = row.value;
    c.id = 41;  // theme
    c.cue = 12;
    m.links = {{1, 1, 4, c}};
    m.chunks = {"cues", "lnks"};
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    ASSERT_EQ(loadBytes(system, musicProjectBytes(0x2f0000, m)), FMOD_OK);
    // Matches c.cue above, as topTheme matches c.id. The context keeps a pointer to this array, so
    // the array has to live until evaluate has run.
    const uint32_t active[] = {12};
    FMOD::MusicConditionContext context;
    context.topTheme = 41;
    context.activeCues = active;
    context.activeCueCount = 1;
    bool holds = !row.holds;
    EXPECT_EQ(system.musicSystem().getLink(1)->condition.evaluate(context, &holds), FMOD_OK);
    EXPECT_EQ(holds, row.holds) << "kind " << row.kind << " value " << int(row.value);
  }
}

// --- play modes

TEST(MusicPlayModes, SharedAndOwnedInstances) {
  for (uint8_t id = 0; id <= 7; ++id) {
    FMOD::PlayMode* a = nullptr;
    FMOD::PlayMode* b = nullptr;
    int r = FMOD::PlayMode::create(id, 5, &a);
    if (id == 7) {
      EXPECT_EQ(r, FMOD_ERR_INTERNAL);
      EXPECT_EQ(a, nullptr);
      continue;
    }
    ASSERT_EQ(r, FMOD_OK);
    ASSERT_EQ(FMOD::PlayMode::create(id, 5, &b), FMOD_OK);
    EXPECT_EQ(a->id, id);
    EXPECT_EQ(a == b, id <= 3) << int(id);
    if (id == 6) {
      // The cast is valid only for mode 6, hence the check on the id around it.
      const auto& order = static_cast<FMOD::PlayModeShuffleGlobal*>(a)->order;
      ASSERT_EQ(order.count(), 5u);
      // The shuffle order is not predictable, so it is sorted first: whatever the order, it must
      // contain each of 0 to 4 exactly once. The count is asserted beforehand because the range
      // reads five entries from the first.
      std::vector<uint32_t> sorted(&order[0], &order[0] + 5);
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(sorted, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    }
    // Both pointers are released even when they are equal, so release has to accept a shared
    // instance more than once.
    FMOD::PlayMode::release(a);
    FMOD::PlayMode::release(b);
  }
}

// --- the per-bank lists

TEST(MusicFixup, ListsAreBuiltOnceAndOnlyForBanks) {
  MusicFixture m = oneSegment({"", 3});
  m.segments.push_back(m.segments[0]);
  m.segments[1].id = 6;
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  ASSERT_EQ(loadBytes(system, musicProjectBytes(0x450000, m)), FMOD_OK);
  FMOD::CoreSegmentRepository& segments = *system.musicSystem().repositories().segments();
  EXPECT_EQ(segments.bankLists.count(), 0u);

  FMOD::EventSystemI withBanks;
  ASSERT_EQ(withBanks.init(0), FMOD_OK);
  ASSERT_EQ(loadBytes(withBanks, musicProjectBytes(0x450000, richMusic())), FMOD_OK);
  FMOD::CoreSegmentRepository& filled = *withBanks.musicSystem().repositories().segments();
  ASSERT_EQ(filled.bankLists.count(), 2u);
  // Used as a marker. If the second postLoadFixup rebuilt the lists the mark would be lost, and if
  // it appended to them the index count would grow beyond 2.
  filled.bankLists[0].loaded = true;
  EXPECT_EQ(filled.postLoadFixup(), FMOD_OK);  // a second run changes nothing
  EXPECT_TRUE(filled.bankLists[0].loaded);
  EXPECT_EQ(filled.bankLists[0].indices.count(), 2u);
}

// --- failed loads leave the music state exactly as it was

// A system that already holds a project without music, and the music file that each sweep
// cuts short or starves of memory.
Bytes sweptMusic(uint32_t v) {
  MusicFixture m = everyRecordKind();
  return musicProjectBytes(v, m, "swept");
}

class MusicSweeps : public ::testing::TestWithParam<uint32_t> {};

// Cuts the file at every length from one byte to one short of the whole. One system is used for
// all cuts, so anything a refused load left behind would show up in the block count or the
// fingerprint of that very prefix.
TEST_P(MusicSweeps, EveryPrefixIsRefusedCleanly) {
  Bytes full = sweptMusic(GetParam());
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(FMOD::EVENT_INIT_USE_GUIDS_OFF_KEEP_INDICES), FMOD_OK);
  ASSERT_EQ(loadBytes(system, musicProjectBytes(GetParam(), emptyMusic(GetParam()), "first")), FMOD_OK);
  const std::string before = musicFingerprint(system);
  for (size_t length = 1; length < full.size(); ++length) {
    Bytes prefix(full.begin(), full.begin() + length);
    int64_t blocks = FMOD::Memory::liveBlocks();
    ASSERT_NE(loadBytes(system, prefix), FMOD_OK) << "prefix " << length;
    ASSERT_EQ(FMOD::Memory::liveBlocks(), blocks) << "prefix " << length;
    ASSERT_EQ(musicFingerprint(system), before) << "prefix " << length;
  }
  // Proves that the file itself is good, so the refusals above came from the cutting, and that the
  // fingerprint does react to music, without which the comparisons in the loop would mean nothing.
  ASSERT_EQ(loadBytes(system, full), FMOD_OK);
  EXPECT_NE(musicFingerprint(system), before);
}

// Raises k by one per round so that each allocation of the load gets its turn to fail, until k
// lies beyond the last one and the load succeeds. The 20000 only keeps the loop from running on if
// that never happens.
TEST_P(MusicSweeps, EveryFailedAllocationIsOutOfMemory) {
  Bytes full = sweptMusic(GetParam());
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(FMOD::EVENT_INIT_USE_GUIDS_OFF_KEEP_INDICES), FMOD_OK);
  ASSERT_EQ(loadBytes(system, musicProjectBytes(GetParam(), emptyMusic(GetParam()), "first")), FMOD_OK);
  const std::string before = musicFingerprint(system);
  int r = FMOD_ERR_MEMORY;
  int k = 0;
  for (; k < 20000; ++k) {
    int64_t blocks = FMOD::Memory::liveBlocks();
    FMOD::Memory::failAfter(k);
    r = loadBytes(system, full);
    // The failure is switched off straight after the load, before the checks and the next round,
    // so that it hits nothing but the load under test.
    FMOD::Memory::failAfter(-1);
    if (r == FMOD_OK) break;
    // A shuffle play mode that cannot be made is refused as a bad container.
    ASSERT_TRUE(r == FMOD_ERR_MEMORY || r == FMOD_ERR_FILE_BAD) << "allocation " << k << ": " << r;
    ASSERT_EQ(FMOD::Memory::liveBlocks(), blocks) << "allocation " << k;
    ASSERT_EQ(musicFingerprint(system), before) << "allocation " << k;
  }
  // Still an error here if the loop ran out of rounds without a single successful load.
  EXPECT_EQ(r, FMOD_OK);
  EXPECT_GT(k, 50);  // the sweep reached the music records
}

// Record files in both tag orders, and a chunked file.
INSTANTIATE_TEST_SUITE_P(Music, MusicSweeps, ::testing::Values(0x2f0000u, 0x400000u, 0x450000u), [](const auto& info) {
  // The limits merely tell the three versions apart: 0x2f0000 gives "reversed", 0x400000
  // "in_order" and 0x450000 "in_order_chunked". A further version needs a name of its own, since
  // test names within a suite must differ.
  return info.param < 0x300000 ? std::string("reversed")
                               : std::string(info.param < 0x410000 ? "in_order" : "in_order_chunked");
});

// A load that fails after its music was read (here: the event limit) undoes the engine,
// the factory and the repositories too.
TEST(MusicSweeps, FailureAfterTheMusicUndoesIt) {
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  // Taken from a system that has loaded nothing, so the undo has to lead back to having no music
  // at all, not just to an earlier project.
  const std::string before = musicFingerprint(system);
  ProjectFixture p;
  p.name = "too many";
  GroupRecord g;
  EventRecord e;
  e.typeWord = 0x10;
  // Enough events in one group to pass the limit, which is reported as FMOD_ERR_MEMORY though no
  // allocation is made to fail here.
  g.events.assign(8192, e);
  p.groups = {g};
  p.settings = {SettingsRecord{}};
  p.soundDefs = {SoundDefRecord{}};  // what the events' sounds play
  p.music = writeMusic(0x450000, richMusic());
  BankRecord bank;
  bank.name = "MusicBank";
  BankRecord other;
  other.name = "Other";
  // The music's samples look up their banks by name, so both banks have to be in the project.
  // Otherwise the load would already stop in the music with another error, and the late failure
  // would not be reached.
  p.banks = {bank, other};
  ASSERT_EQ(loadBytes(system, writeChunkedFile(p)), FMOD_ERR_MEMORY);
  EXPECT_EQ(musicFingerprint(system), before);
}

}  // namespace
}  // namespace projecttest
