// The event system's music: the repositories, the music-loaded state and music project,
// the core factory through which the engine reaches the repositories, and the stand-in's
// music engine, which plays nothing: it keeps its channel group and settings and answers
// the repositories' lookups.
#pragma once

#include <cstdint>

#include "platform/audiokit/ChannelGroup.h"
#include "platform/audiokit/MusicRepositories.h"

namespace FMOD {

class EventProjectI;

// A gain applied as reverb channel properties, one set per reverb instance.
struct MusicReverbChannelProperties {
  float directDb;  // follows the base volume
  float roomDb;    // follows base volume x base reverb level
};

class MusicSettings {
 public:
  static constexpr int REVERB_INSTANCES = 4;
  static constexpr float SILENT_GAIN = 0.001f;  // at or below: -60 dB
  static constexpr float SILENT_DB = -60.0f;

  MusicSettings() { apply(); }
  float baseVolume() const { return baseVolume_; }
  float baseReverbLevel() const { return baseReverbLevel_; }
  void setBaseVolume(float gain) {
    baseVolume_ = gain;
    apply();
  }
  void setBaseReverbLevel(float gain) {
    baseReverbLevel_ = gain;
    apply();
  }
  static float gainToDb(float gain);

  MusicReverbChannelProperties reverb[REVERB_INSTANCES];
  ChannelGroup* channelGroup = nullptr;

 private:
  void apply();
  float baseVolume_ = 1.0f;
  float baseReverbLevel_ = 1.0f;
};

// What the music engine reaches the repositories through.
class CoreFactory {
 public:
  virtual ~CoreFactory() = default;
  virtual CoreCueRepository* getCueRepository() const = 0;
  virtual CoreParameterRepository* getParameterRepository() const = 0;
  virtual CoreSceneRepository* getSceneRepository() const = 0;
  virtual CoreThemeRepository* getThemeRepository() const = 0;
  virtual CoreTimelineRepository* getTimelineRepository() const = 0;
  virtual CoreSegmentRepository* getSegmentRepository() const = 0;
  virtual CoreLinkRepository* getLinkRepository() const = 0;
};

// The factory over the event system's own repositories.
class RuntimeCoreFactory final : public CoreFactory {
 public:
  explicit RuntimeCoreFactory(const MusicRepositories& repositories) : repositories_(repositories) {}
  CoreCueRepository* getCueRepository() const override { return repositories_.cues(); }
  CoreParameterRepository* getParameterRepository() const override { return repositories_.parameters(); }
  CoreSceneRepository* getSceneRepository() const override { return repositories_.scenes(); }
  CoreThemeRepository* getThemeRepository() const override { return repositories_.themes(); }
  CoreTimelineRepository* getTimelineRepository() const override { return repositories_.timelines(); }
  CoreSegmentRepository* getSegmentRepository() const override { return repositories_.segments(); }
  CoreLinkRepository* getLinkRepository() const override { return repositories_.links(); }

 private:
  const MusicRepositories& repositories_;
};

// What one project load changed in the music state, so that a failed load can put it back.
struct MusicLoadFields {
  bool createdRepositories = false;
  bool replaced[MusicRepository::KIND_COUNT] = {};
  MusicRepository* previous[MusicRepository::KIND_COUNT] = {};  // what the load replaced, owned
  bool projectChanged = false;
  EventProjectI* previousProject = nullptr;
  bool loadedChanged = false;
  bool previousLoaded = false;
  bool installedFactory = false;
  bool startedEngine = false;
};

struct MusicLoadLog : MusicLoadFields {
  using Fields = MusicLoadFields;
  MusicLoadLog() = default;
  MusicLoadLog(const MusicLoadLog&) = delete;
  MusicLoadLog& operator=(const MusicLoadLog&) = delete;
  ~MusicLoadLog() { clear(); }
  // Frees what the load replaced and forgets the rest.
  void clear();

 private:
  MusicLoadLog& operator=(const Fields& f) {
    static_cast<Fields&>(*this) = f;
    return *this;
  }
};

class MusicSystemI {
 public:
  MusicSystemI() = default;
  MusicSystemI(const MusicSystemI&) = delete;
  MusicSystemI& operator=(const MusicSystemI&) = delete;
  ~MusicSystemI() { release(); }

  // The engine, the factory this system installed, the repositories and the state.
  void release();

  MusicRepositories& repositories() { return repositories_; }
  const MusicRepositories& repositories() const { return repositories_; }
  bool musicLoaded() const { return musicLoaded_; }
  EventProjectI* musicProject() const { return musicProject_; }

  // Changes made by a project load, logged for commitLoad or abandonLoad.
  FMOD_RESULT createRepositories(MusicLoadLog& log);
  // Puts a freshly read repository in place of the one of its kind.
  void replaceRepository(MusicRepository* repository, MusicLoadLog& log);
  void setMusicProject(EventProjectI* project, MusicLoadLog& log);
  void setMusicLoaded(MusicLoadLog& log);
  // Installs a factory when none is (FMOD_ERR_MEMORY out of memory), then starts the
  // engine on channelGroup with settings (taken over; nullptr gives the defaults).
  FMOD_RESULT startEngine(ChannelGroup* channelGroup, MusicSettings* settings, MusicLoadLog& log);
  void commitLoad(MusicLoadLog& log);
  void abandonLoad(MusicLoadLog& log);

  // The installed factory, nullptr when none is. The kit keeps one for the process; here
  // each event system keeps its own, so that two systems never reach each other's music.
  CoreFactory* Composition_GetCoreFactory() const { return installed_; }
  void Composition_SetCoreFactory(CoreFactory* factory) { installed_ = factory; }

  FMOD_RESULT initMusicEngine(ChannelGroup* channelGroup, MusicSettings* settings);
  bool engineRunning() const { return engineRunning_; }
  const MusicSettings* settings() const { return settings_; }

  // The engine's lookups, through the installed factory.
  bool cueExists(uint32_t cueId) const;
  const MusicEntityListing* getCueListing() const;
  const MusicEntityListing* getParameterListing() const;
  CoreParameter* getParameter(uint32_t id) const;
  CoreScene* getScene(uint32_t id) const;
  // The theme of the first pair of the cue in the scene; 0 when none (or no such scene).
  uint32_t getThemeForCue(uint32_t sceneId, uint32_t cueId) const;
  CoreTheme* getTheme(uint32_t id) const;
  CoreTimeline* getTimeline(uint32_t id) const;
  CoreSegment* getSegment(uint32_t id) const;
  CoreLink* getLink(uint32_t id) const;
  FMOD_RESULT getLinksFromSegment(uint32_t segmentId, const uint32_t** linkIds, uint32_t* count) const;

 private:
  void releaseEngine();
  void uninstallFactory();

  MusicRepositories repositories_;
  bool musicLoaded_ = false;
  EventProjectI* musicProject_ = nullptr;
  CoreFactory* installed_ = nullptr;
  RuntimeCoreFactory* factory_ = nullptr;  // the one this system made
  bool engineRunning_ = false;
  MusicSettings* settings_ = nullptr;
  ChannelGroup* channelGroup_ = nullptr;
};

}  // namespace FMOD
