// A chunked event project of 8,191 events (the most an event system holds) and 1,000 sound
// definitions loaded whole, its stored indices resolved, bank lists built and events
// indexed by path, beside reading the same file with one fread (goal: at most 3 times it);
// and an event found by path in that project beside one found in a project of 10 events
// (goal: at most 2 times it).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/PeerRatio.h"
#include "bench/ProjectFileBench.h"
#include "platform/audiokit/EventSystemI.h"
#include "tools/sound-writers/ProjectWriter.h"

namespace {

using namespace projecttest;

constexpr int MOST_EVENTS = 8191;
constexpr int EVENTS_PER_GROUP = 100;
constexpr int SOUND_DEFS = 1000;
constexpr int BANKS = 50;

// Strings: group names, then event names, then parameter and sound-definition names.
struct BenchProject {
  std::string path;
  std::vector<std::string> eventPaths;  // "bench<events>/group_g/event_g_e"
};

const BenchProject& benchProject(int events) {
  static BenchProject projects[2];
  BenchProject& out = projects[events > 10];
  if (!out.path.empty()) return out;
  const std::string name = "bench" + std::to_string(events);
  ProjectFixture p;
  p.name = name;
  std::vector<std::string> strings;
  auto text = [&strings](const std::string& s) {
    strings.push_back(s);
    return uint32_t(strings.size() - 1);
  };
  uint32_t suffix = text("");
  for (int b = 0; b < BANKS; ++b) {
    BankRecord bank;
    bank.name = "bank_" + std::to_string(b);
    bank.suffixes = {suffix};
    p.banks.push_back(bank);
  }
  p.settings = {SettingsRecord{}};
  for (int d = 0; d < SOUND_DEFS; ++d) {
    SoundDefRecord def;
    def.nameIndex = text("sounddef_" + std::to_string(d));
    for (int k = 0; k < 2; ++k) {
      EntryRecord wave;
      wave.fileName = "w.wav";
      wave.bankIndex = uint32_t((d + k) % BANKS);
      wave.indexInBank = uint32_t(d / BANKS * 2 + k);
      def.entries.push_back(wave);
    }
    p.soundDefs.push_back(def);
  }
  uint32_t speed = text("speed");
  std::vector<Point> points;
  int groups = (events + EVENTS_PER_GROUP - 1) / EVENTS_PER_GROUP;
  for (int g = 0; g < groups; ++g) {
    GroupRecord group;
    std::string groupName = "group_" + std::to_string(g);
    group.nameIndex = text(groupName);
    for (int e = 0; e < EVENTS_PER_GROUP && g * EVENTS_PER_GROUP + e < events; ++e) {
      int n = g * EVENTS_PER_GROUP + e;
      std::string eventName = "event_" + std::to_string(g) + "_" + std::to_string(e);
      EventRecord event;
      event.nameIndex = text(eventName);
      LayerRecord layer;
      layer.parameter = 0;
      for (int s = 0; s < 2; ++s) {
        SoundRecord sound;
        sound.soundDefIndex = uint16_t((n * 2 + s) % SOUND_DEFS);
        layer.sounds.push_back(sound);
      }
      EnvelopeRecord envelope;
      envelope.flags = 0x8;
      envelope.pointIndices = {uint32_t(points.size()), uint32_t(points.size() + 1)};
      points.push_back({0, 1, 1});
      points.push_back({1, 0, 1});
      layer.envelopes = {envelope};
      event.layers = {layer};
      ParameterRecord parameter;
      parameter.nameIndex = speed;
      parameter.envelopeCount = 1;
      event.parameters = {parameter};
      group.events.push_back(event);
      out.eventPaths.push_back(name + "/" + groupName + "/" + eventName);
    }
    p.groups.push_back(group);
  }
  // The object counts a real file brings, so that the objects come from one block.
  uint32_t n = uint32_t(events);
  p.objectCounts = {{0, 1}, {5, n}, {6, n}, {7, 2 * n}, {8, 2 * n}, {9, n}, {11, n}};
  Bytes bytes = form(p.fileversion, {list("PROJ", {obctChunk(p.objectCounts), lgcyChunk(p), eprpChunk(points),
                                                   strrChunk(strings), langChunk({"en"}, 0)})});
  out.path = projectbench::writeTemporary("qorvane-resolution-" + std::to_string(events) + ".fev", bytes);
  return out;
}

void BM_ReadWithFread(benchmark::State& state) {
  projectbench::readWithFread(state, benchProject(int(state.range(0))).path);
}

void BM_LoadAndResolve(benchmark::State& state) {
  projectbench::loadProject(state, benchProject(int(state.range(0))).path);
}

// Paths taken in a scattered order, each instance given back at once as a release would.
// Both sizes ask through as many separate path strings, so that reading the caller's
// text costs the two sides alike.
void BM_GetEventByPath(benchmark::State& state) {
  const BenchProject& project = benchProject(int(state.range(0)));
  FMOD::EventSystemI system;
  system.init(0);
  if (system.load(project.path.c_str(), nullptr, nullptr) != FMOD_OK) {
    state.SkipWithError("load failed");
    return;
  }
  std::vector<std::string> paths;
  for (int i = 0; i < MOST_EVENTS; ++i) paths.push_back(project.eventPaths[size_t(i) % project.eventPaths.size()]);
  size_t at = 0;
  for (auto _ : state) {
    FMOD::EventI* instance = nullptr;
    if (system.getEvent(paths[at].c_str(), 0, &instance) != FMOD_OK) {
      state.SkipWithError("event not found");
      break;
    }
    instance->inUse = false;
    at = (at + 7919) % paths.size();
  }
}

}  // namespace

BENCHMARK(BM_ReadWithFread)->ArgName("events")->Arg(MOST_EVENTS);
BENCHMARK(BM_LoadAndResolve)->ArgName("events")->Arg(MOST_EVENTS);
BENCHMARK(BM_GetEventByPath)->ArgName("events")->Arg(10)->Arg(MOST_EVENTS);

BENCHRATIO_MAIN({"BM_LoadAndResolve/events:8191", "BM_ReadWithFread/events:8191", 3.0},
                {"BM_GetEventByPath/events:8191", "BM_GetEventByPath/events:10", 2.0})
