// Opening a bank's data: sample loads (first open and later merges into the open container)
// and stream instances, each from a preloaded bank or from the rows of file names in order.
#include <algorithm>
#include <cstring>

#include "platform/audiokit/Codec.h"
#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/Sound.h"
#include "platform/audiokit/SoundBank.h"

namespace FMOD {

namespace {
// The event-mode bits that pick one of the kit's loading threads, in order of precedence;
// none of them gives thread 0.
constexpr uint32_t LOADING_THREAD_BITS[] = {0x10000, 0x20000, 0x40000, 0x80000};

int loadingThreadFor(uint32_t eventMode) {
  for (int i = 0; i < 4; ++i) {
    if (eventMode & LOADING_THREAD_BITS[i]) return i + 1;
  }
  return 0;
}

void fillOptions(FMOD_CREATESOUNDEXINFO* exinfo, const char* key) {
  std::memset(exinfo, 0, sizeof *exinfo);
  exinfo->cbsize = SoundBank::CREATESOUNDEXINFO_SIZE;
  exinfo->encryptionkey = key;
  exinfo->suggestedsoundtype = FMOD_SOUND_TYPE_FSB;
}

// The requested indices whose subsound is not set up in open (all of them without one), each
// once and in request order. An index open does not have is kept, for the reader to refuse.
// Group lists run to thousands of indices, so repeats are found through a sorted copy.
FMOD_RESULT missingIndices(const int* indices, int count, SoundI* open, PodArray<int>* kept) {
  PodArray<uint64_t> work;  // index in the high word, request position in the low word
  FMOD_RESULT r = work.reserve(size_t(count));
  if (r == FMOD_OK) r = kept->reserve(size_t(count));
  if (r != FMOD_OK) return r;
  for (int k = 0; k < count; ++k) {
    SoundI* present = nullptr;
    if (open != nullptr && open->getSubSound(indices[k], &present) == FMOD_OK && present != nullptr) continue;
    work.append(uint64_t(uint32_t(indices[k])) << 32 | uint32_t(k));  // room reserved above
  }
  uint64_t* w = work.data();
  size_t n = work.count();
  std::sort(w, w + n);
  size_t firsts = 0;
  uint64_t previous = 0;
  for (size_t i = 0; i < n; ++i) {
    uint64_t index = w[i] >> 32;
    if (i == 0 || index != previous) w[firsts++] = w[i] & 0xFFFFFFFFu;  // only entries already read
    previous = index;
  }
  std::sort(w, w + firsts);
  for (size_t i = 0; i < firsts; ++i) kept->append(indices[w[i]]);  // room reserved above
  return FMOD_OK;
}

void markOwned(SoundI* sound, SoundBank* bank) {
  sound->setUserDataInternal(bank);
  int subsounds = 0;
  sound->getNumSubSounds(&subsounds);
  for (int i = 0; i < subsounds; ++i) {
    SoundI* sub = nullptr;
    if (sound->getSubSound(i, &sub) == FMOD_OK && sub != nullptr) sub->setUserDataInternal(bank);
  }
}
}  // namespace

uint32_t SoundBank::readerModeWord() const {
  uint32_t word = (mode & ~MODE_PRELOADED) | FMOD_LOOP_NORMAL;
  if ((eventInitFlags() & EVENT_INIT_DROP_LOWMEM_BIT) == 0) word |= FMOD_LOWMEM;
  return word;
}

bool SoundBank::idMatches(SoundI* sound, int language) const {
  uint64_t wanted = bankIdValue(language);
  if (wanted == 0) return true;  // a bank that stores no id takes any file of its name
  Codec* codec = sound->codec();
  uint64_t found = codec != nullptr && codec->description->getheaderid != nullptr
                       ? codec->description->getheaderid(&codec->state)
                       : 0;
  return found == wanted;
}

FMOD_RESULT SoundBank::findPreloaded(int language, int streamInstance, SoundI** out) const {
  for (int row = 0; row < ROWS; ++row) {
    const char* file = fileName(row, language);
    if (file == nullptr) continue;
    FMOD_RESULT r = project->system->getPreloadedFSB(file, streamInstance, out);
    if (r != FMOD_ERR_FILE_NOTFOUND) return r;
  }
  return FMOD_ERR_FILE_NOTFOUND;
}

// Row 0, then row 1: a missing file moves on, any other failure is the answer.
FMOD_RESULT SoundBank::createFromRows(uint32_t modeWord, FMOD_CREATESOUNDEXINFO* exinfo, int language,
                                      EventQueueEntry* queueEntry, SoundI** out) {
  SystemI* sounds = project->system->soundSystem();
  if (sounds == nullptr) return FMOD_ERR_INITIALIZATION;
  FMOD_RESULT r = FMOD_ERR_FILE_NOTFOUND;
  for (int row = 0; row < ROWS; ++row) {
    const char* file = fileName(row, language);
    if (file == nullptr) continue;
    File* opened = nullptr;
    r = sounds->createSoundInternal(file, modeWord, exinfo, &opened, out);
    if (r == FMOD_OK && queueEntry != nullptr) queueEntry->file = opened;
    if (r != FMOD_ERR_FILE_NOTFOUND) return r;
  }
  return r;
}

FMOD_RESULT SoundBank::loadOneSample(uint32_t eventMode, FMOD_CREATESOUNDEXINFO* exinfo, SoundI** out,
                                     EventQueueEntry* queueEntry, bool /*firstOpen: the kit's, unused here*/) {
  if (out == nullptr || project == nullptr || project->system == nullptr) return FMOD_ERR_INVALID_PARAM;
  *out = nullptr;
  int language = int(project->languageIndex);
  SoundI* preloaded = nullptr;
  FMOD_RESULT r = findPreloaded(language, 0, &preloaded);
  if (r == FMOD_OK) {
    uint32_t preloadedMode = 0;
    preloaded->getMode(&preloadedMode);
    if (!idMatches(preloaded, language) || (preloadedMode & FMOD_CREATESTREAM) != 0) return FMOD_ERR_EVENT_MISMATCH;
    mode |= MODE_PRELOADED;
    preloaded->setMode(mode);
    *out = preloaded;
    return FMOD_OK;
  }
  if (r != FMOD_ERR_FILE_NOTFOUND) return r;
  if (eventMode & EVENT_ERROR_ON_DISKACCESS) return FMOD_ERR_FILE_UNWANTED;
  mode &= ~MODE_PRELOADED;
  SoundI* sound = nullptr;
  r = createFromRows(readerModeWord(), exinfo, language, queueEntry, &sound);
  if (r != FMOD_OK) return r;
  if (!idMatches(sound, language)) {
    sound->release();
    if (queueEntry != nullptr) queueEntry->file = nullptr;  // went with the sound
    return FMOD_ERR_EVENT_MISMATCH;
  }
  *out = sound;
  return FMOD_OK;
}

FMOD_RESULT SoundBank::loadSamples(uint32_t eventMode, const int* indices, int count, EventQueueEntry* queueEntry) {
  if (count < 0 || (count > 0 && indices == nullptr) || project == nullptr) return FMOD_ERR_INVALID_PARAM;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  bool open = container != nullptr;
  PodArray<int> kept;
  FMOD_RESULT r = missingIndices(indices, count, container, &kept);
  if (r != FMOD_OK) return r;
  if (kept.count() == 0) return FMOD_OK;

  FMOD_CREATESOUNDEXINFO exinfo;
  fillOptions(&exinfo, key.get());
  exinfo.inclusionlist = kept.data();
  exinfo.inclusionlistnum = int(kept.count());
  uint32_t modeBefore = mode;
  SoundI* opened = nullptr;
  r = loadOneSample(eventMode, &exinfo, &opened, queueEntry, !open);
  if (r != FMOD_OK) {
    mode = modeBefore;
    return r;
  }
  uint32_t openedMode = mode;

  if (open) {
    // Every subsound is checked before any moves, so that a refusal leaves the bank as it
    // was. A bank the application preloaded is never taken apart: its subsounds stay its own.
    bool whole = (openedMode & MODE_PRELOADED) == 0 || opened == container;
    for (size_t j = 0; j < kept.count() && whole; ++j) {
      SoundI* sub = nullptr;
      whole = kept[j] < numSubsounds && opened->getSubSound(kept[j], &sub) == FMOD_OK && sub != nullptr;
    }
    if (!whole || opened == container) {
      releaseContainer(opened, openedMode);
      mode = modeBefore;
      return FMOD_ERR_INTERNAL;
    }
    for (size_t j = 0; j < kept.count(); ++j) {
      SoundI* sub = nullptr;
      opened->getSubSound(kept[j], &sub);
      container->setSubSound(kept[j], sub);  // clears its slot in the new container
      sub->setUserDataInternal(this);
    }
    opened->release();
    mode = modeBefore;
    return FMOD_OK;
  }

  int subsounds = 0;
  opened->getNumSubSounds(&subsounds);
  PodArray<uint32_t> counts;
  r = counts.resize(size_t(subsounds));
  if (r != FMOD_OK) {
    releaseContainer(opened, openedMode);
    mode = modeBefore;
    return r;
  }
  useCounts.swap(counts);
  container = opened;
  numSubsounds = subsounds;
  markOwned(container, this);
  return FMOD_OK;
}

FMOD_RESULT SoundBank::createStreamInstance(uint32_t instanceMode, uint32_t eventMode, EventI* event,
                                            EventGroupI* group, EventQueueEntry* queueEntry) {
  if (event != nullptr) group = event->group;
  if (group == nullptr) return FMOD_ERR_INTERNAL;
  if (project == nullptr || project->system == nullptr) return FMOD_ERR_INVALID_PARAM;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (streamsInUse >= maxStreams || streams.count() > streamsInUse) {
    ++streamsInUse;
    return FMOD_OK;
  }
  StreamInstance* instance = new (nothrow) StreamInstance();
  if (instance == nullptr) return FMOD_ERR_MEMORY;
  instance->mode = instanceMode & ~MODE_NONBLOCKING;

  int language = int(project->languageIndex);
  SoundI* sound = nullptr;
  FMOD_RESULT r = findPreloaded(language, int(streamsInUse), &sound);
  if (r == FMOD_OK) {
    uint32_t preloadedMode = 0;
    sound->getMode(&preloadedMode);
    if ((preloadedMode & FMOD_CREATESTREAM) == 0) r = FMOD_ERR_EVENT_MISMATCH;
    instance->mode |= MODE_PRELOADED;
  } else if (r == FMOD_ERR_FILE_NOTFOUND) {
    if (eventMode & EVENT_ERROR_ON_DISKACCESS) {
      r = FMOD_ERR_FILE_UNWANTED;
    } else {
      FMOD_CREATESOUNDEXINFO exinfo;
      fillOptions(&exinfo, key.get());
      // No row that opens is a failed start, never a started stream without a sound.
      r = createFromRows(readerModeWord() | instance->mode, &exinfo, language, queueEntry, &sound);
    }
  }
  if (r == FMOD_OK) {
    instance->sound = sound;
    r = streams.append(instance);
  }
  if (r != FMOD_OK) {
    destroy(instance);  // with the sound it opened
    return r;
  }
  if (instance->mode & MODE_PRELOADED) sound->setMode(instanceMode | mode);
  uint32_t soundMode = 0;
  sound->getMode(&soundMode);
  instance->mode |= soundMode & MODE_OUTPUT_KIND;
  markOwned(sound, this);
  if ((instanceMode & MODE_NONBLOCKING) != 0 && (instance->mode & MODE_PRELOADED) == 0) {
    instance->loadingThread = loadingThreadFor(eventMode);
  }
  ++streamsInUse;
  return FMOD_OK;
}

}  // namespace FMOD
