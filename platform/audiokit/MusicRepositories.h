// The seven music repositories that one project's music data fills (cues, parameters,
// scenes, themes, timelines, segments, links), their records, and the conditions and play
// modes those records hold. The event system owns them; the music engine looks them up.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/audiokit/KitList.h"
#include "platform/audiokit/fmod_result.h"

namespace FMOD {

class EventSystemI;
class ProjectCursor;
class SoundBank;
class CoreParameterRepository;
struct ChunkHeader;  // a music chunk's header: audio_formats/project/MusicChunks.h

// A run of items that an array of their repository holds, so that a thousand short lists
// cost the repository one block rather than one each.
template <typename T>
class MusicRun {
 public:
  MusicRun() = default;
  MusicRun(T* items, size_t count) : items_(items), count_(count) {}
  size_t count() const { return count_; }
  T* data() const { return items_; }
  T& operator[](size_t i) const { return items_[i]; }
  T* begin() const { return items_; }
  T* end() const { return items_ + count_; }

 private:
  T* items_ = nullptr;
  size_t count_ = 0;
};

// Sets the count of an array being filled to n. Its room grows in powers of two, so that a
// run of appends moves it a few times only. The new items are zero-filled.
template <typename T>
FMOD_RESULT growTo(PodArray<T>& array, size_t n) {
  size_t room = 8;
  while (room < n) room *= 2;
  FMOD_RESULT r = array.reserve(room);
  return r != FMOD_OK ? r : array.resize(n);
}

// u32 id to the position of the record stored first under it.
class MusicIdTable {
 public:
  MusicIdTable() = default;
  MusicIdTable(const MusicIdTable&) = delete;
  MusicIdTable& operator=(const MusicIdTable&) = delete;
  ~MusicIdTable() { Memory::free(slots_); }

  // Room for n ids; the table then exists, even when empty. FMOD_ERR_MEMORY leaves it
  // as it was.
  FMOD_RESULT init(size_t n);
  bool exists() const { return slots_ != nullptr; }
  // A later record of an id already present is not entered: the first stored wins.
  void insert(uint32_t id, uint32_t position);
  // The position, or -1.
  int64_t find(uint32_t id) const;
  void swap(MusicIdTable& other);

 private:
  struct Slot {
    uint32_t id;
    uint32_t position;  // + 1; 0 is an empty slot
  };
  Slot* slots_ = nullptr;
  uint32_t mask_ = 0;
};

// One cue or parameter name with its id.
struct FMOD_MUSIC_ENTITY {
  const char* name;
  uint32_t id;
};

// Names of the cues or parameters: the entries point into one names block it owns.
class MusicEntityListing {
 public:
  MusicEntityListing() = default;
  MusicEntityListing(const MusicEntityListing&) = delete;
  MusicEntityListing& operator=(const MusicEntityListing&) = delete;
  ~MusicEntityListing() { reset(); }

  uint32_t count() const { return count_; }
  const FMOD_MUSIC_ENTITY& entry(uint32_t i) const { return entries_[i]; }
  const char* nameOf(uint32_t id) const;  // the first entry's name, or nullptr
  void adopt(FMOD_MUSIC_ENTITY* entries, uint32_t count, char* names);
  void reset();
  void swap(MusicEntityListing& other);

 private:
  FMOD_MUSIC_ENTITY* entries_ = nullptr;
  uint32_t count_ = 0;
  char* names_ = nullptr;
};

// What a condition is tested against: the parameters' current values and the music state.
struct MusicConditionContext {
  const CoreParameterRepository* parameters = nullptr;
  uint32_t topTheme = 0;  // the theme on top of the theme stack; 0 when it is empty
  const uint32_t* activeCues = nullptr;
  uint32_t activeCueCount = 0;
};

// A shared condition object, counted by reference.
class ConditionObject : public BlockResident {
 public:
  enum Kind { CONSTANT, MUSIC_STATE, PARAMETER };
  explicit ConditionObject(Kind kind) : kind(kind) {}
  virtual ~ConditionObject() = default;
  // FMOD_ERR_INTERNAL when a parameter it names does not exist.
  virtual FMOD_RESULT evaluate(const MusicConditionContext& context, bool* holds) const = 0;
  void addRef() { ++refs_; }
  void release();

  const Kind kind;

 private:
  uint32_t refs_ = 1;
};

class ConstantCondition final : public ConditionObject {
 public:
  explicit ConstantCondition(bool value) : ConditionObject(CONSTANT), value(value) {}
  FMOD_RESULT evaluate(const MusicConditionContext&, bool* holds) const override;
  bool value;
};

class MusicStateCondition final : public ConditionObject {
 public:
  enum Test : uint8_t { THEME_ON_TOP = 0, CUE_ACTIVE = 1, NO_THEME = 2 };
  MusicStateCondition() : ConditionObject(MUSIC_STATE) {}
  FMOD_RESULT evaluate(const MusicConditionContext& context, bool* holds) const override;
  uint8_t test = THEME_ON_TOP;  // as stored: a Test, or a value no outcome is set for
  uint32_t themeId = 0;
  uint32_t cueId = 0;
};

class ParameterCondition final : public ConditionObject {
 public:
  // How the current value v meets the first value a and the second value b; "equal" is
  // within EQUAL_TOLERANCE.
  enum Comparison : uint8_t {
    EQUAL = 0,
    GREATER = 1,
    GREATER_OR_EQUAL = 2,
    LESS = 3,
    LESS_OR_EQUAL = 4,
    BETWEEN = 5,              // a < v < b
    BETWEEN_OR_AT_BOUND = 6,  // a < v < b, or v equals a or b
  };
  static constexpr double EQUAL_TOLERANCE = 0.00001;
  ParameterCondition() : ConditionObject(PARAMETER) {}
  FMOD_RESULT evaluate(const MusicConditionContext& context, bool* holds) const override;
  // The outcome for a current value v, negation included.
  bool holdsFor(float v) const;
  uint32_t parameterId = 0;
  uint8_t comparison = EQUAL;  // as stored: a Comparison, or a value no outcome is set for
  bool negate = false;
  float firstValue = 0;
  float secondValue = 0;
};

// Room for any one condition object. A repository that knows how many conditions its
// records hold keeps them in one block of these, freed after the records (and so after
// the last reference) go.
struct alignas(ConstantCondition) alignas(MusicStateCondition) alignas(ParameterCondition) ConditionSlot {
  unsigned char bytes[std::max({sizeof(ConstantCondition), sizeof(MusicStateCondition), sizeof(ParameterCondition)})];
};

// Holds at most one condition object (one reference); an empty one counts as holding.
class Condition {
 public:
  Condition() = default;
  Condition(const Condition&) = delete;
  Condition& operator=(const Condition&) = delete;
  ~Condition() { reset(nullptr); }
  const ConditionObject* get() const { return object_; }
  bool empty() const { return object_ == nullptr; }
  // Takes over the caller's reference of object.
  void reset(ConditionObject* object);
  FMOD_RESULT evaluate(const MusicConditionContext& context, bool* holds) const;

 private:
  ConditionObject* object_ = nullptr;
};

// How a sample container picks its next sample.
class PlayMode {
 public:
  enum Id : uint8_t {
    SEQUENTIAL = 0,
    RANDOM = 1,
    RANDOM_NO_REPEAT = 2,
    SHUFFLED = 3,
    SEQUENTIAL_GLOBAL = 4,
    RANDOM_NO_REPEAT_GLOBAL = 5,
    SHUFFLE_GLOBAL = 6,
  };
  // Ids 0 to 3 give their process-wide instance; 4 to 6 a new object owned by the
  // caller (give it back with release). FMOD_ERR_INTERNAL for another id,
  // FMOD_ERR_MEMORY out of memory.
  static FMOD_RESULT create(uint8_t id, uint32_t sampleCount, PlayMode** out);
  // The instance of id 0, which a container has before its play mode is read.
  static PlayMode* sequential();
  static void release(PlayMode* mode);
  // A random order of n indices: in order, then each position p from n - 1 down to 1
  // swapped with position rand() modulo p.
  static void drawOrder(uint32_t* order, uint32_t n);

  explicit PlayMode(Id id, bool shared) : id(id), shared(shared) {}
  virtual ~PlayMode() = default;
  const Id id;
  const bool shared;
};

// Ids 4 and 5: one position that every instance of the container carries on.
class PlayModeGlobalPosition final : public PlayMode {
 public:
  PlayModeGlobalPosition(Id id, uint32_t sampleCount) : PlayMode(id, false), sampleCount(sampleCount) {}
  uint32_t sampleCount;
  int64_t position = -1;  // before the first sample
};

// Id 6: an order table of the sample count, shared by every instance.
class PlayModeShuffleGlobal final : public PlayMode {
 public:
  PlayModeShuffleGlobal() : PlayMode(SHUFFLE_GLOBAL, false) {}
  PodArray<uint32_t> order;
  int64_t position = -1;
};

struct CoreMusicSample {
  const char* fileName = nullptr;  // set by the sample file names, else none
  SoundBank* bank = nullptr;
  uint32_t bankIndex = 0;  // the bank's position in its project's list
  uint32_t subsoundIndex = 0;
};

class CoreSampleContainer {
 public:
  CoreSampleContainer() = default;
  CoreSampleContainer(const CoreSampleContainer&) = delete;
  CoreSampleContainer& operator=(const CoreSampleContainer&) = delete;
  ~CoreSampleContainer() { PlayMode::release(playMode); }
  PlayMode* playMode = PlayMode::sequential();
  MusicRun<CoreMusicSample> samples;  // in the segment repository's array of samples
  uint32_t firstSample = 0;           // where they begin in it
  uint32_t sampleCount() const { return uint32_t(samples.count()); }
};

struct CoreParameter {
  uint32_t id = 0;
  float value = 0.0f;
};

struct CueThemePair {
  uint32_t cueId;
  uint32_t themeId;
};

struct CoreScene {
  uint32_t id = 0;
  PodArray<CueThemePair> pairs;
  // The theme of the first pair of that cue, 0 when none.
  uint32_t getThemeForCue(uint32_t cueId) const;
};

struct CoreTheme {
  enum StartMode : uint8_t { START_PUSHES = 0, START_ALONGSIDE = 1 };
  static constexpr uint32_t DEFAULT_CROSSFADE_MS = 2000;
  uint32_t id = 0;
  uint8_t startMode = 0;
  uint8_t transitionStyle = 0;
  uint8_t syncStyle = 0;
  uint32_t timeout = 0;
  uint32_t crossfade = DEFAULT_CROSSFADE_MS;
  PodArray<uint32_t> stopSegments;
  PodArray<uint32_t> startSegments;
  ObjectArray<Condition> startConditions;  // one per start segment
};

struct CoreTimeline {
  uint32_t id = 0;
};

struct CoreSegment {
  uint32_t id = 0;
  uint32_t themeId = 0;
  uint32_t timelineId = 0;
  uint8_t beatsPerBar = 0;
  uint8_t beatUnit = 0;
  float beatsPerMinute = 0;
  float length = 0;  // seconds
  uint32_t stepSequence = 0;
  CoreSampleContainer container;
};

namespace TransitionType {
constexpr uint32_t BEAT_FLAG = 0x1;
constexpr uint32_t BAR_FLAG = 0x2;
constexpr uint32_t END_FLAG = 0x4;
}  // namespace TransitionType

struct CoreLink {
  uint32_t id = 0;
  uint32_t endSegmentId = 0;
  Condition condition;
  uint32_t flags = TransitionType::END_FLAG;
};

// The subsounds of one bank that the music plays, built after loading.
struct SoundBankEntryList {
  SoundBank* bank = nullptr;
  PodArray<uint32_t> indices;  // ascending, each once
  bool loaded = false;
};

// What every repository shares: the id word of the chunk it reads.
class MusicRepository {
 public:
  enum Kind { CUES, PARAMETERS, SCENES, THEMES, TIMELINES, SEGMENTS, LINKS, KIND_COUNT };
  // The kind whose chunk id is tag, or KIND_COUNT. audio_formats/project/MusicData.cpp
  static Kind kindOfTag(uint32_t tag);
  // A new empty repository of a kind; nullptr out of memory.
  static MusicRepository* create(Kind kind);

  explicit MusicRepository(Kind kind) : kind(kind) {}
  virtual ~MusicRepository() = default;
  // The id of the chunk it reads. audio_formats/project/MusicData.cpp
  uint32_t getSupportedTag() const;
  // Called with the file just after the chunk's header; the music reader bounds the cursor
  // by the chunk's end for the kinds that read up to it (cues, parameters, segments), by
  // the "comp" around it for the others. Defined in audio_formats/project/MusicRecords.cpp
  // and MusicSegments.cpp.
  virtual FMOD_RESULT readChunk(const ChunkHeader& header, ProjectCursor& file, uint32_t fileversion,
                                const EventSystemI& system) = 0;
  // Whether reading a chunk changed anything (a cue chunk without a listing does not).
  virtual bool filled() const { return true; }

  const Kind kind;
};

class CoreCueRepository final : public MusicRepository {
 public:
  CoreCueRepository() : MusicRepository(CUES) {}
  FMOD_RESULT readChunk(const ChunkHeader& header, ProjectCursor& file, uint32_t fileversion,
                        const EventSystemI& system) override;
  bool filled() const override { return ids.exists(); }
  // True for a listed id, and for any id while no cue listing was read.
  bool cueExists(uint32_t id) const { return !ids.exists() || ids.find(id) >= 0; }
  const MusicEntityListing& getMusicEntityListing() const { return listing; }

  // The listed ids in entry order: the listing's, or idList's when names are dropped.
  uint32_t cueCount() const { return listing.count() != 0 ? listing.count() : uint32_t(idList.count()); }
  uint32_t cueId(uint32_t i) const { return listing.count() != 0 ? listing.entry(i).id : idList[i]; }

  MusicEntityListing listing;  // empty when the event system drops names
  MusicIdTable ids;
  PodArray<uint32_t> idList;  // only while names are dropped
};

class CoreParameterRepository final : public MusicRepository {
 public:
  CoreParameterRepository() : MusicRepository(PARAMETERS) {}
  FMOD_RESULT readChunk(const ChunkHeader& header, ProjectCursor& file, uint32_t fileversion,
                        const EventSystemI& system) override;
  CoreParameter* getParameter(uint32_t id) const;
  const MusicEntityListing& getMusicEntityListing() const { return listing; }

  ObjectArray<CoreParameter> records;
  MusicIdTable lookup;
  MusicEntityListing listing;
};

class CoreSceneRepository final : public MusicRepository {
 public:
  CoreSceneRepository() : MusicRepository(SCENES) {}
  FMOD_RESULT readChunk(const ChunkHeader& header, ProjectCursor& file, uint32_t fileversion,
                        const EventSystemI& system) override;
  CoreScene* getScene(uint32_t id) const;

  ObjectArray<CoreScene> records;
  MusicIdTable lookup;
};

class CoreThemeRepository final : public MusicRepository {
 public:
  CoreThemeRepository() : MusicRepository(THEMES) {}
  FMOD_RESULT readChunk(const ChunkHeader& header, ProjectCursor& file, uint32_t fileversion,
                        const EventSystemI& system) override;
  FMOD_RESULT readThmChunk(CoreTheme* theme, ProjectCursor& file, uint32_t fileversion);
  CoreTheme* getTheme(uint32_t id) const;

  ObjectArray<CoreTheme> records;
  MusicIdTable lookup;
};

class CoreTimelineRepository final : public MusicRepository {
 public:
  CoreTimelineRepository() : MusicRepository(TIMELINES) {}
  FMOD_RESULT readChunk(const ChunkHeader& header, ProjectCursor& file, uint32_t fileversion,
                        const EventSystemI& system) override;
  CoreTimeline* getTimeline(uint32_t id) const;

  ObjectArray<CoreTimeline> records;
  MusicIdTable lookup;
};

class CoreSegmentRepository final : public MusicRepository {
 public:
  // Bank names longer than this are refused with FMOD_ERR_MEMORY.
  static constexpr uint32_t MAX_BANK_NAME_BYTES = 1024;

  CoreSegmentRepository() : MusicRepository(SEGMENTS) {}
  FMOD_RESULT readChunk(const ChunkHeader& header, ProjectCursor& file, uint32_t fileversion,
                        const EventSystemI& system) override;
  CoreSegment* getSegment(uint32_t id) const;
  // The per-bank subsound lists; runs only while there are none.
  FMOD_RESULT postLoadFixup();
  FMOD_RESULT calcSoundBankUsage();
  // The stand-in creates no subsounds: these only mark the lists.
  FMOD_RESULT loadSoundData();
  FMOD_RESULT freeSoundData();
  void reset();  // every instance's position back to the start
  // Segments, samples and per-bank lists.
  void getInfo(uint32_t* segmentCount, uint32_t* sampleCount, uint32_t* bankCount) const;

  PodArray<CoreMusicSample> samples;  // every segment's samples, segment after segment
  ObjectArray<CoreSegment> records;
  MusicIdTable lookup;
  OwnedList<char> sampleNames;  // the blocks the samples' file names point into
  uint32_t projectBankCount = 0;  // banks of the project the samples' banks belong to
  ObjectArray<SoundBankEntryList> bankLists;

 private:
  FMOD_RESULT readSample(CoreMusicSample* sample, ProjectCursor& file, const EventSystemI& system);
  FMOD_RESULT readOldSampleData(CoreSegment* segment, ProjectCursor& file, const EventSystemI& system);
  FMOD_RESULT addSamples(CoreSampleContainer* container, uint32_t count);
  void placeSamples();
  FMOD_RESULT readSampleContainerChunk(CoreSegment* segment, ProjectCursor& file, uint32_t fileversion,
                                       const EventSystemI& system);
  FMOD_RESULT readSampleFilenamesChunk(ProjectCursor& file, uint32_t fileversion, const ChunkHeader& header,
                                       const EventSystemI& system);
};

class CoreLinkRepository final : public MusicRepository {
 public:
  // The engine follows at most this many links out of one segment.
  static constexpr uint32_t MAX_LINKS_FROM_SEGMENT = 32;

  struct LfsBucket {
    uint32_t segmentId = 0;
    MusicRun<uint32_t> linkIds;  // in the order they are tried
    uint32_t firstLink = 0;      // where they begin in the repository's bucketLinks
  };

  CoreLinkRepository() : MusicRepository(LINKS) {}
  FMOD_RESULT readChunk(const ChunkHeader& header, ProjectCursor& file, uint32_t fileversion,
                        const EventSystemI& system) override;
  CoreLink* getLink(uint32_t id) const;
  // The links out of a segment in bucket order: FMOD_ERR_INTERNAL when it has no bucket
  // or more than 32 links; no links (FMOD_OK) when no bucket table was read.
  FMOD_RESULT getLinksFromSegment(uint32_t segmentId, const uint32_t** linkIds, uint32_t* count) const;

  PodArray<ConditionSlot> conditions;  // one per link, where its condition lives
  ObjectArray<CoreLink> records;
  MusicIdTable lookup;
  ObjectArray<LfsBucket> buckets;
  PodArray<uint32_t> bucketLinks;  // every bucket's link ids, bucket after bucket
  MusicIdTable bucketLookup;

 private:
  FMOD_RESULT readLnkChunk(CoreLink* link, ConditionSlot* slot, ProjectCursor& file, uint32_t fileversion);
  FMOD_RESULT readLfsdChunk(LfsBucket* bucket, ProjectCursor& file, uint32_t fileversion);
};

// The seven together, created at once when a project's music data begins.
class MusicRepositories {
 public:
  MusicRepositories() = default;
  MusicRepositories(const MusicRepositories&) = delete;
  MusicRepositories& operator=(const MusicRepositories&) = delete;
  ~MusicRepositories() { reset(); }

  void reset();
  // Creates every repository not yet there; FMOD_ERR_MEMORY when one cannot be had.
  FMOD_RESULT create();
  bool created() const { return slots_[0] != nullptr; }
  MusicRepository* get(MusicRepository::Kind kind) const { return slots_[kind]; }
  // Puts repository in its kind's place and returns the one that was there.
  MusicRepository* replace(MusicRepository* repository);
  // The repository whose chunk id is tag, or nullptr.
  MusicRepository* forTag(uint32_t tag) const;

  CoreCueRepository* cues() const { return static_cast<CoreCueRepository*>(slots_[MusicRepository::CUES]); }
  CoreParameterRepository* parameters() const {
    return static_cast<CoreParameterRepository*>(slots_[MusicRepository::PARAMETERS]);
  }
  CoreSceneRepository* scenes() const { return static_cast<CoreSceneRepository*>(slots_[MusicRepository::SCENES]); }
  CoreThemeRepository* themes() const { return static_cast<CoreThemeRepository*>(slots_[MusicRepository::THEMES]); }
  CoreTimelineRepository* timelines() const {
    return static_cast<CoreTimelineRepository*>(slots_[MusicRepository::TIMELINES]);
  }
  CoreSegmentRepository* segments() const {
    return static_cast<CoreSegmentRepository*>(slots_[MusicRepository::SEGMENTS]);
  }
  CoreLinkRepository* links() const { return static_cast<CoreLinkRepository*>(slots_[MusicRepository::LINKS]); }

 private:
  MusicRepository* slots_[MusicRepository::KIND_COUNT] = {};
};

}  // namespace FMOD
