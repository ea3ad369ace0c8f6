// The sound service against projects and banks on disk: the finished callback keeps the
// list of sounds, every event is given back once, the main thread's calls run while
// projects load in the background and, made while a load is held, answer as the system it
// will hand over, music requests wait as one, and a worker that cannot start is refused
// (label tsan: the same under ThreadSanitizer).
#include <gtest/gtest.h>

#include <pthread.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "client/SoundManager.h"
#include "tests/support/ActivityCapture.h"
#include "tools/sound-writers/SoundProjectFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

using soundtest::SoundEventRecord;
using soundtest::SoundProjectFixture;
using soundtest::RATE;

constexpr int WORKER_WAIT_MS = 20000;

// The threads of this process now.
int threadCount() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, 8, "Threads:") == 0) return std::stoi(line.substr(8));
  }
  return -1;
}

// While one lives, no new thread of this process can start: their default stack is larger
// than the address space.
class ThreadsCannotStart {
 public:
  ThreadsCannotStart() {
    pthread_getattr_default_np(&_before);
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    pthread_attr_setstacksize(&huge, size_t(1) << 60);
    pthread_setattr_default_np(&huge);
    pthread_attr_destroy(&huge);
  }
  ~ThreadsCannotStart() {
    pthread_setattr_default_np(&_before);
    pthread_attr_destroy(&_before);
  }
  ThreadsCannotStart(const ThreadsCannotStart&) = delete;
  ThreadsCannotStart& operator=(const ThreadsCannotStart&) = delete;

 private:
  pthread_attr_t _before;
};

class SoundManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new testsupport::TempDirectory("sound");
    SoundProjectFixture game;
    game.name = "game";
    game.bankName = "sfx";
    game.events = {SoundEventRecord{"ui", "tap", false, RATE / 4}, SoundEventRecord{"loop", "hum", true, RATE / 10},
                   SoundEventRecord{"music", "theme", true, RATE}, SoundEventRecord{"music", "other", true, RATE}};
    SoundProjectFixture big;
    big.name = "big";
    for (int i = 0; i < 3000; ++i) big.events.push_back(SoundEventRecord{"g" + std::to_string(i % 50), "e" + std::to_string(i), false, 64});
    ASSERT_TRUE(soundtest::writeProject(dir->path(), "game.fev", game));
    ASSERT_TRUE(soundtest::writeProject(dir->path(), "big.fev", big));
  }
  static void TearDownTestSuite() { delete dir; }

  void SetUp() override { manager = SoundManager::getInstance(); }
  void TearDown() override {
    EXPECT_TRUE(manager->waitForWorkers(WORKER_WAIT_MS));
    manager->exit();
  }

  // Starts an initialisation of big.fev then game.fev whose thread is held inside its load,
  // once the first project has loaded: the system is not handed over until let().
  void initAndHoldTheLoad() {
    activity.holdAt("sound-load ");
    ASSERT_EQ(manager->init("big.fev", "game.fev", dir->path()), 1);
    ASSERT_TRUE(activity.waitUntilHeld());
  }
  void initAndWait() {
    ASSERT_EQ(manager->init("game.fev", "big.fev", dir->path()), 1);
    ASSERT_TRUE(manager->waitForWorkers(WORKER_WAIT_MS));
    ASSERT_TRUE(manager->hasEventSystem());
  }
  // Music events started and not yet given back.
  int musicPlaying() {
    int n = 0;
    for (const char* name : {"game/music/theme", "game/music/other"}) {
      n += int(activity.count(std::string("event-start ") + name + " 0")) -
           int(activity.count(std::string("event-release ") + name));
    }
    return n;
  }

  static testsupport::TempDirectory* dir;
  soundtest::ActivityCapture activity;
  SoundManager* manager = nullptr;
};
testsupport::TempDirectory* SoundManagerTest::dir = nullptr;

TEST_F(SoundManagerTest, TheFinishedCallbackTakesAOneShotSoundOffTheListAfterItsLength) {
  initAndWait();
  ASSERT_EQ(manager->playSound("game/ui/tap"), 1);
  ASSERT_EQ(manager->playSound("game/loop/hum"), 1);
  EXPECT_EQ(manager->soundCount(), 2u);
  for (int frame = 1; frame < 15; ++frame) manager->update();
  EXPECT_EQ(manager->soundCount(), 2u) << "0.25 s is 15 frames";
  manager->update();
  EXPECT_EQ(manager->soundCount(), 1u);
  EXPECT_EQ(activity.count("event-release game/ui/tap"), 1u);
  for (int frame = 0; frame < 600; ++frame) manager->update();
  EXPECT_EQ(manager->soundCount(), 1u) << "a looping sound stays until stopped";
  EXPECT_EQ(manager->stopAll(), 1);
  EXPECT_EQ(manager->soundCount(), 0u);
}

TEST_F(SoundManagerTest, EveryEventIsGivenBackOnceWhateverEndsItFirst) {
  initAndWait();
  struct Row {
    const char* what;
    int framesBeforeStop;  // 15 and more: the sound has finished by itself
    bool exit;             // exit instead of stop
  } rows[] = {
      {"stop while it plays", 5, false},
      {"stop after it finished", 20, false},
      {"exit while it plays", 5, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (!manager->hasEventSystem()) initAndWait();
    activity.clear();
    ASSERT_EQ(manager->playSound("game/ui/tap"), 1);
    for (int frame = 0; frame < row.framesBeforeStop; ++frame) manager->update();
    EXPECT_EQ(row.exit ? manager->exit() : manager->stopAll(), 1);
    // Frames go on after the stop: no late finish may give the event back again.
    for (int frame = 0; frame < 30; ++frame) manager->update();
    EXPECT_EQ(activity.count("event-release game/ui/tap"), 1u);
    EXPECT_EQ(activity.count("event-finish game/ui/tap"), row.framesBeforeStop >= 15 ? 1u : 0u);
    EXPECT_EQ(manager->soundCount(), 0u);
  }
  // The instance that went back plays again, and is again given back once.
  initAndWait();
  activity.clear();
  ASSERT_EQ(manager->playSound("game/ui/tap"), 1);
  for (int frame = 0; frame < 15; ++frame) manager->update();
  EXPECT_EQ(activity.count("event-release game/ui/tap"), 1u);
  EXPECT_EQ(manager->soundCount(), 0u);
}

TEST_F(SoundManagerTest, TheMainThreadGoesOnWhileProjectsLoadAndQuickMusicLeavesOneEvent) {
  // The main thread's calls interleave with the loading thread and the music threads.
  ASSERT_EQ(manager->init("big.fev", "game.fev", dir->path()), 1);
  EXPECT_EQ(manager->init("big.fev", "game.fev", dir->path()), 0) << "the first is under way or done";
  const char* names[] = {"game/music/theme", "game/music/other", "game/music/theme", "game/music/other"};
  for (const char* name : names) EXPECT_EQ(manager->playMusic(name), 1);
  int plays = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WORKER_WAIT_MS);
  for (int frame = 0; (plays == 0 || !manager->waitForWorkers(0)) && std::chrono::steady_clock::now() < deadline;
       ++frame) {
    manager->update();
    plays += manager->playSound("game/ui/tap");
    const int paused = manager->pause();
    EXPECT_EQ(manager->resume(), paused);
    if (frame % 3 == 0) manager->stopMusic();
    if (frame == 10) {
      EXPECT_EQ(manager->playMusic("game/music/theme"), 1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(manager->waitForWorkers(WORKER_WAIT_MS));
  for (const char* name : names) EXPECT_EQ(manager->playMusic(name), 1);
  ASSERT_TRUE(manager->waitForWorkers(WORKER_WAIT_MS));
  EXPECT_GT(plays, 0);
  EXPECT_TRUE(manager->hasMusic());
  EXPECT_EQ(musicPlaying(), 1);
  EXPECT_EQ(activity.count("sound-load " + dir->path() + "/big.fev 0"), 1u);
}

TEST_F(SoundManagerTest, CallsWhileTheProjectsLoadAnswerAsTheSystemWillAndTakeEffectAtItsHandOver) {
  enum Call { PAUSE, RESUME, EXIT };
  struct Row {
    const char* what;
    std::vector<std::pair<Call, int>> calls;  // made during the load, with their results
    bool system;                              // a system was handed over
    bool paused;                              // paused at the hand-over: the music starts paused
  } rows[] = {
      {"pause", {{PAUSE, 1}}, true, true},
      {"pause then resume", {{PAUSE, 1}, {RESUME, 1}}, true, false},
      {"resume alone", {{RESUME, 1}}, true, false},
      {"exit", {{EXIT, 1}, {EXIT, 0}}, false, false},
      {"exit, then pause and resume find no system", {{EXIT, 1}, {PAUSE, 0}, {RESUME, 0}}, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    activity.clear();
    initAndHoldTheLoad();
    EXPECT_EQ(manager->playMusic("game/music/theme"), 1);
    EXPECT_EQ(manager->init("big.fev", "game.fev", dir->path()), 0) << "no second load";
    EXPECT_EQ(manager->playSound("game/ui/tap"), 0) << "no system yet";
    for (const auto& [call, result] : row.calls) {
      EXPECT_EQ(call == PAUSE ? manager->pause() : call == RESUME ? manager->resume() : manager->exit(), result);
    }
    const bool paused = row.paused;
    EXPECT_EQ(manager->playMusic("game/music/other"), paused ? 0 : 1);
    EXPECT_EQ(manager->stopAll(), row.system ? 1 : 0);
    activity.let();
    ASSERT_TRUE(manager->waitForWorkers(WORKER_WAIT_MS));

    EXPECT_EQ(manager->hasEventSystem(), row.system);
    EXPECT_EQ(activity.count("sound-load " + dir->path() + "/big.fev 0"), 1u);
    const char* music = paused ? "game/music/theme" : "game/music/other";  // the last request
    std::vector<std::string> expected;
    if (row.system) expected.push_back(std::string("event-start ") + music + " 0");
    if (paused) expected.push_back(std::string("event-pause ") + music + " on");
    EXPECT_EQ(activity.linesStarting("event-"), expected);
    EXPECT_EQ(manager->playSound("game/ui/tap"), row.system && !paused ? 1 : 0);
    if (paused) {
      EXPECT_EQ(manager->resume(), 1);
      EXPECT_EQ(activity.count(std::string("event-pause ") + music + " off"), 1u);
      EXPECT_EQ(manager->playSound("game/ui/tap"), 1);
    }
    manager->exit();
  }
  // After an exit during a load there is no system, as after any exit: an init loads anew.
  initAndWait();
}

TEST_F(SoundManagerTest, MusicAskedForManyTimesWhileWaitingTakesOneThreadAndTheLastRequestPlays) {
  initAndHoldTheLoad();
  activity.clear();
  const int before = threadCount();
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(manager->playMusic("game/music/theme"), 1);
  ASSERT_EQ(manager->playMusic("game/music/other"), 1);
  EXPECT_LE(threadCount(), before + 1);
  activity.let();
  ASSERT_TRUE(manager->waitForWorkers(WORKER_WAIT_MS));
  EXPECT_EQ(activity.linesStarting("event-"), std::vector<std::string>{"event-start game/music/other 0"});
}

TEST_F(SoundManagerTest, AWorkerThatCannotStartIsRefusedAndNotWaitedFor) {
  struct Row {
    const char* what;
    std::function<int()> call;
  } rows[] = {
      {"init", [this] { return manager->init("game.fev", "big.fev", dir->path()); }},
      {"playMusic", [this] { return manager->playMusic("game/music/theme"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    int result = -1;
    {
      ThreadsCannotStart refused;
      EXPECT_NO_THROW(result = row.call());
    }
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(manager->waitForWorkers(0));
  }
  EXPECT_FALSE(manager->hasEventSystem());
  // Nothing was left half begun: the next init starts its load, and music plays.
  initAndWait();
  ASSERT_EQ(manager->playMusic("game/music/theme"), 1);
  ASSERT_TRUE(manager->waitForWorkers(WORKER_WAIT_MS));
  EXPECT_TRUE(manager->hasMusic());
}

TEST_F(SoundManagerTest, MusicAskedForAfterExitFindsNoSystemAndStartsNothing) {
  initAndWait();
  ASSERT_EQ(manager->exit(), 1);
  activity.clear();
  ASSERT_EQ(manager->playMusic("game/music/theme"), 1);
  ASSERT_TRUE(manager->waitForWorkers(WORKER_WAIT_MS));
  EXPECT_FALSE(manager->hasMusic());
  EXPECT_FALSE(manager->hasEventSystem());
  EXPECT_EQ(activity.lines(), std::vector<std::string>{});
}

}  // namespace
