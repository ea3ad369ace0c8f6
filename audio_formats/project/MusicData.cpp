// The music data at the end of a project body: one "comp" chunk holding the settings and
// the repository chunks in any order, then the start of the music engine.
#include "audio_formats/project/MusicChunks.h"
#include "platform/audiokit/EventProjectI.h"
#include "platform/audiokit/Memory.h"

namespace FMOD {

namespace {

constexpr uint32_t TAG_COMP = chunkId("comp");
constexpr uint32_t TAG_SETT = chunkId("sett");
// By MusicRepository::Kind.
constexpr uint32_t REPOSITORY_TAGS[MusicRepository::KIND_COUNT] = {
    chunkId("cues"), chunkId("prms"), chunkId("scns"), chunkId("thms"), chunkId("tlns"), chunkId("sgms"), chunkId("lnks")};

// "sett": base volume and base reverb level.
FMOD_RESULT readMusicSettingsChunk(ProjectCursor& file, MusicSettings** out) {
  *out = nullptr;
  float baseVolume, baseReverbLevel;
  file.f32(&baseVolume);
  FMOD_RESULT r = file.f32(&baseReverbLevel);
  if (r != FMOD_OK) return r;
  MusicSettings* settings = new (nothrow) MusicSettings();
  if (settings == nullptr) return refuse(file, FMOD_ERR_MEMORY);
  settings->setBaseVolume(baseVolume);
  settings->setBaseReverbLevel(baseReverbLevel);
  *out = settings;
  return FMOD_OK;
}

// Cue, parameter and segment chunks end with a run of sub-chunks that lasts to their stored
// end, so that end bounds what they read. The settings and the other repository chunks are
// read field by field whatever their size says, and the loop goes on where their reader
// stopped: a writer may store short sizes for them, so only the "comp" around them, or the
// file, bounds them.
bool readsToItsEnd(MusicRepository::Kind kind) {
  return kind == MusicRepository::CUES || kind == MusicRepository::PARAMETERS || kind == MusicRepository::SEGMENTS;
}

// A repository chunk is read into a repository of its own and put in place only when it
// was read whole, so that a refused chunk leaves the one in place untouched.
FMOD_RESULT readRepositoryChunk(MusicRepository::Kind kind, const ChunkHeader& header, ProjectCursor& file,
                                uint32_t fileversion, EventSystemI& system, MusicLoadLog& log) {
  MusicSystemI& music = system.musicSystem();
  FMOD_RESULT r = music.createRepositories(log);
  if (r != FMOD_OK) return refuse(file, r);
  MusicRepository* fresh = MusicRepository::create(kind);
  if (fresh == nullptr) return refuse(file, FMOD_ERR_MEMORY);
  r = fresh->readChunk(header, file, fileversion, system);
  // A cue chunk without a listing leaves the cues as they were.
  if (r != FMOD_OK || !fresh->filled()) {
    destroy(fresh);
    return r;
  }
  music.replaceRepository(fresh, log);
  return FMOD_OK;
}

// Runs once the loop found music data in this project.
FMOD_RESULT startMusic(EventSystemI& system, MusicSettings* settings, MusicLoadLog& log) {
  MusicSystemI& music = system.musicSystem();
  if (music.engineRunning()) {
    destroy(settings);  // the first music project's settings stay
  } else {
    EventCategoryI* category = system.musicCategory();
    ChannelGroup* group = nullptr;
    FMOD_RESULT r = category != nullptr ? category->getChannelGroup(&group) : FMOD_ERR_INTERNAL;
    if (r != FMOD_OK) {
      destroy(settings);
      return r;
    }
    return music.startEngine(group, settings, log);
  }
  // The per-bank subsound lists are worked out once the whole project is read.
  return FMOD_OK;
}

}  // namespace

MusicRepository::Kind MusicRepository::kindOfTag(uint32_t tag) {
  for (int k = 0; k < KIND_COUNT; ++k) {
    if (REPOSITORY_TAGS[k] == tag) return Kind(k);
  }
  return KIND_COUNT;
}

uint32_t MusicRepository::getSupportedTag() const { return REPOSITORY_TAGS[kind]; }

FMOD_RESULT readMusicData(ProjectCursor& file, uint32_t fileversion, EventProjectI& project, EventSystemI& system,
                          EventSystemI::LoadTransaction& transaction) {
  if (fileversion < ProjectVersion::MUSIC_DATA) return FMOD_OK;
  MusicLoadLog& log = transaction.music;
  MusicSystemI& music = system.musicSystem();
  const uint64_t outer = file.limit();
  uint64_t end = 0;
  bool inComp = false;
  bool repositoryRead = false;
  MusicSettings* settings = nullptr;
  FMOD_RESULT r;
  do {
    ChunkHeader header;
    r = readChunkHeader(file, fileversion, &header);
    if (r != FMOD_OK) break;
    const uint64_t chunkEnd = uint64_t(file.position()) + header.size - 8;
    if (music.musicLoaded() && header.size != 8 && header.id != TAG_COMP && header.id != TAG_SETT) {
      r = FMOD_ERR_UNSUPPORTED;  // another project holds the music data
      break;
    }
    MusicRepository::Kind kind = MusicRepository::kindOfTag(header.id);
    if (header.id == TAG_COMP) {
      if (inComp) {
        r = refuse(file, FMOD_ERR_FILE_BAD);
        break;
      }
      inComp = true;
      end = chunkEnd;
      file.setLimit(end);
      if (header.size != 8) r = music.createRepositories(log);
    } else if (header.id == TAG_SETT) {
      MusicSettings* read;
      r = readMusicSettingsChunk(file, &read);
      if (r == FMOD_OK) {
        destroy(settings);
        settings = read;
      }
    } else if (kind != MusicRepository::KIND_COUNT) {
      if (readsToItsEnd(kind)) file.setLimit(chunkEnd);
      r = readRepositoryChunk(kind, header, file, fileversion, system, log);
      repositoryRead = true;
    } else {
      r = skipChunk(file, header);
    }
    file.setLimit(inComp ? end : outer);
    if (r != FMOD_OK) break;
    if (repositoryRead) music.setMusicProject(&project, log);
  } while (file.position() < end);
  file.setLimit(outer);
  if (r != FMOD_OK) {
    destroy(settings);
    return r;
  }
  project.hasMusicData = repositoryRead;
  if (!repositoryRead) {
    destroy(settings);
    return FMOD_OK;
  }
  music.setMusicLoaded(log);
  return startMusic(system, settings, log);
}

}  // namespace FMOD
