// Sample loads and stream opens of one bank from two threads at once: the bank's lock makes
// them take turns, so neither loses the other's subsounds, instances or counts.
#include <atomic>
#include <thread>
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

// How the two threads interleave differs from run to run, so the whole scenario is repeated with a
// fresh bank each time.
constexpr int ROUNDS = 12;
constexpr int SUBSOUNDS = 8;

// Both threads start together, so that their first opens meet.
class StartLine {
 public:
  // Spins until two threads have arrived. The counter is never reset, so one object serves a
  // single start of exactly two threads; a lone caller would spin forever.
  void arriveAndWait() {
    waiting_.fetch_add(1);
    while (waiting_.load() < 2) std::this_thread::yield();
  }

 private:
  std::atomic<int> waiting_{0};
};

TEST(SoundBankThreads, ConcurrentSampleLoadsMergeBoth) {
  for (int round = 0; round < ROUNDS; ++round) {
    SCOPED_TRACE(round);
    ProjectOnDisk p;
    ASSERT_EQ(p.load({SoundBankRecord{"sfx"}}), FMOD_OK);
    p.projectDir.write("sfx.fsb", fsb4Bank(SUBSOUNDS));
    SoundBank& bank = p.bank();
    StartLine start;
    FMOD_RESULT results[2] = {FMOD_ERR_INTERNAL, FMOD_ERR_INTERNAL};
    bool ownSeen[2] = {false, false};
    // An event's load holds the lock around load and count; a music load calls it bare.
    auto eventLoad = [&] {
      const int wanted[] = {0, 2, 4, 6};
      start.arriveAndWait();
      // loadSamples takes this lock again on the same thread, which works because the mutex is
      // recursive.
      std::lock_guard<std::recursive_mutex> hold(bank.lock());
      results[0] = bank.loadSamples(0, wanted, 4, nullptr);
      if (results[0] == FMOD_OK) bank.countUses(wanted, 4);
      SoundI* s = nullptr;
      ownSeen[0] = bank.container != nullptr && bank.container->getSubSound(6, &s) == FMOD_OK && s != nullptr;
    };
    auto musicLoad = [&] {
      // Subsound 0 is in both lists and the others in one, hence the final use counts of 2 for
      // index 0 and 1 for the rest.
      const int wanted[] = {1, 3, 5, 7, 0};
      start.arriveAndWait();
      results[1] = bank.loadSamples(0, wanted, 5, nullptr);
      bank.countUses(wanted, 5);
      // The other thread may be in the middle of a load, so the container is looked at only under
      // the lock.
      std::lock_guard<std::recursive_mutex> hold(bank.lock());
      SoundI* s = nullptr;
      ownSeen[1] = bank.container != nullptr && bank.container->getSubSound(7, &s) == FMOD_OK && s != nullptr;
    };
    std::thread a(eventLoad), b(musicLoad);
    a.join();
    b.join();
    EXPECT_EQ(results[0], FMOD_OK);
    EXPECT_EQ(results[1], FMOD_OK);
    EXPECT_TRUE(ownSeen[0]);
    EXPECT_TRUE(ownSeen[1]);
    ASSERT_NE(bank.container, nullptr);
    for (int i = 0; i < SUBSOUNDS; ++i) {
      SoundI* s = nullptr;
      ASSERT_EQ(bank.container->getSubSound(i, &s), FMOD_OK);
      ASSERT_NE(s, nullptr) << i;
      // Whichever load came second, all eight subsounds must end under the one container the bank
      // holds now.
      EXPECT_EQ(s->parent(), bank.container);
    }
    ASSERT_EQ(bank.useCounts.count(), size_t(SUBSOUNDS));
    EXPECT_EQ(bank.useCounts[0], 2u);
    for (int i = 1; i < SUBSOUNDS; ++i) EXPECT_EQ(bank.useCounts[size_t(i)], 1u) << i;
  }
}

TEST(SoundBankThreads, ConcurrentStreamOpensKeepTheMaximum) {
  ProjectOnDisk p;
  SoundBankRecord record{"music"};
  record.mode = FMOD_CREATESTREAM;
  ASSERT_EQ(p.load({record}), FMOD_OK);
  p.projectDir.write("music.fsb", fsb4Bank(1));
  FMOD::EventGroupI group;
  SoundBank& bank = p.bank();
  StartLine start;
  std::atomic<int> failures{0};
  auto opener = [&] {
    start.arriveAndWait();
    for (int i = 0; i < 8; ++i) {
      if (bank.createStreamInstance(0, 0, nullptr, &group, nullptr) != FMOD_OK) failures.fetch_add(1);
    }
  };
  std::thread a(opener), b(opener);
  a.join();
  b.join();
  EXPECT_EQ(failures.load(), 0);
  // Two threads with eight calls each make 16 uses. The record leaves maxStreams at its default,
  // so the instances stop at that limit while the calls beyond it still succeed and are counted.
  EXPECT_EQ(bank.streams.count(), size_t(SoundBank::DEFAULT_MAX_STREAMS));
  EXPECT_EQ(bank.streamsInUse, 16u);
}

}  // namespace
