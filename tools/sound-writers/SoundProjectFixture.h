// Event projects with their sound banks on disk, as the sound service loads them: events of
// one sound (simple) or of several on one layer (complex), every sound its own PCM sample in
// one FSB4 bank per project.
// Shared by the sound tests, the benchmarks and the sample game's asset generator.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tools/sound-writers/BankWriter.h"
#include "tools/sound-writers/ProjectWriter.h"

namespace soundtest {

// Bank modes as a project stores them.
constexpr uint32_t SAMPLE_BANK = 0x200;
constexpr uint32_t STREAMED_BANK = 0x80;
// The sound record's play-mode word: one-shot, or looping until stopped.
constexpr uint32_t PLAY_ONESHOT = 0x1;
constexpr uint32_t PLAY_LOOP = 0x0;
constexpr int RATE = 44100;

struct SoundEventRecord {
  SoundEventRecord(std::string group, std::string name, bool looping = false, uint32_t samples = RATE / 4,
            uint16_t fadeOutMs = 0, int32_t maxInstances = 1, std::vector<std::pair<uint32_t, bool>> moreSounds = {})
      : group(std::move(group)),
        name(std::move(name)),
        looping(looping),
        samples(samples),
        fadeOutMs(fadeOutMs),
        maxInstances(maxInstances),
        moreSounds(std::move(moreSounds)) {}

  std::string group;
  std::string name;
  bool looping;
  uint32_t samples;     // the sound's length
  uint16_t fadeOutMs;
  int32_t maxInstances;  // how many may play at once
  // Further sounds of the event, on one layer with the first: their lengths, and whether
  // each loops. With any, the event is a complex one.
  std::vector<std::pair<uint32_t, bool>> moreSounds;
};

// Every sound of an event in file order: the sound definitions and the bank's samples.
struct EventSoundRecord {
  std::string name;
  uint32_t samples;
  bool looping;
};
inline std::vector<EventSoundRecord> soundsOf(const SoundEventRecord& e) {
  std::vector<EventSoundRecord> sounds = {{e.name, e.samples, e.looping}};
  for (size_t k = 0; k < e.moreSounds.size(); ++k) {
    sounds.push_back({e.name + std::to_string(k + 1), e.moreSounds[k].first, e.moreSounds[k].second});
  }
  return sounds;
}

struct SoundProjectFixture {
  std::string name = "game";  // the first part of every event path
  std::string bankName = "game";
  uint32_t bankMode = SAMPLE_BANK;
  uint8_t bankId[8] = {0x51, 0x6f, 0x72, 0x76, 0x61, 0x6e, 0x65, 0x01};
  std::vector<SoundEventRecord> events;
};

// The project file's bytes: a "FEV1" file whose groups come in first-seen order.
inline std::vector<uint8_t> projectBytes(const SoundProjectFixture& project) {
  using namespace projecttest;
  ProjectFixture p;
  p.fileversion = 0x00400000;
  p.name = project.name;
  BankRecord bank;
  bank.mode = project.bankMode;
  bank.name = project.bankName;
  std::array<uint8_t, 8> id;
  for (int i = 0; i < 8; ++i) id[i] = project.bankId[i];
  bank.ids = {id};
  p.banks = {bank};
  p.settings = {SettingsRecord{}};
  for (const SoundEventRecord& e : project.events) {
    GroupRecord* group = nullptr;
    for (GroupRecord& g : p.groups) group = g.name == e.group ? &g : group;
    if (group == nullptr) {
      p.groups.push_back(GroupRecord{});
      group = &p.groups.back();
      group->name = e.group;
    }
    EventRecord event;
    event.name = e.name;
    event.fadeOut = e.fadeOutMs;
    event.maxInstances = e.maxInstances;
    LayerRecord layer;
    for (const EventSoundRecord& sound : soundsOf(e)) {
      SoundRecord record;
      record.soundDefIndex = uint16_t(p.soundDefs.size());
      record.playMode = sound.looping ? PLAY_LOOP : PLAY_ONESHOT;
      layer.sounds.push_back(record);
      SoundDefRecord def;
      def.name = e.group + "_" + sound.name;
      EntryRecord entry;
      entry.fileName = sound.name + ".wav";
      entry.bankName = project.bankName;
      entry.indexInBank = uint32_t(p.soundDefs.size());  // one sample per sound, in order
      entry.lengthMs = uint32_t(uint64_t(sound.samples) * 1000 / RATE);
      def.entries = {entry};
      p.soundDefs.push_back(def);
    }
    if (layer.sounds.size() == 1) {
      event.typeWord = 0;  // a simple event
      event.sound = layer.sounds[0];
    } else {
      event.typeWord = EventRecord{}.typeWord;  // complex
      event.layers = {layer};
    }
    group->events.push_back(event);
  }
  return writeRecordFile(p);
}

// The bank file's bytes: one quiet 16-bit mono sample per sound, in event order.
inline std::vector<uint8_t> bankBytes(const SoundProjectFixture& project) {
  banktest::Fsb4BankFixture bank;
  for (int i = 0; i < 8; ++i) bank.bankId[i] = project.bankId[i];
  for (const SoundEventRecord& e : project.events) {
    for (const EventSoundRecord& sound : soundsOf(e)) {
      banktest::Fsb4SampleFixture sample;
      sample.name = sound.name.substr(0, 29);
      sample.sampleCount = sound.samples;
      sample.loopEnd = sound.samples - 1;
      sample.frequency = RATE;
      sample.data = banktest::pcm16(banktest::sine(int(sound.samples), 1, 100, 800));
      bank.samples.push_back(sample);
    }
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
inline bool writeProject(const std::string& dir, const std::string& file, const SoundProjectFixture& project) {
  return writeFile(dir + "/" + file, projectBytes(project)) && writeFile(dir + "/" + project.bankName + ".fsb", bankBytes(project));
}

}  // namespace soundtest
