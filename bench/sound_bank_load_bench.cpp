// A group's sample load of 9,999 of a bank file's 10,000 samples (indices in shuffled order,
// some repeated) through the bank, beside the kit's own sound creation of the same file
// with the same inclusion list: what the bank adds on top of opening the file.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/PeerRatio.h"
#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/Sound.h"
#include "tools/sound-writers/BankWriter.h"
#include "tests/support/ProjectTestSupport.h"
#include "tools/sound-writers/ProjectWriter.h"

namespace {

constexpr int SAMPLES = 10000;
// Sample 0 is the one left out, since the indices below run from 1 to 9,999, so both sides pass a
// real selection and not the whole file.
constexpr int WANTED = 9999;

// Shared by both benchmarks. bank points into a project loaded in system, so it may be used only
// until the destructor releases system.
struct Setup {
  std::string directory;
  std::string bankPath;
  std::vector<int> request;    // as a group hands it over: shuffled, with repeats
  std::vector<int> inclusion;  // the same indices once each, for the kit's call
  FMOD::EventSystemI system;
  std::vector<uint8_t> project;
  FMOD::SoundBank* bank = nullptr;

  Setup() {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/qorvane-bank-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    directory = std::string(pattern) + "/";
    banktest::Fsb4BankFixture b;
    for (int i = 0; i < SAMPLES; ++i) {
      banktest::Fsb4SampleFixture s;
      s.name = "s" + std::to_string(i);
      s.sampleCount = 16;
      s.data.assign(32, uint8_t(i));
      b.samples.push_back(s);
    }
    banktest::Bytes bytes = b.build();
    bankPath = directory + "sfx.fsb";
    FILE* f = std::fopen(bankPath.c_str(), "wb");
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);

    for (int i = 0; i < WANTED; ++i) inclusion.push_back(i + 1);
    // A constant seed keeps the order the same from run to run.
    std::mt19937 random(7);
    std::shuffle(inclusion.begin(), inclusion.end(), random);
    request = inclusion;
    // Adds 999 repeats. The largest position is 998 * 7 = 6986, below 9,999, so the remainder
    // never wraps and no index is picked twice: request ends with 10,998 entries, none occurring
    // more than twice.
    for (int i = 0; i < WANTED / 10; ++i) request.push_back(inclusion[size_t(i) * 7 % inclusion.size()]);
    // Shuffled again, or the repeats would all stand at the end.
    std::shuffle(request.begin(), request.end(), random);

    if (system.init(0) != FMOD_OK) std::abort();
    projecttest::ProjectFixture p;
    projecttest::BankRecord record;
    record.name = "sfx";
    record.ids = {{1, 2, 3, 4, 5, 6, 7, 8}};
    record.suffixes = {0};
    p.banks = {record};
    project = projecttest::writeChunkedFile(p, {""});
    FMOD::EventProjectI* loaded = nullptr;
    if (projecttest::loadBytes(system, project, &loaded) != FMOD_OK) std::abort();
    bank = &loaded->banks[0];
    if (bank->init(nullptr, directory.c_str(), true) != FMOD_OK) std::abort();
  }
  // rmdir removes only an empty directory, so the bank file has to go first.
  ~Setup() {
    system.release();
    unlink(bankPath.c_str());
    rmdir(directory.c_str());
  }
};

// Built on the first call, which both benchmarks make before their timed loops.
Setup& setup() {
  static Setup s;
  return s;
}

void BM_BankGroupLoad(benchmark::State& state) {
  Setup& s = setup();
  for (auto _ : state) {
    if (s.bank->loadSamples(0, s.request.data(), int(s.request.size()), nullptr) != FMOD_OK) {
      state.SkipWithError("load failed");
      break;
    }
    // Dropping the container makes the next iteration load afresh. The release is timed here, as
    // sound->release() is in the kit's loop.
    s.bank->container->release();
    s.bank->container = nullptr;
  }
  // Counts distinct samples, not request entries, so that both item rates compare directly.
  state.SetItemsProcessed(state.iterations() * WANTED);
}
BENCHMARK(BM_BankGroupLoad)->Unit(benchmark::kMillisecond);

void BM_KitCreateSound(benchmark::State& state) {
  Setup& s = setup();
  FMOD_CREATESOUNDEXINFO exinfo{};
  exinfo.cbsize = FMOD::SoundBank::CREATESOUNDEXINFO_SIZE;
  exinfo.inclusionlist = s.inclusion.data();
  exinfo.inclusionlistnum = int(s.inclusion.size());
  exinfo.suggestedsoundtype = FMOD_SOUND_TYPE_FSB;
  const uint32_t mode = FMOD_CREATECOMPRESSEDSAMPLE | FMOD_LOOP_NORMAL | FMOD_LOWMEM;
  for (auto _ : state) {
    FMOD::SoundI* sound = nullptr;
    if (s.system.soundSystem()->createSound(s.bankPath.c_str(), mode, &exinfo, &sound) != FMOD_OK) {
      state.SkipWithError("create failed");
      break;
    }
    sound->release();
  }
  state.SetItemsProcessed(state.iterations() * WANTED);
}
BENCHMARK(BM_KitCreateSound)->Unit(benchmark::kMillisecond);

}  // namespace

// If the kit takes 10 ms, the bank may take up to 11 ms.
BENCHRATIO_MAIN({"BM_BankGroupLoad", "BM_KitCreateSound", 1.10})
