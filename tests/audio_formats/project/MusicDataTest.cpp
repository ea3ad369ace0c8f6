// Music data read back field by field at every version that changes its layout, in both
// tag orders, and the music chunk loop: what it reads, skips, refuses and starts.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/MusicTestSupport.h"

namespace projecttest {
namespace {

using FMOD::MusicRepositories;

// Owns a fresh event system and loads one project into it. The tests look at result first, because
// project and the repositories are only worth reading after a load that went as expected.
struct Loaded {
  FMOD::EventSystemI system;
  FMOD::EventProjectI* project = nullptr;
  // No load has happened yet; -1 differs from FMOD_OK, so a result that was never set cannot pass
  // for success.
  int result = -1;
  // The checks here are EXPECT, since the ASSERT macros return from the function and cannot be
  // used in a constructor.
  explicit Loaded(const Bytes& bytes, uint32_t flags = 0) {
    EXPECT_EQ(system.init(flags), FMOD_OK);
    result = loadBytes(system, bytes, &project);
  }
  const MusicRepositories& repos() { return system.musicSystem().repositories(); }
};

// Every record of richMusic() as a file of version v holds it.
void expectRichMusic(Loaded& l, uint32_t v) {
  // Each flag says whether version v stores a field. At 0x340000, for example, container is true
  // but timelines, crossfade and linkFlags are false, so the checks below expect the defaults for
  // those three.
  const bool container = v >= 0x330000, timelines = v >= 0x350000, crossfade = v >= 0x350000,
             linkFlags = v >= 0x3b0000;
  FMOD::MusicSystemI& music = l.system.musicSystem();
  EXPECT_TRUE(l.project->hasMusicData);
  EXPECT_TRUE(music.musicLoaded());
  EXPECT_EQ(music.musicProject(), l.project);
  // An ASSERT, because the lines after it dereference settings(), and a test without a running
  // engine should stop here.
  ASSERT_TRUE(music.engineRunning());
  EXPECT_EQ(music.settings()->baseVolume(), 0.5f);
  EXPECT_EQ(music.settings()->baseReverbLevel(), 0.25f);
  EXPECT_EQ(music.settings()->channelGroup->category, l.system.musicCategory());

  // Cues: listing in stored order, lookups by id.
  const FMOD::CoreCueRepository& cues = *l.repos().cues();
  // The count is asserted before entry(1) is read, so a short listing ends the test instead of
  // indexing past its end.
  ASSERT_EQ(cues.listing.count(), 3u);
  EXPECT_STREQ(cues.listing.entry(1).name, "battle");
  EXPECT_EQ(cues.listing.entry(1).id, 12u);
  EXPECT_STREQ(cues.listing.nameOf(11), "intro");
  EXPECT_TRUE(music.cueExists(12));
  // With a listing loaded, an id outside it does not exist. EveryCueExistsWithoutAListing below
  // shows the opposite answer when no listing was read.
  EXPECT_FALSE(music.cueExists(13));

  // Parameters start at 0.0 and keep their names.
  ASSERT_NE(music.getParameter(22), nullptr);
  EXPECT_EQ(music.getParameter(22)->value, 0.0f);
  EXPECT_EQ(music.getParameter(23), nullptr);
  ASSERT_EQ(music.getParameterListing()->count(), 2u);
  EXPECT_STREQ(music.getParameterListing()->nameOf(22), "danger");

  // Scenes, with and without pairs.
  EXPECT_EQ(music.getThemeForCue(31, 12), 42u);
  // Theme id 0 means no match: scene 31 exists but has no pair for cue 99, and scene 32 further
  // down has no pairs at all.
  EXPECT_EQ(music.getThemeForCue(31, 99), 0u);
  ASSERT_NE(music.getScene(32), nullptr);
  EXPECT_EQ(music.getScene(32)->pairs.count(), 0u);
  EXPECT_EQ(music.getThemeForCue(32, 11), 0u);

  // Themes.
  const FMOD::CoreTheme* theme = music.getTheme(41);
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->startMode, 1);
  EXPECT_EQ(theme->transitionStyle, 2);
  EXPECT_EQ(theme->syncStyle, 1);
  EXPECT_EQ(theme->timeout, 500u);
  // Below 0x350000 the file has no crossfade value and the theme keeps 2000; from that version on
  // the stored 1500 is read.
  EXPECT_EQ(theme->crossfade, crossfade ? 1500u : 2000u);
  ASSERT_EQ(theme->stopSegments.count(), 1u);
  EXPECT_EQ(theme->stopSegments[0], 53u);
  ASSERT_EQ(theme->startSegments.count(), 2u);
  EXPECT_EQ(theme->startSegments[1], 52u);
  ASSERT_EQ(theme->startConditions.count(), 2u);
  // The cast itself checks nothing. The kind compared two lines down is what confirms that the
  // first condition is a parameter condition.
  const auto* over = static_cast<const FMOD::ParameterCondition*>(theme->startConditions[0].get());
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->kind, FMOD::ConditionObject::PARAMETER);
  EXPECT_EQ(over->parameterId, 21u);
  EXPECT_EQ(over->comparison, 1);
  EXPECT_EQ(over->firstValue, 0.5f);
  // An empty condition keeps its place in the list, which is why the count above is 2 and not 1.
  EXPECT_TRUE(theme->startConditions[1].empty());
  const FMOD::CoreTheme* bare = music.getTheme(42);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->startSegments.count() + bare->stopSegments.count(), 0u);

  // Timelines.
  EXPECT_NE(music.getTimeline(62), nullptr);
  // Timelines are read at every version tested, unlike the segment's timelineId below, which stays
  // 0 before 0x350000.
  EXPECT_EQ(music.getTimeline(63), nullptr);

  // Segments and their samples.
  const FMOD::CoreSegment* first = music.getSegment(51);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->themeId, 41u);
  EXPECT_EQ(first->timelineId, timelines ? 61u : 0u);
  EXPECT_EQ(first->beatsPerBar, 3);
  EXPECT_EQ(first->beatUnit, 8);
  EXPECT_EQ(first->beatsPerMinute, 90.0f);
  EXPECT_EQ(first->length, 4.5f);
  EXPECT_EQ(first->stepSequence, 0x55u);
  const FMOD::CoreSampleContainer& samples = first->container;
  // Before 0x330000 a segment has one sample and plays in sequence; from then on it has a
  // container with its own play mode and, here, three samples.
  EXPECT_EQ(samples.playMode->id, container ? FMOD::PlayMode::SHUFFLE_GLOBAL : FMOD::PlayMode::SEQUENTIAL);
  ASSERT_EQ(samples.sampleCount(), container ? 3u : 1u);
  FMOD::SoundBank* musicBank = &l.project->banks[0];
  FMOD::SoundBank* other = &l.project->banks[1];
  EXPECT_EQ(samples.samples[0].bank, musicBank);  // the name differs in letter case only
  EXPECT_EQ(samples.samples[0].subsoundIndex, 7u);
  EXPECT_EQ(samples.samples[0].fileName, nullptr);
  const FMOD::CoreSegment* second = music.getSegment(52);
  ASSERT_NE(second, nullptr);
  // A sample without a bank does not fail the load: segment 52 is still found, and the sample's
  // bank stays null.
  EXPECT_EQ(second->container.samples[0].bank, nullptr);

  // The fix-up: one list per bank in the order of first use, each bank's own indices.
  const auto& lists = l.repos().segments()->bankLists;
  if (container) {
    ASSERT_EQ(lists.count(), 2u);
    EXPECT_EQ(lists[0].bank, musicBank);
    // The list holds 3 before 7 although the first sample of segment 51 uses subsound 7, so the
    // indices do not simply follow the order of that segment's samples.
    ASSERT_EQ(lists[0].indices.count(), 2u);
    EXPECT_EQ(lists[0].indices[0], 3u);
    EXPECT_EQ(lists[0].indices[1], 7u);
    EXPECT_EQ(lists[1].bank, other);
    EXPECT_FALSE(lists[1].loaded);
  } else {
    // With one sample per segment the second bank is not used, so it gets no list.
    ASSERT_EQ(lists.count(), 1u);
    EXPECT_EQ(lists[0].bank, musicBank);
  }

  // Links and the buckets that order them.
  const FMOD::CoreLink* link = music.getLink(71);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->endSegmentId, 52u);
  // Before 0x3b0000 the file holds no link flags and both links get 4. From then on the stored
  // values differ, 7 for link 71 and 2 for link 72.
  EXPECT_EQ(link->flags, linkFlags ? 7u : 4u);
  ASSERT_NE(link->condition.get(), nullptr);
  const auto* state = static_cast<const FMOD::MusicStateCondition*>(link->condition.get());
  EXPECT_EQ(state->test, 1);
  EXPECT_EQ(state->themeId, 41u);
  EXPECT_EQ(state->cueId, 12u);
  EXPECT_EQ(music.getLink(72)->flags, linkFlags ? 2u : 4u);
  const uint32_t* ids;
  uint32_t count;
  // The ids come back through a pointer and a count. Link 72 comes before 71, so the order is not
  // that of the ids.
  ASSERT_EQ(music.getLinksFromSegment(51, &ids, &count), FMOD_OK);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(ids[0], 72u);
  EXPECT_EQ(ids[1], 71u);
  // A segment without outgoing links is an error here, not an empty result, so ids and count are
  // not looked at afterwards.
  EXPECT_EQ(music.getLinksFromSegment(53, &ids, &count), FMOD_ERR_INTERNAL);  // no bucket
}

// The parameter is the file version. The values below include the gates that expectRichMusic
// tests, with versions on both sides of each.
class MusicVersions : public ::testing::TestWithParam<uint32_t> {};

TEST_P(MusicVersions, EveryChunkReadsBackFieldByField) {
  const uint32_t v = GetParam();
  Loaded l(musicProjectBytes(v, richMusic()));
  ASSERT_EQ(l.result, FMOD_OK);
  expectRichMusic(l, v);
}

// Below 0x300000 the tags are stored letter-reversed; the writer follows the version.
INSTANTIATE_TEST_SUITE_P(Music, MusicVersions,
                         ::testing::Values(0x2f0000u, 0x300000u, 0x330000u, 0x340000u, 0x350000u, 0x3b0000u,
                                           0x400000u, 0x450000u),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                           // The name is the letter v, six hex digits and a zero, 8 bytes in all:
                           // 0x2f0000 gives v2f0000. GoogleTest needs names that are unique and
                           // made of letters, digits and underscores.
                           char name[16];
                           std::snprintf(name, sizeof name, "v%06x", info.param);
                           return std::string(name);
                         });

// --- chunks read field by field whatever their stored size says

struct StoredSizeCase {
  const char* what;
  // Chunks that are not named here keep their true size. The key is the tag in reading order, also
  // for files that store it reversed.
  std::map<std::string, uint32_t> sizes;  // stored size of each top-level chunk named
};

// The settings and the scene, theme, timeline and link chunks are read as their records
// run, and the loop goes on where they end, so a short stored size changes nothing.
const StoredSizeCase kStoredSizeCases[] = {
    {"settings of size 8", {{"sett", 8}}},
    {"scenes of size 8", {{"scns", 8}}},
    {"themes of size 8", {{"thms", 8}}},
    {"timelines of size 8", {{"tlns", 8}}},
    {"links of size 8, the last chunk of comp", {{"lnks", 8}}},
    {"themes whose size ends inside their first record", {{"thms", 40}}},
    {"all five of size 8", {{"sett", 8}, {"scns", 8}, {"thms", 8}, {"tlns", 8}, {"lnks", 8}}},
};

class MusicStoredSizes : public ::testing::TestWithParam<std::tuple<StoredSizeCase, uint32_t>> {};

TEST_P(MusicStoredSizes, ShortSizesReadAsTrueOnes) {
  const auto& [row, v] = GetParam();
  MusicFixture fixture = richMusic();
  // Only the size fields change; the records stay those of richMusic(), so the same full check
  // must pass.
  fixture.storedSizes = row.sizes;
  Loaded l(musicProjectBytes(v, fixture));
  ASSERT_EQ(l.result, FMOD_OK);
  expectRichMusic(l, v);
}

// Both tag orders, the link flags' gate, and a chunked file.
INSTANTIATE_TEST_SUITE_P(Music, MusicStoredSizes,
                         ::testing::Combine(::testing::ValuesIn(kStoredSizeCases),
                                            ::testing::Values(0x2f0000u, 0x3b0000u, 0x450000u)),
                         [](const auto& info) {
                           char version[16];
                           // The version is part of the name because each row runs at three
                           // versions, and equal names would be refused by GoogleTest.
                           std::snprintf(version, sizeof version, "_v%06x", std::get<1>(info.param));
                           return caseName(std::get<0>(info.param).what) + version;
                         });


TEST(MusicHandAssembled, ReversedTags) {
  // Sizes count their own 8-byte header, so they nest exactly: 19 is 8 for the header, 4 for the
  // counts, 4 for the id and 3 for the names; 27 is 8 + 19 and 35 is 8 + 27.
  Bytes music = hexBytes(
      "23 00 00 00 70 6d 6f 63"  // 35 bytes, "pmoc"
      "1b 00 00 00 73 65 75 63"  // 27 bytes, "seuc"
      "13 00 00 00 6c 74 6e 65"  // 19 bytes, "ltne"
      "01 00 03 00"              // one entry, 3 bytes of names
      "05 00 00 00"              // id 5
      "67 6f 00");               // "go"
  // A version below 0x300000 is needed for the reversed tags to be recognised.
  Loaded l(musicProjectBytes(0x2f0000, music));
  ASSERT_EQ(l.result, FMOD_OK);
  EXPECT_STREQ(l.repos().cues()->listing.nameOf(5), "go");
  EXPECT_TRUE(l.system.musicSystem().engineRunning());
}

// --- the chunk loop

struct LoopCase {
  const char* what;
  // Takes the version so that one row can be built in either tag order.
  Bytes (*music)(uint32_t v);
  int result;
  // Whether the load should start the engine. It is false for refused rows too, and for files that
  // load but bring no records.
  bool hasMusic;
};

Bytes onlyComp(uint32_t v) { return emptyMusic(v); }
Bytes settFirst(uint32_t v) {
  // A "sett" chunk before "comp" is read alone: the "comp" after it is never reached.
  MusicWriter w(v, MusicFixture{});
  // The lone chunk is followed by a complete rich music body. If the loop went on, the engine
  // would start and the row's hasMusic of false would fail.
  Bytes out = w.topChunk("sett");
  Bytes rest = writeMusic(v, richMusic());
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}
Bytes unknownChunks(uint32_t v) {
  MusicFixture m = richMusic();
  // The known chunk sits between two unknown ones, so the loop has to step over the first
  // correctly to find it, and over the last to end cleanly.
  m.chunks = {"xtra", "cues", "zzzz"};
  return writeMusic(v, m);
}
Bytes compInComp(uint32_t v) {
  MusicWriter w(v, MusicFixture{});
  return w.chunk("comp", w.chunk("comp", {}));
}
Bytes sizeBelowHeader(uint32_t v) {
  // The outer size 16 is right for two headers of 8 bytes. The inner size 7 is one less than its
  // own header, so stepping by it would land inside that header.
  return testsupport::ByteWriter().u32(16).u32(musicTag(v, "comp")).u32(7).u32(musicTag(v, "cues")).take();
}
Bytes chunkPastComp(uint32_t v) {
  // A "cues" chunk whose size runs 4 bytes past the end of its "comp".
  MusicWriter w(v, MusicFixture{});
  Bytes cues = w.topChunk("cues");
  // Sizes are little-endian, so the first byte is the lowest. This adds 4 without a carry, which
  // holds while that byte is below 252.
  cues[0] += 4;
  Bytes out = w.chunk("comp", cues);
  // These zeros make the 4 extra bytes exist in the file, so the refusal must come from the end of
  // the comp and not from the end of the data.
  out.insert(out.end(), 4, 0);
  return out;
}
Bytes compPastBody(uint32_t v) {
  return testsupport::ByteWriter().u32(0x7fffffff).u32(musicTag(v, "comp")).take();
}
Bytes subChunkPastChunk(uint32_t v) {
  MusicWriter w(v, MusicFixture{});
  testsupport::ByteWriter entl;
  // The claimed size is 4096 bytes, while the cues chunk around it has 12 bytes of content.
  entl.u32(0x1000).u32(musicTag(v, "entl")).u16(0).u16(0);
  return w.chunk("comp", w.chunk("cues", entl.take()));
}
Bytes subChunkSizeBelowHeader(uint32_t v) {
  MusicWriter w(v, MusicFixture{});
  testsupport::ByteWriter entl;
  // Here the size is 4, below the 8 bytes of the header it belongs to.
  entl.u32(4).u32(musicTag(v, "entl")).u16(0).u16(0);
  return w.chunk("comp", w.chunk("cues", entl.take()));
}
Bytes listHeaderSizeBelowHeader(uint32_t v) {
  // A list header whose size the reader otherwise never uses.
  MusicWriter w(v, MusicFixture{});
  testsupport::ByteWriter prms;
  // The size is 0 and the count that follows is 0 too, so only the size can be the reason for a
  // refusal.
  prms.u32(0).u32(musicTag(v, "prmh")).u16(0);
  return w.chunk("comp", w.chunk("prms", prms.take()));
}
// Sizes whose end, taken in 32 bits, would wrap to a position before the chunk.
Bytes chunkSizeWraps(uint32_t v) {
  MusicWriter w(v, MusicFixture{});
  testsupport::ByteWriter xtra;
  // A chunk at position p would end at p + 0xffffffff, which in 32 bits is p - 1. A plain
  // comparison with the end of the comp would then accept it.
  xtra.u32(0xffffffffu).u32(musicTag(v, "xtra")).u32(0);
  return w.chunk("comp", xtra.take());
}
Bytes subChunkSizeWraps(uint32_t v) {
  MusicWriter w(v, MusicFixture{});
  testsupport::ByteWriter junk;
  // Wraps to p - 8, which is where the header of the enclosing cues chunk starts; a loop that
  // jumped there would leave its own chunk backwards.
  junk.u32(0xfffffff8u).u32(musicTag(v, "junk")).u32(0);
  return w.chunk("comp", w.chunk("cues", junk.take()));
}
// A "sett" chunk of size 8, its two values after it: alone, inside a "comp" that ends before
// them, or at the end of the file.
Bytes shortSettings(uint32_t v) {
  // The stored size covers the header only, but the reader still takes the two floats after it, so
  // this loads when nothing encloses the chunk.
  return testsupport::ByteWriter().u32(8).u32(musicTag(v, "sett")).f32(0.5f).f32(0.25f).take();
}
Bytes shortSettingsPastComp(uint32_t v) {
  MusicWriter w(v, MusicFixture{});
  // The comp is exactly 16 bytes, its header and that of sett. The floats appended below do exist
  // in the file but lie outside it, hence FMOD_ERR_FILE_BAD.
  Bytes out = w.chunk("comp", testsupport::ByteWriter().u32(8).u32(musicTag(v, "sett")).take());
  testsupport::ByteWriter values;
  values.f32(0.5f).f32(0.25f);
  Bytes after = values.take();
  out.insert(out.end(), after.begin(), after.end());
  return out;
}
// Without the two floats the read hits the end of the data, so the expected code is
// FMOD_ERR_FILE_EOF and not the one for values outside a comp.
Bytes shortSettingsAtFileEnd(uint32_t v) { return testsupport::ByteWriter().u32(8).u32(musicTag(v, "sett")).take(); }
Bytes shortScenesPastComp(uint32_t v) {
  // The scene records after a "scns" of size 8 run 4 bytes past the "comp".
  MusicFixture m = richMusic();
  m.storedSizes = {{"scns", 8}};
  MusicWriter w(v, m);
  Bytes scns = w.topChunk("scns");
  Bytes out = w.chunk("comp", scns);
  // The comp was built around the full records, then its size is lowered by 4 in the low byte, so
  // the last 4 bytes of the records fall outside. The byte must be at least 4, or the subtraction
  // would wrap.
  out[0] -= 4;
  return out;
}
Bytes unknownSubChunks(uint32_t v) {
  MusicFixture m;
  m.cues = {{1, "a"}};
  m.parameters = {2};
  m.parameterNames = {{2, "p"}};
  m.chunks = {"cues", "prms"};
  MusicWriter w(v, m);
  // An unknown sub-chunk before the cue listing and after the parameters.
  Bytes junk = w.chunk("junk", {1, 2, 3});
  Bytes cues = w.chunk("cues", [&] {
    Bytes b = junk;
    Bytes listing = w.listing(m.cues);
    b.insert(b.end(), listing.begin(), listing.end());
    return b;
  }());
  Bytes prms = w.topChunk("prms");
  Bytes content = prms;
  // Removes the 8-byte header of the finished prms chunk, leaving its content to be wrapped again
  // with a new size once the junk is in.
  content.erase(content.begin(), content.begin() + 8);
  // The listing is the last part of the content, so counting back by its length finds the place
  // between the parameters and their names.
  content.insert(content.end() - w.listing(m.parameterNames).size(), junk.begin(), junk.end());
  Bytes both = cues;
  Bytes prmsChunk = w.chunk("prms", content);
  both.insert(both.end(), prmsChunk.begin(), prmsChunk.end());
  return w.chunk("comp", both);
}

// Rows that return FMOD_OK with false loaded without starting the engine. In the refused rows the
// code matters as well: a broken chunk structure gives FMOD_ERR_FILE_BAD, and running out of data
// gives FMOD_ERR_FILE_EOF.
const LoopCase kLoopCases[] = {
    {"an empty comp starts no engine", onlyComp, FMOD_OK, false},
    {"sett first reads that chunk only", settFirst, FMOD_OK, false},
    {"unknown chunks inside comp are skipped", unknownChunks, FMOD_OK, true},
    {"unknown sub-chunks inside cues and after the parameters are skipped", unknownSubChunks, FMOD_OK, true},
    {"settings of size 8 first are read alone", shortSettings, FMOD_OK, false},
    {"settings of size 8 whose values lie past the comp", shortSettingsPastComp, FMOD_ERR_FILE_BAD, false},
    {"settings of size 8 at the end of the file", shortSettingsAtFileEnd, FMOD_ERR_FILE_EOF, false},
    {"scenes of size 8 whose records run past the comp", shortScenesPastComp, FMOD_ERR_FILE_BAD, false},
    {"comp inside comp", compInComp, FMOD_ERR_FILE_BAD, false},
    {"chunk size below its header", sizeBelowHeader, FMOD_ERR_FILE_BAD, false},
    {"chunk end past its comp", chunkPastComp, FMOD_ERR_FILE_BAD, false},
    {"comp end past the body", compPastBody, FMOD_ERR_FILE_BAD, false},
    {"sub-chunk end past its chunk", subChunkPastChunk, FMOD_ERR_FILE_BAD, false},
    {"sub-chunk size below its header", subChunkSizeBelowHeader, FMOD_ERR_FILE_BAD, false},
    {"list header size below its header", listHeaderSizeBelowHeader, FMOD_ERR_FILE_BAD, false},
    {"chunk end wrapping in 32 bits", chunkSizeWraps, FMOD_ERR_FILE_BAD, false},
    {"sub-chunk end wrapping in 32 bits", subChunkSizeWraps, FMOD_ERR_FILE_BAD, false},
};

// Record files: what follows the music data there is not read by anything.
class MusicLoop : public ::testing::TestWithParam<std::tuple<LoopCase, uint32_t>> {};

// Three outcomes are told apart: music loaded, a good load without music, and a refusal, after
// which no repositories may remain.
TEST_P(MusicLoop, ReadsSkipsOrRefuses) {
  const auto& [row, v] = GetParam();
  Loaded l(musicProjectBytes(v, row.music(v)));
  ASSERT_EQ(l.result, row.result);
  FMOD::MusicSystemI& music = l.system.musicSystem();
  EXPECT_EQ(music.engineRunning(), row.hasMusic);
  EXPECT_EQ(music.musicLoaded(), row.hasMusic);
  if (row.result == FMOD_OK) {
    // The project is only looked at after a successful load; on a refusal the pointer is not used.
    EXPECT_EQ(l.project->hasMusicData, row.hasMusic);
  } else {
    EXPECT_FALSE(l.repos().created());
  }
}

INSTANTIATE_TEST_SUITE_P(Music, MusicLoop,
                         ::testing::Combine(::testing::ValuesIn(kLoopCases), ::testing::Values(0x2f0000u, 0x400000u)),
                         [](const auto& info) {
                           // Two versions are run, one on each side of 0x300000, so the tag order
                           // is enough to keep the names apart.
                           return caseName(std::get<0>(info.param).what) +
                                  (std::get<1>(info.param) < 0x300000 ? "_reversed" : "_in_order");
                         });

TEST(MusicLoop, DefaultSettingsWithoutSett) {
  MusicFixture m = richMusic();
  // Only the cue chunk is written. It is enough to start the engine, while the fixture's own
  // settings never reach the file.
  m.chunks = {"cues"};
  Loaded l(musicProjectBytes(0x450000, m));
  ASSERT_EQ(l.result, FMOD_OK);
  const FMOD::MusicSettings* s = l.system.musicSystem().settings();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->baseVolume(), 1.0f);
  EXPECT_EQ(s->baseReverbLevel(), 1.0f);
  // A gain of 1.0 is 0 dB.
  EXPECT_EQ(s->reverb[3].directDb, 0.0f);
}

TEST(MusicSettings, GainsBecomeDecibels) {
  FMOD::MusicSettings s;
  // Direct level is 20 * log10(0.1) = -20 dB. The room level uses the product of both gains, 0.1 *
  // 0.1 = 0.01, which gives -40 dB.
  s.setBaseVolume(0.1f);
  s.setBaseReverbLevel(0.1f);
  EXPECT_NEAR(s.reverb[0].directDb, -20.0f, 1e-4);
  EXPECT_NEAR(s.reverb[0].roomDb, -40.0f, 1e-4);
  // The product would come to -80 dB by the formula, but the level stops at -60.
  s.setBaseReverbLevel(0.001f);  // 0.0001 overall: at or below 0.001 is silence
  EXPECT_EQ(s.reverb[2].roomDb, -60.0f);
  // The limit itself counts as silence. The checks use different reverb indices, so more than the
  // first entry has to be filled in.
  s.setBaseVolume(0.001f);
  EXPECT_EQ(s.reverb[1].directDb, -60.0f);
}

// --- only one project holds music data

TEST(MusicOwner, ASecondProjectMayNotBringRecords) {
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD::EventProjectI* first;
  ASSERT_EQ(loadBytes(system, musicProjectBytes(0x450000, richMusic(), "first"), &first), FMOD_OK);
  // Taken before the refused load, to show that the first project's music is exactly as it was
  // afterwards.
  const std::string before = musicFingerprint(system);

  MusicFixture cues;
  cues.cues = {{1, "other"}};
  cues.chunks = {"cues"};
  // One cue record is enough for the refusal; its id 1 does not clash with the ids 11 and 12
  // checked for richMusic().
  EXPECT_EQ(loadBytes(system, musicProjectBytes(0x450000, cues, "second")), FMOD_ERR_UNSUPPORTED);
  EXPECT_EQ(musicFingerprint(system), before);

  // Settings, an empty comp and unknown empty chunks are allowed; the settings stay unused.
  MusicFixture settingsOnly;
  // Differs from the 0.5 of the first project, so the last check of this test would show if these
  // settings had replaced the old ones.
  settingsOnly.baseVolume = 0.125f;
  settingsOnly.chunks = {"sett"};
  FMOD::EventProjectI* second;
  ASSERT_EQ(loadBytes(system, musicProjectBytes(0x450000, settingsOnly, "second"), &second), FMOD_OK);
  EXPECT_FALSE(second->hasMusicData);
  MusicWriter w(0x450000, MusicFixture{});
  Bytes emptyUnknown = w.chunk("comp", w.chunk("xtra", {}));
  ASSERT_EQ(loadBytes(system, musicProjectBytes(0x450000, emptyUnknown, "third")), FMOD_OK);
  // Two more projects have loaded by now, but the music still belongs to the first.
  EXPECT_EQ(system.musicProject(), first);
  EXPECT_EQ(system.musicSystem().settings()->baseVolume(), 0.5f);
}

TEST(MusicOwner, ReleaseLetsAnotherProjectBringMusic) {
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  ASSERT_EQ(loadBytes(system, musicProjectBytes(0x450000, richMusic(), "first")), FMOD_OK);
  EXPECT_NE(system.musicSystem().Composition_GetCoreFactory(), nullptr);
  // The release has to drop the core factory and stop the engine; otherwise the second project
  // below would be refused as a further owner of music.
  system.release();
  EXPECT_EQ(system.musicSystem().Composition_GetCoreFactory(), nullptr);
  EXPECT_FALSE(system.musicSystem().engineRunning());
  ASSERT_EQ(system.init(0), FMOD_OK);
  MusicFixture m;
  // The volume and the cue id both differ from those of richMusic(), so values left over from
  // before the release would be noticed.
  m.baseVolume = 0.75f;
  m.cues = {{3, "again"}};
  m.chunks = {"sett", "cues"};
  ASSERT_EQ(loadBytes(system, musicProjectBytes(0x450000, m, "second")), FMOD_OK);
  EXPECT_EQ(system.musicSystem().settings()->baseVolume(), 0.75f);
  EXPECT_TRUE(system.musicSystem().cueExists(3));
  // Cue 11 came with the first project and must be gone.
  EXPECT_FALSE(system.musicSystem().cueExists(11));
}

// --- names

TEST(MusicNames, DroppedNamesKeepTheIds) {
  Loaded l(musicProjectBytes(0x450000, richMusic()), FMOD::EVENT_INIT_DONTUSENAMES);
  ASSERT_EQ(l.result, FMOD_OK);
  FMOD::MusicSystemI& music = l.system.musicSystem();
  EXPECT_EQ(music.getCueListing()->count(), 0u);
  EXPECT_EQ(music.getParameterListing()->count(), 0u);
  EXPECT_TRUE(music.cueExists(11));
  // False here shows that the ids were kept. Had the whole listing been dropped, every cue would
  // count as existing, as in the next test.
  EXPECT_FALSE(music.cueExists(13));
  EXPECT_NE(music.getParameter(21), nullptr);
}

TEST(MusicNames, EveryCueExistsWithoutAListing) {
  MusicFixture m = richMusic();
  // Without a cues chunk there is no listing to check against, so an id found nowhere in the data
  // is accepted.
  m.chunks = {"prms"};
  Loaded l(musicProjectBytes(0x450000, m));
  ASSERT_EQ(l.result, FMOD_OK);
  EXPECT_TRUE(l.system.musicSystem().cueExists(12345));
}

struct ListingCase {
  const char* what;
  // Written as hex: a 16-bit entry count, a 16-bit size of the names, the 32-bit ids, then the
  // names. In the first row, 2 entries and 4 bytes of names give a and b.
  const char* entl;  // the content after the header
  int result;
  const char* names = "";  // read back, joined by '|'
};

// The block must hold its N names, each ending at a zero inside it.
const ListingCase kListingCases[] = {
    {"two names", "02 00 04 00  01 00 00 00 02 00 00 00  61 00 62 00", FMOD_OK, "a|b"},
    {"no names", "00 00 00 00", FMOD_OK},
    {"names across words with bytes of every top bit",
     "03 00 13 00  01 00 00 00 02 00 00 00 03 00 00 00"
     "  01 80 ff 7f 01 01 01 01 01 00  00  01 81 80 00  01 01 00 01",
     FMOD_OK, "\\x01\\x80\\xff\\x7f\\x01\\x01\\x01\\x01\\x01||\\x01\\x81\\x80"},
    {"bytes after the last name", "01 00 05 00  01 00 00 00  61 00 62 63 64", FMOD_OK, "a"},
    {"last name without its zero", "02 00 03 00  01 00 00 00 02 00 00 00  61 00 62", FMOD_ERR_FILE_BAD},
    {"last name of a 01 byte without its zero", "02 00 03 00  01 00 00 00 02 00 00 00  61 00 01", FMOD_ERR_FILE_BAD},
    {"fewer names than entries", "03 00 04 00  01 00 00 00 02 00 00 00 03 00 00 00  61 00 62 00", FMOD_ERR_FILE_BAD},
    {"last zero past a word of names", "02 00 0a 00  01 00 00 00 02 00 00 00  61 62 63 64 65 66 67 00 68 69",
     FMOD_ERR_FILE_BAD},
    {"entries beyond the chunk", "ff ff 00 00  01 00 00 00", FMOD_ERR_FILE_BAD},
    {"names beyond the chunk", "01 00 ff ff  01 00 00 00  61 00", FMOD_ERR_FILE_BAD},
};

class MusicListing : public ::testing::TestWithParam<ListingCase> {};

// In the row with high bytes, the 19 bytes of names hold a name of 9 bytes and its zero, an empty
// name, a name of 3 bytes and its zero, and 4 bytes left over. Bytes after the last name are
// allowed; a name without its zero is not.
TEST_P(MusicListing, NamesInsideTheirBlock) {
  const ListingCase& row = GetParam();
  MusicWriter w(0x450000, MusicFixture{});
  // The content is wrapped three times, with correct sizes, so that only the counts and names
  // inside it can be wrong.
  Bytes music = w.chunk("comp", w.chunk("cues", w.chunk("entl", hexBytes(row.entl))));
  Loaded l(musicProjectBytes(0x450000, music));
  ASSERT_EQ(l.result, row.result);
  if (row.result != FMOD_OK) return;
  const FMOD::MusicEntityListing& listing = l.repos().cues()->listing;
  std::string names;
  for (uint32_t i = 0; i < listing.count(); ++i) {
    // The separator goes before every name but the first, so an empty name in the middle shows as
    // two bars in a row.
    if (i != 0) names += "|";
    for (const char* c = listing.entry(i).name; *c != 0; ++c) {
      char escaped[8];
      // Bytes that are not printable ASCII become hex, 0x80 for instance \x80. The cast to uint8_t
      // matters where char is signed: without it 0x80 would be negative and print with leading f
      // digits.
      std::snprintf(escaped, sizeof escaped, uint8_t(*c) < 0x20 || uint8_t(*c) >= 0x7f ? "\\x%02x" : "%c",
                    uint8_t(*c));
      names += escaped;
    }
    // The accepted rows number their ids from 1 in stored order, so the expected id follows from
    // the index.
    EXPECT_EQ(listing.entry(i).id, i + 1);
  }
  EXPECT_EQ(names, row.names);
}

INSTANTIATE_TEST_SUITE_P(Music, MusicListing, ::testing::ValuesIn(kListingCases),
                         [](const auto& info) { return caseName(info.param.what); });

}  // namespace
}  // namespace projecttest
