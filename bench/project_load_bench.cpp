// Loading a chunked event project of 10,000 strings, 1,000 banks and 1,000 categories, and
// of ten times each, beside reading the same file into memory with one fread. The load reads
// what the format holds field by field, so the ratio is shown without a goal, as the
// yardstick for changes to the readers.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/PeerRatio.h"
#include "bench/ProjectFileBench.h"
#include "platform/audiokit/EventSystemI.h"
#include "tests/support/ProjectWriter.h"

namespace {

using namespace projecttest;

// flat: every category directly below the root; otherwise groups of 99 below 10 top
// categories. scale multiplies every count.
std::string benchFile(bool flat, int scale) {
  static std::string paths[2][11];
  std::string& path = paths[flat][scale];
  if (!path.empty()) return path;
  ProjectFixture p;
  p.name = "bench";
  p.languageCount = 2;
  for (int i = 0; i < 1000 * scale; ++i) {
    BankRecord b;
    b.name = "bank_" + std::to_string(i);
    b.ids = {{uint8_t(i), 1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1, uint8_t(i)}};
    b.suffixes = {uint32_t(2 * i), uint32_t(2 * i + 1)};
    p.banks.push_back(b);
  }
  if (flat) {
    for (int i = 0; i < 1000 * scale; ++i) p.root.children.push_back({"category_" + std::to_string(i), 1, 0, 0, 0, {}});
  } else {
    for (int t = 0; t < 10 * scale; ++t) {
      CategoryRecord top{"group_" + std::to_string(t), 1, 0, 0, 0, {}};
      for (int i = 0; i < 99; ++i) top.children.push_back({"category_" + std::to_string(i), 1, 0, 0, 0, {}});
      p.root.children.push_back(top);
    }
  }
  std::vector<std::string> strings;
  for (int i = 0; i < 10000 * scale; ++i) strings.push_back("string_number_" + std::to_string(i));
  Bytes bytes = writeChunkedFile(p, strings, {"en", "de"}, 0);
  path = projectbench::writeTemporary("qorvane-bench" + std::string(flat ? "-flat-" : "-") + std::to_string(scale) + ".fev",
                                      bytes);
  return path;
}

void BM_ReadWithFread(benchmark::State& state) { projectbench::readWithFread(state, benchFile(state.range(0) != 0, static_cast<int>(state.range(1)))); }

void BM_LoadProject(benchmark::State& state) { projectbench::loadProject(state, benchFile(state.range(0) != 0, static_cast<int>(state.range(1)))); }

}  // namespace

BENCHMARK(BM_ReadWithFread)->ArgNames({"flat", "scale"})->ArgsProduct({{0, 1}, {1, 10}});
BENCHMARK(BM_LoadProject)->ArgNames({"flat", "scale"})->ArgsProduct({{0, 1}, {1, 10}});

BENCHRATIO_MAIN({"BM_LoadProject/flat:0/scale:1", "BM_ReadWithFread/flat:0/scale:1", 0},
                {"BM_LoadProject/flat:1/scale:1", "BM_ReadWithFread/flat:1/scale:1", 0},
                {"BM_LoadProject/flat:0/scale:10", "BM_ReadWithFread/flat:0/scale:10", 0},
                {"BM_LoadProject/flat:1/scale:10", "BM_ReadWithFread/flat:1/scale:10", 0})
