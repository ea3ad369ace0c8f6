// Events through their life on the kit's clock, against projects and banks on disk: bank
// files opened at the first start that needs them, one-shot events finishing after their
// longest sound, looping ones playing until stopped, pauses holding the clock, and release
// giving the instance and its samples back without a callback.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/audiokit/EventI.h"
#include "platform/audiokit/SoundBank.h"
#include "platform/audiokit/fmod_event.h"
#include "tests/support/ActivityCapture.h"
#include "tools/sound-writers/SoundProjectFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

using soundtest::SoundEventRecord;
using soundtest::SoundProjectFixture;

SoundProjectFixture gameProject() {
  SoundProjectFixture p;
  p.name = "game";
  p.bankName = "sfx";
  p.events = {
      SoundEventRecord{"ui", "tap", false, soundtest::RATE / 4},  // 0.25 s: 15 frames
      SoundEventRecord{"ui", "long", false, soundtest::RATE},     // 1 s: 60 frames
      SoundEventRecord{"loop", "hum", true, soundtest::RATE / 10},
      SoundEventRecord{"loop", "fading", true, soundtest::RATE / 10, 100},  // fades out over 6 frames
      // Layered: the longest one-shot sound (0.5 s) ends the event; a looping one keeps it on.
      SoundEventRecord{"layered", "shots", false, soundtest::RATE / 4, 0, 1, {{soundtest::RATE / 2, false}, {100, false}}},
      SoundEventRecord{"layered", "mixed", false, soundtest::RATE / 4, 0, 1, {{100, true}}},
  };
  return p;
}

// What countFinish has seen. Events hold its address as userdata, so it must stay in scope until
// they are released or can no longer finish.
struct Finished {
  int calls = 0;
  FMOD::Event* last = nullptr;
};

FMOD_RESULT countFinish(FMOD::Event* event, FMOD_EVENT_CALLBACKTYPE type, void*, void*, void* userdata) {
  // Other callback types are let through uncounted, so calls is the number of finishes and nothing
  // else.
  if (type != FMOD_EVENT_CALLBACKTYPE_EVENTFINISHED) return FMOD_OK;
  auto* finished = static_cast<Finished*>(userdata);
  ++finished->calls;
  finished->last = event;
  return FMOD_OK;
}

class EventPlaybackTest : public ::testing::Test {
 protected:
  // Leaves the system initialised but with no project loaded. Each test loads for itself, which
  // lets one check what a load logs and another load a different project.
  void SetUp() override {
    ASSERT_TRUE(soundtest::writeProject(dir.path(), "game.fev", gameProject()));
    projectPath = dir.path() + "/game.fev";
    ASSERT_EQ(FMOD_EventSystem_Create(&system), FMOD_OK);
    ASSERT_EQ(system->init(256, 0, nullptr, 0), FMOD_OK);
  }
  void TearDown() override {
    // The pointer is null when SetUp stopped before creating the system, or when a test has
    // released it itself.
    if (system != nullptr) system->release();
  }

  // Returns null only if getEvent gave no event. A failed start is recorded as a test failure, but
  // the event still comes back, so callers check the pointer and not the start.
  FMOD::Event* startedEvent(const char* path, Finished* finished = nullptr) {
    FMOD::Event* event = nullptr;
    EXPECT_EQ(system->getEvent(path, FMOD_EVENT_DEFAULT, &event), FMOD_OK) << path;
    if (event == nullptr) return nullptr;
    // Set before the start, so a finish at the very first update would be counted too.
    if (finished != nullptr) event->setCallback(countFinish, finished);
    EXPECT_EQ(event->start(), FMOD_OK) << path;
    return event;
  }
  // Frames of 1/60 s until the callback ran, at most limit.
  int framesUntilFinished(const Finished& finished, int limit) {
    // The check comes after the update, so the result includes the update that ran the callback:
    // 15 for a 0.25 s sound. It gives -1 when the limit passes first. The count must be 0 on
    // entry, or the answer is 1 whatever the event does.
    for (int frame = 1; frame <= limit; ++frame) {
      system->update();
      if (finished.calls != 0) return frame;
    }
    return -1;
  }
  static bool playing(FMOD::Event* event) {
    // Any phase but IDLE counts as playing, so an event that is fading out still does.
    return static_cast<FMOD::EventI*>(event)->play.phase != FMOD::EventPlayState::IDLE;
  }

  // The system reads its files from here. TearDown releases it before the fixture's members, and
  // with them the directory, are destroyed.
  testsupport::TempDirectory dir;
  std::string projectPath;
  soundtest::ActivityCapture activity;
  FMOD::EventSystem* system = nullptr;
};

TEST_F(EventPlaybackTest, BankFileOpensAtTheFirstStartThatNeedsItsSamples) {
  ASSERT_EQ(system->load(projectPath.c_str(), nullptr, nullptr), FMOD_OK);
  // Compares the whole log, not just one kind of line: the load is the only entry, so no bank was
  // opened by it. The trailing 0 is the result, FMOD_OK.
  EXPECT_EQ(activity.lines(), std::vector<std::string>{"sound-load " + projectPath + " 0"});

  FMOD::Event* tap = startedEvent("game/ui/tap");
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(activity.linesStarting("bank-open"), std::vector<std::string>{"bank-open " + dir.path() + "/sfx.fsb 0"});
  EXPECT_EQ(activity.count("event-start game/ui/tap 0"), 1u);
  // The same samples again: nothing more to open.
  ASSERT_EQ(tap->release(), FMOD_OK);
  // This event is left running, and TearDown's release of the system ends it.
  startedEvent("game/ui/tap");
  EXPECT_EQ(activity.linesStarting("bank-open").size(), 1u);
}

TEST_F(EventPlaybackTest, OneShotEventsFinishAfterTheirLongestSoundOnTheClock) {
  ASSERT_EQ(system->load(projectPath.c_str(), nullptr, nullptr), FMOD_OK);
  struct Row {
    const char* path;
    int frames;  // updates of 1/60 s until the finish: the length, rounded up to a frame
  } rows[] = {{"game/ui/tap", 15}, {"game/ui/long", 60}, {"game/layered/shots", 30}};
  for (const Row& row : rows) {
    Finished finished;
    FMOD::Event* event = startedEvent(row.path, &finished);
    ASSERT_NE(event, nullptr);
    // For shots the candidates are 0.25 s, 0.5 s and 100 samples. The longest, 0.5 s, gives 30
    // updates.
    EXPECT_EQ(framesUntilFinished(finished, 1000), row.frames) << row.path;
    EXPECT_EQ(finished.last, event);
    EXPECT_FALSE(playing(event));
    EXPECT_EQ(activity.count(std::string("event-finish ") + row.path), 1u);
    // Finished is not given back: the handle is still the caller's.
    EXPECT_EQ(event->release(), FMOD_OK);
  }
}

TEST_F(EventPlaybackTest, LoopingEventsPlayUntilStoppedThenFadeOut) {
  ASSERT_EQ(system->load(projectPath.c_str(), nullptr, nullptr), FMOD_OK);
  struct Row {
    const char* path;
    int framesAfterStop;  // the event's fade-out time, in frames
  } rows[] = {{"game/loop/hum", 1}, {"game/loop/fading", 6}, {"game/layered/mixed", 1}};
  for (const Row& row : rows) {
    Finished finished;
    FMOD::Event* event = startedEvent(row.path, &finished);
    ASSERT_NE(event, nullptr);
    // 600 updates are 10 s, while hum's sound lasts 0.1 s, so an event that failed to loop would
    // have finished long before. The count also has to be 0 still for the measurement after the
    // stop.
    EXPECT_EQ(framesUntilFinished(finished, 600), -1) << row.path;
    EXPECT_TRUE(playing(event));
    // The argument false asks for a stop that lets the fade-out run. An event without a fade
    // finishes at the next update, and fading takes its 6.
    ASSERT_EQ(event->stop(false), FMOD_OK);
    EXPECT_EQ(framesUntilFinished(finished, 600), row.framesAfterStop) << row.path;
    EXPECT_EQ(finished.calls, 1);
    ASSERT_EQ(event->release(), FMOD_OK);
  }
}

TEST_F(EventPlaybackTest, APauseHoldsTheEventsTime) {
  ASSERT_EQ(system->load(projectPath.c_str(), nullptr, nullptr), FMOD_OK);
  Finished finished;
  FMOD::Event* tap = startedEvent("game/ui/tap", &finished);
  ASSERT_NE(tap, nullptr);
  for (int i = 0; i < 10; ++i) system->update();
  ASSERT_EQ(tap->setPaused(true), FMOD_OK);
  // 10 of tap's 15 frames are used up. 300 updates under the pause would finish it many times over
  // if its time still ran.
  EXPECT_EQ(framesUntilFinished(finished, 300), -1);
  bool paused = false;
  ASSERT_EQ(tap->getPaused(&paused), FMOD_OK);
  EXPECT_TRUE(paused);
  ASSERT_EQ(tap->setPaused(false), FMOD_OK);
  EXPECT_EQ(framesUntilFinished(finished, 300), 5);  // the 5 frames it had left
  EXPECT_EQ(activity.count("event-pause game/ui/tap on"), 1u);
  EXPECT_EQ(activity.count("event-pause game/ui/tap off"), 1u);
}

TEST_F(EventPlaybackTest, ReleaseEndsWithoutCallbackGivesTheSamplesBackAndOnlyOnce) {
  ASSERT_EQ(system->load(projectPath.c_str(), nullptr, nullptr), FMOD_OK);
  Finished finished;
  FMOD::Event* tap = startedEvent("game/ui/tap", &finished);
  ASSERT_NE(tap, nullptr);
  // Taken while the event is playing, because the bank is examined again after the event has given
  // up its uses.
  FMOD::SoundBank* bank = static_cast<FMOD::EventI*>(tap)->play.uses[0].bank;
  ASSERT_EQ(bank->useCounts[0], 1u);
  ASSERT_EQ(tap->release(), FMOD_OK);
  EXPECT_EQ(bank->useCounts[0], 0u);
  // 60 updates are four times tap's length, so a sound that was merely left to run out would have
  // called back by now.
  EXPECT_EQ(framesUntilFinished(finished, 60), -1);
  EXPECT_EQ(activity.count("event-release game/ui/tap"), 1u);
  // The handle is not the caller's any more: a second release is refused and changes nothing.
  EXPECT_EQ(tap->release(), FMOD_ERR_INVALID_HANDLE);
  EXPECT_EQ(activity.count("event-release game/ui/tap"), 1u);
}

TEST_F(EventPlaybackTest, AStartThatCannotOpenItsBankFailsAndHoldsNothing) {
  struct Row {
    const char* what;
    bool removeBank;
    FMOD_RESULT result;
  } rows[] = {{"no bank file", true, FMOD_ERR_FILE_NOTFOUND}, {"another project's bank", false, FMOD_ERR_EVENT_MISMATCH}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row has its own directory and system, so no bank opened for one row can serve the next.
    testsupport::TempDirectory own;
    SoundProjectFixture project = gameProject();
    ASSERT_TRUE(soundtest::writeProject(own.path(), "game.fev", project));
    if (row.removeBank) {
      ASSERT_EQ(std::remove((own.path() + "/sfx.fsb").c_str()), 0);
    } else {
      // game.fev is already written with the old id. Flipping every bit of one byte is sure to
      // change the id, so the rewritten bank no longer matches the project.
      project.bankId[0] ^= 0xff;
      own.write("sfx.fsb", soundtest::bankBytes(project));
    }
    FMOD::EventSystem* fresh = nullptr;
    ASSERT_EQ(FMOD_EventSystem_Create(&fresh), FMOD_OK);
    ASSERT_EQ(fresh->init(256, 0, nullptr, 0), FMOD_OK);
    // The load succeeds in both rows: a missing or foreign bank shows only when an event starts.
    ASSERT_EQ(fresh->load((own.path() + "/game.fev").c_str(), nullptr, nullptr), FMOD_OK);
    // Drops the load's line, so what is checked below comes from getEvent and the start.
    activity.clear();
    FMOD::Event* tap = nullptr;
    ASSERT_EQ(fresh->getEvent("game/ui/tap", FMOD_EVENT_DEFAULT, &tap), FMOD_OK);
    EXPECT_EQ(tap->start(), row.result);
    EXPECT_FALSE(playing(tap));
    // A failed start must keep no use of a bank, or nothing would later give it back.
    EXPECT_EQ(static_cast<FMOD::EventI*>(tap)->play.uses.count(), 0u);
    EXPECT_EQ(activity.count("event-start game/ui/tap " + std::to_string(int(row.result))), 1u);
    if (row.removeBank) {
      // The project's directory first, then the bare name in the current directory.
      EXPECT_EQ(activity.linesStarting("bank-open"),
                (std::vector<std::string>{"bank-open " + own.path() + "/sfx.fsb 23", "bank-open sfx.fsb 23"}));
    }
    EXPECT_EQ(tap->release(), FMOD_OK);
    // TearDown knows only the fixture's system, so this one is released here, before its directory
    // goes.
    fresh->release();
  }
}

TEST_F(EventPlaybackTest, StreamedBanksOpenOneStreamInstancePerPlayingEvent) {
  SoundProjectFixture project;
  project.name = "music";
  project.bankName = "music";
  project.bankMode = soundtest::STREAMED_BANK;
  project.events = {SoundEventRecord{"main", "theme", true, soundtest::RATE}};
  // Goes beside the game project that SetUp wrote. The names differ, so neither overwrites the
  // other, and only this one is loaded.
  ASSERT_TRUE(soundtest::writeProject(dir.path(), "music.fev", project));
  ASSERT_EQ(system->load((dir.path() + "/music.fev").c_str(), nullptr, nullptr), FMOD_OK);
  FMOD::Event* theme = startedEvent("music/main/theme");
  ASSERT_NE(theme, nullptr);
  const FMOD::EventPlayState& play = static_cast<FMOD::EventI*>(theme)->play;
  ASSERT_EQ(play.uses.count(), 1u);
  // play refers into the event and is not used after the release. The bank pointer is copied out
  // to check the stream count then.
  FMOD::SoundBank* bank = play.uses[0].bank;
  EXPECT_TRUE(play.uses[0].stream);
  EXPECT_EQ(bank->streamsInUse, 1u);
  EXPECT_TRUE(play.looping);
  ASSERT_EQ(theme->release(), FMOD_OK);
  EXPECT_EQ(bank->streamsInUse, 0u);
}

TEST_F(EventPlaybackTest, ReleasingTheSystemEndsItsEventsWithoutCallbacks) {
  ASSERT_EQ(system->load(projectPath.c_str(), nullptr, nullptr), FMOD_OK);
  Finished finished;
  ASSERT_NE(startedEvent("game/loop/hum", &finished), nullptr);
  ASSERT_NE(startedEvent("game/ui/tap", &finished), nullptr);
  system->release();
  // Keeps TearDown from releasing the same system twice.
  system = nullptr;
  EXPECT_EQ(finished.calls, 0);
}

}  // namespace
