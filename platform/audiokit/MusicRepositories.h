// The seven music repositories that one project's music data fills (cues, parameters,
// scenes, themes, timelines, segments, links), owned by the event system.
#pragma once

#include <cstdint>

#include "platform/audiokit/fmod_result.h"

namespace FMOD {

// What every repository shares: the id word of the chunk it reads, and whether a chunk of
// its kind has been read.
class MusicRepository {
 public:
  explicit MusicRepository(uint32_t tag) : tag_(tag) {}
  virtual ~MusicRepository() = default;
  uint32_t getSupportedTag() const { return tag_; }
  uint32_t recordCount() const { return recordCount_; }

 protected:
  uint32_t tag_;
  uint32_t recordCount_ = 0;
};

class CoreCueRepository : public MusicRepository {
 public:
  CoreCueRepository() : MusicRepository(0x73657563) {}  // "cues"
};
class CoreParameterRepository : public MusicRepository {
 public:
  CoreParameterRepository() : MusicRepository(0x736d7270) {}  // "prms"
};
class CoreSceneRepository : public MusicRepository {
 public:
  CoreSceneRepository() : MusicRepository(0x736e6373) {}  // "scns"
};
class CoreThemeRepository : public MusicRepository {
 public:
  CoreThemeRepository() : MusicRepository(0x736d6874) {}  // "thms"
};
class CoreTimelineRepository : public MusicRepository {
 public:
  CoreTimelineRepository() : MusicRepository(0x736e6c74) {}  // "tlns"
};
class CoreSegmentRepository : public MusicRepository {
 public:
  CoreSegmentRepository() : MusicRepository(0x736d6773) {}  // "sgms"
};
class CoreLinkRepository : public MusicRepository {
 public:
  CoreLinkRepository() : MusicRepository(0x736b6e6c) {}  // "lnks"
};

// The seven together, created at once when a project's music data begins.
class MusicRepositories {
 public:
  MusicRepositories() = default;
  MusicRepositories(const MusicRepositories&) = delete;
  MusicRepositories& operator=(const MusicRepositories&) = delete;
  ~MusicRepositories() { reset(); }

  // Releases every repository.
  void reset();

  // Creates every repository not yet there; 43 when one cannot be had.
  FMOD_RESULT create();
  bool created() const { return cues != nullptr; }
  // The repository whose chunk id is tag, or nullptr.
  MusicRepository* forTag(uint32_t tag) const;

  CoreCueRepository* cues = nullptr;
  CoreParameterRepository* parameters = nullptr;
  CoreSceneRepository* scenes = nullptr;
  CoreThemeRepository* themes = nullptr;
  CoreTimelineRepository* timelines = nullptr;
  CoreSegmentRepository* segments = nullptr;
  CoreLinkRepository* links = nullptr;
};

}  // namespace FMOD
