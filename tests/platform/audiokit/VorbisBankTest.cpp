// Vorbis samples of FSB5 banks against libvorbisfile decoding the same packets through Ogg,
// positioning through the seek table, and the process-wide cache of setups.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <tuple>

#include "audio_formats/bank/ByteCursor.h"
#include "platform/audiokit/CodecVorbis.h"
#include "tests/support/BankCodecFixtures.h"
#include "tests/support/BankTestSupport.h"
#include "tools/sound-writers/BankWriter.h"

using namespace banktest;

namespace {

struct Fixture {
  VorbisStream stream;
  std::vector<int16_t> decoded;  // the oracle
};

const Fixture& fixture(int channels) {
  static Fixture fixtures[2];
  Fixture& f = fixtures[channels - 1];
  if (f.decoded.empty()) {
    f.stream = vorbisEncode(sine(44100 * 3 + 777, channels, 97, 11000), channels, 44100, 0.3f);
    f.decoded = vorbisfileDecode(f.stream.ogg);
  }
  return f;
}

// One Vorbis sample; the full layout stores the setup unless withSetup is off; patchTable
// may change the seek table before it is stored.
Bytes vorbisBank(const Fixture& f, uint32_t key, bool compact = false, bool withSetup = true,
                 void (*patchTable)(Bytes&, size_t dataBytes) = nullptr) {
  Fsb5BankFixture k;
  k.format = FMOD_SOUND_FORMAT_VORBIS;
  k.codecVersion = compact ? 1 : 0;
  k.hash[0] = static_cast<uint8_t>(key);  // distinct banks do not share their headers
  Fsb5SampleFixture s;
  s.name = "vorbis";
  s.channelCode = f.stream.channels == 2 ? 1 : 0;
  s.sampleCount = static_cast<uint32_t>(f.stream.samples);
  Bytes table;
  s.data = vorbisBankData(f.stream, compact, &table);
  if (patchTable != nullptr) patchTable(table, s.data.size());
  s.chunks = {Fsb5ChunkFixture{11, vorbisChunk(key, table, withSetup && !compact ? f.stream.setup : Bytes{}, compact)}};
  k.samples = {s};
  return k.build();
}

std::vector<int16_t> decode(FMOD::SystemI& system, const Bytes& bank, uint32_t mode, uint32_t seekTo = 0) {
  return decodeFirstSubsound(system, bank, mode, seekTo, 3000);
}

}  // namespace

TEST(VorbisBank, DecodesAsLibvorbisThroughOggDoes) {
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  for (int channels : {1, 2}) {
    const Fixture& f = fixture(channels);
    ASSERT_EQ(f.decoded.size(), static_cast<size_t>(f.stream.samples) * channels);
    for (uint32_t mode : {0u, static_cast<uint32_t>(FMOD_CREATESTREAM)}) {
      EXPECT_EQ(decode(system, vorbisBank(f, 0x1000 + channels), mode), f.decoded) << channels << " channels";
    }
  }
  EXPECT_EQ(FMOD::VorbisSetupCache::size(), 0);
}

// Positioning to t through the seek table and reading gives what reading from 0 gives from
// t on, also at the seconds where the table's entries begin.
TEST(VorbisBank, PositioningThroughTheSeekTableIsSampleExact) {
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  const Fixture& f = fixture(2);
  // The compact bank finds its setup under the key the full one registered.
  const Bytes full = vorbisBank(f, 0x2002), compact = vorbisBank(f, 0x2002, true);
  FMOD::SoundI* holder = nullptr;
  ASSERT_EQ(createFromMemory(system, full, FMOD_CREATESTREAM, &holder), FMOD_OK);
  const uint32_t count = static_cast<uint32_t>(f.stream.samples);
  std::vector<uint32_t> positions = {1, 255, 1024, 44100, 44101, 88200, 88201, count - 1};
  std::mt19937 random(11);
  for (int i = 0; i < 10; ++i) positions.push_back(random() % count);
  for (const Bytes* bank : {&full, &compact}) {
    for (uint32_t t : positions) {
      std::vector<int16_t> want(f.decoded.begin() + 2 * static_cast<long>(t), f.decoded.end());
      const std::vector<int16_t> got = decode(system, *bank, FMOD_CREATESTREAM, t);
      size_t differ = 0;
      while (differ < got.size() && differ < want.size() && got[differ] == want[differ]) ++differ;
      EXPECT_EQ(got, want) << (bank == &full ? "full" : "compact") << " at " << t << ": sizes " << got.size() << " "
                           << want.size() << ", first difference at " << differ;
    }
  }
  holder->release();
}

// Two banks naming one key share one decoded setup, freed with the last close; a bank whose
// compact chunk names a key nobody registered fails as a key with no header does.
TEST(VorbisBank, OneSetupPerKeyWhileABankHoldsIt) {
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  const Fixture& f = fixture(1);
  const uint32_t key = 0x3003;
  const Bytes alone = vorbisBank(f, key, true);
  FMOD::SoundI* compactAlone = nullptr;
  EXPECT_EQ(createFromMemory(system, alone, FMOD_CREATESTREAM, &compactAlone), FMOD_ERR_INTERNAL);
  EXPECT_EQ(FMOD::VorbisSetupCache::references(key), 0) << "a failed registration leaves the cache as it was";

  // The kit reads memory banks in place: the bytes live as long as the sounds.
  const Bytes full = vorbisBank(f, key), compact = vorbisBank(f, key, true);
  FMOD::SoundI* first = nullptr;
  FMOD::SoundI* second = nullptr;
  ASSERT_EQ(createFromMemory(system, full, FMOD_CREATESTREAM, &first), FMOD_OK);
  ASSERT_EQ(createFromMemory(system, compact, FMOD_CREATESTREAM, &second), FMOD_OK);
  EXPECT_EQ(FMOD::VorbisSetupCache::references(key), 2);
  EXPECT_EQ(FMOD::VorbisSetupCache::size(), 1);
  first->release();
  EXPECT_EQ(FMOD::VorbisSetupCache::references(key), 1);
  FMOD::SoundI* sub = nullptr;
  second->getSubSound(0, &sub);
  EXPECT_EQ(asSamples(readAll(sub)), f.decoded) << "the compact bank decodes with the shared setup";
  second->release();
  EXPECT_EQ(FMOD::VorbisSetupCache::size(), 0);
}

TEST(VorbisBank, RefusesBadSetupsAndPackets) {
  const Fixture& f = fixture(1);
  Bytes notVorbis = f.stream.setup;
  notVorbis[1] = 'V';
  Bytes truncated(f.stream.setup.begin(), f.stream.setup.begin() + 40);
  struct Case {
    const char* what;
    const Bytes* header;
    FMOD_RESULT result;
  };
  const Case cases[] = {
      {"no header and no built-in setup", nullptr, FMOD_ERR_INTERNAL},
      {"a header that is no Vorbis setup", &notVorbis, FMOD_ERR_FORMAT},
      {"a setup libvorbis rejects", &truncated, FMOD_ERR_FILE_BAD},
  };
  for (const Case& c : cases) {
    const uint8_t* bytes = c.header != nullptr ? c.header->data() : nullptr;
    const uint32_t length = c.header != nullptr ? static_cast<uint32_t>(c.header->size()) : 0;
    EXPECT_EQ(FMOD::CodecVorbis::getSetupHeader(1, 44100, 0x4004, bytes, length), c.result) << c.what;
    EXPECT_EQ(FMOD::VorbisSetupCache::size(), 0) << c.what;
  }
  EXPECT_EQ(FMOD::CodecVorbis::releaseSetupHeader(0x4004), FMOD_ERR_INTERNAL);

  // A Vorbis sample without a Vorbis chunk opens, and cannot be positioned.
  Fsb5BankFixture chunkless = threeSampleFsb5Bank();
  chunkless.format = FMOD_SOUND_FORMAT_VORBIS;
  ReaderHandle plain(FMOD::CodecFSB5::getDescriptionEx(), chunkless.build());
  ASSERT_EQ(plain.open(FMOD_CREATESTREAM), FMOD_OK);
  EXPECT_EQ(plain.codec()->setPosition(1, 0, FMOD_TIMEUNIT_PCM), FMOD_ERR_FORMAT);

  // The first packet of 6145 bytes, and a last one that would run past the sample's data.
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  const Bytes data = vorbisBankData(f.stream, false, nullptr);
  const size_t last = data.size() - 20 - f.stream.packets.back().size();
  for (auto [at, size, result] : {std::tuple<size_t, uint32_t, FMOD_RESULT>{0, 6145, FMOD_ERR_INTERNAL},
                                  {last, 6000, FMOD_ERR_FILE_BAD}}) {
    Bytes bank = vorbisBank(f, 0x5005);
    ReaderHandle reader(FMOD::CodecFSB5::getDescriptionEx(), bank);
    ASSERT_EQ(reader.open(FMOD_CREATESTREAM), FMOD_OK);
    const uint64_t dataStart = reader.as<FMOD::CodecFSB5>()->dataOffset(0);
    reader.close();
    setU32(bank, dataStart + at, size);
    FMOD::SoundI* sound = nullptr;
    ASSERT_EQ(createFromMemory(system, bank, FMOD_CREATESTREAM, &sound), FMOD_OK);
    FMOD::SoundI* sub = nullptr;
    sound->getSubSound(0, &sub);
    std::vector<uint8_t> buffer(1 << 20);
    uint32_t got = 0;
    EXPECT_EQ(sub->readData(buffer.data(), static_cast<uint32_t>(buffer.size()), &got), result) << size;
    sound->release();
  }
}

// Seek-table entries that point past the sample's data or go backwards, and a shared setup
// decoded for another channel count, are refused before a packet is read. A position up to
// the rate walks from the data start; one past it from entry 0.
TEST(VorbisBank, RefusesSeekTablesAndSetupsThatDoNotFitTheSample) {
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  const Fixture& f = fixture(2);
  struct Case {
    const char* what;
    void (*patch)(Bytes&, size_t);
    uint32_t position;
    FMOD_RESULT result;
  };
  // Every entry at the end of the data: a walk from one finds no packet.
  auto toTheEnd = [](Bytes& t, size_t data) {
    for (size_t at = 4; at < t.size(); at += 8) setU32(t, at, static_cast<uint32_t>(data));
  };
  const Case cases[] = {
      {"as encoded", [](Bytes&, size_t) {}, 88205, FMOD_OK},
      {"an offset past the sample", [](Bytes& t, size_t data) { setU32(t, 12, static_cast<uint32_t>(data) + 1); },
       88205, FMOD_ERR_FILE_BAD},
      {"an offset going backwards", [](Bytes& t, size_t) { setU32(t, 12, FMOD::loadU32(t.data() + 4) - 1); }, 88205,
       FMOD_ERR_FILE_BAD},
      {"a position going backwards", [](Bytes& t, size_t) { setU32(t, 8, FMOD::loadU32(t.data()) - 1); }, 88205,
       FMOD_ERR_FILE_BAD},
      {"the rate itself starts at the data start", toTheEnd, 44100, FMOD_OK},
      {"one past the rate starts at entry 0", toTheEnd, 44101, FMOD_ERR_FILE_EOF},
  };
  for (const Case& c : cases) {
    const Bytes bank = vorbisBank(f, 0x7007, false, true, c.patch);
    FMOD::SoundI* sound = nullptr;
    ASSERT_EQ(createFromMemory(system, bank, FMOD_CREATESTREAM, &sound), FMOD_OK) << c.what;
    FMOD::SoundI* sub = nullptr;
    sound->getSubSound(0, &sub);
    EXPECT_EQ(sub->seekData(c.position), c.result) << c.what;
    sound->release();
  }

  // A stereo sample naming the key of a cached mono setup shares it, and cannot decode with it.
  const Bytes mono = vorbisBank(fixture(1), 0x7008), stereo = vorbisBank(f, 0x7008);
  FMOD::SoundI* first = nullptr;
  FMOD::SoundI* second = nullptr;
  ASSERT_EQ(createFromMemory(system, mono, FMOD_CREATESTREAM, &first), FMOD_OK);
  ASSERT_EQ(createFromMemory(system, stereo, FMOD_CREATESTREAM, &second), FMOD_OK);
  FMOD::SoundI* sub = nullptr;
  second->getSubSound(0, &sub);
  EXPECT_EQ(sub->seekData(0), FMOD_ERR_FILE_BAD);
  second->release();
  first->release();
  EXPECT_EQ(FMOD::VorbisSetupCache::size(), 0);
}

// Opens on several threads of banks that share one key: one decoded setup, counted right.
// Some banks store a setup libvorbis rejects under the same key: their opens fail with
// FMOD_ERR_FILE_BAD, or share the good setup when it is cached first, and an open of a good
// bank is never handed what a failed build left.
TEST(VorbisBank, ConcurrentOpensShareOneSetup) {
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  const Fixture& f = fixture(1);
  Fixture broken = f;
  broken.stream.setup.resize(40);
  std::vector<Bytes> banks;
  for (int i = 0; i < 6; ++i) banks.push_back(vorbisBank(i % 2 == 0 ? f : broken, 0x6006));
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&, t] {
      const bool good = t % 2 == 0;
      for (int round = 0; round < 5; ++round) {
        FMOD::SoundI* sound = nullptr;
        const FMOD_RESULT r = createFromMemory(system, banks[t], FMOD_CREATESTREAM, &sound);
        if (r != FMOD_OK) {
          if (good || r != FMOD_ERR_FILE_BAD) ++failures;
          continue;
        }
        FMOD::SoundI* sub = nullptr;
        sound->getSubSound(0, &sub);
        std::vector<int16_t> head(2048);
        uint32_t got = 0;
        if (sub->readData(head.data(), static_cast<uint32_t>(head.size() * 2), &got) != FMOD_OK ||
            !std::equal(head.begin(), head.end(), f.decoded.begin())) {
          ++failures;
        }
        sound->release();
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(FMOD::VorbisSetupCache::size(), 0);
}
