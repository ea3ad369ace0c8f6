// The main of a benchmark that races the client's code against a peer library: repetitions
// of every benchmark run interleaved in random order, so that the load of a shared machine
// falls on both sides alike, and each pair ends with both medians, their spreads and the
// ratio of the medians beside its goal.
#pragma once

#include <string>
#include <vector>

namespace benchratio {

struct Comparison {
  std::string ours;  // full benchmark names, arguments included ("BM_LoadProject/flat:0")
  std::string peer;
  double goal;       // the most that ours' median time may be, as a multiple of the peer's; 0: none
};

// Runs the benchmarks selected by the command line (by default 15 interleaved repetitions of
// each) and prints the comparisons whose two sides ran. Exits non-zero when one misses its
// goal, so that a script can tell; a comparison without a goal only shows the ratio.
int runComparisons(int argc, char** argv, const std::vector<Comparison>& comparisons);

}  // namespace benchratio

#define BENCHRATIO_MAIN(...)                                                              \
  int main(int argc, char** argv) { return benchratio::runComparisons(argc, argv, {__VA_ARGS__}); }
