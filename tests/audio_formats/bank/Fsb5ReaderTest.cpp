// The FSB5 reader: what it refuses and with which result, header forms, the packed sample
// words and their chunks, names, data lengths, loops, masks and inclusion lists.
#include <gtest/gtest.h>

#include <functional>

#include "audio_formats/bank/CodecFSB.h"
#include "platform/audiokit/Memory.h"
#include "tests/support/BankTestSupport.h"
#include "tools/sound-writers/BankWriter.h"

using namespace banktest;
using FMOD::CodecFSB5;

namespace {

Fsb5ChunkFixture chunk(uint32_t type, Bytes data) { return Fsb5ChunkFixture{type, std::move(data)}; }

// Adds one chunk to a sample of the good three-sample bank, so a test can spoil a single chunk and
// leave the rest alone. The index is not checked and must be 0 to 2.
Fsb5BankFixture withChunk(int sampleIndex, Fsb5ChunkFixture c) {
  Fsb5BankFixture k = threeSampleFsb5Bank();
  k.samples[sampleIndex].chunks.push_back(std::move(c));
  return k;
}

}  // namespace

// Each row breaks a good bank in one place and names the result. Chunks of the wrong size give
// FMOD_ERR_INTERNAL, while wrong values in well-sized chunks and bad offsets give
// FMOD_ERR_FILE_BAD.
TEST(Fsb5Reader, RefusesWithTheResultOfEachFault) {
  // The numbers sit close to the limits. 59 bytes are one short of the header. Three samples
  // without chunks have 3 * 8 = 24 bytes of sample words, so a count of four would need 32.
  // Patched positions count from byte 60, where the sample words begin.
  const Refusal cases[] = {
      {"shorter than the header", [] { return Bytes(59, 0); }, 0, FMOD_ERR_FILE_EOF},
      {"FSB4 magic", [] { Bytes b = threeSampleFsb5Bank().build(); b[3] = '4'; return b; }, 0, FMOD_ERR_FORMAT},
      {"version 2", [] { Fsb5BankFixture k = threeSampleFsb5Bank(); k.version = 2; return k.build(); }, 0, FMOD_ERR_FORMAT},
      {"no samples", [] { Bytes b = threeSampleFsb5Bank().build(); setU32(b, 8, 0); return b; }, 0, FMOD_ERR_FILE_BAD},
      {"areas past the file", [] { Bytes b = threeSampleFsb5Bank().build(); setU32(b, 16, 1u << 30); return b; }, 0,
       FMOD_ERR_FILE_EOF},
      {"more samples than words", [] { Bytes b = threeSampleFsb5Bank().build(); setU32(b, 8, 4); return b; }, 0,
       FMOD_ERR_FILE_BAD},
      {"output bank as a stream", [] { Fsb5BankFixture k = threeSampleFsb5Bank(); k.flags = 2; return k.build(); },
       FMOD_CREATESTREAM, FMOD_ERR_FORMAT},
      {"big-endian PCM played in place", [] { Fsb5BankFixture k = threeSampleFsb5Bank(); k.flags = 1; return k.build(); },
       FMOD_OPENMEMORY_POINT, FMOD_ERR_MEMORY_CANTPOINT},
      {"frequency code 11", [] { Fsb5BankFixture k = threeSampleFsb5Bank(); k.samples[1].frequencyCode = 11; return k.build(); }, 0,
       FMOD_ERR_FILE_BAD},
      {"loop chunk of 12 bytes", [] { return withChunk(1, chunk(3, Bytes(12, 0))).build(); }, 0, FMOD_ERR_INTERNAL},
      {"channel chunk of 2 bytes", [] { return withChunk(0, chunk(1, Bytes(2, 1))).build(); }, 0, FMOD_ERR_INTERNAL},
      {"value chunk of 3 bytes", [] { return withChunk(0, chunk(0, Bytes(3, 0))).build(); }, 0, FMOD_ERR_INTERNAL},
      {"zero channels", [] { return withChunk(0, chunk(1, Bytes{0})).build(); }, 0, FMOD_ERR_FILE_BAD},
      {"zero rate", [] { return withChunk(2, chunk(2, u32Bytes(0))).build(); }, 0, FMOD_ERR_FILE_BAD},
      {"chunk type 6", [] { return withChunk(0, chunk(6, Bytes(4, 0))).build(); }, 0, FMOD_ERR_FORMAT},
      {"chunk type 12", [] { return withChunk(0, chunk(12, Bytes(4, 0))).build(); }, 0, FMOD_ERR_FORMAT},
      {"chunk past the area", [] {
         // Only the last sample has a chunk, so its chunk word follows directly after the three
         // sample words, at 60 + 24. The new word keeps type 0 and claims 1000 bytes, far more
         // than is left in the header area.
         Fsb5BankFixture k = withChunk(2, chunk(0, u32Bytes(1)));
         Bytes b = k.build();
         setU32(b, 60 + 24, 1 | (1000u << 1));  // the last sample's chunk word
         return b;
       }, 0, FMOD_ERR_FILE_BAD},
      {"name offset past the table", [] { Bytes b = threeSampleFsb5Bank().build(); setU32(b, 60 + 24 + 4, 999); return b; },
       0, FMOD_ERR_FILE_BAD},
      {"data offset past the data", [] {
         // The word of sample 2 lies at 60 + 2 * 8. Its data offset starts at bit 7 and counts
         // units of 32 bytes, so the added 0x1000 moves the data by 131072 bytes. OR is enough,
         // since the offset's own small value uses other bits.
         Bytes b = threeSampleFsb5Bank().build();
         uint64_t w;
         std::memcpy(&w, &b[60 + 16], 8);
         w |= uint64_t(0x1000) << 7;
         std::memcpy(&b[60 + 16], &w, 8);
         return b;
       }, 0, FMOD_ERR_FILE_BAD},
      {"next data offset below its own", [] {
         // Sample 0 starts at offset 0 and sample 1 at one unit, 32 bytes. Moving sample 0 to two
         // units, 64 bytes, puts it behind its successor. Its length is the difference of the two
         // offsets and would be negative.
         Bytes b = threeSampleFsb5Bank().build();
         uint64_t w;
         std::memcpy(&w, &b[60], 8);
         w |= uint64_t(2) << 7;
         std::memcpy(&b[60], &w, 8);
         return b;
       }, 0, FMOD_ERR_FILE_BAD},
      {"format 3", [] { Fsb5BankFixture k = threeSampleFsb5Bank(); k.format = 3; return k.build(); }, 0, FMOD_ERR_FORMAT},
      {"format 16", [] { Fsb5BankFixture k = threeSampleFsb5Bank(); k.format = 16; return k.build(); }, 0, FMOD_ERR_FORMAT},
      {"CELT with the wrong version", [] { Fsb5BankFixture k = threeSampleFsb5Bank(); k.format = 12; return k.build(); }, 0,
       FMOD_ERR_FORMAT},
      {"MPEG of 6 channels outside a stream", [] {
         Fsb5BankFixture k = threeSampleFsb5Bank();
         k.format = 11;
         // Channel code 2 stands for six channels, as the table in
         // ChunksSetChannelsRateLoopsAndMasks shows.
         k.samples[1].channelCode = 2;
         return k.build();
       }, 0, FMOD_ERR_TOOMANYCHANNELS},
      {"VAG of 17 channels", [] {
         // The two-bit channel code can express 1, 2, 6 or 8 channels, so 17 needs a channel
         // chunk.
         Fsb5BankFixture k = withChunk(0, chunk(1, Bytes{17}));
         k.format = 8;
         return k.build();
       }, 0, FMOD_ERR_TOOMANYCHANNELS},
  };
  for (const Refusal& c : cases) {
    ReaderHandle reader(CodecFSB5::getDescriptionEx(), c.bytes());
    EXPECT_EQ(reader.open(c.mode), c.expected) << c.what;
  }
}

// Checks the packed layout against bytes written out by hand, so a mistake shared by writer and
// reader would show. The first byte of the sample word, 0xB3, is 1 + 9 * 2 + 1 * 32 + 1 * 128:
// chunks follow, frequency code 9, channel code 1, data offset 1. The header area is 8 + (4 + 8) +
// (4 + 1) = 25 bytes.
TEST(Fsb5Reader, AHandAssembledBankReadsFieldByField) {
  // One stereo sample at 48000 Hz of 0x123 frames, its data 32 bytes into the data area,
  // with a loop chunk and a layout chunk, named "a"; assembled without the writer.
  const Bytes bank = {
      'F', 'S', 'B', '5', 1, 0, 0, 0,  // version 1
      1, 0, 0, 0,                      // numSamples
      25, 0, 0, 0,                     // sampleHeadersSize
      6, 0, 0, 0,                      // nameTableSize
      64, 0, 0, 0,                     // dataSize
      2, 0, 0, 0,                      // format: 16-bit PCM
      0, 0, 0, 0, 0, 0, 0, 0,          // codecVersion, flags
      0xA1, 0xA2, 0xA3, 0xA4, 0xB1, 0xB2, 0xB3, 0xB4,  // bankId
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // hash
      // Sample word: chunks 1, frequency code 9 (bits 1..4), channel code 1 (bits 5..6),
      // data offset 1 (bits 7..33), sample count 0x123 (bits 34..63).
      0xB3, 0x00, 0x00, 0x00, 0x8C, 0x04, 0x00, 0x00,
      0x11, 0x00, 0x00, 0x06,  // chunk word: more, 8 bytes, type 3
      10, 0, 0, 0, 200, 0, 0, 0,
      0x02, 0x00, 0x00, 0x10,  // chunk word: last, 1 byte, type 8
      1,
      4, 0, 0, 0, 'a', 0,  // name table
  };
  Bytes file = bank;
  // Adds the 64 data bytes that the header promises; without them the areas would run past the end
  // of the file.
  file.resize(bank.size() + 64, 0x5A);
  ReaderHandle reader(CodecFSB5::getDescriptionEx(), file);
  ASSERT_EQ(reader.open(), FMOD_OK);
  const CodecFSB5* r = reader.as<CodecFSB5>();
  EXPECT_EQ(r->dataStart(), 60u + 25 + 6);
  EXPECT_EQ(r->dataOffset(0), 60u + 25 + 6 + 32);
  EXPECT_EQ(reader.codec()->description->getheaderid(reader.state()), 0xB4B3B2B1A4A3A2A1ull)
      << "the low word holds the first four bytes";
  FMOD_CODEC_WAVEFORMAT wf = reader.format(0);
  EXPECT_STREQ(wf.name, "a");
  EXPECT_EQ(wf.format, 2);
  EXPECT_EQ(wf.channels, 2);
  EXPECT_EQ(wf.frequency, 48000);
  // 0x123 is 291 stereo frames, which as 16-bit PCM would need 1164 bytes. The expected byte
  // length is 32 all the same, because it comes from the data offsets and not from the sample
  // count.
  EXPECT_EQ(wf.lengthpcm, 0x123u);
  EXPECT_EQ(wf.lengthbytes, 32u) << "dataSize minus its own offset";
  EXPECT_EQ(wf.blockalign, 4);
  EXPECT_EQ(wf.loopstart, 10);
  EXPECT_EQ(wf.loopend, 200);
  // The loop chunk sets the loop points but adds no loop bit to the mode.
  EXPECT_EQ(wf.mode, 0x40u);
  EXPECT_EQ(wf.channelmask, 0x20000000u);
}

// Version 0 files come with a header of 64 or 60 bytes. The reader tells them apart by what the
// file holds beyond its header, name and data areas, so the exact file length matters here.
TEST(Fsb5Reader, HeaderFormsAndDataStart) {
  Fsb5BankFixture k = threeSampleFsb5Bank();
  ReaderHandle v1(CodecFSB5::getDescriptionEx(), k.build());
  ASSERT_EQ(v1.open(), FMOD_OK);
  const CodecFSB5* r = v1.as<CodecFSB5>();
  EXPECT_EQ(r->dataStart(), 60u + r->header().sampleHeadersSize + r->header().nameTableSize);
  EXPECT_EQ(v1.codec()->description->getheaderid(v1.state()), 0x8877665544332211ull);

  k.version = 0;
  // Makes the fixture write the 64-byte form. The id then lies at byte 40, four later than in the
  // 60-byte layout.
  k.longHeader = true;
  ReaderHandle v0(CodecFSB5::getDescriptionEx(), k.build());
  ASSERT_EQ(v0.open(), FMOD_OK);
  EXPECT_EQ(v0.as<CodecFSB5>()->headerSize(), 64u);
  EXPECT_EQ(v0.codec()->description->getheaderid(v0.state()), 0x8877665544332211ull) << "id from bytes 40..47";
  EXPECT_STREQ(v0.format(2).name, "two");

  // A version-0 file without the exact excess of 64 is read with the 60-byte layout.
  k.longHeader = false;
  ReaderHandle short0(CodecFSB5::getDescriptionEx(), k.build());
  ASSERT_EQ(short0.open(), FMOD_OK);
  EXPECT_EQ(short0.as<CodecFSB5>()->headerSize(), 60u);
  EXPECT_STREQ(short0.format(1).name, "one");
  k.longHeader = true;
  Bytes extra = k.build();
  // One byte more makes the excess 65. That no longer matches the long form, so the reader falls
  // back to 60 bytes although the file was written with 64.
  extra.push_back(0);
  ReaderHandle odd(CodecFSB5::getDescriptionEx(), extra);
  EXPECT_EQ(odd.open(), FMOD_ERR_FILE_BAD) << "its sample words are then read four bytes early";
}

// The packed sample word gives a first channel count and rate, and the chunks after it can
// override them. Each case opens a bank with a single sample of 1000 frames, so a loop that is
// missing or unusable shows as 0..999.
TEST(Fsb5Reader, ChunksSetChannelsRateLoopsAndMasks) {
  struct Case {
    const char* what;
    uint32_t frequencyCode, channelCode;
    std::vector<Fsb5ChunkFixture> chunks;
    int channels, frequency, loopStart, loopEnd;
    uint32_t mask;
  };
  // Two little-endian words, start and end: 100 to 200. The second array has the same start and
  // end, which is treated as no loop.
  Bytes loop{100, 0, 0, 0, 200, 0, 0, 0};
  Bytes flat{100, 0, 0, 0, 100, 0, 0, 0};
  // Channel codes 0, 1, 2 and 3 give 1, 2, 6 and 8 channels. Chunks are applied in file order, so
  // of two rates the second stays. Layout 1 replaces the mask that six channels would get, while
  // layout 5 leaves the one from the count. A value chunk changes none of the fields checked here.
  const Case cases[] = {
      {"word only", 8, 1, {}, 2, 44100, 0, 999, 0},
      {"11000, not 11025", 2, 0, {}, 1, 11000, 0, 999, 0},
      {"rate then channels", 8, 1, {chunk(2, u32Bytes(22050)), chunk(1, Bytes{1})}, 1, 22050, 0, 999, 0},
      {"later chunks win", 8, 0, {chunk(2, u32Bytes(8000)), chunk(2, u32Bytes(9000))}, 1, 9000, 0, 999, 0},
      {"loop", 8, 0, {chunk(3, loop)}, 1, 44100, 100, 200, 0},
      {"empty loop", 8, 0, {chunk(3, flat)}, 1, 44100, 0, 999, 0},
      {"6 channels", 9, 2, {}, 6, 48000, 0, 999, 0x3F},
      {"4 channels", 9, 0, {chunk(1, Bytes{4})}, 4, 48000, 0, 999, 0x33},
      {"layout 1", 9, 2, {chunk(8, Bytes{1})}, 6, 48000, 0, 999, 0x20000000},
      {"layout 5", 9, 2, {chunk(8, Bytes{5})}, 6, 48000, 0, 999, 0x3F},
      {"value chunk", 10, 3, {chunk(0, u32Bytes(77))}, 8, 96000, 0, 999, 0},
  };
  for (const Case& c : cases) {
    Fsb5BankFixture k;
    Fsb5SampleFixture s = fsb5PcmSample("s", 1000);
    s.frequencyCode = c.frequencyCode;
    s.channelCode = c.channelCode;
    s.chunks = c.chunks;
    k.samples = {s};
    ReaderHandle reader(CodecFSB5::getDescriptionEx(), k.build());
    ASSERT_EQ(reader.open(), FMOD_OK) << c.what;
    FMOD_CODEC_WAVEFORMAT wf = reader.format(0);
    EXPECT_EQ(wf.channels, c.channels) << c.what;
    EXPECT_EQ(wf.frequency, c.frequency) << c.what;
    EXPECT_EQ(wf.loopstart, c.loopStart) << c.what;
    EXPECT_EQ(wf.loopend, c.loopEnd) << c.what;
    EXPECT_EQ(wf.channelmask, c.mask) << c.what;
    EXPECT_EQ(wf.lengthpcm, 1000u);
    EXPECT_EQ(wf.mode, 0x40u);
  }
}

TEST(Fsb5Reader, ReportedFormatsAndBlockAlignment) {
  struct Case {
    uint32_t format;
    uint32_t openMode;
    int reported;
    int blockalign;
  };
  // All samples are stereo. PCM gives bytes per sample times two: 2, 4 and, for float, 8. Format 7
  // is reported as decoded 16-bit PCM unless the bank is opened compressed, where a block is 36
  // bytes a channel, 72 in all. Format 8 is decoded too, with 28 samples * 2 channels * 2 bytes =
  // 112.
  const Case cases[] = {
      {1, 0, 1, 2}, {2, 0, 2, 4}, {5, 0, 5, 8}, {7, 0, 2, 4}, {7, FMOD_CREATECOMPRESSEDSAMPLE, 7, 72}, {8, 0, 2, 112},
  };
  for (const Case& c : cases) {
    Fsb5BankFixture k;
    k.format = c.format;
    k.samples = {fsb5PcmSample("s", 64, 1)};
    ReaderHandle reader(CodecFSB5::getDescriptionEx(), k.build());
    ASSERT_EQ(reader.open(c.openMode), FMOD_OK) << c.format;
    EXPECT_EQ(reader.format(0).format, c.reported) << c.format;
    EXPECT_EQ(reader.format(0).blockalign, c.blockalign) << c.format;
  }
}

// No byte length is stored in this format. It is the distance to the next sample's data, or to the
// end of the data area for the last sample, and so includes padding: offsets 0, 32 and 96 in 160
// bytes give 32, 64 and 64.
TEST(Fsb5Reader, DataLengthsFromTheNextSampleAndTheLastFromDataSize) {
  Fsb5BankFixture k = threeSampleFsb5Bank();  // 20, 40 and 60 bytes, each padded to 32
  int list[] = {0, 1};
  FMOD_CREATESOUNDEXINFO ex{};
  ex.inclusionlist = list;
  ex.inclusionlistnum = 2;
  ex.numsubsounds = 2;
  ReaderHandle all(CodecFSB5::getDescriptionEx(), k.build());
  ASSERT_EQ(all.open(), FMOD_OK);
  EXPECT_EQ(all.format(0).lengthbytes, 32u);
  EXPECT_EQ(all.format(1).lengthbytes, 64u);
  EXPECT_EQ(all.format(2).lengthbytes, 64u) << "dataSize minus its offset";
  const CodecFSB5* r = all.as<CodecFSB5>();
  EXPECT_EQ(r->dataOffset(2), r->dataStart() + 96);

  ReaderHandle some(CodecFSB5::getDescriptionEx(), k.build());
  // Sample 2 is not on the list, but the reader still needs its offset to know where sample 1
  // ends. Taking the rest of the data area for the last served sample would give 160 - 32 = 128.
  ASSERT_EQ(some.open(0, &ex), FMOD_OK);
  EXPECT_EQ(some.format(1).lengthbytes, 64u) << "the next sample counts though it is not served";
}

// Subsound numbers must be translated to bank indices before a name is looked up: with {2, 0}
// served as 0 and 2, subsound 1 is "two" and not "one".
TEST(Fsb5Reader, NamesThroughTheInclusionMapAndInLowMemory) {
  Fsb5BankFixture k = threeSampleFsb5Bank();
  Bytes bank = k.build();
  int list[] = {2, 0};
  FMOD_CREATESOUNDEXINFO ex{};
  ex.inclusionlist = list;
  ex.inclusionlistnum = 2;
  ex.numsubsounds = 2;
  ReaderHandle reader(CodecFSB5::getDescriptionEx(), bank);
  ASSERT_EQ(reader.open(0, &ex), FMOD_OK);
  EXPECT_STREQ(reader.format(0).name, "zero");
  EXPECT_STREQ(reader.format(1).name, "two");
  EXPECT_EQ(ex.inclusionlist, nullptr);

  ReaderHandle low(CodecFSB5::getDescriptionEx(), bank);
  // In low-memory mode names come back as empty strings, and the open still succeeds.
  ASSERT_EQ(low.open(FMOD_LOWMEM), FMOD_OK);
  EXPECT_STREQ(low.format(1).name, "");

  // A name that runs to the end of the table without a zero is cut there.
  k.samples[2].name = "abc";
  Bytes b = k.build();
  uint32_t nameTableSize;
  std::memcpy(&nameTableSize, &b[16], 4);
  size_t tableEnd = 60 + b[12] + 0 * 0;
  uint32_t headers;
  std::memcpy(&headers, &b[12], 4);
  // The name table follows the sample headers, so it ends at 60 plus both sizes. Both are read
  // back from the built bank, because the new name changes the table's size.
  tableEnd = 60 + headers + nameTableSize;
  b[tableEnd - 1] = 'd';  // overwrite the last name's zero
  ReaderHandle cut(CodecFSB5::getDescriptionEx(), b);
  ASSERT_EQ(cut.open(), FMOD_OK);
  // The sample data begin right after the table. The name has lost its zero, so the table's size
  // is the one thing that stops it after four characters.
  EXPECT_STREQ(cut.format(2).name, "abcd");
}

// The same 12-byte loop chunk on sample 1 makes the open fail with FMOD_ERR_INTERNAL when the
// whole bank is served. With sample 1 left out, it is not looked at.
TEST(Fsb5Reader, ChunksOfSamplesLeftOutAreNotChecked) {
  Fsb5BankFixture k = withChunk(1, chunk(3, Bytes(12, 0)));
  int list[] = {0, 2};
  FMOD_CREATESOUNDEXINFO ex{};
  ex.inclusionlist = list;
  ex.inclusionlistnum = 2;
  ex.numsubsounds = 2;
  ReaderHandle reader(CodecFSB5::getDescriptionEx(), k.build());
  EXPECT_EQ(reader.open(0, &ex), FMOD_OK);
  // Index 3 is one past the last sample, and {0, 0} names a sample twice. The vectors are copied
  // in the loop, which gives the info a pointer to non-const ints.
  for (std::vector<int> bad : {std::vector<int>{3}, std::vector<int>{0, 0}}) {
    FMOD_CREATESOUNDEXINFO e{};
    e.inclusionlist = bad.data();
    e.inclusionlistnum = static_cast<int>(bad.size());
    e.numsubsounds = e.inclusionlistnum;
    ReaderHandle r(CodecFSB5::getDescriptionEx(), threeSampleFsb5Bank().build());
    EXPECT_EQ(r.open(0, &e), FMOD_ERR_INVALID_PARAM);
  }
}

// Sync points are stored in chunk type 4 with names or in type 5 without. The test also covers the
// query for a sample's chunk of type 11.
TEST(Fsb5Reader, SyncPointsFromEitherChunkAndTheSampleChunkQuery) {
  Fsb5BankFixture k;
  Fsb5SampleFixture a = fsb5PcmSample("a", 100);
  // The second name is longer than a label can hold, so 255 characters of it are expected back.
  a.chunks = {chunk(4, fsb5SyncChunk({{10, "first"}, {20, std::string(300, 'x')}}, true))};
  Fsb5SampleFixture b = fsb5PcmSample("b", 100);
  // The value chunk in front means that the reader has to step over a chunk to reach the sync
  // points.
  b.chunks = {chunk(0, u32Bytes(1)), chunk(5, fsb5SyncChunk({{5, ""}, {6, ""}, {7, ""}}, false))};
  k.samples = {a, b};
  Bytes bank = k.build();
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  FMOD::SoundI* sound = nullptr;
  ASSERT_EQ(createFromMemory(system, bank, 0, &sound), FMOD_OK);
  FMOD::SoundI* sub = nullptr;
  FMOD::FMOD_SYNCPOINT* sp = nullptr;
  int n = 0;
  sound->getSubSound(0, &sub);
  sub->getNumSyncPoints(&n);
  ASSERT_EQ(n, 2);
  sub->getSyncPoint(1, &sp);
  EXPECT_EQ(sp->offset, 20u);
  EXPECT_EQ(std::string(sp->name), std::string(255, 'x'));
  sound->getSubSound(1, &sub);
  sub->getNumSyncPoints(&n);
  ASSERT_EQ(n, 3);
  sub->getSyncPoint(2, &sp);
  EXPECT_EQ(sp->offset, 7u);
  EXPECT_EQ(sp->index, 2);

  FMOD::Codec* codec = sound->codec();
  const void* data = nullptr;
  uint32_t size = 0;
  // Sample 0 has a sync chunk but none of type 11, so the query reports FMOD_ERR_FORMAT and not
  // some other chunk's data.
  EXPECT_EQ(codec->description->getsamplechunk(&codec->state, 0, &data, &size), FMOD_ERR_FORMAT);
  sound->release();

  Fsb5BankFixture v = threeSampleFsb5Bank();
  // Chunk 11 stands second and has an odd size of 9 bytes. The query has to pass over the value
  // chunk and return the size exactly as stored.
  v.samples[1].chunks = {chunk(0, u32Bytes(1)), chunk(11, Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9})};
  ReaderHandle reader(CodecFSB5::getDescriptionEx(), v.build());
  ASSERT_EQ(reader.open(), FMOD_OK);
  ASSERT_EQ(reader.codec()->description->getsamplechunk(reader.state(), 1, &data, &size), FMOD_OK);
  EXPECT_EQ(size, 9u);
  EXPECT_EQ(static_cast<const uint8_t*>(data)[0], 1);
}

TEST(Fsb5Reader, SoundSetUpSucceedsWhateverTheSyncPointsGive) {
  // A sync point the sound cannot take fails an FSB4 set-up with the kit's result; the
  // FSB5 set-up goes on without it.
  Fsb4BankFixture four;
  Fsb4SampleFixture s;
  s.name = "s";
  s.sampleCount = 8;
  s.data = pcm16({1, 2, 3, 4, 5, 6, 7, 8});
  s.mode |= FMOD::FSB4_MODE_SYNC | FMOD::FSB4_MODE_SYNC_UNNAMED;
  s.extra = fsb4SyncBlock({{3, ""}}, false);
  four.samples = {s};
  Fsb5BankFixture five;
  Fsb5SampleFixture t = fsb5PcmSample("t", 8);
  // Four bytes are a single unnamed point at offset 3, the same as in the FSB4 sample above. A
  // chunk of this type needs no count, since its size gives one.
  t.chunks = {chunk(5, u32Bytes(3))};
  five.samples = {t};
  struct Case {
    const char* what;
    const FMOD_CODEC_DESCRIPTION* description;
    Bytes bank;
    FMOD_RESULT expected;
  };
  const Case cases[] = {
      {"FSB4", FMOD::CodecFSB::getDescriptionEx(), four.build(), FMOD_ERR_MEMORY},
      {"FSB5", CodecFSB5::getDescriptionEx(), five.build(), FMOD_OK},
  };
  for (const Case& c : cases) {
    ReaderHandle reader(c.description, c.bank);
    ASSERT_EQ(reader.open(), FMOD_OK) << c.what;
    // The sound is put together by hand so that the set-up callback can be called on its own, with
    // nothing else allocating at the same moment.
    FMOD::SoundI* container = FMOD::SoundI::createContainer(nullptr, nullptr, nullptr, 0, 1);
    ASSERT_NE(container, nullptr);
    FMOD::SoundI* sub = FMOD::SoundI::createSubsound(container, 0, reader.format(0), 0);
    ASSERT_NE(sub, nullptr);
    container->setSubSound(0, sub);
    // Makes the next allocation fail. It is switched on after the container and subsound exist and
    // off again right after the call, so that the failure hits the sync point and nothing before
    // or after it.
    FMOD::Memory::failAfter(0);
    const FMOD_RESULT r = c.description->soundcreate(reader.state(), 0, sub);
    FMOD::Memory::failAfter(-1);
    EXPECT_EQ(r, c.expected) << c.what;
    int n = -1;
    sub->getNumSyncPoints(&n);
    // Neither format leaves a half-made point behind. The two differ in the returned result alone.
    EXPECT_EQ(n, 0) << c.what;
    container->release();
  }
}

TEST(Fsb5Reader, SetPositionAndPositionQueries) {
  ReaderHandle reader(CodecFSB5::getDescriptionEx(), threeSampleFsb5Bank().build());
  ASSERT_EQ(reader.open(), FMOD_OK);
  for (int bad : {-1, 3}) EXPECT_EQ(reader.codec()->setPosition(bad, 0, FMOD_TIMEUNIT_PCM), FMOD_ERR_INVALID_POSITION);
  const CodecFSB5* r = reader.as<CodecFSB5>();
  // A raw byte position is added to the sample's data offset and not held to its length: sample 1
  // has 64 bytes with padding, and 100 is still accepted.
  ASSERT_EQ(reader.codec()->setPosition(1, 100, FMOD_TIMEUNIT_RAWBYTES), FMOD_OK);
  EXPECT_EQ(reader.file()->position(), r->dataOffset(1) + 100);
  // A position in samples is converted first: five mono 16-bit samples are 5 * 2 = 10 bytes.
  ASSERT_EQ(reader.codec()->setPosition(1, 5, FMOD_TIMEUNIT_PCM), FMOD_OK);
  EXPECT_EQ(reader.file()->position(), r->dataOffset(1) + 10);
  uint32_t pos;
  EXPECT_EQ(reader.codec()->description->getposition(reader.state(), &pos, FMOD_TIMEUNIT_PCM), FMOD_ERR_INVALID_PARAM);
}
