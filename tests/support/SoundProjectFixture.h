// Event projects with their sound banks on disk, as the sound service loads them: simple
// events of one sound each, every sound its own PCM sample in one FSB4 bank per project.
// Shared by the sound tests, the benchmarks and the sample game's asset generator.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/BankWriter.h"
#include "tests/support/ProjectWriter.h"

namespace soundtest {

// Bank modes as a project stores them.
constexpr uint32_t SAMPLE_BANK = 0x200;
constexpr uint32_t STREAMED_BANK = 0x80;
// The sound record's play-mode word: one-shot, or looping until stopped.
constexpr uint32_t PLAY_ONESHOT = 0x1;
constexpr uint32_t PLAY_LOOP = 0x0;
constexpr int RATE = 44100;

struct EventSpec {
  std::string group;
  std::string name;
  bool looping = false;
  uint32_t samples = RATE / 4;  // the sound's length
  uint16_t fadeOutMs = 0;
  int32_t maxInstances = 1;  // how many may play at once
};

struct ProjectSpec {
  std::string name = "game";  // the first part of every event path
  std::string bankName = "game";
  uint32_t bankMode = SAMPLE_BANK;
  uint8_t bankId[8] = {0x51, 0x6f, 0x72, 0x76, 0x61, 0x6e, 0x65, 0x01};
  std::vector<EventSpec> events;
};

// The project file's bytes: a "FEV1" file whose groups come in first-seen order.
inline std::vector<uint8_t> projectBytes(const ProjectSpec& spec) {
  using namespace projecttest;
  ProjectFixture p;
  p.fileversion = 0x00400000;
  p.name = spec.name;
  BankRecord bank;
  bank.mode = spec.bankMode;
  bank.name = spec.bankName;
  std::array<uint8_t, 8> id;
  for (int i = 0; i < 8; ++i) id[i] = spec.bankId[i];
  bank.ids = {id};
  p.banks = {bank};
  p.settings = {SettingsRecord{}};
  for (size_t i = 0; i < spec.events.size(); ++i) {
    const EventSpec& e = spec.events[i];
    GroupRecord* group = nullptr;
    for (GroupRecord& g : p.groups) group = g.name == e.group ? &g : group;
    if (group == nullptr) {
      p.groups.push_back(GroupRecord{});
      group = &p.groups.back();
      group->name = e.group;
    }
    EventRecord event;
    event.typeWord = 0;  // a simple event
    event.name = e.name;
    event.fadeOut = e.fadeOutMs;
    event.maxInstances = e.maxInstances;
    event.sound.soundDefIndex = uint16_t(i);
    event.sound.playMode = e.looping ? PLAY_LOOP : PLAY_ONESHOT;
    group->events.push_back(event);
    SoundDefRecord def;
    def.name = e.group + "_" + e.name;
    EntryRecord entry;
    entry.fileName = e.name + ".wav";
    entry.bankName = spec.bankName;
    entry.indexInBank = uint32_t(i);
    entry.lengthMs = uint32_t(uint64_t(e.samples) * 1000 / RATE);
    def.entries = {entry};
    p.soundDefs.push_back(def);
  }
  return writeRecordFile(p);
}

// The bank file's bytes: one quiet 16-bit mono sample per event, in event order.
inline std::vector<uint8_t> bankBytes(const ProjectSpec& spec) {
  banktest::Fsb4BankFixture bank;
  for (int i = 0; i < 8; ++i) bank.bankId[i] = spec.bankId[i];
  for (const EventSpec& e : spec.events) {
    banktest::Fsb4SampleFixture sample;
    sample.name = e.name.substr(0, 29);
    sample.sampleCount = e.samples;
    sample.loopEnd = e.samples - 1;
    sample.frequency = RATE;
    sample.data = banktest::pcm16(banktest::sine(int(e.samples), 1, 100, 800));
    bank.samples.push_back(sample);
  }
  return bank.build();
}

inline bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// Writes DIR/FILE (the project) and DIR/BANK.fsb beside it.
inline bool writeProject(const std::string& dir, const std::string& file, const ProjectSpec& spec) {
  return writeFile(dir + "/" + file, projectBytes(spec)) && writeFile(dir + "/" + spec.bankName + ".fsb", bankBytes(spec));
}

}  // namespace soundtest
