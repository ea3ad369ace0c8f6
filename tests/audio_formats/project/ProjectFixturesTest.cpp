// Hand-assembled project files, byte by byte, with the values a reader must find in them;
// they keep the test-side writer and the reader from sharing one misreading.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/ProjectTestSupport.h"

namespace projecttest {
namespace {

// "FEV1" of the oldest version: no project name, one bank without stream limit or id, a
// root category without playback fields, no reverbs, no music.
const char* const kOldestRecordFile =
    "46 45 56 31  00 00 07 00"                          // "FEV1", fileversion 0x00070000
    "01 00 00 00"                                       // bank count
    "00 01 00 00  05 00 00 00 62 61 6e 6b 00"           // mode 0x100, name "bank"
    "07 00 00 00 6d 61 73 74 65 72 00"                  // root record: "master"
    "00 00 80 3f  00 00 00 00  00 00 00 00"             // volume 1, pitch 0, no subcategories
    "00 00 00 00  00 00 00 00";                         // groups, sound definitions

// "FEV1" at 0x00400000: name pool size, reserved word, an object count table with a kind
// above 32 (skipped) and the project kind; a root with playback fields; empty music.
const char* const kObjectCountRecordFile =
    "46 45 56 31  00 00 40 00"                          // "FEV1", 0x00400000
    "00 00 00 00  ef be ad de"                          // name pool size 0, reserved
    "02 00 00 00  21 00 00 00 07 00 00 00  00 00 00 00 01 00 00 00"  // {33: 7}, {0: 1}
    "04 00 00 00 6f 6c 64 00"                           // project name "old"
    "00 00 00 00"                                       // no banks
    "07 00 00 00 6d 61 73 74 65 72 00"                  // root "master"
    "00 00 80 3f  00 00 00 00  05 00 00 00  02 00 00 00  00 00 00 00"  // max 5, behaviour 2
    "00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"  // groups, settings, sounddefs, reverbs
    "08 00 00 00 63 6f 6d 70";                          // music: empty "comp"

// Chunked 0x00450000 with two languages, one bank with both ids and suffixes, a category,
// an unknown chunk of odd size 5 (skipped with its pad byte), strings and languages.
const char* const kChunkedFile =
    "52 49 46 46  12 01 00 00  46 45 56 20"             // "RIFF", form size 274, "FEV "
    "46 4d 54 20  04 00 00 00  00 00 45 00"             // "FMT ", 4, fileversion 0x00450000
    "4c 49 53 54  fa 00 00 00  50 52 4f 4a"             // "LIST", 250, "PROJ"
    "4f 42 43 54  0c 00 00 00  01 00 00 00 00 00 00 00 01 00 00 00"  // "OBCT" {0: 1}
    "4c 47 43 59  92 00 00 00  00 00 00 00 00 00 00 00"  // "LGCY", 146, pool 0, reserved
    "03 00 00 00 75 69 00"                              // project name "ui"
    "01 00 00 00  02 00 00 00"                          // one bank, two languages
    "80 00 00 00  04 00 00 00"                          // mode 0x80, 4 streams
    "11 22 33 44 55 66 77 88  00 00 00 00"              // language 0: id, suffix string 0
    "99 aa bb cc dd ee ff 00  01 00 00 00"              // language 1: id, suffix string 1
    "04 00 00 00 73 66 78 00"                           // bank name "sfx"
    "07 00 00 00 6d 61 73 74 65 72 00"                  // root "master"
    "00 00 80 3f 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00"  // one subcategory
    "04 00 00 00 73 66 78 00"                           // category "sfx"
    "00 00 00 3f 00 00 00 00 03 00 00 00 03 00 00 00 00 00 00 00"  // 0.5, 0, max 3, behaviour 3
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"   // groups, settings, sounddefs, reverbs
    "08 00 00 00 63 6f 6d 70"                           // empty "comp"
    "5a 5a 5a 5a  05 00 00 00  01 02 03 04 05  00"      // unknown chunk, odd size, pad
    "53 54 52 52  14 00 00 00  02 00 00 00 00 00 00 00 04 00 00 00  5f 65 6e 00 5f 66 72 00"
    "4c 41 4e 47  16 00 00 00  02 00 00 00  03 00 00 00 65 6e 00  03 00 00 00 66 72 00  01 00 00 00";

// "FEV1" at 0x00400000 with one group holding one simple event, every property of the run
// set to a value of its own.
const char* const kSimpleEventFile =
    "46 45 56 31  00 00 40 00  00 00 00 00  00 00 00 00  00 00 00 00"  // header, no counts
    "03 00 00 00 65 76 00  00 00 00 00"                 // project "ev", no banks
    "07 00 00 00 6d 61 73 74 65 72 00  00 00 80 3f 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    "01 00 00 00"                                       // one group
    "02 00 00 00 67 00  00 00 00 00  00 00 00 00  01 00 00 00"  // "g", no properties or subgroups, one event
    "10 00 00 00  02 00 00 00 65 00"                    // type word 0x10 (simple), name "e"
    "01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10"   // GUID
    "00 00 00 3f  00 00 80 3e  00 00 00 3e  00 00 40 3f"  // volume, pitch, pitch and volume randomization
    "03 00 00 00  02 00 00 00  04 00 00 00  00 00 00 00"  // priority, instances, steal priority, mode
    "00 00 00 40  00 00 00 41  00 00 00 00"             // distances 2 and 8, flags
    "00 00 80 3f 00 00 80 3f 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    "00 00 b4 42  00 00 34 43  00 00 00 3f"             // cone 90, 180, 0.5
    "02 00 00 00  00 00 00 40  00 00 80 bf  00 00 00 c0  00 00 f0 41"  // rolloff 2, Doppler, dry, wet, spread
    "64 00 00 00  c8 00 00 00"                          // fades 100, 200
    "00 00 c0 3f  00 00 80 3e  00 00 00 3f  07 00 00 00"  // spawn 1.5, 0.25, 3D pan 0.5, position max 7
    "01 00 00 00"                                       // body flags
    "00 00  00 00 00 00  00 00 80 3f  00 00 00 00  01 00 00 00  02 00 00 00"  // index, start, length, wait, one-shot, loops
    "00 00 00 00  00 00 80 bf  00 00 00 00  00 00 00 00"  // follow off, reference -1, amount, offset
    "00 00 80 3f  00 00 00 00  00 00 00 00  01 00 00 00  02 00 00 00"  // volume, fades, curves 1 and 2
    "00 00 00 00"                                       // no category reference: "master"
    "01 00 00 00  00 00 00 00  00 00 00 00 00 00 00 00"  // one settings record: playlist, spawn times
    "00 00 00 00  00 00 80 3f"                          // maximum spawned, volume 1
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"   // volume randomization
    "00 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"  // pitch and its randomization
    "00 00 00 00  00 00 00 00  00 00 00 00  00 00"      // recalculate, position, trigger delay, spawn limit
    "01 00 00 00  02 00 00 00 64 00  00 00 00 00  00 00 00 00"  // one sound definition "d", no entries
    "00 00 00 00"                                       // no reverbs
    "08 00 00 00 63 6f 6d 70";

TEST(ProjectFixtures, SimpleEventWithEveryProperty) {
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(FMOD::EVENT_INIT_USE_GUIDS), FMOD_OK);
  FMOD::EventProjectI* p = nullptr;
  ASSERT_EQ(loadBytes(system, hexBytes(kSimpleEventFile), &p), FMOD_OK);
  ASSERT_EQ(p->eventTable.count(), 1u);
  const FMOD::EventI& e = *p->eventTable[0];
  EXPECT_STREQ(e.name.get(), "e");
  EXPECT_EQ(e.typeFlags, 0x10);
  ASSERT_NE(e.simple, nullptr);
  EXPECT_EQ(e.guid.data1, 0x04030201u);
  EXPECT_EQ(e.guid.data2, 0x0605);
  EXPECT_EQ(e.guid.data3, 0x0807);
  EXPECT_EQ(e.guid.data4[7], 0x10);
  EXPECT_FLOAT_EQ(e.volume, 0.5f);
  EXPECT_FLOAT_EQ(e.pitch, 0.25f);
  EXPECT_FLOAT_EQ(e.pitchRandomization, 0.125f);
  EXPECT_FLOAT_EQ(e.volumeRandomization, 0.75f);
  EXPECT_EQ(e.priority, 3u);
  EXPECT_EQ(e.maxInstances, 2u);
  EXPECT_EQ(e.stealPriority, 4u);
  EXPECT_FLOAT_EQ(e.minDistance, 2.0f);
  EXPECT_FLOAT_EQ(e.maxDistance, 8.0f);
  // Linear rolloff, and its one-shot sound ends by itself.
  EXPECT_EQ(e.flags, 0x200u | FMOD::EventI::ENDS_BY_ITSELF);
  EXPECT_FLOAT_EQ(e.coneInsideAngle, 90.0f);
  EXPECT_FLOAT_EQ(e.coneOutsideAngle, 180.0f);
  EXPECT_FLOAT_EQ(e.coneOutsideVolume, 0.5f);
  EXPECT_FLOAT_EQ(e.dopplerScale, 2.0f);
  EXPECT_FLOAT_EQ(e.reverbDryLevel, -1.0f);
  EXPECT_FLOAT_EQ(e.reverbWetLevel, -2.0f);
  EXPECT_FLOAT_EQ(e.speakerSpread, 30.0f);
  EXPECT_EQ(e.fadeInTime, 100);
  EXPECT_EQ(e.fadeOutTime, 200);
  EXPECT_FLOAT_EQ(e.spawnIntensity, 1.5f);
  EXPECT_FLOAT_EQ(e.spawnIntensityRandomization, 0.25f);
  EXPECT_FLOAT_EQ(e.pan3DLevel, 0.5f);
  EXPECT_EQ(e.positionRandomizationMin, 0u);
  EXPECT_EQ(e.positionRandomizationMax, 7u);
  EXPECT_EQ(e.simple->bodyFlags, 1u);
  const FMOD::EventSound& s = *e.simple->sound;
  EXPECT_EQ(s.flags, uint32_t(FMOD::EventSound::ONESHOT));
  EXPECT_EQ(s.def.loopCount, 2);
  EXPECT_FLOAT_EQ(s.def.length, 1.0f);
  EXPECT_FLOAT_EQ(s.def.followReference, -1.0f);
  EXPECT_EQ(s.def.flags, 0x23u);
  ASSERT_EQ(p->soundDefs.count(), 1u);
  EXPECT_EQ(s.soundDef, p->soundDefs[0]);
  EXPECT_EQ(e.category, system.masterCategory());
}

TEST(ProjectFixtures, OldestRecordFileTakesItsNameFromThePath) {
  auto dir = std::filesystem::temp_directory_path() / ("qorvane-fev-" + std::to_string(::getpid())) / "sound.v2";
  std::filesystem::create_directories(dir);
  std::vector<uint8_t> bytes = hexBytes(kOldestRecordFile);
  std::ofstream((dir / "ui.fev").string(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD::EventProjectI* p = nullptr;
  ASSERT_EQ(system.load((dir / "ui.fev").c_str(), nullptr, &p), FMOD_OK);
  EXPECT_STREQ(p->name.get(), "ui");
  EXPECT_EQ(p->id, 1);
  EXPECT_EQ(p->languageCount, 1u);
  ASSERT_EQ(p->banks.count(), 1u);
  EXPECT_STREQ(p->banks[0].name.get(), "bank");
  EXPECT_EQ(p->banks[0].mode, 0x100u);
  EXPECT_EQ(p->banks[0].maxStreams, 10u);
  EXPECT_EQ(p->banks[0].bankIdValue(0), 0u);
  EXPECT_EQ(p->banks[0].kind(), 2);
  EXPECT_FALSE(p->objects.reserved());

  // The same bytes from memory have the empty name.
  FMOD::EventSystemI second;
  ASSERT_EQ(second.init(0), FMOD_OK);
  ASSERT_EQ(loadBytes(second, bytes, &p), FMOD_OK);
  EXPECT_STREQ(p->name.get(), "");
  std::filesystem::remove_all(dir.parent_path());
}

TEST(ProjectFixtures, RecordFileWithObjectCountTable) {
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD::EventProjectI* p = nullptr;
  ASSERT_EQ(loadBytes(system, hexBytes(kObjectCountRecordFile), &p), FMOD_OK);
  EXPECT_STREQ(p->name.get(), "old");
  EXPECT_TRUE(p->objects.reserved());
  EXPECT_EQ(p->objects.count(FMOD::OBJECT_PROJECT), 1u);
  EXPECT_EQ(system.masterCategory()->maxPlaybacks, 5u);
  EXPECT_EQ(system.masterCategory()->behaviour, 2u);
  EXPECT_FALSE(p->hasMusicData);
}

TEST(ProjectFixtures, ChunkedFileWithLanguagesAndAnUnknownChunk) {
  FMOD::EventSystemI system;
  ASSERT_EQ(system.init(0), FMOD_OK);
  FMOD::EventProjectI* p = nullptr;
  std::vector<uint8_t> bytes = hexBytes(kChunkedFile);
  ASSERT_EQ(bytes.size(), 282u);
  ASSERT_EQ(loadBytes(system, bytes, &p), FMOD_OK);
  EXPECT_TRUE(p->chunked);
  EXPECT_EQ(p->fileversion, 0x00450000u);
  EXPECT_STREQ(p->name.get(), "ui");
  EXPECT_EQ(p->languageCount, 2u);
  EXPECT_STREQ(p->languageNames[0].get(), "en");
  EXPECT_STREQ(p->languageNames[1].get(), "fr");
  EXPECT_EQ(p->defaultLanguage, 1u);
  ASSERT_EQ(p->banks.count(), 1u);
  const FMOD::SoundBank& bank = p->banks[0];
  EXPECT_STREQ(bank.name.get(), "sfx");
  EXPECT_EQ(bank.kind(), 0);
  EXPECT_EQ(bank.maxStreams, 4u);
  EXPECT_EQ(bank.bankIdValue(0), 0x8877665544332211ull);
  EXPECT_EQ(bank.bankIdValue(1), 0x00ffeeddccbbaa99ull);
  const char* suffix = nullptr;
  ASSERT_EQ(p->strings.get(bank.languages[1].suffixIndex, &suffix), FMOD_OK);
  EXPECT_STREQ(suffix, "_fr");

  FMOD::EventCategoryI* sfx = nullptr;
  ASSERT_EQ(system.getCategory("SFX", &sfx), FMOD_OK);
  EXPECT_FLOAT_EQ(sfx->volume, 0.5f);
  EXPECT_EQ(sfx->maxPlaybacks, 3u);
  EXPECT_EQ(sfx->behaviour, 3u);
}

}  // namespace
}  // namespace projecttest
