// A sound bank as an event project records it (open mode, stream limit, per-language ids
// and file-name suffixes, name, the caller's key) and as it opens: its two rows of file
// names, the opened sample container with per-subsound use counts, its stream instances.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "platform/audiokit/CodecTypes.h"
#include "platform/audiokit/KitList.h"

namespace FMOD {

class EventGroupI;
class EventI;
class EventProjectI;
class File;
class SoundI;

// What a bank records for one language of its project.
struct SoundBankLanguage {
  uint8_t bankId[8];
  uint32_t suffixIndex;  // chunked files: a string index, looked up after the read
  const char* suffix;    // the looked-up text (in the project's file image), or none
};

// The caller's load options that come with a request (the event mode).
enum EventModeFlags : uint32_t {
  EVENT_NONBLOCKING = 0x1,          // this kit has no loading thread: served at once
  EVENT_ERROR_ON_DISKACCESS = 0x2,  // only preloaded banks may answer
};

// A queued request's record: the file that its open read.
struct EventQueueEntry {
  File* file = nullptr;
};

// How a caller uses a bank (the event side):
//  - Sample banks (isSampleBank()): hold lock() around loadSamples(eventMode, indices, n,
//    nullptr) with the requester's index list (n entries, without its -1 end mark), and on
//    FMOD_OK call countUses(indices, n) under the same lock. loadSamples takes the lock too
//    (the lock is recursive), so a music load by an explicit list may call it bare.
//    Afterwards container->getSubSound(i) is subsound i of the bank.
//  - Streamed banks (isStreamed()): createStreamInstance(instanceMode, eventMode, event,
//    nullptr, nullptr) once per concurrent use; it takes the lock itself. FMOD_OK with
//    streams.count() unchanged means the maximum was reached and only the use was counted.
//    The instance's sound is streams[streams.count() - 1]->sound.
//  - Giving uses back (useCounts, streamsInUse) belongs to the event's runtime, under lock().
class SoundBank {
 public:
  static constexpr int MAX_LANGUAGES = 32;
  static constexpr int ROWS = 2;
  static constexpr uint32_t DEFAULT_MAX_STREAMS = 10;
  // The kit's file-name buffer, zero included: longer names are refused, not cut short.
  static constexpr size_t MAX_FILENAME_BYTES = 512;
  static constexpr int CREATESOUNDEXINFO_SIZE = 136;
  // Bits of the bank's and an instance's mode word that the opening gives meaning to.
  static constexpr uint32_t MODE_PRELOADED = 0x400;
  static constexpr uint32_t MODE_NONBLOCKING = 0x10000;
  static constexpr uint32_t MODE_OUTPUT_KIND = FMOD_HARDWARE | FMOD_SOFTWARE;

  struct StreamInstance {
    uint32_t mode = 0;
    SoundI* sound = nullptr;  // owned unless mode has MODE_PRELOADED
    // The kit's loading thread (0 to 4) of a non-blocking instance; -1 for none. This kit
    // runs no loading threads, so the choice is only kept.
    int loadingThread = -1;
    StreamInstance() = default;
    StreamInstance(const StreamInstance&) = delete;
    StreamInstance& operator=(const StreamInstance&) = delete;
    ~StreamInstance();
  };

  SoundBank() = default;
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;
  ~SoundBank();

  // The prefixes of both rows of file names and the case rule, worked out once for all the
  // banks of a load: the row of the directory flag (1 with a directory in the load name,
  // else 0) gets the media path, the other row the directory (none when empty).
  struct NamePrefixes {
    NamePrefixes(const char* mediaPath, const char* directory, bool hasDirectory, uint32_t eventInitFlags);
    const char* text[ROWS];
    size_t length[ROWS];
    int longRow;  // the row of the longer prefix
    // The shorter prefix ends the longer one (as an empty one does): the shorter row's
    // names are then the ends of the longer row's.
    bool shared;
    uint32_t flags;  // the event system's eventInitFlags
  };

  // Builds both rows of file names for every language of the project (project must be
  // set), with the prefixes of the media path, the directory and the directory flag.
  FMOD_RESULT init(const char* mediaPath, const char* directory, bool hasDirectory);
  FMOD_RESULT init(const NamePrefixes& prefixes);
  // prefix + name + suffix + ".fsb", the part after the prefix in upper case with the event
  // system's EVENT_INIT_UPPERCASE_FILENAMES, else in lower case with
  // EVENT_INIT_LOWERCASE_FILENAMES. FMOD_ERR_INVALID_PARAM for a name that does not fit
  // MAX_FILENAME_BYTES, FMOD_ERR_MEMORY without memory; out is then left as it was.
  FMOD_RESULT createFilename(const char* prefix, const char* name, const char* suffix, KitText* out) const;

  // Makes subsounds indices[0..count) of a sample bank available in container. A failure
  // leaves the bank as it was.
  FMOD_RESULT loadSamples(uint32_t eventMode, const int* indices, int count, EventQueueEntry* queueEntry);
  // Opens the bank file (row 0, then row 1) or takes a preloaded bank, and checks the
  // bankId. *out is owned by the caller unless the bank's mode has MODE_PRELOADED.
  FMOD_RESULT loadOneSample(uint32_t eventMode, FMOD_CREATESOUNDEXINFO* exinfo, SoundI** out,
                            EventQueueEntry* queueEntry, bool firstOpen);
  // Opens one stream instance of a streamed bank (or only counts the use at the maximum).
  FMOD_RESULT createStreamInstance(uint32_t instanceMode, uint32_t eventMode, EventI* event, EventGroupI* group,
                                   EventQueueEntry* queueEntry);
  // Counts one use of each listed subsound of the open container.
  void countUses(const int* indices, int count);

  // 64-bit form of a language's id: the low word holds its first four bytes.
  uint64_t bankIdValue(int language) const;
  // 0 streamed (0x80), 1 loaded as samples (0x200), 2 otherwise.
  int kind() const;
  bool isStreamed() const { return (mode & FMOD_CREATESTREAM) != 0; }
  bool isSampleBank() const { return (mode & (FMOD_CREATESAMPLE | FMOD_CREATECOMPRESSEDSAMPLE)) != 0; }
  // The file name of a row for a language; none outside the built names.
  const char* fileName(int row, int language) const;
  std::recursive_mutex& lock() { return lock_; }

  uint32_t mode = 0;
  uint32_t maxStreams = DEFAULT_MAX_STREAMS;
  // One entry per language of the project, zero-filled where the file stores none; the
  // project owns the storage.
  SoundBankLanguage* languages = nullptr;
  bool hasSuffixIndex = false;
  KitText name;
  KitText key;
  EventProjectI* project = nullptr;

  // Loaded state of a sample bank.
  SoundI* container = nullptr;  // owned unless mode has MODE_PRELOADED
  int numSubsounds = 0;
  PodArray<uint32_t> useCounts;
  // Loaded state of a streamed bank.
  OwnedList<StreamInstance> streams;
  uint32_t streamsInUse = 0;

 private:
  bool idMatches(SoundI* sound, int language) const;
  // The preloaded bank that a row's name stands for: FMOD_OK with *out, FMOD_ERR_FILE_NOTFOUND
  // when none is registered, or the lookup's refusal.
  FMOD_RESULT findPreloaded(int language, int streamInstance, SoundI** out) const;
  FMOD_RESULT createFromRows(uint32_t modeWord, FMOD_CREATESOUNDEXINFO* exinfo, int language,
                             EventQueueEntry* queueEntry, SoundI** out);
  uint32_t readerModeWord() const;
  uint32_t eventInitFlags() const;
  void releaseContainer(SoundI* sound, uint32_t modeOfSound);

  // Both rows of names of the project's first namedLanguages_ languages, row 0 and row 1
  // of each language in turn, in room of the project's storage.
  const char* const* fileNames_ = nullptr;
  uint32_t namedLanguages_ = 0;
  std::recursive_mutex lock_;
};

}  // namespace FMOD
