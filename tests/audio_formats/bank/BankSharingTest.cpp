// Opens of one bank on several threads share its parsed headers: the header area is read
// once while later opens wait, other banks open meanwhile, a failing creator lets its
// waiters read the file themselves, and either close order leaves the other open working.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "audio_formats/bank/SharedHeaders.h"
#include "platform/audiokit/Thread.h"
#include "tests/support/BankTestSupport.h"
#include "tools/sound-writers/BankWriter.h"

using namespace banktest;

namespace {

// Files served by the application's callbacks; the first read of gateSize bytes from the
// gated file waits until the test opens the gate.
struct Files {
  std::map<std::string, Bytes> contents;
  std::string gated;
  // The size of the bank's header area. A read of exactly this many bytes is taken for the read of
  // that area, to be counted and perhaps held.
  uint32_t gateSize = 0;
  std::atomic<bool> inGate{false};
  std::atomic<bool> gateOpen{false};
  // Set by the first gated read, so that a later read of the same area, such as a waiter's own,
  // passes without stopping.
  std::atomic<bool> gateUsed{false};
  // Guards areaReads while opens run on several threads. The tests look at the counts after
  // joining, without the lock.
  std::mutex countLock;
  std::map<std::string, int> areaReads;
};
// The way the callbacks reach the current test's files; set before the callbacks are installed and
// cleared once they are removed.
Files* gFiles = nullptr;

// One per open, so that threads reading the same file each keep their own position. Made in cbOpen
// and deleted in cbClose.
struct Handle {
  std::string name;
  uint32_t at;
};

int cbOpen(const char* name, uint32_t* size, void** handle, void*) {
  auto it = gFiles->contents.find(name);
  if (it == gFiles->contents.end()) return FMOD_ERR_FILE_NOTFOUND;
  *size = static_cast<uint32_t>(it->second.size());
  *handle = new Handle{name, 0};
  return FMOD_OK;
}
int cbClose(void* handle, void*) {
  delete static_cast<Handle*>(handle);
  return FMOD_OK;
}
int cbRead(void* handle, void* buffer, uint32_t size, uint32_t* got, void*) {
  Handle* h = static_cast<Handle*>(handle);
  const Bytes& b = gFiles->contents[h->name];
  if (size == gFiles->gateSize) {
    {
      // The lock ends with this inner block, before the wait below; held through the wait, it
      // would stop the counted reads of other threads.
      std::lock_guard<std::mutex> lock(gFiles->countLock);
      ++gFiles->areaReads[h->name];
    }
    // The name is tested first, so a read from another bank doesn't use up the gate.
    if (h->name == gFiles->gated && !gFiles->gateUsed.exchange(true)) {
      gFiles->inGate = true;
      while (!gFiles->gateOpen) std::this_thread::yield();
    }
  }
  // A read past the end gives what is left and reports end of file: 8 bytes asked for at 96 of 100
  // give 4.
  uint32_t n = h->at + size <= b.size() ? size : static_cast<uint32_t>(b.size() - h->at);
  std::memcpy(buffer, b.data() + h->at, n);
  h->at += n;
  *got = n;
  return n < size ? FMOD_ERR_FILE_EOF : FMOD_OK;
}
int cbSeek(void* handle, uint32_t position, void*) {
  static_cast<Handle*>(handle)->at = position;
  return FMOD_OK;
}

struct Banks {
  Bytes slow, other;
  uint32_t areaSize;
};

Banks fsb4Banks() {
  Fsb4BankFixture k;
  k.hash[5] = 0x5A;
  for (int i = 0; i < 3; ++i) {
    Fsb4SampleFixture s;
    s.name = "four" + std::to_string(i);
    s.channels = 2;
    s.sampleCount = 4;
    s.data = pcm16({1, 2, 3, 4, 5, 6, 7, int16_t(i)});
    k.samples.push_back(s);
  }
  Banks b;
  b.slow = k.build();
  // Only the hash differs between the two banks, so they must not share headers even though their
  // samples are the same.
  k.hash[5] = 0x5B;
  b.other = k.build();
  // Three samples with an 80-byte header each.
  b.areaSize = 3 * 80;
  return b;
}

Banks fsb5Banks() {
  Fsb5BankFixture k;
  k.hash[0] = 0x77;
  for (int i = 0; i < 3; ++i) {
    Fsb5SampleFixture s;
    s.name = "five" + std::to_string(i);
    s.channelCode = 1;
    s.sampleCount = 4;
    s.chunks = {Fsb5ChunkFixture{5, u32Bytes(2)}};
    s.data = pcm16({1, 2, 3, 4, 5, 6, 7, int16_t(i)});
    k.samples.push_back(s);
  }
  Banks b;
  b.slow = k.build();
  k.hash[0] = 0x78;
  b.other = k.build();
  // FSB5 headers vary in length, so the area's size is read back from the built bank: the header
  // bytes at offset 12 plus the name bytes at 16.
  uint32_t headers, names;
  std::memcpy(&headers, &b.slow[12], 4);
  std::memcpy(&names, &b.slow[16], 4);
  b.areaSize = headers + names;
  return b;
}

class BankSharing : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    banks_ = GetParam() == 4 ? fsb4Banks() : fsb5Banks();
    files_.contents["slow.fsb"] = banks_.slow;
    files_.contents["other.fsb"] = banks_.other;
    files_.gated = "slow.fsb";
    files_.gateSize = banks_.areaSize;
    gFiles = &files_;
    FMOD::FileCallbacks cb;
    cb.open = cbOpen;
    cb.close = cbClose;
    cb.read = cbRead;
    cb.seek = cbSeek;
    FMOD::setFileCallbacks(&cb);
    ASSERT_EQ(system_.init(), FMOD_OK);
  }
  void TearDown() override {
    FMOD::setFileCallbacks(nullptr);
    gFiles = nullptr;
    // Both header tables must be empty after each test, so a test has to release each sound it
    // opened, including those from opens it only used as waiters.
    EXPECT_EQ(FMOD::Fsb4SharedHeaders.size(), 0);
    EXPECT_EQ(FMOD::Fsb5SharedHeaders.size(), 0);
  }
  static void waitFor(const std::atomic<bool>& flag) {
    while (!flag) std::this_thread::yield();
  }

  Banks banks_;
  Files files_;
  // Declared last and so destroyed first, while the files and banks it read from still exist.
  FMOD::SystemI system_;
};

}  // namespace

TEST_P(BankSharing, SecondOpenWaitsAndReadsNothingAgain) {
  FMOD::SoundI* first = nullptr;
  FMOD::SoundI* second = nullptr;
  FMOD::SoundI* other = nullptr;
  FMOD_RESULT r1 = FMOD_ERR_INTERNAL, r2 = FMOD_ERR_INTERNAL;
  std::thread a([&] { r1 = system_.createSound("slow.fsb", FMOD_CREATESTREAM, nullptr, &first); });
  // Only when the first open stands in the gate is it certain to be the creator; starting the
  // second earlier would leave that to chance.
  waitFor(files_.inGate);
  // Taken before the second thread starts. Its rising count is the sign that this open has begun
  // to wait; a count taken later could already include that sleep and the loop would not end.
  const uint64_t sleeps = FMOD::sleepCount();
  std::thread b([&] { r2 = system_.createSound("slow.fsb", FMOD_CREATESTREAM, nullptr, &second); });
  while (FMOD::sleepCount() == sleeps) std::this_thread::yield();
  // The creator holds no lock while it reads: another bank opens meanwhile.
  EXPECT_EQ(system_.createSound("other.fsb", 0, nullptr, &other), FMOD_OK);
  other->release();
  files_.gateOpen = true;
  a.join();
  b.join();
  ASSERT_EQ(r1, FMOD_OK);
  ASSERT_EQ(r2, FMOD_OK);
  EXPECT_EQ(files_.areaReads["slow.fsb"], 1);

  // Closing the creator first leaves the shared tables to the other open.
  first->release();
  FMOD::SoundI* sub = nullptr;
  second->getSubSound(2, &sub);
  // The third sample's name and its last value, 2, both come out right only if the shared tables
  // outlive the sound that made them.
  EXPECT_EQ(std::string(sub->waveFormat().name), GetParam() == 4 ? "four2" : "five2");
  EXPECT_EQ(asSamples(readAll(sub)), (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 2}));
  int points = -1;
  sub->getNumSyncPoints(&points);
  EXPECT_EQ(points, GetParam() == 4 ? 0 : 1);
  second->release();
}

TEST_P(BankSharing, AFailingCreatorReleasesItsWaiters) {
  FMOD::SystemI strict;
  ASSERT_EQ(strict.init(), FMOD_OK);
  strict.setSoftwareInputChannels(1);  // the stereo bank is too wide for it: 77 after parsing
  FMOD::SoundI* failed = nullptr;
  FMOD::SoundI* waiter = nullptr;
  // The first result starts as a success because a failure is expected from it, the second the
  // other way round, so neither check passes on a value that was never set.
  FMOD_RESULT r1 = FMOD_OK, r2 = FMOD_ERR_INTERNAL;
  std::thread a([&] { r1 = strict.createSound("slow.fsb", FMOD_SOFTWARE, nullptr, &failed); });
  waitFor(files_.inGate);
  const uint64_t sleeps = FMOD::sleepCount();
  // The waiter uses another system than the creator, so the shared headers reach across systems
  // and the creator's channel limit must not affect it.
  std::thread b([&] { r2 = system_.createSound("slow.fsb", 0, nullptr, &waiter); });
  while (FMOD::sleepCount() == sleeps) std::this_thread::yield();
  files_.gateOpen = true;
  a.join();
  b.join();
  EXPECT_EQ(r1, FMOD_ERR_TOOMANYCHANNELS);
  ASSERT_EQ(r2, FMOD_OK);
  EXPECT_EQ(files_.areaReads["slow.fsb"], 2) << "the waiter read the area itself";
  waiter->release();
}

TEST_P(BankSharing, ClosesInEitherOrderOnManyThreads) {
  files_.gateOpen = true;
  for (int order = 0; order < 2; ++order) {
    FMOD::SoundI* sounds[4] = {};
    std::thread threads[4];
    for (int t = 0; t < 4; ++t) {
      // The thread's index is captured by value because the loop goes on changing it; each thread
      // writes only its own slot of sounds.
      threads[t] = std::thread([&, t] { EXPECT_EQ(system_.createSound("slow.fsb", FMOD_CREATESTREAM, nullptr, &sounds[t]), FMOD_OK); });
    }
    for (std::thread& t : threads) t.join();
    for (int k = 0; k < 4; ++k) {
      // The first round closes in the order of opening slots, 0 to 3, the second from 3 to 0.
      int t = order == 0 ? k : 3 - k;
      for (int u = 0; u < 4; ++u) {
        if (sounds[u] == nullptr) continue;
        FMOD::SoundI* sub = nullptr;
        sounds[u]->getSubSound(1, &sub);
        ASSERT_NE(sub, nullptr);
        // Earlier rounds have read the stream to its end, so it is set back before its last value
        // is checked. Sounds still open are read again before each release.
        ASSERT_EQ(sub->seekData(0), FMOD_OK);
        EXPECT_EQ(asSamples(readAll(sub)).back(), 1);
      }
      sounds[t]->release();
      sounds[t] = nullptr;
    }
  }
}

TEST_P(BankSharing, BanksWithoutAHashAreReadByEveryOpen) {
  files_.gateOpen = true;
  Bytes plain = banks_.slow;
  // Clears the 16 bytes of the hash, which begin at 32 in FSB4 and at 44 in FSB5.
  std::memset(&plain[GetParam() == 4 ? 32 : 44], 0, 16);
  files_.contents["plain.fsb"] = plain;
  FMOD::SoundI* a = nullptr;
  FMOD::SoundI* b = nullptr;
  ASSERT_EQ(system_.createSound("plain.fsb", FMOD_CREATESTREAM, nullptr, &a), FMOD_OK);
  // The first sound is still open here, so its headers would be there to share; the count of 2
  // shows that they were not.
  ASSERT_EQ(system_.createSound("plain.fsb", FMOD_CREATESTREAM, nullptr, &b), FMOD_OK);
  EXPECT_EQ(files_.areaReads["plain.fsb"], 2);
  a->release();
  b->release();
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, BankSharing, ::testing::Values(4, 5));
