// A project whose events play from an FSB4 and an FSB5 bank, loaded by its full path from
// another current directory: each event found by path opens exactly the bank it needs, from
// beside the project, and a bank file of another project is refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "platform/audiokit/fmod_event.h"
#include "tests/support/ActivityCapture.h"
#include "tools/sound-writers/SoundProjectFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Id = std::array<uint8_t, 8>;

const Id FOUR_ID = {4, 4, 4, 4, 1, 2, 3, 4};
const Id FIVE_ID = {5, 5, 5, 5, 1, 2, 3, 5};
constexpr uint32_t SAMPLES = soundtest::RATE / 10;

// "game": group "four" plays from bank "four", group "five" from bank "five", one event each.
Bytes twoBankProject() {
  using namespace projecttest;
  ProjectFixture p;
  p.fileversion = 0x00400000;
  p.name = "game";
  for (const auto& [name, id] : {std::pair<const char*, Id>{"four", FOUR_ID}, {"five", FIVE_ID}}) {
    BankRecord bank;
    bank.mode = soundtest::SAMPLE_BANK;
    bank.name = name;
    bank.ids = {id};
    p.banks.push_back(bank);

    SoundDefRecord def;
    def.name = std::string(name) + "_tap";
    EntryRecord entry;
    entry.fileName = "tap.wav";
    entry.bankName = name;
    entry.indexInBank = 0;
    entry.lengthMs = SAMPLES * 1000 / soundtest::RATE;
    def.entries = {entry};
    SoundRecord sound;
    sound.soundDefIndex = uint16_t(p.soundDefs.size());
    sound.playMode = soundtest::PLAY_ONESHOT;
    p.soundDefs.push_back(def);

    EventRecord event;
    event.name = "tap";
    event.typeWord = 0;  // a simple event
    event.sound = sound;
    GroupRecord group;
    group.name = name;
    group.events = {event};
    p.groups.push_back(group);
  }
  p.settings = {SettingsRecord{}};
  return writeRecordFile(p);
}

Bytes fsb4Bank(const Id& id) {
  banktest::Fsb4BankFixture bank;
  for (int i = 0; i < 8; ++i) bank.bankId[i] = id[size_t(i)];
  banktest::Fsb4SampleFixture sample;
  sample.name = "tap";
  sample.sampleCount = SAMPLES;
  sample.loopEnd = SAMPLES - 1;
  sample.frequency = soundtest::RATE;
  sample.data = banktest::pcm16(banktest::sine(int(SAMPLES), 1, 100, 800));
  bank.samples = {sample};
  return bank.build();
}

Bytes fsb5Bank(const Id& id) {
  banktest::Fsb5BankFixture bank;
  for (int i = 0; i < 8; ++i) bank.bankId[i] = id[size_t(i)];
  banktest::Fsb5SampleFixture sample;
  sample.name = "tap";
  sample.sampleCount = SAMPLES;
  sample.data = banktest::pcm16(banktest::sine(int(SAMPLES), 1, 100, 800));
  bank.samples = {sample};
  return bank.build();
}

// Runs the test body in another current directory, and goes back.
class ElsewhereDirectory {
 public:
  explicit ElsewhereDirectory(const std::string& path) {
    char here[4096];
    if (getcwd(here, sizeof here) != nullptr) before_ = here;
    EXPECT_EQ(chdir(path.c_str()), 0);
  }
  ~ElsewhereDirectory() {
    if (!before_.empty()) {
      EXPECT_EQ(chdir(before_.c_str()), 0);
    }
  }

 private:
  std::string before_;
};

// The start's result; the instance is given back either way.
FMOD_RESULT startEvent(FMOD::EventSystem* system, const char* path) {
  FMOD::Event* event = nullptr;
  FMOD_RESULT r = system->getEvent(path, FMOD_EVENT_DEFAULT, &event);
  if (r != FMOD_OK) return r;
  r = event->start();
  event->release();
  return r;
}

TEST(EventBanksOnDisk, EachEventOpensTheBankItNeedsFromBesideTheProject) {
  testsupport::TempDirectory files("banks-on-disk"), elsewhere("banks-elsewhere");
  const std::string project = files.write("game.fev", twoBankProject());
  files.write("four.fsb", fsb4Bank(FOUR_ID));

  const struct {
    const char* what;
    Id fiveId;
    FMOD_RESULT fiveResult;
  } rows[] = {{"the project's own FSB5 bank", FIVE_ID, FMOD_OK},
              {"an FSB5 bank of another project", FOUR_ID, FMOD_ERR_EVENT_MISMATCH}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    files.write("five.fsb", fsb5Bank(row.fiveId));
    ElsewhereDirectory cd(elsewhere.path());
    soundtest::ActivityCapture activity;
    FMOD::EventSystem* system = nullptr;
    ASSERT_EQ(FMOD_EventSystem_Create(&system), FMOD_OK);
    ASSERT_EQ(system->init(256, 0, nullptr, 0), FMOD_OK);
    ASSERT_EQ(system->load(project.c_str(), nullptr, nullptr), FMOD_OK);
    EXPECT_TRUE(activity.linesStarting("bank-open").empty()) << "a load opens no bank";

    EXPECT_EQ(startEvent(system, "game/four/tap"), FMOD_OK);
    EXPECT_EQ(activity.linesStarting("bank-open"),
              std::vector<std::string>{"bank-open " + files.path() + "/four.fsb 0"});

    activity.clear();
    EXPECT_EQ(startEvent(system, "game/five/tap"), row.fiveResult);
    // The file opens either way; its bankId decides.
    EXPECT_EQ(activity.linesStarting("bank-open"), std::vector<std::string>{"bank-open " + files.path() + "/five.fsb 0"});

    // The FSB4 bank stays open: a second start opens nothing.
    activity.clear();
    EXPECT_EQ(startEvent(system, "game/four/tap"), FMOD_OK);
    EXPECT_TRUE(activity.linesStarting("bank-open").empty());
    system->release();
  }
}

}  // namespace
