// qorvane-audio bank run as a program: its text dump, valid JSON, a decoded WAV that an
// independent reader agrees with, and exit statuses with their meanings on stderr.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "tests/support/SndfileMemory.h"
#include "tests/support/BankCodecFixtures.h"
#include "tests/support/BankTestSupport.h"
#include "tools/sound-writers/BankWriter.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/AudioTool.h"

using namespace banktest;

namespace {

std::string tool() { return audioTool(); }

// Cases run as processes side by side: each keeps to files of its own.
std::string temp(const std::string& name) { return ::testing::TempDir() + std::to_string(getpid()) + "-" + name; }

void writeFile(const std::string& path, const Bytes& b) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Runs the tool; gives its exit status, with stdout and stderr in files.
int run(const std::string& args) {
  std::string cmd = tool() + " bank " + args + " >" + temp("out.txt") + " 2>" + temp("err.txt");
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string text(const std::string& path) {
  Bytes b = readFile(path);
  return std::string(b.begin(), b.end());
}

Bytes stereoBank() {
  Fsb5BankFixture k;
  Fsb5SampleFixture s;
  s.name = "kick \"one\"";
  s.channelCode = 1;
  s.sampleCount = 100;
  s.data = pcm16(sine(100, 2, 20, 8000));
  s.chunks = {Fsb5ChunkFixture{4, fsb5SyncChunk({{10, "hit"}}, true)}};
  k.samples = {s};
  return k.build();
}

// Whether the tool's last JSON output d makes the Python expression true.
bool jsonHolds(const std::string& expression) {
  std::string check = "python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if " + expression +
                      " else 1)' " + temp("out.txt");
  return std::system(check.c_str()) == 0;
}

// The frames of a 16-bit WAV file, read by libsndfile; info->frames stays 0 when it does not
// open.
std::vector<int16_t> wavFrames(const std::string& path, SF_INFO* info) {
  Bytes file = readFile(path);
  SndfileMemory m(file);
  *info = SF_INFO{};
  SNDFILE* f = m.open(info);
  if (f == nullptr) return {};
  std::vector<int16_t> got(static_cast<size_t>(info->frames * info->channels));
  sf_readf_short(f, got.data(), info->frames);
  sf_close(f);
  return got;
}

}  // namespace

TEST(BankCommand, DumpsTextAndJson) {
  const std::string bank = temp("bank.fsb");
  writeFile(bank, stereoBank());
  ASSERT_EQ(run(bank), 0) << text(temp("err.txt"));
  const std::string out = text(temp("out.txt"));
  for (const char* line : {"layout: \"FSB5\"", "bankId: 0x8877665544332211", "name: \"kick \\\"one\\\"\"",
                           "channels: 2", "lengthPcm: 100", "offset: 10", "name: \"hit\""}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  }
  ASSERT_EQ(run(bank + " --json"), 0);
  EXPECT_TRUE(jsonHolds("d[\"subsound\"][0][\"syncPoints\"][0][\"name\"] == \"hit\"")) << text(temp("out.txt"));
}

TEST(BankCommand, DecodesASubsoundToWav) {
  const std::string bank = temp("decode.fsb");
  std::vector<int16_t> pcm = sine(64 * 8, 1, 40, 9000);
  Fsb4BankFixture k;
  Fsb4SampleFixture s;
  s.name = "ima";
  s.mode = 0x400000;
  s.sampleCount = 64 * 8;
  s.data = imaEncodeBank(pcm, 1, false);
  k.samples = {s};
  writeFile(bank, k.build());
  const std::string wav = temp("out.wav");
  ASSERT_EQ(run(bank + " --decode 0 --out " + wav), 0) << text(temp("err.txt"));
  SF_INFO info;
  std::vector<int16_t> got = wavFrames(wav, &info);
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.samplerate, 44100);
  ASSERT_EQ(info.frames, 64 * 8);
  EXPECT_EQ(got[0], pcm[0]);
  EXPECT_NEAR(got[100], pcm[100], 600) << "close to the signal it encodes";
}

// Compressed samples come out decoded, sample for sample as the direct decoders give them.
TEST(BankCommand, DecodesMpegAndVorbisToWav) {
  const Bytes mp3 = lameEncode(sine(1152 * 10, 2, 70, 9000), 2, 44100, 128);
  const std::vector<int16_t> mpeg = mpg123Decode(mp3);
  const VorbisStream vorbis = vorbisEncode(sine(44100 + 500, 2, 90, 9000), 2, 44100, 0.3f);
  struct Case {
    const char* what;
    uint32_t format;
    Bytes data;
    uint32_t frames;
    std::vector<Fsb5ChunkFixture> chunks;
    std::vector<int16_t> want;
  };
  Bytes table;
  Bytes vorbisData = vorbisBankData(vorbis, false, &table);
  const Case cases[] = {
      {"MPEG", FMOD_SOUND_FORMAT_MPEG, padFrames(mpegFrames(mp3), 4), static_cast<uint32_t>(mpeg.size() / 2), {}, mpeg},
      {"Vorbis", FMOD_SOUND_FORMAT_VORBIS, vorbisData, static_cast<uint32_t>(vorbis.samples),
       {Fsb5ChunkFixture{11, vorbisChunk(0xC00C, table, vorbis.setup, false)}}, vorbisfileDecode(vorbis.ogg)},
  };
  for (const Case& c : cases) {
    Fsb5BankFixture k;
    k.format = c.format;
    Fsb5SampleFixture s;
    s.name = c.what;
    s.channelCode = 1;
    s.sampleCount = c.frames;
    s.data = c.data;
    s.chunks = c.chunks;
    k.samples = {s};
    const std::string bank = temp("compressed.fsb"), wav = temp("compressed.wav");
    writeFile(bank, k.build());
    ASSERT_EQ(run(bank + " --decode 0 --out " + wav), 0) << c.what << ": " << text(temp("err.txt"));
    SF_INFO info;
    EXPECT_EQ(wavFrames(wav, &info), c.want) << c.what;
    EXPECT_EQ(info.channels, 2) << c.what;
  }
}

// Two stereo Vorbis samples under one setup key, which the bank stores once, with the sample
// `storing`; broken gives the other sample a chunk too short for a Vorbis chunk.
Bytes vorbisPair(const VorbisStream (&streams)[2], int storing, bool broken) {
  Fsb5BankFixture k;
  k.format = FMOD_SOUND_FORMAT_VORBIS;
  for (int i = 0; i < 2; ++i) {
    Fsb5SampleFixture s;
    s.name = i == 0 ? "first" : "second";
    s.channelCode = 1;
    s.sampleCount = static_cast<uint32_t>(streams[i].samples);
    Bytes table;
    s.data = vorbisBankData(streams[i], false, &table);
    const Bytes chunk = broken && i != storing ? Bytes(4, 0)
                                               : vorbisChunk(0xABCD, table, i == storing ? streams[i].setup : Bytes{}, false);
    s.chunks = {Fsb5ChunkFixture{11, chunk}};
    k.samples.push_back(s);
  }
  return k.build();
}

// Each sample decodes, whichever of them stores the setup; one decodes beside a sample that
// keeps the whole bank from opening too, as it would open alone in the game.
TEST(BankCommand, DecodesAVorbisSampleWhoseSetupAnotherSampleStores) {
  const VorbisStream streams[2] = {vorbisEncode(sine(44100 + 300, 2, 90, 9000), 2, 44100, 0.3f),
                                   vorbisEncode(sine(30000, 2, 61, 7000), 2, 44100, 0.3f)};
  ASSERT_EQ(streams[0].setup, streams[1].setup) << "the encoder gives both the same setup";
  struct Case {
    const char* what;
    int storing;
    int decoded;
    bool broken;
  };
  const Case cases[] = {
      {"the second, whose setup the first stores", 0, 1, false},
      {"the first, whose setup the second stores", 1, 0, false},
      {"the one that stores it", 1, 1, false},
      {"beside a sample whose chunk the bank's open refuses", 0, 0, true},
  };
  for (const Case& c : cases) {
    const std::string bank = temp("vorbis-pair.fsb"), wav = temp("vorbis-pair.wav");
    writeFile(bank, vorbisPair(streams, c.storing, c.broken));
    ASSERT_EQ(run(bank + " --decode " + std::to_string(c.decoded) + " --out " + wav), 0)
        << c.what << ": " << text(temp("err.txt"));
    SF_INFO info;
    EXPECT_EQ(wavFrames(wav, &info), vorbisfileDecode(streams[c.decoded].ogg)) << c.what;
    EXPECT_EQ(info.channels, 2) << c.what;
    EXPECT_EQ(run(bank), c.broken ? 19 : 0) << c.what << ": " << text(temp("err.txt"));
  }
}

// A decode tells what it wrote, as text or as JSON: the WAV's channels, rate and frames.
TEST(BankCommand, DecodeSaysWhatItWrote) {
  const std::string stereo = temp("said.fsb"), wav = temp("said.wav");
  writeFile(stereo, stereoBank());
  ASSERT_EQ(run(stereo + " --decode 0 --out " + wav), 0) << text(temp("err.txt"));
  EXPECT_EQ(text(temp("out.txt")), "file: \"" + stereo + "\"\nsubsound: 0\nname: \"kick \\\"one\\\"\"\nwrote: \"" + wav +
                                       "\"\nchannels: 2\nrate: 44100\nframes: 100\n");

  const std::string mixed = temp("said-mixed.fsb");
  Fsb5BankFixture k;
  Fsb5SampleFixture narrow = fsb5PcmSample("narrow", 1000, 0);
  narrow.frequencyCode = 5;  // 22050
  k.samples = {fsb5PcmSample("wide", 100, 1), narrow};
  writeFile(mixed, k.build());
  ASSERT_EQ(run(mixed + " --decode 1 --out " + wav + " --json"), 0) << text(temp("err.txt"));
  EXPECT_TRUE(jsonHolds("d == {\"file\": \"" + mixed + "\", \"subsound\": 1, \"name\": \"narrow\", \"wrote\": \"" + wav +
                        "\", \"channels\": 1, \"rate\": 22050, \"frames\": 1000}"))
      << text(temp("out.txt"));
}

TEST(BankCommand, ExitStatusIsTheResultWithItsMeaning) {
  const std::string junk = temp("junk.fsb");
  writeFile(junk, Bytes(100, 7));
  const std::string bank = temp("bank2.fsb");
  writeFile(bank, stereoBank());
  struct Case {
    std::string args;
    int status;
    const char* message;
  };
  const std::string pair = temp("pair.fsb");
  Fsb5BankFixture two;
  two.samples = {fsb5PcmSample("a", 10, 0), fsb5PcmSample("b", 10, 0)};
  writeFile(pair, two.build());
  const Case cases[] = {
      {temp("missing.fsb"), 23, "23 file not found"},
      {junk, 25, "25 not this format"},
      {bank + " --decode 5 --out " + temp("x.wav"), 37, ": 37 invalid parameter: no subsound 5, the bank holds 1 subsound, 0\n"},
      {pair + " --decode 2 --out " + temp("x.wav"), 37, ": 37 invalid parameter: no subsound 2, the bank holds 2 subsounds, 0 to 1\n"},
      {pair + " --decode 99999999999999999999 --out " + temp("x.wav"), 37, "no subsound 99999999999999999999, the bank holds 2"},
      {junk + " --decode 0 --out " + temp("x.wav"), 25, "25 not this format"},
      {bank + " --decode 0", 2, "usage"},
      {bank + " --decode '' --out " + temp("x.wav"), 2, "usage"},
      {"", 2, "usage"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), c.status) << c.args;
    EXPECT_NE(text(temp("err.txt")).find(c.message), std::string::npos) << c.args << ": " << text(temp("err.txt"));
  }
}

// A mono sample in a bank whose largest sample is stereo decodes as mono, whole, across
// many read chunks; the dump still reports each subsound as the reader does.
TEST(BankCommand, DecodesASubsoundInItsOwnChannelCount) {
  const std::string bank = temp("mixed.fsb");
  const std::vector<int16_t> mono = sine(40000, 1, 97, 12000);
  Fsb5BankFixture k;
  Fsb5SampleFixture wide = fsb5PcmSample("wide", 100, 1);
  Fsb5SampleFixture narrow;
  narrow.name = "narrow";
  narrow.sampleCount = static_cast<uint32_t>(mono.size());
  narrow.data = pcm16(mono);
  k.samples = {wide, narrow};
  writeFile(bank, k.build());
  const std::string wav = temp("narrow.wav");
  ASSERT_EQ(run(bank + " --decode 1 --out " + wav), 0) << text(temp("err.txt"));
  SF_INFO info;
  EXPECT_EQ(wavFrames(wav, &info), mono);
  EXPECT_EQ(info.channels, 1);

  ASSERT_EQ(run(bank + " --json"), 0);
  EXPECT_TRUE(jsonHolds("[s[\"channels\"] for s in d[\"subsound\"]] == [2, 1]")) << text(temp("out.txt"));
}

// A subsound whose decoded size passes what a WAV's 32-bit sizes hold is refused before
// anything is written: a message, a non-zero status and no file, neither the output nor
// a temporary one.
TEST(BankCommand, RefusesAnOutputAWavCannotHold) {
  testsupport::TempDirectory scratch("huge");
  const std::string& dir = scratch.path();
  ASSERT_FALSE(dir.empty());
  const std::string bank = dir + "/huge.fsb";
  Fsb4BankFixture k;
  Fsb4SampleFixture s = fsb4PcmSample("huge", 64, 2);
  s.sampleCount = 0x40000000;  // 4 GiB of 16-bit stereo frames declared, 256 bytes stored
  k.samples = {s};
  writeFile(bank, k.build());
  const std::string wav = dir + "/huge.wav";
  EXPECT_NE(run(bank + " --decode 0 --out " + wav), 0);
  EXPECT_NE(text(temp("err.txt")).find("larger than a WAV file can hold"), std::string::npos) << text(temp("err.txt"));
  EXPECT_EQ(std::system(("test \"$(ls " + dir + ")\" = huge.fsb").c_str()), 0) << "only the bank is left";
}

// An output path at which something other than a regular file stands is refused with 2
// before anything is decoded: renaming the WAV over it would put a regular file in place of
// a FIFO, a symlink or a device. It stands as it was, and nothing is left beside it.
TEST(BankCommand, RefusesAnOutputThatIsNotARegularFile) {
  const std::string bank = temp("target.fsb");
  writeFile(bank, stereoBank());
  testsupport::expectEachNonRegularFileLeft("out.wav", [&](const char* kind, const std::string& wav) {
    EXPECT_EQ(run(bank + " --decode 0 --out " + wav), 2) << kind;
    EXPECT_NE(text(temp("err.txt")).find(wav + " is not a regular file"), std::string::npos)
        << kind << ": " << text(temp("err.txt"));
  });
}

// A regular file at the output path is replaced whole by the WAV.
TEST(BankCommand, ReplacesARegularFileAtTheOutputPath) {
  const std::string bank = temp("replace.fsb");
  writeFile(bank, stereoBank());
  const std::string wav = temp("replaced.wav");
  writeFile(wav, Bytes(100000, 0x55));  // longer than the WAV: no tail of it may stay
  ASSERT_EQ(run(bank + " --decode 0 --out " + wav), 0) << text(temp("err.txt"));
  SF_INFO info;
  EXPECT_EQ(wavFrames(wav, &info).size(), 200u);
  EXPECT_EQ(readFile(wav).size(), 44u + 400u);
}
