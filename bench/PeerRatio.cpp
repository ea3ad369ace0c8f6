// Interleaved repetitions and the closing comparison lines of the races against peers.
#include "bench/PeerRatio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

namespace benchratio {
namespace {

// Shows the aggregates only, and keeps every repetition's CPU time per benchmark name: on a
// machine shared with builds, wall time also counts the moments the process waits for a core.
// A benchmark that times itself (UseManualTime) keeps the time it gave.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  static bool timesItself(const std::string& name) {
    static const std::string suffix = "/manual_time";
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      const bool aggregate = run.run_type == Run::RT_Aggregate;
      const double inUnit = timesItself(run.benchmark_name()) ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
      // The closing lines speak in nanoseconds whatever unit a benchmark shows its times in.
      const double time = inUnit * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (!aggregate && !run.error_occurred) times[run.benchmark_name()].push_back(time);
      if (aggregate || run.repetitions <= 1) shown.push_back(run);
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }
  std::map<std::string, std::vector<double>> times;
};

struct Summary {
  double median, low, high;
};

Summary summarise(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

bool hasFlag(int argc, char** argv, const char* flag) {
  for (int k = 1; k < argc; ++k) {
    if (std::strncmp(argv[k], flag, std::strlen(flag)) == 0) return true;
  }
  return false;
}

}  // namespace

int runComparisons(int argc, char** argv, const std::vector<Comparison>& comparisons) {
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=15";
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  if (!hasFlag(argc, argv, "--benchmark_repetitions")) args.push_back(&repetitions[0]);
  if (!hasFlag(argc, argv, "--benchmark_enable_random_interleaving")) args.push_back(&interleaving[0]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  bool allMet = true;
  for (const Comparison& c : comparisons) {
    const auto ours = reporter.times.find(c.ours);
    const auto peer = reporter.times.find(c.peer);
    if (ours == reporter.times.end() || peer == reporter.times.end()) continue;
    const Summary a = summarise(ours->second), b = summarise(peer->second);
    const double ratio = a.median / b.median;
    const bool hasGoal = c.goal > 0;
    const bool met = !hasGoal || ratio <= c.goal;
    allMet = allMet && met;
    std::printf(
        "%s: %s median %.0f ns (%.0f to %.0f) beside %s: median %.0f ns (%.0f to %.0f), %zu interleaved repetitions\n"
        "  time ratio %.3f (ours at %.2fx the peer's speed)",
        c.ours.c_str(), CollectingReporter::timesItself(c.ours) ? "measured time" : "CPU time", a.median, a.low, a.high, c.peer.c_str(), b.median, b.low, b.high, ours->second.size(),
        ratio, 1 / ratio);
    if (hasGoal) {
      std::printf(", goal at most %.3f (%.2fx): %s\n", c.goal, 1 / c.goal, met ? "met" : "NOT MET");
    } else {
      std::printf(", no goal\n");
    }
  }
  return allMet ? 0 : 1;
}

}  // namespace benchratio
