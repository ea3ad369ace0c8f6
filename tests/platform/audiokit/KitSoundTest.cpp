// Sound creation in the audio kit: readers tried by priority, the kit's own inclusion
// lists, subsounds moved between containers, and what a release gives back.
#include <gtest/gtest.h>

#include "platform/audiokit/Memory.h"
#include "tests/support/BankTestSupport.h"
#include "tools/sound-writers/BankWriter.h"

using namespace banktest;

namespace {

// Builds a bank whose samples can be told apart: sample i is named "s" plus i and holds the value
// i four times. Sample 3 is "s3" with 3, 3, 3, 3, so the first value read shows which one was
// reached.
Bytes fsb5Bank(int samples) {
  Fsb5BankFixture k;
  for (int i = 0; i < samples; ++i) {
    Fsb5SampleFixture s;
    s.name = "s" + std::to_string(i);
    s.sampleCount = 4;
    s.data = pcm16({int16_t(i), int16_t(i), int16_t(i), int16_t(i)});
    k.samples.push_back(s);
  }
  return k.build();
}

// The same scheme in the older layout, with two values a sample, so one test body can run over
// both banks.
Bytes fsb4Bank(int samples) {
  Fsb4BankFixture k;
  for (int i = 0; i < samples; ++i) {
    Fsb4SampleFixture s;
    s.name = "s" + std::to_string(i);
    s.sampleCount = 2;
    s.data = pcm16({int16_t(i), int16_t(i)});
    k.samples.push_back(s);
  }
  return k.build();
}

// A reader that refuses every file with a chosen result and counts its tries.
int gTries = 0;
// The result refuseOpen gives next. A test sets it, and resets gTries, before each creation.
FMOD_RESULT gAnswer = FMOD_ERR_FORMAT;
struct Refuser : FMOD::Codec {
  Refuser();
};
FMOD_RESULT refuseOpen(FMOD_CODEC_STATE*, uint32_t, FMOD_CREATESOUNDEXINFO*) {
  ++gTries;
  return gAnswer;
}
FMOD_RESULT noClose(FMOD_CODEC_STATE*) { return FMOD_OK; }
// Declared ahead because the description names it, while its body needs Refuser, whose constructor
// in turn takes the description.
FMOD_CODEC_STATE* makeRefuser();
// The kit holds only the state, so the codec around it is recovered first and destroyed as the
// type makeRefuser created.
void dropRefuser(FMOD_CODEC_STATE* s) { FMOD::destroy(static_cast<Refuser*>(FMOD::Codec::fromState(s))); }
FMOD_CODEC_DESCRIPTION gRefuserDescription = {
    "refuser", 1, 0, 2, 0, refuseOpen, noClose, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, makeRefuser, dropRefuser};
Refuser::Refuser() : FMOD::Codec(&gRefuserDescription) {}
FMOD_CODEC_STATE* makeRefuser() {
  Refuser* r = new (FMOD::nothrow) Refuser();
  // The nothrow allocation can return null, and then there is no state to take the address of.
  return r != nullptr ? &r->state : nullptr;
}

const char* readerName(FMOD::SoundI* sound) { return sound->codec()->description->name; }

}  // namespace

TEST(KitSound, ReadersAreTriedByPriority) {
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  ASSERT_EQ(system.registerCodec(&gRefuserDescription, 100), FMOD_OK);
  struct Case {
    FMOD_RESULT answer;
    Bytes bank;
    FMOD_RESULT expected;
    const char* reader;
  };
  // A format or end-of-file refusal passes the file on to the next reader, while FILE_BAD ends the
  // search, even though the FSB4 bank in that row is one the kit can read.
  const Case cases[] = {
      {FMOD_ERR_FORMAT, fsb5Bank(2), FMOD_OK, "FMOD FSB 5 Codec"},
      {FMOD_ERR_FILE_EOF, fsb4Bank(2), FMOD_OK, "FMOD FSB Codec"},
      {FMOD_ERR_FILE_BAD, fsb4Bank(2), FMOD_ERR_FILE_BAD, nullptr},
      {FMOD_ERR_FORMAT, Bytes(100, 0), FMOD_ERR_FORMAT, nullptr},
      {FMOD_ERR_FORMAT, Bytes(10, 0), FMOD_ERR_FORMAT, nullptr},  // 22 from both bank readers
  };
  for (const Case& c : cases) {
    gAnswer = c.answer;
    gTries = 0;
    FMOD::SoundI* sound = nullptr;
    EXPECT_EQ(createFromMemory(system, c.bank, 0, &sound), c.expected);
    // One try even when a kit reader takes the bank shows that the refuser came before it and is
    // not asked again.
    EXPECT_EQ(gTries, 1);
    if (c.reader != nullptr) {
      ASSERT_NE(sound, nullptr);
      EXPECT_STREQ(readerName(sound), c.reader);
      sound->release();
    } else {
      EXPECT_EQ(sound, nullptr);
    }
  }
  FMOD::SoundI* sound = nullptr;
  // No reader's answer replaces the file's own error: gAnswer is still FMOD_ERR_FORMAT here, but
  // the result is not found.
  EXPECT_EQ(system.createSound("/nonexistent/bank.fsb", 0, nullptr, &sound), FMOD_ERR_FILE_NOTFOUND);
}

TEST(KitSound, TheKitAppliesAListTheReaderLeft) {
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  for (const Bytes& bank : {fsb4Bank(4), fsb5Bank(4)}) {
    std::vector<int> list = {3, 1};
    FMOD_CREATESOUNDEXINFO ex{};
    ex.inclusionlist = list.data();
    ex.inclusionlistnum = 2;  // no subsound count: the list is the kit's to apply
    FMOD::SoundI* sound = nullptr;
    ASSERT_EQ(createFromMemory(system, bank, 0, &sound, &ex), FMOD_OK);
    int n = 0;
    sound->getNumSubSounds(&n);
    // The list picks subsounds without renumbering them: all 4 places remain, 0 is empty and 3
    // still holds "s3".
    EXPECT_EQ(n, 4);
    FMOD::SoundI* sub = nullptr;
    sound->getSubSound(0, &sub);
    EXPECT_EQ(sub, nullptr);
    sound->getSubSound(3, &sub);
    ASSERT_NE(sub, nullptr);
    EXPECT_STREQ(sub->waveFormat().name, "s3");
    EXPECT_EQ(asSamples(readAll(sub))[0], 3);
    sound->release();

    // Valid indices are 0 to 3, so 4 is one past the end and -2 is below it. The third list names
    // 1 twice.
    for (std::vector<int> bad : {std::vector<int>{4}, std::vector<int>{-2}, std::vector<int>{1, 2, 1}}) {
      FMOD_CREATESOUNDEXINFO e{};
      e.inclusionlist = bad.data();
      e.inclusionlistnum = static_cast<int>(bad.size());
      const int64_t live = FMOD::Memory::liveBlocks();
      EXPECT_EQ(createFromMemory(system, bank, 0, &sound, &e), FMOD_ERR_INVALID_PARAM);
      // A refused list must free whatever was built before the refusal.
      EXPECT_EQ(FMOD::Memory::liveBlocks(), live);
    }
  }
}

TEST(KitSound, SubsoundsMoveBetweenContainersAndReleasesGiveEverythingBack) {
  FMOD::SystemI system;
  ASSERT_EQ(system.init(), FMOD_OK);
  // Taken after init, so the system's own blocks are in both counts and only leaks from the sounds
  // would show.
  const int64_t live = FMOD::Memory::liveBlocks();
  Bytes bank = fsb5Bank(3);
  FMOD::SoundI* a = nullptr;
  FMOD::SoundI* b = nullptr;
  // Leaves places 0 and 1 of a empty, so a subsound from b can move into place 1.
  std::vector<int> list = {2};
  FMOD_CREATESOUNDEXINFO ex{};
  ex.inclusionlist = list.data();
  ex.inclusionlistnum = 1;
  ASSERT_EQ(createFromMemory(system, bank, 0, &a, &ex), FMOD_OK);
  ASSERT_EQ(createFromMemory(system, bank, 0, &b), FMOD_OK);
  FMOD::SoundI* moved = nullptr;
  b->getSubSound(1, &moved);
  // The move transfers ownership: b's place becomes empty, and from here a is the one that
  // releases the subsound.
  ASSERT_EQ(a->setSubSound(1, moved), FMOD_OK);
  FMOD::SoundI* check = nullptr;
  b->getSubSound(1, &check);
  EXPECT_EQ(check, nullptr);
  a->getSubSound(1, &check);
  EXPECT_EQ(check, moved);
  EXPECT_EQ(asSamples(readAll(moved))[0], 1) << "a sample's data stay with it";
  int tag = 0;
  moved->setUserDataInternal(&tag);
  void* data = nullptr;
  moved->getUserData(&data);
  EXPECT_EQ(data, &tag);
  moved->setMode(0x400);
  uint32_t mode = 0;
  moved->getMode(&mode);
  EXPECT_EQ(mode, 0x400u);
  // The container that created moved goes first. The subsound must keep working without it: still
  // at its end, then readable again after a seek to 0.
  b->release();
  EXPECT_EQ(asSamples(readAll(moved)).size(), 0u) << "read to its end already";
  ASSERT_EQ(moved->seekData(0), FMOD_OK);
  EXPECT_EQ(asSamples(readAll(moved)).size(), 4u);
  FMOD::SoundI* lone = nullptr;
  a->getSubSound(2, &lone);
  // Releasing a subsound by itself must clear its place in a, or releasing a would free it a
  // second time.
  lone->release();
  a->getSubSound(2, &check);
  EXPECT_EQ(check, nullptr);
  a->release();
  // Releasing a took moved with it, so nothing from either bank is left.
  EXPECT_EQ(FMOD::Memory::liveBlocks(), live);
}
