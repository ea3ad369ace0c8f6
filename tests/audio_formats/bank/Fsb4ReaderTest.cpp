// The FSB4 reader: what it refuses and with which result, the wave formats it reports by
// mode, data offsets, loops, defaults, basic headers, sync points and inclusion lists.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "audio_formats/bank/Fsb4Records.h"
#include "tests/support/BankTestSupport.h"
#include "tools/sound-writers/BankWriter.h"

using namespace banktest;
using FMOD::CodecFSB;

namespace {

// What a subsound's set-up gave it: defaults, 3D distances and sync point count.
struct SoundSetUp {
  // Volume and pan are in the scales a sound reports, not the header's bytes: a volume byte of 128
  // is 128 / 255 here, and a pan byte of 255 is 1.0.
  float frequency, volume, pan;
  int priority;
  float minDistance, maxDistance;
  int syncPoints;
};

// Reads a subsound's settings back through its public getters, so it checks what the reader's
// set-up left on the sound and not what the reader holds itself. Volume is compared with a
// tolerance because it comes from a division by 255; the other values must match exactly, so a
// computed expectation such as a pan has to be rounded in the same way as the reader's.
void expectSetUp(FMOD::SoundI* sub, const SoundSetUp& want, const char* what) {
  // Zeroed first, because the getters' results are not checked: a getter that writes nothing then
  // shows up as a zero in the comparison instead of as a stray value.
  SoundSetUp got{};
  sub->getDefaults(&got.frequency, &got.volume, &got.pan, &got.priority);
  sub->get3DMinMaxDistance(&got.minDistance, &got.maxDistance);
  sub->getNumSyncPoints(&got.syncPoints);
  EXPECT_EQ(got.frequency, want.frequency) << what;
  EXPECT_FLOAT_EQ(got.volume, want.volume) << what;
  EXPECT_EQ(got.pan, want.pan) << what;
  EXPECT_EQ(got.priority, want.priority) << what;
  EXPECT_EQ(got.minDistance, want.minDistance) << what;
  EXPECT_EQ(got.maxDistance, want.maxDistance) << what;
  EXPECT_EQ(got.syncPoints, want.syncPoints) << what;
}

}  // namespace

// Runs a table of broken banks, each opened by a reader of its own. Most cases start from a good
// three-sample bank and change one thing, so the expected result belongs to one check. A case with
// two faults pins the order of the checks instead.
TEST(Fsb4Reader, RefusesWithTheResultOfEachFault) {
  constexpr size_t h0 = 48;  // first sample header
  // Faults the fixture can express are set before build(). Faults in values that build() works out
  // are written into the finished bytes: the sample count at byte 4 and the size of the header
  // area at byte 8. For example, an area of 80 * 2 + 40 = 200 bytes leaves 40 for the third
  // header, which needs 80.
  const Refusal cases[] = {
      {"shorter than the header", [] { return Bytes(47, 0); }, 0, FMOD_ERR_FILE_EOF},
      {"FSB3 magic", [] { Bytes b = threeSampleFsb4Bank().build(); b[3] = '3'; return b; }, 0, FMOD_ERR_FORMAT},
      {"FSB5 magic", [] { Bytes b = threeSampleFsb4Bank().build(); b[3] = '5'; return b; }, 0, FMOD_ERR_FORMAT},
      {"version 0x30000", [] { Fsb4BankFixture k = threeSampleFsb4Bank(); k.version = 0x30000; return k.build(); }, 0,
       FMOD_ERR_VERSION},
      {"no samples", [] { Bytes b = threeSampleFsb4Bank().build(); setU32(b, 4, 0); return b; }, 0, FMOD_ERR_FILE_BAD},
      {"negative sample count", [] { Bytes b = threeSampleFsb4Bank().build(); setU32(b, 4, 0x80000000u); return b; }, 0,
       FMOD_ERR_FILE_BAD},
      {"flag 0x01", [] { Fsb4BankFixture k = threeSampleFsb4Bank(); k.flags = 0x01; return k.build(); }, 0, FMOD_ERR_FORMAT},
      {"output bank opened as a stream", [] { Fsb4BankFixture k = threeSampleFsb4Bank(); k.flags = 0x10; return k.build(); },
       FMOD_CREATESTREAM, FMOD_ERR_FORMAT},
      {"output bank with software mixing", [] { Fsb4BankFixture k = threeSampleFsb4Bank(); k.flags = 0x10; return k.build(); },
       FMOD_SOFTWARE, FMOD_ERR_FORMAT},
      {"header area past the file", [] { Bytes b = threeSampleFsb4Bank().build(); setU32(b, 8, 100000); return b; }, 0,
       FMOD_ERR_FILE_EOF},
      {"more samples than the area holds", [] { Bytes b = threeSampleFsb4Bank().build(); setU32(b, 4, 31); return b; }, 0,
       FMOD_ERR_FILE_BAD},
      {"third header runs past the area", [] { Bytes b = threeSampleFsb4Bank().build(); setU32(b, 8, 80 * 2 + 40); return b; },
       0, FMOD_ERR_FILE_BAD},
      {"header size below 80", [] { Fsb4BankFixture k = threeSampleFsb4Bank(); k.samples[1].headerSize = 40; return k.build(); }, 0,
       FMOD_ERR_FILE_BAD},
      {"header size past the area", [] { Fsb4BankFixture k = threeSampleFsb4Bank(); k.samples[2].headerSize = 400; return k.build(); },
       0, FMOD_ERR_FILE_BAD},
      {"extended size below 0xFFFF", [] {
         // An extended size is used when the 16-bit size field holds 0xFFFF, so a value that would
         // have fitted in that field is refused. The result differs from that of other bad sizes:
         // FMOD_ERR_UNSUPPORTED, not FMOD_ERR_FILE_BAD.
         Fsb4BankFixture k = threeSampleFsb4Bank();
         k.samples[0].extendedSize = true;
         Bytes b = k.build();
         // The extended size lies 72 bytes into a sample header, here at byte 48 + 72 = 120. It is
         // patched after the build because the fixture has just a switch for it, not a value.
         setU32(b, h0 + 72, 100);
         return b;
       }, 0, FMOD_ERR_UNSUPPORTED},
      {"zero channels", [] { Fsb4BankFixture k = threeSampleFsb4Bank(); k.samples[1].channels = 0; return k.build(); }, 0,
       FMOD_ERR_FILE_BAD},
      {"zero rate", [] { Fsb4BankFixture k = threeSampleFsb4Bank(); k.samples[2].frequency = 0; return k.build(); }, 0,
       FMOD_ERR_FILE_BAD},
      {"first sample without a name", [] { Fsb4BankFixture k = threeSampleFsb4Bank(); k.samples[0].name = ""; return k.build(); }, 0,
       FMOD_ERR_FILE_BAD},
      {"no name before a bad extended size", [] {
         // Two faults at once. The bad extended size alone gives FMOD_ERR_UNSUPPORTED in the case
         // above, so FMOD_ERR_FILE_BAD here shows that the missing name is found first. Swapping
         // those two checks in the reader would change the result.
         Fsb4BankFixture k = threeSampleFsb4Bank();
         k.samples[0].name = "";
         k.samples[0].extendedSize = true;
         Bytes b = k.build();
         setU32(b, h0 + 72, 100);
         return b;
       }, 0, FMOD_ERR_FILE_BAD},
      {"data offset past the file", [] { Fsb4BankFixture k = threeSampleFsb4Bank(); k.samples[0].dataLength = 0x7FFFFFFF; return k.build(); },
       0, FMOD_ERR_FILE_EOF},
      {"mode 0x02000000", [] { Fsb4BankFixture k = threeSampleFsb4Bank(); k.samples[2].mode |= 0x02000000; return k.build(); }, 0,
       FMOD_ERR_FORMAT},
      {"mode 0x01000000 without hardware", [] { Fsb4BankFixture k = threeSampleFsb4Bank(); k.samples[1].mode |= 0x01000000; return k.build(); },
       0, FMOD_ERR_FORMAT},
      {"VAG of 17 channels", [] {
         // The bank is built from scratch so that its one sample is VAG. Unlike the MPEG case
         // below, it is opened as a stream, so streaming does not lift the refusal for this many
         // channels.
         Fsb4BankFixture k;
         Fsb4SampleFixture s = fsb4PcmSample("v", 28, 17);
         s.mode = FMOD::FSB4_MODE_VAG;
         k.samples = {s};
         return k.build();
       }, FMOD_CREATESTREAM, FMOD_ERR_TOOMANYCHANNELS},
      {"MPEG of 6 channels outside a stream", [] {
         // Mode 0 in the last columns matters: the case is about six channels in a sample that is
         // loaded whole, not streamed.
         Fsb4BankFixture k = threeSampleFsb4Bank();
         k.samples[0].mode = FMOD::FSB4_MODE_MPEG;
         k.samples[0].channels = 6;
         return k.build();
       }, 0, FMOD_ERR_TOOMANYCHANNELS},
      {"CELT without its format word", [] { Fsb4BankFixture k = threeSampleFsb4Bank(); k.samples[0].mode = FMOD::FSB4_MODE_CELT; return k.build(); },
       0, FMOD_ERR_FORMAT},
      {"sync points past the header", [] {
         // The sync block is a four-byte tag, a count and then four bytes for each unnamed point.
         // Two points make 8 + 2 * 4 = 16 bytes.
         Fsb4BankFixture k = threeSampleFsb4Bank();
         k.samples[1].mode |= FMOD::FSB4_MODE_SYNC | FMOD::FSB4_MODE_SYNC_UNNAMED;
         k.samples[1].extra = fsb4SyncBlock({{1, ""}, {2, ""}}, false);
         // Byte 4 is the low byte of the count. Claiming three points asks for 8 + 3 * 4 = 20
         // bytes from a block of 16, so the last point would lie outside the sample's header.
         k.samples[1].extra[4] = 3;
         return k.build();
       }, 0, FMOD_ERR_FILE_BAD},
  };
  // The bytes are built inside the loop, and the description of the case is printed with a
  // mismatch, since the loop would otherwise not say which row failed. EXPECT lets the remaining
  // rows run.
  for (const Refusal& c : cases) {
    ReaderHandle reader(CodecFSB::getDescriptionEx(), c.bytes());
    EXPECT_EQ(reader.open(c.mode), c.expected) << c.what;
  }
}

// Most other tests here get their banks from the writer, so a layout mistake shared by writer and
// reader would go unnoticed in them. This one spells out each offset itself and then follows the
// values twice: through the reader's wave formats, and through a sound created from the same
// bytes.
TEST(Fsb4Reader, AHandAssembledBankReadsFieldByField) {
  // Two full headers, assembled at the layout's offsets without the writer: a looping
  // stereo 16-bit sample with an unnamed sync point, then a mono 8-bit one without a name.
  Bytes b(48 + 92 + 80 + 4000, 0);
  // The helpers copy values in the byte order of the host, so the bank comes out little-endian on
  // a little-endian machine. The buffer starts zeroed, and a field that is not written below reads
  // as zero.
  auto put16 = [&b](size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); };
  auto put32 = [&b](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
  auto putF = [&b](size_t at, float v) { std::memcpy(&b[at], &v, 4); };
  std::memcpy(&b[0], "FSB4", 4);
  put32(4, 2);
  // The header area is the sum of the sample headers' own sizes, 92 + 80 = 172, so the data start
  // at byte 48 + 172 = 220.
  put32(8, 92 + 80);
  put32(12, 4000);
  put32(16, 0x40000);
  put32(20, 0);
  // All eight bytes differ, so a swap of bytes or of the two words would change the id that is
  // compared below.
  const uint8_t id[8] = {0xA1, 0xA2, 0xA3, 0xA4, 0xB1, 0xB2, 0xB3, 0xB4};
  std::memcpy(&b[24], id, 8);
  size_t h = 48;
  // 80 bytes of fixed header plus a 12-byte sync block: tag, count and one offset. The size has to
  // cover the block, because the next header is found by adding it.
  put16(h + 0, 92);
  std::memcpy(&b[h + 2], "first", 5);
  // 1000 stereo frames of 16 bits take 1000 * 2 * 2 = 4000 bytes, which is the data length on the
  // next line.
  put32(h + 32, 1000);
  put32(h + 36, 4000);
  put32(h + 40, 100);
  put32(h + 44, 900);
  put32(h + 48, 0x80004012);  // sync block, unnamed points, 16-bit PCM, loop
  put32(h + 52, 22050);
  // Volume, pan, priority and channel count follow each other as 16-bit fields. The first two are
  // turned into fractions on the sound: 128 becomes 128 / 255, and 255 becomes full right, 1.0.
  put16(h + 56, 128);
  put16(h + 58, 255);
  put16(h + 60, 5);
  put16(h + 62, 2);
  putF(h + 64, 2.0f);
  putF(h + 68, 3.0f);
  std::memcpy(&b[h + 80], "SYNC", 4);
  put32(h + 84, 1);
  put32(h + 88, 250);
  // Advances by the first header's stated size, to byte 48 + 92 = 140.
  h += 92;
  put16(h + 0, 80);
  // Ten mono 8-bit samples would fill 10 bytes, but the header states 20. The reader is expected
  // to report both numbers as stored, so the byte length is not worked out from the sample count.
  put32(h + 32, 10);
  put32(h + 36, 20);
  put32(h + 48, 0x08);
  put32(h + 52, 8000);
  put16(h + 62, 1);

  ReaderHandle reader(CodecFSB::getDescriptionEx(), b);
  ASSERT_EQ(reader.open(), FMOD_OK);
  const CodecFSB* fsb = reader.as<CodecFSB>();
  EXPECT_EQ(fsb->dataStart(), 48u + 172);
  EXPECT_EQ(fsb->dataOffset(0), 48u + 172);
  EXPECT_EQ(fsb->dataOffset(1), 48u + 172) << "an empty name shares the named sample's data";
  EXPECT_EQ(reader.codec()->description->getheaderid(reader.state()), 0xB4B3B2B1A4A3A2A1ull)
      << "the low word holds the first four bytes";
  struct Field {
    int index;
    const char* name;
    int format, channels, frequency;
    uint32_t lengthbytes, lengthpcm;
    int blockalign, loopstart, loopend;
    uint32_t mode;
  };
  // The second sample has loop points 0 and 0, which is no usable range, so the loop covers the
  // whole sample: 0 to 10 - 1 = 9. The reported mode carries the loop bit of the first sample,
  // 0x02, on top of the 0x40 that both have.
  const Field fields[] = {
      {0, "first", 2, 2, 22050, 4000, 1000, 4, 100, 900, 0x42},
      {1, "", 1, 1, 8000, 20, 10, 1, 0, 9, 0x40},
  };
  for (const Field& f : fields) {
    FMOD_CODEC_WAVEFORMAT wf = reader.format(f.index);
    EXPECT_STREQ(wf.name, f.name);
    EXPECT_EQ(wf.format, f.format) << f.index;
    EXPECT_EQ(wf.channels, f.channels) << f.index;
    EXPECT_EQ(wf.frequency, f.frequency) << f.index;
    EXPECT_EQ(wf.lengthbytes, f.lengthbytes) << f.index;
    EXPECT_EQ(wf.lengthpcm, f.lengthpcm) << f.index;
    EXPECT_EQ(wf.blockalign, f.blockalign) << f.index;
    EXPECT_EQ(wf.loopstart, f.loopstart) << f.index;
    EXPECT_EQ(wf.loopend, f.loopend) << f.index;
    EXPECT_EQ(wf.mode, f.mode) << f.index;
    EXPECT_EQ(wf.channelmask, 0u) << f.index;
  }

  // Defaults, distances and sync points are not part of the wave format; they are set on a sound.
  // The same bytes are therefore opened again through a system.
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  FMOD::SoundI* sound = nullptr;
  ASSERT_EQ(createFromMemory(system, b, FMOD_CREATESTREAM, &sound), FMOD_OK);
  FMOD::SoundI* sub = nullptr;
  ASSERT_EQ(sound->getSubSound(0, &sub), FMOD_OK);
  expectSetUp(sub, SoundSetUp{22050.0f, 128 / 255.0f, 1.0f, 5, 2.0f, 3.0f, 1}, "hand-assembled");
  FMOD::FMOD_SYNCPOINT* sp = nullptr;
  ASSERT_EQ(sub->getSyncPoint(0, &sp), FMOD_OK);
  EXPECT_EQ(sp->offset, 250u);
  EXPECT_STREQ(sp->name, "");
  // The subsound and the sync point were got from this sound and are not released on their own.
  // They must not be used after this line.
  sound->release();
}

// The counterpart of the refusal table: inputs that lie just on the accepted side of a check. The
// fixture is set up afresh before each change, so the changes do not add up.
TEST(Fsb4Reader, AcceptsTheEdgesOfItsChecks) {
  Fsb4BankFixture k = threeSampleFsb4Bank();
  // One above the 0x30000 that is refused. Banks of this version have a shorter file header, and
  // the data then start at 24 plus the header area where the newer version has 48.
  k.version = 0x30001;
  ReaderHandle old(CodecFSB::getDescriptionEx(), k.build());
  ASSERT_EQ(old.open(), FMOD_OK) << "0x30001 passes";
  EXPECT_EQ(old.as<CodecFSB>()->dataStart(), 24u + old.as<CodecFSB>()->header().sampleHeadersSize);
  k = threeSampleFsb4Bank();
  k.samples[1].frequency = -8000;
  ReaderHandle negative(CodecFSB::getDescriptionEx(), k.build());
  ASSERT_EQ(negative.open(), FMOD_OK) << "only a zero rate is refused";
  EXPECT_EQ(negative.format(1).frequency, -8000);
  k = threeSampleFsb4Bank();
  // The same mode bit gives FMOD_ERR_FORMAT in the refusal table when the bank is opened with mode
  // 0. Asking for hardware is what makes it acceptable.
  k.samples[1].mode |= 0x01000000;
  EXPECT_EQ(ReaderHandle(CodecFSB::getDescriptionEx(), k.build()).open(FMOD_HARDWARE), FMOD_OK);
  k = threeSampleFsb4Bank();
  k.samples[0].extendedSize = true;  // headerSize 0xFFFF, extendedSize 0x10000
  ReaderHandle reader(CodecFSB::getDescriptionEx(), k.build());
  ASSERT_EQ(reader.open(), FMOD_OK);
  EXPECT_EQ(reader.format(1).lengthpcm, 20u) << "the next header lies 0x10000 bytes on";
}

// The reported format depends on the sample's mode bits and on how the bank is opened. Compressed
// data is described as decoded 16-bit PCM unless the caller asks to keep it compressed.
TEST(Fsb4Reader, ReportsTheWaveFormatByMode) {
  struct Case {
    uint32_t mode;
    uint32_t openMode;
    uint16_t channels;
    int format;
    int blockalign;
  };
  // Block alignment is the size of one unit over all channels. 16-bit stereo gives 2 * 2 = 4, and
  // mono float gives 4. Compressed ADPCM gives 36 bytes a channel, 72 for two. Decoded VAG gives
  // 28 samples * 2 channels * 2 bytes = 112. A mode with no format bit still opens and reports 0
  // for both.
  const Case cases[] = {
      {0x08, 0, 2, 1, 2},
      {0x10, 0, 2, 2, 4},
      {0x200000, 0, 1, 5, 4},
      {0x400000, 0, 2, 2, 4},
      {0x400000, FMOD_CREATECOMPRESSEDSAMPLE, 2, 7, 72},
      {0x800000, 0, 2, 2, 112},
      {0x0, 0, 1, 0, 0},
      {0x18, 0, 1, 1, 1},  // the first matching bit wins
  };
  for (const Case& c : cases) {
    Fsb4BankFixture k;
    Fsb4SampleFixture s = fsb4PcmSample("x", 64, c.channels);
    s.mode = c.mode;
    k.samples = {s};
    ReaderHandle reader(CodecFSB::getDescriptionEx(), k.build());
    // ASSERT and not EXPECT, since the formats read below mean nothing if the open failed.
    ASSERT_EQ(reader.open(c.openMode), FMOD_OK) << std::hex << c.mode;
    FMOD_CODEC_WAVEFORMAT wf = reader.format(0);
    EXPECT_EQ(wf.format, c.format) << std::hex << c.mode;
    EXPECT_EQ(wf.blockalign, c.blockalign) << std::hex << c.mode;
    EXPECT_EQ(wf.channels, c.channels);
    EXPECT_EQ(wf.frequency, 44100);
  }
}

// The same two-channel VAG mode reports format 2 and alignment 112 when it is the bank's sole
// sample. Behind a PCM sample it stays undecoded, so format 8 and a fixed alignment are reported.
// The order of the samples in the fixture is therefore part of the test.
TEST(Fsb4Reader, UndecodedVagInABankThatIsNotVag) {
  Fsb4BankFixture k;
  Fsb4SampleFixture vag = fsb4PcmSample("v", 56, 2);
  vag.mode = 0x800000;
  k.samples = {fsb4PcmSample("p", 8), vag};
  ReaderHandle reader(CodecFSB::getDescriptionEx(), k.build());
  ASSERT_EQ(reader.open(), FMOD_OK);
  EXPECT_EQ(reader.format(1).format, 8);
  EXPECT_EQ(reader.format(1).blockalign, 16384);
}

// Each sample's data take a whole number of 32-byte units, so an offset follows from the rounded
// lengths of the samples before it.
TEST(Fsb4Reader, DataOffsetsAdvanceByWholeUnitsAndEmptyNamesShareThem) {
  Fsb4BankFixture k;
  Fsb4SampleFixture a = fsb4PcmSample("a", 0), b = fsb4PcmSample("b", 0), c = fsb4PcmSample("c", 0), shared = fsb4PcmSample("", 0),
             d = fsb4PcmSample("d", 0);
  // The lengths sit around one unit: 1 and 32 bytes both take 32, and 33 takes 64. The data are
  // assigned directly, so their lengths do not depend on the sample counts, which stay 0.
  a.data.assign(1, 0);
  b.data.assign(32, 0);
  c.data.assign(33, 0);
  d.data.assign(2, 0);
  k.samples = {a, b, c, shared, d};
  ReaderHandle reader(CodecFSB::getDescriptionEx(), k.build());
  ASSERT_EQ(reader.open(), FMOD_OK);
  const CodecFSB* fsb = reader.as<CodecFSB>();
  const uint64_t D = 48 + fsb->header().sampleHeadersSize;
  EXPECT_EQ(fsb->dataStart(), D);
  EXPECT_EQ(fsb->dataOffset(0), D);
  EXPECT_EQ(fsb->dataOffset(1), D + 32);
  EXPECT_EQ(fsb->dataOffset(2), D + 64);
  EXPECT_EQ(fsb->dataOffset(3), D + 64) << "an empty name takes the nearest named sample's data";
  // The 33 bytes of "c" take two units, so "d" starts at 64 + 64 = 128. The unnamed sample in
  // between adds nothing to the offset.
  EXPECT_EQ(fsb->dataOffset(4), D + 128);
}

TEST(Fsb4Reader, LoopPointsAndLoopBits) {
  struct Case {
    uint32_t start, end, mode;
    int loopStart, loopEnd;
    uint32_t wfMode;
  };
  // Stored points count if the start lies below the end. Equal or reversed points give the whole
  // sample, 0 to 200 - 1 = 199. The loop bits carry over separately from the points: 0x14 keeps
  // its 0x04 although its points are replaced. With both 0x02 and 0x04 set, 0x02 wins.
  const Case cases[] = {
      {100, 100, 0x10, 0, 199, 0x40},
      {10, 150, 0x12, 10, 150, 0x42},
      {150, 10, 0x14, 0, 199, 0x44},
      {10, 150, 0x16, 10, 150, 0x42},
  };
  for (const Case& c : cases) {
    Fsb4BankFixture k;
    Fsb4SampleFixture s = fsb4PcmSample("l", 200);
    s.loopStart = c.start;
    s.loopEnd = c.end;
    s.mode = c.mode;
    k.samples = {s};
    ReaderHandle reader(CodecFSB::getDescriptionEx(), k.build());
    ASSERT_EQ(reader.open(), FMOD_OK);
    FMOD_CODEC_WAVEFORMAT wf = reader.format(0);
    EXPECT_EQ(wf.loopstart, c.loopStart);
    EXPECT_EQ(wf.loopend, c.loopEnd);
    EXPECT_EQ(wf.mode, c.wfMode);
  }
}

// Without usable loop points the loop end is the sample count minus one. The subtraction has to be
// unsigned and the result then kept in a signed field: 0x80000000 - 1 is 0x7FFFFFFF, and
// 0xFFFFFFFF - 1 is 0xFFFFFFFE, which reads as -2.
TEST(Fsb4Reader, LoopEndOfCountsAtTheEdgesOfTheSignedRange) {
  const struct {
    uint32_t sampleCount;
    int loopEnd;
  } cases[] = {
      {0x80000000u, 0x7FFFFFFF},  // one past the signed range: the last sample still fits
      {0xFFFFFFFFu, -2},          // stored as it wraps, never an overflow
  };
  for (const auto& c : cases) {
    Fsb4BankFixture k;
    Fsb4SampleFixture s = fsb4PcmSample("edge", 4);
    s.sampleCount = c.sampleCount;  // the data stay short: only the header claims the count
    k.samples = {s};
    ReaderHandle reader(CodecFSB::getDescriptionEx(), k.build());
    ASSERT_EQ(reader.open(), FMOD_OK) << c.sampleCount;
    EXPECT_EQ(reader.format(0).loopend, c.loopEnd) << c.sampleCount;
  }
}

TEST(Fsb4Reader, CompressedMpegLoopStartsAreRoundedBeforeTheyAreCompared) {
  struct Case {
    uint32_t start, end, openMode;
    int loopStart, loopEnd;
  };
  // 5000 rounds to 8 * 576 = 4608, which equals its end, so that loop is dropped for the whole
  // sample, 0..9999. The last two rows open without the compressed flag. No rounding takes place
  // there: 600..590 is dropped and 600..900 keeps its start of 600.
  const Case cases[] = {
      {600, 590, FMOD_CREATECOMPRESSEDSAMPLE, 576, 590},
      {100, 50, FMOD_CREATECOMPRESSEDSAMPLE, 0, 50},
      {700, 700, FMOD_CREATECOMPRESSEDSAMPLE, 576, 700},
      {1200, 5000, FMOD_CREATECOMPRESSEDSAMPLE, 1152, 5000},
      {5000, 4608, FMOD_CREATECOMPRESSEDSAMPLE, 0, 9999},
      {600, 590, 0, 0, 9999},
      {600, 900, 0, 600, 900},
  };
  for (const Case& c : cases) {
    Fsb4BankFixture k;
    Fsb4SampleFixture mpeg = fsb4PcmSample("m", 10000);
    mpeg.mode = FMOD::FSB4_MODE_MPEG;
    mpeg.loopStart = c.start;
    mpeg.loopEnd = c.end;
    k.samples = {fsb4PcmSample("p", 8), mpeg};
    ReaderHandle reader(CodecFSB::getDescriptionEx(), k.build());
    ASSERT_EQ(reader.open(c.openMode), FMOD_OK);
    FMOD_CODEC_WAVEFORMAT wf = reader.format(1);
    EXPECT_EQ(wf.loopstart, c.loopStart) << c.start << ".." << c.end << " mode " << c.openMode;
    EXPECT_EQ(wf.loopend, c.loopEnd) << c.start << ".." << c.end << " mode " << c.openMode;
  }
}

// The mask comes from three sources: layout bits in the sample's mode, the speaker map in the
// caller's creation info, and the channel count when neither settles it.
TEST(Fsb4Reader, ChannelMasksFromLayoutBitsCountsAndSpeakerMaps) {
  struct Case {
    uint32_t modeBits;
    uint16_t channels;
    int speakerMap;
    uint32_t mask;
  };
  // One layout bit selects one mask. Both 0x400 and 0x800 together select none, and the count
  // decides: six channels give 0x3F, four give 0x33, two give 0. A speaker map works like a
  // further layout bit: map 2 alone gives 0x20000000, but map 2 against mode bit 0x400 names two
  // layouts, so stereo falls back to 0.
  const Case cases[] = {
      {0x400, 2, 0, 0x10000000}, {0x800, 2, 0, 0x20000000}, {0x10000, 2, 0, 0x40000000},
      {0xC00, 6, 0, 0x3F},       {0, 6, 0, 0x3F},           {0, 4, 0, 0x33},
      {0, 2, 0, 0},              {0, 2, 2, 0x20000000},      {0x400, 2, 2, 0},
  };
  for (const Case& c : cases) {
    Fsb4BankFixture k;
    Fsb4SampleFixture s = fsb4PcmSample("m", 4, c.channels);
    s.mode |= c.modeBits;
    k.samples = {s};
    FMOD_CREATESOUNDEXINFO ex{};
    ex.speakermap = c.speakerMap;
    ReaderHandle reader(CodecFSB::getDescriptionEx(), k.build());
    ASSERT_EQ(reader.open(0, &ex), FMOD_OK);
    EXPECT_EQ(reader.format(0).channelmask, c.mask) << std::hex << c.modeBits << " " << c.speakerMap;
  }
}

// With basic headers just the first sample has a full header, and the later ones add their own
// lengths. Name, channels and rate of sample 3 must therefore come from sample 0, while its sample
// count and byte length are its own.
TEST(Fsb4Reader, BasicHeadersTakeTheFirstSamplesProperties) {
  Fsb4BankFixture k;
  // This flag selects the basic headers for the samples after the first.
  k.flags = 0x02;
  Fsb4SampleFixture first = fsb4PcmSample("first", 100, 2);
  first.mode |= 0x2;
  first.loopStart = 5;
  first.loopEnd = 50;
  first.frequency = 22050;
  k.samples = {first, fsb4PcmSample("", 10), fsb4PcmSample("", 20), fsb4PcmSample("", 30)};
  // 30 frames in the first sample's stereo 16-bit layout are 30 * 2 * 2 = 120 bytes. The fixture
  // sample itself is made as mono, so its data are replaced to fit the inherited channel count.
  k.samples[3].data.assign(120, 0);
  ReaderHandle reader(CodecFSB::getDescriptionEx(), k.build());
  ASSERT_EQ(reader.open(), FMOD_OK);
  EXPECT_EQ(reader.state()->numsubsounds, 4);
  FMOD_CODEC_WAVEFORMAT wf = reader.format(3);
  EXPECT_STREQ(wf.name, "first");
  EXPECT_EQ(wf.lengthpcm, 30u);
  EXPECT_EQ(wf.lengthbytes, 120u);
  EXPECT_EQ(wf.channels, 2);
  EXPECT_EQ(wf.frequency, 22050);
  EXPECT_EQ(wf.mode, 0x40u) << "basic samples never loop";
  EXPECT_EQ(wf.loopstart, 0);
  EXPECT_EQ(wf.loopend, 0);
  EXPECT_EQ(reader.format(0).lengthpcm, 100u);
  // Unnamed samples have data of their own here. The rule that an empty name shares the data of a
  // named sample applies to full headers; if it were used for basic ones, this difference would be
  // 0.
  const CodecFSB* fsb = reader.as<CodecFSB>();
  EXPECT_EQ(fsb->dataOffset(2) - fsb->dataOffset(1), 32u) << "20 bytes take one 32-byte unit";
}

// The name field runs from byte 2 to byte 32 of the sample header, so 30 characters fill it and
// leave no room for a zero. The reader has to add one: a name read straight from the header would
// run on into the sample count.
TEST(Fsb4Reader, NamesOfThirtyBytesAreTerminated) {
  Fsb4BankFixture k;
  k.samples = {fsb4PcmSample(std::string(30, 'n'), 4)};
  ReaderHandle reader(CodecFSB::getDescriptionEx(), k.build());
  ASSERT_EQ(reader.open(), FMOD_OK);
  EXPECT_EQ(std::string(reader.format(0).name), std::string(30, 'n'));
}

// A list selects samples but does not order them: {2, 0} serves "a" and then "c". Subsound numbers
// are then positions among the served samples, no longer the bank's own indices.
TEST(Fsb4Reader, InclusionListsServeListedSamplesInSampleOrder) {
  Bytes bank = threeSampleFsb4Bank().build();
  int list[] = {2, 0};
  FMOD_CREATESOUNDEXINFO ex{};
  ex.inclusionlist = list;
  ex.inclusionlistnum = 2;
  ex.numsubsounds = 2;
  ReaderHandle reader(CodecFSB::getDescriptionEx(), bank);
  ASSERT_EQ(reader.open(0, &ex), FMOD_OK);
  EXPECT_EQ(reader.state()->numsubsounds, 2);
  EXPECT_STREQ(reader.format(0).name, "a");
  EXPECT_STREQ(reader.format(1).name, "c");
  // A list that the reader has applied is taken out of the caller's info. Left in place, it could
  // be applied a second time to the samples already selected.
  EXPECT_EQ(ex.inclusionlist, nullptr);
  EXPECT_EQ(ex.inclusionlistnum, 0);

  struct Case {
    std::vector<int> list;
    int count;
    FMOD_RESULT expected;
    int served;
  };
  // The bank has samples 0 to 2, so 5 and -1 are out of range, and {1, 1} names one sample twice.
  // In the last row one entry stands against a count of three: the reader ignores the list and
  // serves the whole bank.
  const Case cases[] = {
      {{5}, 1, FMOD_ERR_INVALID_PARAM, 0},
      {{-1}, 1, FMOD_ERR_INVALID_PARAM, 0},
      {{1, 1}, 2, FMOD_ERR_INVALID_PARAM, 0},
      {{1}, 3, FMOD_OK, 3},  // a length other than the count is left to the kit
  };
  for (const Case& c : cases) {
    // The info takes a pointer to non-const ints, and the cases are const, so each round works on
    // a copy. The copy must outlive the open call.
    std::vector<int> l = c.list;
    FMOD_CREATESOUNDEXINFO e{};
    e.inclusionlist = l.data();
    e.inclusionlistnum = static_cast<int>(l.size());
    e.numsubsounds = c.count;
    ReaderHandle r(CodecFSB::getDescriptionEx(), bank);
    EXPECT_EQ(r.open(0, &e), c.expected);
    if (c.expected == FMOD_OK) {
      EXPECT_EQ(r.state()->numsubsounds, c.served);
      // The pointer is still set, in contrast to the applied list above. That is how a caller can
      // tell that the selection is still to be done.
      EXPECT_NE(e.inclusionlist, nullptr);
    }
  }
}

// Index 3 is one past the last of the three samples. Position queries are refused even with good
// arguments, and the callbacks must cope with a null state, answering 0 or an error.
TEST(Fsb4Reader, SetPositionRefusesMissingSubsoundsAndPositionQueries) {
  ReaderHandle reader(CodecFSB::getDescriptionEx(), threeSampleFsb4Bank().build());
  ASSERT_EQ(reader.open(), FMOD_OK);
  for (int bad : {-1, 3, 100}) EXPECT_EQ(reader.codec()->setPosition(bad, 0, FMOD_TIMEUNIT_PCM), FMOD_ERR_INVALID_POSITION);
  uint32_t pos = 0;
  EXPECT_EQ(reader.codec()->description->getposition(reader.state(), &pos, FMOD_TIMEUNIT_PCM), FMOD_ERR_INVALID_PARAM);
  // The fixture's id bytes are 1 to 8 in file order, read as two little-endian words with the
  // first as the low one.
  EXPECT_EQ(reader.codec()->description->getheaderid(reader.state()), 0x0807060504030201ull);
  EXPECT_EQ(CodecFSB::getHeaderIdCallback(nullptr), 0u);
  EXPECT_EQ(CodecFSB::openCallback(nullptr, 0, nullptr), FMOD_ERR_INVALID_PARAM);
}

TEST(Fsb4Reader, SoundSetUpGivesDefaultsDistancesAndSyncPoints) {
  struct PanCase {
    int16_t pan;
    float expected;
  };
  // Pan is byte / 255 * 2 - 1, except that 128 means the exact centre: the formula would give
  // about 0.004. The value for 64, about -0.498, is calculated in double and narrowed at the end,
  // because expectSetUp compares pans exactly.
  const PanCase pans[] = {{0, -1.0f}, {128, 0.0f}, {255, 1.0f}, {64, static_cast<float>(64 / 255.0 * 2 - 1)}};
  for (const PanCase& p : pans) {
    Fsb4BankFixture k;
    Fsb4SampleFixture s = fsb4PcmSample("s", 8);
    s.pan = p.pan;
    s.volume = 51;
    s.priority = 7;
    // Equal distances count as not set. The sound is then expected to have 1 and 10000, whereas
    // the second sample's 2 and 5 are kept.
    s.minDistance = 5.0f;
    s.maxDistance = 5.0f;
    s.mode |= FMOD::FSB4_MODE_SYNC;
    // The second label fills all 256 characters and has no zero. One character must give way to
    // the terminator, which is why 255 are expected back.
    s.extra = fsb4SyncBlock({{3, "one"}, {7, std::string(256, 'L')}}, true);
    Fsb4SampleFixture t = fsb4PcmSample("t", 8);
    t.minDistance = 2.0f;
    t.maxDistance = 5.0f;
    t.mode |= FMOD::FSB4_MODE_SYNC | FMOD::FSB4_MODE_SYNC_UNNAMED;
    t.extra = fsb4SyncBlock({{4, ""}}, false);
    k.samples = {s, t};
    FMOD::SystemI system;
    ASSERT_EQ(system.init(), FMOD_OK);
    FMOD::SoundI* sound = nullptr;
    ASSERT_EQ(createFromMemory(system, k.build(), 0, &sound), FMOD_OK);
    FMOD::SoundI* sub = nullptr;
    ASSERT_EQ(sound->getSubSound(0, &sub), FMOD_OK);
    expectSetUp(sub, SoundSetUp{44100.0f, 51 / 255.0f, p.expected, 7, 1.0f, 10000.0f, 2},
                std::to_string(p.pan).c_str());
    FMOD::FMOD_SYNCPOINT* sp = nullptr;
    ASSERT_EQ(sub->getSyncPoint(1, &sp), FMOD_OK);
    EXPECT_EQ(sp->offset, 7u);
    EXPECT_EQ(sp->index, 1);
    EXPECT_EQ(std::string(sp->name), std::string(255, 'L')) << "a label without a zero is cut and terminated";
    sub->getSyncPoint(0, &sp);
    EXPECT_STREQ(sp->name, "one");

    FMOD::SoundI* second = nullptr;
    sound->getSubSound(1, &second);
    // Sample "t" sets no volume, pan or priority, so this also checks the plain values: full
    // volume, centre and priority 128. It must not pick up anything from the sample before it.
    expectSetUp(second, SoundSetUp{44100.0f, 1.0f, 0.0f, 128, 2.0f, 5.0f, 1}, "distances that differ stay");
    ASSERT_EQ(second->getSyncPoint(0, &sp), FMOD_OK);
    EXPECT_EQ(sp->offset, 4u);
    EXPECT_STREQ(sp->name, "");
    sound->release();
  }
}

// Whether sample data can be played in place depends on the open mode, even for the same bank. The
// memory report has a state of its own: it counts the reader once until it is cleared.
TEST(Fsb4Reader, CanPointAndMemoryReports) {
  Fsb4BankFixture k;
  Fsb4SampleFixture s = fsb4PcmSample("i", 64, 2);
  s.mode = FMOD::FSB4_MODE_IMAADPCM;
  k.samples = {s};
  struct Case {
    uint32_t mode;
    FMOD_RESULT canPoint;
  };
  for (Case c : {Case{0, FMOD_OK}, Case{FMOD_CREATECOMPRESSEDSAMPLE, FMOD_ERR_MEMORY_CANTPOINT}}) {
    ReaderHandle reader(CodecFSB::getDescriptionEx(), k.build());
    ASSERT_EQ(reader.open(c.mode), FMOD_OK);
    const FMOD_CODEC_DESCRIPTION* d = reader.codec()->description;
    EXPECT_EQ(d->canpoint(reader.state()), c.canPoint);
    EXPECT_EQ(d->reset(reader.state()), FMOD_OK);
    FMOD_MEMORY_TRACKER tracker{0};
    d->getmemoryused(reader.state(), &tracker);
    const uint64_t once = tracker.bytes;
    // The amount must at least cover one 80-byte sample header with something on top. The exact
    // figure is left open, and the later checks are relative to it.
    EXPECT_GT(once, 80u);
    d->getmemoryused(reader.state(), &tracker);
    EXPECT_EQ(tracker.bytes, once) << "reported once";
    // A call without a tracker adds nothing but clears the mark that the reader has been counted.
    // The next call reports the full amount again, which makes 2 * once in the same tracker.
    d->getmemoryused(reader.state(), nullptr);
    d->getmemoryused(reader.state(), &tracker);
    EXPECT_EQ(tracker.bytes, 2 * once) << "again after a clear";
  }
}

// For a bank flagged for the output, the system's format query is called during creation. The mask
// it sees follows the speaker map first and the channel count second: six channels alone give
// 0x3F, but six channels with map 2 give 0x20000000.
TEST(Fsb4Reader, TheOutputIsAskedWithTheSpeakerMapsLayout) {
  struct Case {
    int speakerMap;
    uint16_t channels;
    uint32_t mask;
  };
  // Static, so that the lambda below can write to it without a capture.
  static uint32_t seenMask = 0;
  for (Case c : {Case{0, 2, 0}, Case{1, 2, 0x10000000}, Case{3, 2, 0x40000000}, Case{0, 6, 0x3F}, Case{2, 6, 0x20000000}}) {
    FMOD::SystemI system;
    ASSERT_EQ(system.init(), FMOD_OK);
    // A value that no case expects. If the query were not called at all, the comparison would fail
    // and not pass on a mask left over from the round before.
    seenMask = 0xDEAD;
    system.setOutputFormatQuery([](uint32_t, const FMOD_CODEC_WAVEFORMAT* f) {
      seenMask = f->channelmask;
      return 0;
    });
    Fsb4BankFixture k;
    k.flags = 0x10;
    k.samples = {fsb4PcmSample("s", 4, c.channels)};
    FMOD_CREATESOUNDEXINFO ex{};
    ex.speakermap = c.speakerMap;
    FMOD::SoundI* sound = nullptr;
    ASSERT_EQ(createFromMemory(system, k.build(), 0, &sound, &ex), FMOD_OK);
    EXPECT_EQ(seenMask, c.mask) << "speaker map " << c.speakerMap << ", " << c.channels << " channels";
    sound->release();
  }
}

// The output's answer decides whether such a bank opens: 0 and 1 are accepted, 2 gives
// FMOD_ERR_FORMAT.
TEST(Fsb4Reader, TheOutputIsAskedAboutBanksMeantForIt) {
  struct Case {
    int answer;
    FMOD_RESULT expected;
  };
  static int answer = 0;
  for (Case c : {Case{0, FMOD_OK}, Case{1, FMOD_OK}, Case{2, FMOD_ERR_FORMAT}}) {
    answer = c.answer;
    FMOD::SystemI system;
    ASSERT_EQ(system.init(), FMOD_OK);
    // The case's answer is given for a mono format alone, and 9 otherwise. The test thus also
    // depends on the reader filling in the sample's channel count before it asks.
    system.setOutputFormatQuery([](uint32_t, const FMOD_CODEC_WAVEFORMAT* f) { return f->channels == 1 ? answer : 9; });
    Fsb4BankFixture k = threeSampleFsb4Bank();
    k.flags = 0x10;
    FMOD::SoundI* sound = nullptr;
    EXPECT_EQ(createFromMemory(system, k.build(), 0, &sound), c.expected) << c.answer;
    // The refused case leaves the pointer at its initial null, so there is nothing to release.
    if (sound != nullptr) sound->release();
  }
}
