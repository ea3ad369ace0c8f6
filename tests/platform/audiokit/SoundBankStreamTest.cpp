// Stream instances of streamed banks opened from files on disk: one open per instance up to
// the bank's maximum, then only counted; a stream whose file is missing fails to start.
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

SoundBankRecord streamedBank(uint32_t maxStreams = 10) {
  SoundBankRecord record{"music"};
  record.mode = FMOD_CREATESTREAM | FMOD_SOFTWARE;
  record.maxStreams = maxStreams;
  return record;
}

TEST(SoundBankStream, InstancesUpToTheMaximumThenOnlyCounted) {
  ProjectOnDisk p;
  ASSERT_EQ(p.load({streamedBank()}), FMOD_OK);
  p.projectDir.write("music.fsb", fsb4Bank(2));
  FMOD::EventGroupI group;
  FMOD::EventI event;
  // No group is passed in these calls; the one reached through the event is enough. With neither,
  // the call fails with FMOD_ERR_INTERNAL.
  event.group = &group;
  SoundBank& bank = p.bank();
  for (uint32_t i = 0; i < 10; ++i) {
    ASSERT_EQ(bank.createStreamInstance(0, 0, &event, nullptr, nullptr), FMOD_OK) << i;
    ASSERT_EQ(bank.streams.count(), i + 1);
  }
  // Taken after the ten opens, so any block or file descriptor the eleventh call kept would show
  // as a difference.
  int64_t blocks = FMOD::Memory::liveBlocks();
  int descriptors = soundbanktest::openDescriptors();
  EXPECT_EQ(bank.createStreamInstance(0, 0, &event, nullptr, nullptr), FMOD_OK);
  EXPECT_EQ(bank.streams.count(), 10u) << "the eleventh opens nothing";
  EXPECT_EQ(bank.streamsInUse, 11u);
  EXPECT_EQ(FMOD::Memory::liveBlocks(), blocks);
  EXPECT_EQ(soundbanktest::openDescriptors(), descriptors);

  // Ten distinct containers, each a stream of the whole bank.
  for (size_t i = 0; i < 10; ++i) {
    SoundBank::StreamInstance* instance = bank.streams[i];
    ASSERT_NE(instance->sound, nullptr);
    for (size_t j = 0; j < i; ++j) EXPECT_NE(bank.streams[j]->sound, instance->sound);
    uint32_t mode = 0;
    instance->sound->getMode(&mode);
    EXPECT_NE(mode & FMOD_CREATESTREAM, 0u);
    EXPECT_EQ(instance->mode & SoundBank::MODE_OUTPUT_KIND, FMOD_SOFTWARE) << "taken from the container";
    int subsounds = 0;
    instance->sound->getNumSubSounds(&subsounds);
    EXPECT_EQ(subsounds, 2);
    void* owner = nullptr;
    instance->sound->getUserData(&owner);
    EXPECT_EQ(owner, &bank);
  }
}

TEST(SoundBankStream, BankWithMoreInstancesThanInUseOnlyCounts) {
  ProjectOnDisk p;
  ASSERT_EQ(p.load({streamedBank()}), FMOD_OK);
  p.projectDir.write("music.fsb", fsb4Bank(1));
  FMOD::EventGroupI group;
  SoundBank& bank = p.bank();
  ASSERT_EQ(bank.createStreamInstance(0, 0, nullptr, &group, nullptr), FMOD_OK);
  // With one instance and no use, the next call finds a free instance and raises the count to 1
  // instead of opening a second container.
  bank.streamsInUse = 0;  // the event gave its use back; the instance stays for the next
  EXPECT_EQ(bank.createStreamInstance(0, 0, nullptr, &group, nullptr), FMOD_OK);
  EXPECT_EQ(bank.streams.count(), 1u);
  EXPECT_EQ(bank.streamsInUse, 1u);
}

struct StreamFailure {
  const char* what;
  bool fileThere;
  bool damaged;
  bool withGroup;
  uint32_t eventMode;
  FMOD_RESULT expected;
};

const StreamFailure STREAM_FAILURES[] = {
    {"no row names an existing file", false, false, true, 0, FMOD_ERR_FILE_NOTFOUND},
    {"damaged file: the readers' refusal", true, true, true, 0, FMOD_OK},
    {"neither event nor group", true, false, false, 0, FMOD_ERR_INTERNAL},
    {"disk access forbidden", true, false, true, FMOD::EVENT_ERROR_ON_DISKACCESS, FMOD_ERR_FILE_UNWANTED},
};

TEST(SoundBankStream, FailedStartsOpenNothingAndCountNothing) {
  for (const StreamFailure& c : STREAM_FAILURES) {
    SCOPED_TRACE(c.what);
    ProjectOnDisk p;
    ASSERT_EQ(p.load({streamedBank()}), FMOD_OK);
    if (c.fileThere) {
      soundbanktest::Bytes bytes = fsb4Bank(1);
      if (c.damaged) bytes.resize(30);  // cut inside the header
      p.projectDir.write("music.fsb", bytes);
    }
    FMOD::EventGroupI group;
    // Read after the project, file and group exist, so that only blocks left by the call itself
    // can change the count.
    int64_t blocks = FMOD::Memory::liveBlocks();
    FMOD_RESULT r = p.bank().createStreamInstance(0, c.eventMode, nullptr, c.withGroup ? &group : nullptr, nullptr);
    // The exact error depends on the reader that rejects the cut header, so a damaged file passes
    // with any error except "not found", and the expected value of that row is not compared.
    if (c.damaged) {
      EXPECT_NE(r, FMOD_OK);
      EXPECT_NE(r, FMOD_ERR_FILE_NOTFOUND);
    } else {
      EXPECT_EQ(r, c.expected);
    }
    EXPECT_EQ(p.bank().streams.count(), 0u);
    EXPECT_EQ(p.bank().streamsInUse, 0u);
    EXPECT_EQ(FMOD::Memory::liveBlocks(), blocks);
  }
}

TEST(SoundBankStream, ModeWordAndOptionsHandedToTheReader) {
  ProjectOnDisk p;
  ASSERT_EQ(p.load({streamedBank()}), FMOD_OK);
  p.projectDir.write("music.fsb", fsb4Bank(3));
  // The spy must be in place before the stream is opened to see its arguments. An ASSERT inside a
  // helper ends only the helper, so the wrapper is what stops this test if the installation fails.
  ASSERT_NO_FATAL_FAILURE(soundbanktest::installSpy(p.system));
  FMOD::EventGroupI group;
  const uint32_t instanceMode = FMOD_LOOP_OFF | SoundBank::MODE_NONBLOCKING;
  ASSERT_EQ(p.bank().createStreamInstance(instanceMode, 0, nullptr, &group, nullptr), FMOD_OK);
  const soundbanktest::SpyRecord& seen = soundbanktest::spyRecord();
  // The word is put together from three sources: stream and software from the bank's record,
  // FMOD_LOOP_OFF from the instance, and FMOD_LOOP_NORMAL and FMOD_LOWMEM added on the way. The
  // nonblocking bit is held back from the reader and from the instance's stored mode.
  EXPECT_EQ(seen.mode, FMOD_CREATESTREAM | FMOD_SOFTWARE | FMOD_LOOP_NORMAL | FMOD_LOWMEM | FMOD_LOOP_OFF);
  EXPECT_TRUE(seen.inclusion.empty());
  EXPECT_EQ(seen.cbsize, 136);
  EXPECT_EQ(seen.suggestedType, FMOD_SOUND_TYPE_FSB);
  EXPECT_EQ(p.bank().streams[0]->mode & SoundBank::MODE_NONBLOCKING, 0u);
}

struct ThreadCase {
  uint32_t eventMode;
  int thread;
};

// One bit of the event mode selects each of threads 1 to 4, and no bit gives 0. With two bits the
// lower wins: 0x30000 is 0x10000 plus 0x20000 and gives 1, 0xC0000 is 0x40000 plus 0x80000 and
// gives 3.
const ThreadCase THREAD_CASES[] = {
    {0, 0}, {0x10000, 1}, {0x20000, 2}, {0x40000, 3}, {0x80000, 4}, {0x30000, 1}, {0xC0000, 3},
};

TEST(SoundBankStream, NonBlockingInstancesPickALoadingThread) {
  for (const ThreadCase& c : THREAD_CASES) {
    SCOPED_TRACE(c.eventMode);
    ProjectOnDisk p;
    ASSERT_EQ(p.load({streamedBank()}), FMOD_OK);
    p.projectDir.write("music.fsb", fsb4Bank(1));
    FMOD::EventGroupI group;
    ASSERT_EQ(p.bank().createStreamInstance(SoundBank::MODE_NONBLOCKING, c.eventMode, nullptr, &group, nullptr),
              FMOD_OK);
    EXPECT_EQ(p.bank().streams[0]->loadingThread, c.thread);
    // Same event mode, but without the nonblocking bit the thread selection is ignored. The first
    // instance is still in use, so this call opens a second one at index 1.
    ASSERT_EQ(p.bank().createStreamInstance(0, c.eventMode, nullptr, &group, nullptr), FMOD_OK);
    EXPECT_EQ(p.bank().streams[1]->loadingThread, -1) << "a blocking instance has none";
  }
}

TEST(SoundBankStream, AllocationFailuresLeaveTheInstancesAsTheyWere) {
  ProjectOnDisk p;
  ASSERT_EQ(p.load({streamedBank()}), FMOD_OK);
  p.projectDir.write("music.fsb", fsb4Bank(2));
  FMOD::EventGroupI group;
  ASSERT_EQ(p.bank().createStreamInstance(0, 0, nullptr, &group, nullptr), FMOD_OK);
  // Each round lets the failure strike later than the one before, until the call gets through
  // without meeting it. This walks the failure through the allocations of an open without fixing
  // their number here.
  for (int64_t k = 0;; ++k) {
    SCOPED_TRACE(k);
    int64_t blocks = FMOD::Memory::liveBlocks();
    FMOD::Memory::failAfter(k);
    FMOD_RESULT r = p.bank().createStreamInstance(0, 0, nullptr, &group, nullptr);
    // Switched off before anything is checked, so that only the tested call runs under the forced
    // failure.
    FMOD::Memory::failAfter(-1);
    if (r == FMOD_OK) break;
    ASSERT_EQ(r, FMOD_ERR_MEMORY);
    EXPECT_EQ(p.bank().streams.count(), 1u);
    EXPECT_EQ(p.bank().streamsInUse, 1u);
    ASSERT_EQ(FMOD::Memory::liveBlocks(), blocks);
  }
  EXPECT_EQ(p.bank().streams.count(), 2u);
}

}  // namespace
