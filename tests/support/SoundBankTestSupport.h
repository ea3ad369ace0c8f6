// Sound-bank opening fixtures: an event system with one project loaded from a file on disk,
// its banks' file names built as the loader's fix-up builds them, and a spy reader.
#pragma once

#include <dirent.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audiokit/Codec.h"
#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/Memory.h"
#include "platform/audiokit/Sound.h"
#include "platform/audiokit/SoundBank.h"
#include "tests/support/BankTestSupport.h"
#include "tools/sound-writers/ProjectWriter.h"
#include "tests/support/TempDirectory.h"

namespace soundbanktest {

using Bytes = std::vector<uint8_t>;
using Id = std::array<uint8_t, 8>;

// The id that Fsb4BankFixture writes by default.
inline const Id FIXTURE_ID = {1, 2, 3, 4, 5, 6, 7, 8};

struct SoundBankRecord {
  explicit SoundBankRecord(std::string bankName) : name(std::move(bankName)) {}
  std::string name;
  uint32_t mode = FMOD_CREATECOMPRESSEDSAMPLE;
  Id id = FIXTURE_ID;
  std::vector<std::string> suffixes;  // per language; none: no suffix
  uint32_t maxStreams = 10;
};

// An FSB4 bank of count mono 16-bit samples; sample i has 10 * (i + 1) frames of the byte
// fill + i, so that a read shows which file and which sample it came from.
inline Bytes fsb4Bank(int count, uint8_t fill = 0x10, const Id& id = FIXTURE_ID) {
  banktest::Fsb4BankFixture b;
  for (int i = 0; i < count; ++i) {
    banktest::Fsb4SampleFixture s = banktest::fsb4PcmSample("s" + std::to_string(i), uint32_t(10 * (i + 1)));
    s.data.assign(s.data.size(), uint8_t(fill + i));
    b.samples.push_back(s);
  }
  std::copy(id.begin(), id.end(), b.bankId);
  return b.build();
}

// The first byte of a loaded subsound's data.
inline int firstByte(FMOD::SoundI* sound) {
  uint8_t byte = 0;
  uint32_t got = 0;
  if (sound == nullptr || sound->seekData(0) != FMOD_OK || sound->readData(&byte, 1, &got) != FMOD_OK || got != 1) {
    return -1;
  }
  return byte;
}

inline int openDescriptors() {
  int n = 0;
  DIR* d = opendir("/proc/self/fd");
  if (d == nullptr) return -1;
  while (readdir(d) != nullptr) ++n;
  closedir(d);
  return n;
}

// A project of the given banks and languages, written as a chunked file into projectDir and
// loaded from there; the banks' suffixes are looked up and their names built with
// init(mediaPath, projectDir + "/", true), as the load's fix-up pass does.
class ProjectOnDisk {
 public:
  explicit ProjectOnDisk(uint32_t eventInitFlags = 0) { EXPECT_EQ(system.init(eventInitFlags), FMOD_OK); }
  ~ProjectOnDisk() { system.release(); }

  FMOD_RESULT load(const std::vector<SoundBankRecord>& records, int languages = 1, const char* mediaPath = nullptr) {
    projecttest::ProjectFixture p;
    p.languageCount = uint32_t(languages);
    std::vector<std::string> strings;
    for (const SoundBankRecord& record : records) {
      projecttest::BankRecord b;
      b.name = record.name;
      b.mode = record.mode;
      b.maxStreams = record.maxStreams;
      for (int l = 0; l < languages; ++l) {
        b.ids.push_back(record.id);
        b.suffixes.push_back(uint32_t(strings.size()));
        strings.push_back(size_t(l) < record.suffixes.size() ? record.suffixes[size_t(l)] : "");
      }
      p.banks.push_back(b);
    }
    std::vector<std::string> names;
    for (int l = 0; l < languages; ++l) names.push_back("language" + std::to_string(l));
    projectPath = projectDir.write("main.fev", projecttest::writeChunkedFile(p, strings, names));
    FMOD_RESULT r = system.load(projectPath.c_str(), nullptr, &project);
    if (r != FMOD_OK) return r;
    if (mediaPath != nullptr) {
      r = system.setMediaPath(mediaPath);
      if (r != FMOD_OK) return r;
    }
    for (size_t i = 0; i < project->banks.count(); ++i) {
      FMOD::SoundBank& b = project->banks[i];
      for (int l = 0; l < languages; ++l) {
        const char* suffix = nullptr;
        r = project->strings.get(b.languages[l].suffixIndex, &suffix);
        if (r != FMOD_OK) return r;
        b.languages[l].suffix = suffix[0] != 0 ? suffix : nullptr;
      }
      r = b.init(mediaPath, directory().c_str(), true);
      if (r != FMOD_OK) return r;
    }
    return FMOD_OK;
  }

  std::string directory() const { return projectDir.path() + "/"; }
  std::string media() const { return mediaDir.path() + "/"; }
  FMOD::SoundBank& bank(size_t i = 0) { return project->banks[i]; }

  testsupport::TempDirectory projectDir{"qorvane-project"};
  testsupport::TempDirectory mediaDir{"qorvane-media"};
  FMOD::EventSystemI system;
  FMOD::EventProjectI* project = nullptr;
  std::string projectPath;
};

// What the kit handed the readers on the last open, seen by a reader that comes first and
// passes every file on.
struct SpyRecord {
  int opens = 0;
  uint32_t mode = 0;
  int cbsize = 0;
  std::vector<int> inclusion;
  const char* key = nullptr;
  int suggestedType = 0;
};

inline SpyRecord& spyRecord() {
  static SpyRecord record;
  return record;
}

inline const FMOD_CODEC_DESCRIPTION* spyDescription() {
  static FMOD_CODEC_DESCRIPTION d = [] {
    FMOD_CODEC_DESCRIPTION x{};
    x.name = "spy";
    x.create = []() -> FMOD_CODEC_STATE* {
      FMOD::Codec* c = new (FMOD::nothrow) FMOD::Codec(spyDescription());
      return c != nullptr ? &c->state : nullptr;
    };
    x.destroy = [](FMOD_CODEC_STATE* s) { FMOD::destroy(FMOD::Codec::fromState(s)); };
    x.open = [](FMOD_CODEC_STATE*, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo) {
      SpyRecord& r = spyRecord();
      ++r.opens;
      r.mode = mode;
      r.cbsize = exinfo != nullptr ? exinfo->cbsize : -1;
      r.inclusion.clear();
      if (exinfo != nullptr && exinfo->inclusionlist != nullptr) {
        r.inclusion.assign(exinfo->inclusionlist, exinfo->inclusionlist + exinfo->inclusionlistnum);
      }
      r.key = exinfo != nullptr ? exinfo->encryptionkey : nullptr;
      r.suggestedType = exinfo != nullptr ? exinfo->suggestedsoundtype : -1;
      return FMOD_ERR_FORMAT;
    };
    x.close = [](FMOD_CODEC_STATE*) { return FMOD_OK; };
    return x;
  }();
  return &d;
}

// Puts the spy ahead of the bank readers of system's sound system.
inline void installSpy(FMOD::EventSystemI& system) {
  spyRecord() = SpyRecord{};
  ASSERT_EQ(system.soundSystem()->registerCodec(spyDescription(), 0), FMOD_OK);
}

}  // namespace soundbanktest
