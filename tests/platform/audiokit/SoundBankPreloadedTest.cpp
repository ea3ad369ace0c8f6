// Banks the application opened itself: the lookup by name (case ignored, media path joined)
// and stream instance, and sample loads and stream opens that take them instead of files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audiokit/EventGroupI.h"
#include "tests/support/SoundBankTestSupport.h"

namespace {

using FMOD::SoundBank;
using FMOD::SoundI;
using soundbanktest::SoundBankRecord;
using soundbanktest::fsb4Bank;
using soundbanktest::ProjectOnDisk;

// The application's own sounds, released after the event system that refers to them.
class AppSounds {
 public:
  ~AppSounds() {
    for (SoundI* s : sounds_) s->release();
  }
  SoundI* open(FMOD::EventSystemI& system, const soundbanktest::Bytes& bank, uint32_t mode,
               FMOD_CREATESOUNDEXINFO* exinfo = nullptr) {
    SoundI* s = nullptr;
    EXPECT_EQ(banktest::createFromMemory(*system.soundSystem(), bank, mode, &s, exinfo), FMOD_OK);
    bytes_.push_back(bank);  // streams read from the bytes while they live
    if (s != nullptr) sounds_.push_back(s);
    return s;
  }

 private:
  std::vector<SoundI*> sounds_;
  std::vector<soundbanktest::Bytes> bytes_;
};

struct LookupCase {
  const char* what;
  const char* requested;
  int instance;
  FMOD_RESULT expected;
  int sound;  // index into the registered sounds
};

// These results follow from the registrations in the test below: sounds 0 and 1 are "music.fsb"
// with instances 0 and 1, sound 2 is "voice", and the media path is "/m/". So "/M/Voice.FSB"
// matches "/m/" + "voice" + ".fsb" without regard to case, while "/m/voice" equals neither the
// bare name nor the joined one, which has the extension added.
const LookupCase LOOKUP_CASES[] = {
    {"case ignored", "MUSIC.FSB", 0, FMOD_OK, 0},
    {"the first registration wins", "music.fsb", 0, FMOD_OK, 0},
    {"by stream instance", "Music.fsb", 1, FMOD_OK, 1},
    {"no such instance", "music.fsb", 2, FMOD_ERR_FILE_NOTFOUND, -1},
    {"media path joined", "/m/MUSIC.fsb", 0, FMOD_OK, 0},
    {"media path joined, .fsb appended", "/M/Voice.FSB", 0, FMOD_OK, 2},
    {"bare registered name", "voice", 0, FMOD_OK, 2},
    {"joined name without .fsb is no match", "/m/voice", 0, FMOD_ERR_FILE_NOTFOUND, -1},
    {"unknown name", "other.fsb", 0, FMOD_ERR_FILE_NOTFOUND, -1},
};

TEST(PreloadedBanks, Lookup) {
  // Declared before the system, so it is destroyed after it. Swapping the two declarations would
  // release the sounds before the event system is destroyed.
  AppSounds app;
  FMOD::EventSystemI system;
  SoundI* found = nullptr;
  EXPECT_EQ(system.getPreloadedFSB("music.fsb", 0, &found), FMOD_ERR_INITIALIZATION);
  ASSERT_EQ(system.init(0), FMOD_OK);
  EXPECT_EQ(system.getPreloadedFSB("music.fsb", 0, &found), FMOD_ERR_FILE_NOTFOUND);
  EXPECT_EQ(system.getPreloadedFSB(nullptr, 0, &found), FMOD_ERR_INVALID_PARAM);
  ASSERT_EQ(system.setMediaPath("/m/"), FMOD_OK);
  SoundI* sounds[4];
  for (SoundI*& s : sounds) s = app.open(system, fsb4Bank(1), FMOD_CREATESAMPLE);
  ASSERT_EQ(system.preloadFSB("music.fsb", 0, sounds[0]), FMOD_OK);
  ASSERT_EQ(system.preloadFSB("music.fsb", 1, sounds[1]), FMOD_OK);
  ASSERT_EQ(system.preloadFSB("voice", 0, sounds[2]), FMOD_OK);
  // A second registration under an existing name and instance is accepted, yet the lookups keep
  // returning sounds[0]; none of the cases finds this sound.
  ASSERT_EQ(system.preloadFSB("MUSIC.FSB", 0, sounds[3]), FMOD_OK);
  EXPECT_EQ(system.preloadFSB("x.fsb", 0, nullptr), FMOD_ERR_INVALID_PARAM);
  for (const LookupCase& c : LOOKUP_CASES) {
    SCOPED_TRACE(c.what);
    found = nullptr;
    EXPECT_EQ(system.getPreloadedFSB(c.requested, c.instance, &found), c.expected);
    EXPECT_EQ(found, c.sound >= 0 ? sounds[c.sound] : nullptr);
  }
  system.release();
}

// The join of media path and registered name must fit the kit's 256-character buffer.
struct JoinCase {
  const char* what;
  size_t mediaLength;
  const char* registered;
  FMOD_RESULT expected;
};

// The 9 is the length of "music.fsb", or of "music" with the extension added. A media path of 246
// characters makes a join of 255, which with the terminating zero takes all 256 places; 247 makes
// 256 characters and leaves no room for the zero.
const JoinCase JOIN_CASES[] = {
    {"fills the buffer", 255 - 9, "music.fsb", FMOD_OK},
    {"one over", 256 - 9, "music.fsb", FMOD_ERR_INVALID_PARAM},
    {"fills it with .fsb appended", 255 - 9, "music", FMOD_OK},
    {"one over with .fsb appended", 256 - 9, "music", FMOD_ERR_INVALID_PARAM},
};

TEST(PreloadedBanks, LongJoinsAreRefused) {
  for (const JoinCase& c : JOIN_CASES) {
    SCOPED_TRACE(c.what);
    AppSounds app;
    FMOD::EventSystemI system;
    ASSERT_EQ(system.init(0), FMOD_OK);
    std::string media(c.mediaLength - 1, 'm');
    media += "/";
    ASSERT_EQ(system.setMediaPath(media.c_str()), FMOD_OK);
    SoundI* sound = app.open(system, fsb4Bank(1), FMOD_CREATESAMPLE);
    ASSERT_EQ(system.preloadFSB(c.registered, 0, sound), FMOD_OK);
    SoundI* found = nullptr;
    // The request spells out the very name the join would produce, so a refusal can come only from
    // the length and not from a mismatch.
    std::string requested = media + "music.fsb";
    EXPECT_EQ(system.getPreloadedFSB(requested.c_str(), 0, &found), c.expected);
    EXPECT_EQ(found, c.expected == FMOD_OK ? sound : nullptr);
    system.release();
  }
}

TEST(PreloadedBanks, SampleLoadTakesThePreloadedBankWithoutFiles) {
  AppSounds app;
  // The init flag turns the bank's file name into upper case while the registration below is in
  // lower case, so the load succeeds only if the two are compared without case.
  ProjectOnDisk p(FMOD::EVENT_INIT_UPPERCASE_FILENAMES);
  ASSERT_EQ(p.load({SoundBankRecord{"music"}}), FMOD_OK);
  ASSERT_STREQ(p.bank().fileName(1, 0), "MUSIC.FSB");
  SoundI* preloaded = app.open(p.system, fsb4Bank(3), FMOD_CREATESAMPLE);
  ASSERT_EQ(p.system.preloadFSB("music.fsb", 0, preloaded), FMOD_OK);
  SoundBank& bank = p.bank();
  // Only subsound 2 is requested, but the container was opened without an inclusion list and
  // brings all three; that is why the later request for 0 and 1 has nothing left to load.
  const int wanted[] = {2};
  // No bank file was written to the project, and the flag forbids disk access, so success shows
  // that the sound came from the registration.
  ASSERT_EQ(bank.loadSamples(FMOD::EVENT_ERROR_ON_DISKACCESS, wanted, 1, nullptr), FMOD_OK);
  EXPECT_EQ(bank.container, preloaded);
  EXPECT_NE(bank.mode & SoundBank::MODE_PRELOADED, 0u);
  uint32_t mode = 0;
  preloaded->getMode(&mode);
  EXPECT_EQ(mode, bank.mode);
  EXPECT_EQ(bank.numSubsounds, 3);
  const int more[] = {0, 1};
  EXPECT_EQ(bank.loadSamples(0, more, 2, nullptr), FMOD_OK) << "every subsound is there already";
  EXPECT_EQ(bank.container, preloaded);
}

TEST(PreloadedBanks, MissingSubsoundOfAPreloadedBank) {
  AppSounds app;
  ProjectOnDisk p;
  ASSERT_EQ(p.load({SoundBankRecord{"music"}}), FMOD_OK);
  int only[] = {0};
  FMOD_CREATESOUNDEXINFO exinfo{};
  // The container holds subsound 0 alone out of three, which makes the later request for 2 one it
  // cannot serve.
  exinfo.inclusionlist = only;
  exinfo.inclusionlistnum = 1;
  SoundI* preloaded = app.open(p.system, fsb4Bank(3), FMOD_CREATESAMPLE, &exinfo);
  ASSERT_EQ(p.system.preloadFSB("music.fsb", 0, preloaded), FMOD_OK);
  ASSERT_EQ(p.bank().loadSamples(0, only, 1, nullptr), FMOD_OK);
  const int two[] = {2};
  EXPECT_EQ(p.bank().loadSamples(0, two, 1, nullptr), FMOD_ERR_INTERNAL);
  EXPECT_EQ(p.bank().container, preloaded);
  EXPECT_NE(p.bank().mode & SoundBank::MODE_PRELOADED, 0u);
}

struct MismatchCase {
  const char* what;
  soundbanktest::Id fileId;
  uint32_t openMode;
  FMOD_RESULT expected;
};

// Each row breaks one condition only: the first keeps the sample mode but changes the id, the
// second keeps the fixture id but opens as a stream what the bank wants as samples.
const MismatchCase MISMATCH_CASES[] = {
    {"other bank id", {1, 2, 3, 4, 5, 6, 7, 0}, FMOD_CREATESAMPLE, FMOD_ERR_EVENT_MISMATCH},
    {"opened as a stream", soundbanktest::FIXTURE_ID, FMOD_CREATESTREAM, FMOD_ERR_EVENT_MISMATCH},
};

TEST(PreloadedBanks, WrongPreloadedBankIsRefused) {
  for (const MismatchCase& c : MISMATCH_CASES) {
    SCOPED_TRACE(c.what);
    AppSounds app;
    ProjectOnDisk p;
    ASSERT_EQ(p.load({SoundBankRecord{"music"}}), FMOD_OK);
    p.projectDir.write("music.fsb", fsb4Bank(3));  // a good file is not tried instead
    ASSERT_EQ(p.system.preloadFSB("music.fsb", 0, app.open(p.system, fsb4Bank(3, 0x10, c.fileId), c.openMode)),
              FMOD_OK);
    const int wanted[] = {0};
    EXPECT_EQ(p.bank().loadSamples(0, wanted, 1, nullptr), c.expected);
    EXPECT_EQ(p.bank().container, nullptr);
    EXPECT_EQ(p.bank().mode & SoundBank::MODE_PRELOADED, 0u);
  }
}

TEST(PreloadedBanks, StreamInstancesByNumber) {
  AppSounds app;
  ProjectOnDisk p;
  SoundBankRecord record{"music"};
  record.mode = FMOD_CREATESTREAM;
  ASSERT_EQ(p.load({record}), FMOD_OK);
  SoundI* first = app.open(p.system, fsb4Bank(1), FMOD_CREATESTREAM | FMOD_HARDWARE);
  SoundI* second = app.open(p.system, fsb4Bank(1), FMOD_CREATESTREAM);
  SoundI* sample = app.open(p.system, fsb4Bank(1), FMOD_CREATESAMPLE);
  ASSERT_EQ(p.system.preloadFSB("music.fsb", 0, first), FMOD_OK);
  ASSERT_EQ(p.system.preloadFSB("music.fsb", 1, second), FMOD_OK);
  // The instance number looked up is the number of streams the bank already has: the first call
  // takes 0, the second 1, and the third reaches this sample sound and fails.
  ASSERT_EQ(p.system.preloadFSB("music.fsb", 2, sample), FMOD_OK);
  FMOD::EventGroupI group;
  SoundBank& bank = p.bank();
  const uint32_t instanceMode = SoundBank::MODE_NONBLOCKING | FMOD_LOOP_OFF;
  // The event mode 0x20000 would give a nonblocking instance opened from a file loading thread 2;
  // here the sound is preloaded and the thread stays -1.
  ASSERT_EQ(bank.createStreamInstance(instanceMode, 0x20000, nullptr, &group, nullptr), FMOD_OK);
  ASSERT_EQ(bank.createStreamInstance(0, FMOD::EVENT_ERROR_ON_DISKACCESS, nullptr, &group, nullptr), FMOD_OK);
  ASSERT_EQ(bank.streams.count(), 2u);
  EXPECT_EQ(bank.streams[0]->sound, first);
  EXPECT_EQ(bank.streams[1]->sound, second);
  // The container's output kind is read after it took the instance's mode.
  EXPECT_EQ(bank.streams[0]->mode, FMOD_LOOP_OFF | SoundBank::MODE_PRELOADED);
  EXPECT_EQ(bank.streams[0]->loadingThread, -1) << "a preloaded stream is loaded already";
  uint32_t mode = 0;
  first->getMode(&mode);
  // The instance's mode replaces the one the sound was opened with: FMOD_HARDWARE is gone and only
  // the stream flag is kept. For that reason the output kind is also absent from the instance's
  // own mode, where the nonblocking bit is dropped and the preloaded bit added.
  EXPECT_EQ(mode, instanceMode | FMOD_CREATESTREAM);
  EXPECT_EQ(bank.createStreamInstance(0, 0, nullptr, &group, nullptr), FMOD_ERR_EVENT_MISMATCH)
      << "instance 2 is a sample bank";
  EXPECT_EQ(bank.streams.count(), 2u);
  EXPECT_EQ(bank.streamsInUse, 2u);
}

}  // namespace
