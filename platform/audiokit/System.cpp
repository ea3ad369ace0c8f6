// Sound creation: the registry of readers tried by priority, then the subsounds.
#include "platform/audiokit/System.h"

#include <mutex>
#include <string>

#include "platform/audiokit/ActivityLog.h"
#include "platform/audiokit/Codec.h"
#include "platform/audiokit/CodecPool.h"
#include "platform/audiokit/File.h"
#include "platform/audiokit/Memory.h"
#include "platform/audiokit/Sound.h"
#include "platform/audiokit/Thread.h"

namespace FMOD {

// Deletes each pool, then the registry array. Entries hold only pointers to descriptions, so the
// descriptions themselves are not freed here.
SystemI::~SystemI() {
  for (DecoderPool* pool : pools_) DecoderPool::destroy(pool);
  Memory::free(codecs_);
}

namespace {
// Maps a format to its index in pools_, so these numbers must stay below that array's size of 4.
// Formats without a shared pool give -1, which callers must test before indexing.
int poolSlot(int format) {
  switch (format) {
    case FMOD_SOUND_FORMAT_IMAADPCM: return 0;
    case FMOD_SOUND_FORMAT_MPEG: return 1;
    case FMOD_SOUND_FORMAT_CELT: return 2;
    case FMOD_SOUND_FORMAT_VORBIS: return 3;
    default: return -1;
  }
}
}  // namespace

// The slot test comes first in the condition, so -1 never reaches pools_.
bool SystemI::hasDecoderPool(int format) const {
  const int slot = poolSlot(format);
  std::lock_guard<std::mutex> lock(globalMutex());
  return slot >= 0 && pools_[slot] != nullptr;
}

FMOD_RESULT SystemI::decoderPool(int format, DecoderPool** pool) {
  const int slot = poolSlot(format);
  if (slot < 0) return FMOD_ERR_INVALID_PARAM;
  // Banks open on several threads; the first of a format makes its pool.
  std::lock_guard<std::mutex> lock(globalMutex());
  // The lock is held from this test through the creation, so two threads cannot both make the
  // pool. std::mutex is not recursive: nothing called here may take globalMutex() again. The
  // decoder count is read only at creation, so a later setCompressedDecoders leaves an existing
  // pool as it is.
  if (pools_[slot] == nullptr) {
    pools_[slot] = DecoderPool::create(format, compressedDecoders_ > 0 ? compressedDecoders_ : CODEC_POOL_DEFAULT_DECODERS);
    if (pools_[slot] == nullptr) return FMOD_ERR_MEMORY;
  }
  // A null pool is allowed, for a caller that only wants the pool to exist.
  if (pool != nullptr) *pool = pools_[slot];
  return FMOD_OK;
}

FMOD_RESULT SystemI::init() { return registerBuiltInCodecs(*this); }

FMOD_RESULT SystemI::registerCodec(const FMOD_CODEC_DESCRIPTION* description, int priority) {
  if (description == nullptr || description->create == nullptr || description->open == nullptr) {
    return FMOD_ERR_INVALID_PARAM;
  }
  // codecs_ is replaced only after the null test, so a failed call leaves the registry and its
  // count unchanged.
  void* grown = Memory::realloc(codecs_, sizeof(Entry) * (static_cast<size_t>(numCodecs_) + 1));
  if (grown == nullptr) return FMOD_ERR_MEMORY;
  codecs_ = static_cast<Entry*>(grown);
  int at = numCodecs_;
  // Insertion from the back keeps the array sorted. With priorities 250 and 300 present, a new 250
  // moves the 300 to index 2, stops at the equal 250 and lands at index 1. The strict comparison
  // is what keeps equal priorities in registration order.
  while (at > 0 && codecs_[at - 1].priority > priority) {
    codecs_[at] = codecs_[at - 1];
    --at;
  }
  codecs_[at] = Entry{description, priority};
  ++numCodecs_;
  return FMOD_OK;
}

FMOD_RESULT SystemI::createSound(const char* nameOrData, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo,
                                 SoundI** sound) {
  return createSoundInternal(nameOrData, mode, exinfo, nullptr, sound);
}

// Gives each reader a fresh state. On success the state stays open and passes to the caller
// through out; on failure the file is left open for openSound to close.
FMOD_RESULT SystemI::openReader(File* file, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo, Codec** out) {
  for (int i = 0; i < numCodecs_; ++i) {
    const FMOD_CODEC_DESCRIPTION* d = codecs_[i].description;
    FMOD_CODEC_STATE* state = d->create();
    if (state == nullptr) return FMOD_ERR_MEMORY;
    Codec* codec = Codec::fromState(state);
    codec->system = this;
    codec->soundMode = mode;
    state->file = file;
    // An earlier reader may have moved the position, so each one starts from the beginning.
    FMOD_RESULT r = file->seek(0);
    if (r == FMOD_OK) r = d->open(state, mode, exinfo);
    if (r == FMOD_OK) {
      *out = codec;
      return FMOD_OK;
    }
    // This runs after a failed open and also when the seek failed and open was never called, so a
    // reader's close must cope with a state that is only partly set up.
    d->close(state);
    d->destroy(state);
    // Only "not mine" passes the file on; any other refusal is the file's answer.
    if (r != FMOD_ERR_FORMAT && r != FMOD_ERR_FILE_EOF) return r;
  }
  // Reached when the registry is empty or every reader passed, even if the last one answered
  // FMOD_ERR_FILE_EOF.
  return FMOD_ERR_FORMAT;
}

FMOD_RESULT SystemI::setUpSubsounds(SoundI* container, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo) {
  Codec* codec = container->codec_;
  int count = container->numSubsounds_;
  // An empty inclusion list counts as none, so every subsound is set up.
  bool listed = exinfo != nullptr && exinfo->inclusionlist != nullptr && exinfo->inclusionlistnum > 0;
  int todo = listed ? exinfo->inclusionlistnum : count;
  if (listed) {
    // Every index must name a subsound, and once: a repeated index would set up one
    // subsound twice and leak the first.
    uint8_t* seen = static_cast<uint8_t*>(Memory::calloc(static_cast<size_t>(count)));
    if (seen == nullptr) return FMOD_ERR_MEMORY;
    FMOD_RESULT r = FMOD_OK;
    for (int k = 0; k < todo && r == FMOD_OK; ++k) {
      int index = exinfo->inclusionlist[k];
      // The range test must precede seen[index]. With count 3, the list 2, 0, 2 is refused at its
      // third entry, before any subsound has been made.
      if (index < 0 || index >= count || seen[index]) r = FMOD_ERR_INVALID_PARAM;
      else seen[index] = 1;
    }
    Memory::free(seen);
    if (r != FMOD_OK) return r;
  }
  for (int k = 0; k < todo; ++k) {
    int index = listed ? exinfo->inclusionlist[k] : k;
    FMOD_CODEC_WAVEFORMAT format;
    FMOD_RESULT r = codec->waveFormat(index, &format);
    if (r != FMOD_OK) return r;
    SoundI* sub = SoundI::createSubsound(container, index, format, mode);
    if (sub == nullptr) return FMOD_ERR_MEMORY;
    // Attached before the steps that can still fail, so on an early return the container already
    // holds it when openSound releases the container.
    container->subsounds_[index] = sub;
    r = codec->description->soundcreate(&codec->state, index, sub);
    if (r != FMOD_OK) return r;
    // Read after soundcreate, and applied before loadSample runs; zero or less keeps the channel
    // count the subsound already has.
    if (codec->outputChannels > 0) sub->channels_ = codec->outputChannels;
    if ((mode & FMOD_CREATESTREAM) == 0) {
      r = sub->loadSample();
      if (r != FMOD_OK) return r;
    }
  }
  return FMOD_OK;
}

FMOD_RESULT SystemI::createSoundInternal(const char* nameOrData, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo,
                                         File** fileOut, SoundI** sound) {
  FMOD_RESULT r = openSound(nameOrData, mode, exinfo, fileOut, sound);
  // A bank file that an event needs, tried by name: the act a person checking a run sees.
  const bool bankFile = exinfo != nullptr && exinfo->suggestedsoundtype == FMOD_SOUND_TYPE_FSB &&
                        nameOrData != nullptr && (mode & (FMOD_OPENMEMORY | FMOD_OPENMEMORY_POINT)) == 0;
  // Logged on success and failure alike, with the numeric result. Memory opens are excluded
  // because nameOrData is then a data block, not text.
  if (bankFile) logActivity("bank-open", {nameOrData, std::to_string(int(r))});
  return r;
}

FMOD_RESULT SystemI::openSound(const char* nameOrData, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo, File** fileOut,
                               SoundI** sound) {
  if (sound == nullptr) return FMOD_ERR_INVALID_PARAM;
  *sound = nullptr;
  // Both outputs are cleared before anything can fail, so a failed call leaves them null.
  if (fileOut != nullptr) *fileOut = nullptr;
  if (nameOrData == nullptr) return FMOD_ERR_INVALID_PARAM;
  File* file = nullptr;
  FMOD_RESULT r;
  if ((mode & (FMOD_OPENMEMORY | FMOD_OPENMEMORY_POINT)) != 0) {
    // The block's length comes only from exinfo, so a memory open cannot do without it.
    if (exinfo == nullptr) return FMOD_ERR_INVALID_PARAM;
    r = File::openMemory(nameOrData, exinfo->length, &file);
  } else {
    r = File::open(nameOrData, &file);
  }
  if (r != FMOD_OK) return r;
  Codec* codec = nullptr;
  r = openReader(file, mode, exinfo, &codec);
  if (r != FMOD_OK) {
    File::close(file);
    return r;
  }
  SoundI* container = SoundI::createContainer(this, codec, file, mode, codec->state.numsubsounds);
  if (container == nullptr) {
    // No container took over the codec and file, so they are undone here by hand. The codec goes
    // first because its state still points to the file.
    codec->description->close(&codec->state);
    codec->description->destroy(&codec->state);
    File::close(file);
    return FMOD_ERR_MEMORY;
  }
  r = setUpSubsounds(container, mode, exinfo);
  if (r != FMOD_OK) {
    // From here on the container owns the codec and file, so releasing it replaces the separate
    // closing steps above.
    container->release();
    return r;
  }
  if (fileOut != nullptr) *fileOut = file;
  *sound = container;
  return FMOD_OK;
}

}  // namespace FMOD
