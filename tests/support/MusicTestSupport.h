// Helpers of the music data tests: a project of a given version around music data, a
// music data set that uses every chunk kind, and a fingerprint of the event system's music
// state to show that a failed load changed none of it.
#pragma once

#include <string>

#include "platform/audiokit/EventSystemI.h"
#include "tests/support/MusicWriter.h"
#include "tests/support/ProjectTestSupport.h"

namespace projecttest {

// A record file below the chunked layout's first version, a chunked file from it on; the
// project has the banks "MusicBank" and "Other".
inline Bytes musicProjectBytes(uint32_t fileversion, const Bytes& music, const std::string& name = "music") {
  ProjectFixture p;
  p.fileversion = fileversion;
  p.name = name;
  BankRecord a, b;
  a.name = "MusicBank";
  b.name = "Other";
  p.banks = {a, b};
  p.music = music;
  return fileversion < 0x410000 ? writeRecordFile(p) : writeChunkedFile(p);
}

inline Bytes musicProjectBytes(uint32_t fileversion, const MusicFixture& music, const std::string& name = "music") {
  return musicProjectBytes(fileversion, writeMusic(fileversion, music), name);
}

// Every chunk kind with records that tell their fields apart.
inline MusicFixture richMusic() {
  MusicFixture m;
  m.baseVolume = 0.5f;
  m.baseReverbLevel = 0.25f;
  m.cues = {{11, "intro"}, {12, "battle"}, {11, "intro again"}};
  m.parameters = {21, 22};
  m.parameterNames = {{21, "intensity"}, {22, "danger"}};
  m.scenes = {{31, {{11, 41}, {12, 42}}}, {32, {}}};
  ThemeRecord theme;
  theme.id = 41;
  theme.startMode = 1;
  theme.transitionStyle = 2;
  theme.syncStyle = 1;
  theme.timeout = 500;
  theme.crossfade = 1500;
  theme.stops = {53};
  theme.starts = {51, 52};
  ConditionRecord over;
  over.kind = ConditionRecord::PARAMETER;
  over.value = 1;
  over.id = 21;
  over.first = 0.5f;
  theme.conditions = {over, ConditionRecord{}};
  ThemeRecord bare;
  bare.id = 42;
  m.themes = {theme, bare};
  m.timelines = {61, 62};
  SegmentRecord first;
  first.id = 51;
  first.theme = 41;
  first.timeline = 61;
  first.beatsPerBar = 3;
  first.beatUnit = 8;
  first.bpm = 90;
  first.length = 4.5f;
  first.steps = 0x55;
  first.playMode = 6;
  first.samples = {{"musicbank", 7}, {"MusicBank", 3}, {"Other", 7}};
  SegmentRecord second;
  second.id = 52;
  second.theme = 41;
  second.playMode = 4;
  second.samples = {{"", 9}};
  m.segments = {first, second};
  LinkRecord toSecond;
  toSecond.id = 71;
  toSecond.endSegment = 52;
  toSecond.flags = 0xFF;
  ConditionRecord state;
  state.kind = ConditionRecord::STATE;
  state.value = 1;
  state.id = 41;
  state.cue = 12;
  toSecond.condition = state;
  LinkRecord back;
  back.id = 72;
  back.endSegment = 51;
  back.flags = 2;
  ConditionRecord never;
  never.kind = ConditionRecord::CONSTANT;
  never.value = 0;
  back.condition = never;
  m.links = {toSecond, back};
  m.buckets = {{51, {72, 71}}, {52, {72}}};
  return m;
}

// The event system's music state and the repositories' record counts.
inline std::string musicFingerprint(FMOD::EventSystemI& system) {
  FMOD::MusicSystemI& music = system.musicSystem();
  const FMOD::MusicRepositories& r = music.repositories();
  std::string s = "loaded=" + std::to_string(music.musicLoaded()) +
                  " project=" + std::string(music.musicProject() ? music.musicProject()->name.get() : "none") +
                  " engine=" + std::to_string(music.engineRunning()) +
                  " factory=" + std::to_string(music.Composition_GetCoreFactory() != nullptr) +
                  " repos=" + std::to_string(r.created());
  if (music.settings() != nullptr) {
    s += " volume=" + std::to_string(music.settings()->baseVolume()) +
         " reverb=" + std::to_string(music.settings()->baseReverbLevel());
  }
  if (r.created()) {
    s += " cues=" + std::to_string(r.cues()->cueCount()) + "/" + std::to_string(r.cues()->listing.count()) +
         " params=" + std::to_string(r.parameters()->records.count()) +
         " scenes=" + std::to_string(r.scenes()->records.count()) +
         " themes=" + std::to_string(r.themes()->records.count()) +
         " timelines=" + std::to_string(r.timelines()->records.count()) +
         " segments=" + std::to_string(r.segments()->records.count()) + "/" +
         std::to_string(r.segments()->bankLists.count()) + " links=" + std::to_string(r.links()->records.count()) +
         "/" + std::to_string(r.links()->buckets.count());
  }
  return s + " " + fingerprint(system);
}

}  // namespace projecttest
