// Loading a project whose music data holds 10,000 cues, 1,000 segments and 1,000 links,
// beside reading the same file into memory with one fread. As for the project load, the
// ratio is shown without a goal.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/PeerRatio.h"
#include "bench/ProjectFileBench.h"
#include "platform/audiokit/EventSystemI.h"
#include "tests/support/MusicTestSupport.h"

namespace {

using namespace projecttest;

std::string benchFile() {
  static std::string path;
  if (!path.empty()) return path;
  MusicFixture m;
  for (uint32_t i = 0; i < 10000; ++i) m.cues.push_back({i + 1, "c" + std::to_string(i)});  // the names block has a u16 size
  m.parameters = {1, 2, 3};
  m.parameterNames = {{1, "intensity"}, {2, "danger"}, {3, "calm"}};
  m.scenes = {{1, {{1, 1}, {2, 2}}}};
  m.themes = {{1, 0, 1, 1, 0, 2000, {}, {1}, {}}, {2, 0, 2, 2, 0, 1000, {1000}, {500}, {}}};
  m.timelines = {1, 2};
  for (uint32_t i = 0; i < 1000; ++i) {
    SegmentRecord g;
    g.id = i + 1;
    g.theme = 1 + i % 2;
    g.timeline = 1 + i % 2;
    g.playMode = uint8_t(i % 7);
    g.samples = {{"MusicBank", i}, {"Other", i / 2}};
    m.segments.push_back(g);
  }
  ConditionRecord c;
  c.kind = ConditionRecord::PARAMETER;
  c.value = 5;
  c.id = 1;
  c.first = 0.25f;
  c.second = 0.75f;
  for (uint32_t i = 0; i < 1000; ++i) {
    m.links.push_back({i + 1, 1 + (i + 1) % 1000, 7, c});
    m.buckets.push_back({i + 1, {i + 1}});
  }
  Bytes bytes = musicProjectBytes(0x450000, m, "bench");
  path = projectbench::writeTemporary("qorvane-music-bench.fev", bytes);
  return path;
}

void BM_ReadWithFread(benchmark::State& state) { projectbench::readWithFread(state, benchFile()); }

void BM_LoadMusicProject(benchmark::State& state) { projectbench::loadProject(state, benchFile()); }

}  // namespace

BENCHMARK(BM_ReadWithFread);
BENCHMARK(BM_LoadMusicProject);

BENCHRATIO_MAIN({"BM_LoadMusicProject", "BM_ReadWithFread", 0})
