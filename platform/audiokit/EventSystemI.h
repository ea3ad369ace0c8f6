// The event system: initialisation flags, media path and language, the loaded projects,
// the shared category tree, the event table and the music repositories.
#pragma once

#include <cstdint>

#include "platform/audiokit/CategoryStore.h"
#include "platform/audiokit/EventCategoryI.h"
#include "platform/audiokit/EventLoadInfo.h"
#include "platform/audiokit/EventI.h"
#include "platform/audiokit/EventProjectI.h"
#include "platform/audiokit/KitList.h"
#include "platform/audiokit/MusicSystem.h"
#include "platform/audiokit/ReverbDef.h"
#include "platform/audiokit/System.h"

namespace FMOD {

class ProjectCursor;
class SoundI;

// eventInitFlags bits that the project readers look at.
enum EventInitFlags : uint32_t {
  EVENT_INIT_USE_GUIDS_OFF_KEEP_INDICES = 0x1,  // keep waveform banks as indices and file names
  EVENT_INIT_DONTUSENAMES = 0x4,
  EVENT_INIT_UPPERCASE_FILENAMES = 0x8,
  EVENT_INIT_USE_GUIDS = 0x20,
  EVENT_INIT_KEEP_WAVEFORM_NAMES = 0x40,
  EVENT_INIT_LOWERCASE_FILENAMES = 0x80,
  EVENT_INIT_DROP_LOWMEM_BIT = 0x400,
};

class EventSystemI {
 public:
  // The system-wide event count must stay below this.
  static constexpr uint32_t MAX_EVENTS = 8192;
  static constexpr int PROJECT_ID_COUNT = 128;
  static constexpr size_t MAX_PATH_BYTES = 512;  // joined names, zero included
  static constexpr size_t MAX_LANGUAGE_BYTES = 256;
  static constexpr uint32_t OLDEST_SUPPORTED_FEV_FILEVERSION = 0x00070000;
  static constexpr uint32_t NEWEST_SUPPORTED_FEV_FILEVERSION = 0x00450000;
  static constexpr uint32_t MAX_MEMORY_FILE = 0x03200000;

  // What one load changed in system-wide state, kept until the load succeeds, so that a
  // failed load leaves the system as it found it.
  struct LoadTransaction {
    struct RemovedReverb {
      ReverbDef* reverb;
      size_t position;
    };
    CategoryMergeLog categories;
    MusicLoadLog music;
    PodArray<RemovedReverb> removedReverbs;  // replaced by this load, newest last
    size_t addedReverbs = 0;
  };

  EventSystemI() = default;
  EventSystemI(const EventSystemI&) = delete;
  EventSystemI& operator=(const EventSystemI&) = delete;
  ~EventSystemI() { release(); }

  // Creates the category tree ("master" with "music"). 37 when already initialised.
  FMOD_RESULT init(uint32_t eventInitFlags);
  // Releases every project, category and music repository; init may then run again.
  void release();
  bool initialised() const { return initialised_; }
  uint32_t eventInitFlags() const { return flags_; }

  FMOD_RESULT setMediaPath(const char* path);  // nullptr clears it
  const char* mediaPath() const { return mediaPath_.get(); }
  FMOD_RESULT setLanguage(const char* language);
  const char* language() const { return language_.get() != nullptr ? language_.get() : ""; }

  // Loads a project file (or, with loadfrommemory_length, a memory block); the project
  // is linked into the system and stored in *project when given.
  // It and the two layouts below are defined in audio_formats/project/ProjectLoad.cpp.
  FMOD_RESULT load(const char* name, const FMOD_EVENT_LOADINFO* loadinfo, EventProjectI** project);
  // The two layouts, each called with the file after its magic.
  FMOD_RESULT loadLegacyFEV(ProjectCursor& file, const char* name, const FMOD_EVENT_LOADINFO* loadinfo,
                            EventProjectI** project);
  FMOD_RESULT loadChunkedFEV(ProjectCursor& file, const char* name, const FMOD_EVENT_LOADINFO* loadinfo,
                             EventProjectI** project);
  // The project body, shared by both layouts (audio_formats/project/ProjectBodyReader.cpp).
  FMOD_RESULT readLegacyData(ProjectCursor& file, const char* name, const FMOD_EVENT_LOADINFO* loadinfo,
                             uint32_t fileversion, uint32_t namePoolSize, EventProjectI* project,
                             LoadTransaction& transaction);

  // One sound-definition settings record (audio_formats/project/SoundDefReader.cpp).
  static FMOD_RESULT readSoundDefDef(ProjectCursor& file, uint32_t fileversion, SoundDefDef* settings);

  // The next free project id after the one given last; FMOD_ERR_EVENT_MAXPROJECTS when
  // none of 127 is free.
  FMOD_RESULT generateProjectId(int* id);
  // Replaces a definition of the same name ignoring case (the first one) and appends
  // reverb, which the list then owns; the change is undone if the load fails.
  FMOD_RESULT addReverbDef(ReverbDef* reverb, LoadTransaction& transaction);
  size_t reverbCount() const { return reverbs_.count(); }
  ReverbDef* reverb(size_t i) const { return reverbs_[i]; }
  // Makes a successful load's changes final.
  void commitLoad(LoadTransaction& transaction);

  // Links a fully read project into the system: checks the event limit (FMOD_ERR_MEMORY)
  // and, when the system keeps GUIDs, that no two events share one
  // (FMOD_ERR_EVENT_GUIDCONFLICT).
  FMOD_RESULT registerProject(EventProjectI* project);
  // Puts back what a failed load changed and releases its project.
  void abandonLoad(EventProjectI* project, LoadTransaction& transaction);

  FMOD_RESULT getCategory(const char* path, EventCategoryI** out);
  EventCategoryI* masterCategory() const { return master_; }
  EventCategoryI* musicCategory() const { return music_; }
  void setMusicCategory(EventCategoryI* category) { music_ = category; }
  CategoryStore& categoryStore() { return categoryStore_; }

  size_t projectCount() const { return projects_.count(); }
  EventProjectI* project(size_t i) const { return projects_[i]; }
  EventProjectI* findProject(const char* name) const;  // byte-for-byte
  EventProjectI* findProject(const char* name, size_t length) const;

  // An instance of the event at "project/group/.../event": the project by its name byte
  // for byte (as loads tell projects apart), groups and event ignoring ASCII case (as the
  // kit compares its other names). 31 before init, 37 without a name or out pointer, 89
  // when no event has that path; otherwise the event's getInstance. mode: only the
  // default (0) is served; its other bits change nothing.
  FMOD_RESULT getEvent(const char* name, uint32_t mode, EventI** event);

  uint32_t eventCount() const { return eventCount_; }  // events of all loaded projects
  uint32_t nextEventNumber() const { return nextEventNumber_; }
  size_t eventTableSize() const { return eventTable_.count(); }

  MusicSystemI& musicSystem() { return musicSystem_; }
  const MusicSystemI& musicSystem() const { return musicSystem_; }
  MusicRepositories& musicRepositories() { return musicSystem_.repositories(); }
  bool musicLoaded() const { return musicSystem_.musicLoaded(); }
  EventProjectI* musicProject() const { return musicSystem_.musicProject(); }

  // The kit's system that bank files are opened with; made by init.
  SystemI* soundSystem() const { return soundSystem_; }

  // Banks the application opened itself, found by file name before any file is opened; the
  // application keeps sound alive while the event system lives. Both are defined in
  // platform/audiokit/PreloadedBanks.cpp.
  FMOD_RESULT preloadFSB(const char* fileName, int streamInstance, SoundI* sound);
  FMOD_RESULT getPreloadedFSB(const char* fileName, int streamInstance, SoundI** sound) const;

  // The events playing on the kit's clock (EventPlayback.cpp).
  EventPlayback playback;

 private:
  struct PreloadedBank {
    KitText fileName;
    int streamInstance = 0;
    SoundI* sound = nullptr;  // the application's
  };
  bool initialised_ = false;
  uint32_t flags_ = 0;
  KitText mediaPath_;
  KitText language_;
  OwnedList<EventProjectI> projects_;
  int lastProjectId_ = 0;
  CategoryStore categoryStore_;  // every category of the tree
  EventCategoryI* master_ = nullptr;
  EventCategoryI* music_ = nullptr;
  uint32_t eventCount_ = 0;
  uint32_t nextEventNumber_ = 0;
  PodArray<EventI*> eventTable_;
  OwnedList<ReverbDef> reverbs_;
  struct GuidEntry {
    FMOD_GUID guid;
    EventI* event;
  };
  PodArray<GuidEntry> guids_;  // sorted
  MusicSystemI musicSystem_;  // repositories, music project, core factory and engine
  SystemI* soundSystem_ = nullptr;
  OwnedList<PreloadedBank> preloadedBanks_;  // registration order
};

}  // namespace FMOD
