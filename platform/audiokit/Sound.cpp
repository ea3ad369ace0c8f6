// Sounds and subsounds of the audio kit.
#include "platform/audiokit/Sound.h"

#include <cstring>
#include <new>

#include "platform/audiokit/Codec.h"
#include "platform/audiokit/File.h"
#include "platform/audiokit/Memory.h"

namespace FMOD {

// Keeps sounds as a container with slots for subsounds, and reads their data from memory or
// through the container's reader. The container owns the reader and the file; subsounds reach both
// through parent_. All subsounds share that one reader, so currentInReader_ records whose data it
// stands in, and -1 forces a new positioning. Once loadSample has filled sampleData_, reads and
// seeks no longer touch the reader. Sounds are built by placement new in kit memory, so they must
// end here, where freeOwn releases what they hold before the destructor runs.
void destroySound(SoundI* sound) {
  if (sound == nullptr) return;
  sound->freeOwn();
  sound->~SoundI();
  Memory::free(sound);
}

SoundI* SoundI::createContainer(SystemI* system, Codec* codec, File* file, uint32_t mode, int numSubsounds) {
  void* block = Memory::alloc(sizeof(SoundI));
  if (block == nullptr) return nullptr;
  SoundI* s = new (block) SoundI();
  s->system_ = system;
  s->codec_ = codec;
  s->file_ = file;
  s->mode_ = mode;
  if (numSubsounds > 0) {
    // Zero-filled slots let freeOwn pass over subsounds that were never put in.
    s->subsounds_ = static_cast<SoundI**>(Memory::calloc(sizeof(SoundI*) * static_cast<size_t>(numSubsounds)));
    if (s->subsounds_ == nullptr) {
      s->codec_ = nullptr;  // the caller still owns them
      s->file_ = nullptr;
      destroySound(s);
      return nullptr;
    }
    // Set only once the array exists, so the failure path above does not walk a null array.
    s->numSubsounds_ = numSubsounds;
  }
  return s;
}

// Links the subsound to its parent but does not fill the parent's slot. Until setSubSound does
// that, the parent will not free it.
SoundI* SoundI::createSubsound(SoundI* parent, int index, const FMOD_CODEC_WAVEFORMAT& format, uint32_t mode) {
  void* block = Memory::alloc(sizeof(SoundI));
  if (block == nullptr) return nullptr;
  SoundI* s = new (block) SoundI();
  s->system_ = parent->system_;
  s->parent_ = parent;
  s->index_ = index;
  s->mode_ = mode;
  s->format_ = format;
  // The copied name may fill its whole field, so the last byte is forced to zero.
  s->format_.name[sizeof s->format_.name - 1] = 0;
  s->channels_ = format.channels;
  s->frequency_ = static_cast<float>(format.frequency);
  return s;
}

void SoundI::freeOwn() {
  for (int i = 0; i < numSyncPoints_; ++i) Memory::free(syncPoints_[i]);
  Memory::free(syncPoints_);
  syncPoints_ = nullptr;
  numSyncPoints_ = 0;
  Memory::free(sampleData_);
  sampleData_ = nullptr;
  for (int i = 0; i < numSubsounds_; ++i) destroySound(subsounds_[i]);
  Memory::free(subsounds_);
  subsounds_ = nullptr;
  numSubsounds_ = 0;
  // Subsounds have a null codec_, so only the container closes the shared reader, after its
  // subsounds are gone.
  if (codec_ != nullptr) {
    codec_->description->close(&codec_->state);
    codec_->description->destroy(&codec_->state);
    codec_ = nullptr;
  }
  File::close(file_);
  file_ = nullptr;
}

FMOD_RESULT SoundI::release() {
  // The slot is cleared only if it really holds this sound; a pointer left there would be
  // destroyed again with the container.
  if (parent_ != nullptr && index_ >= 0 && index_ < parent_->numSubsounds_ && parent_->subsounds_[index_] == this) {
    parent_->subsounds_[index_] = nullptr;
  }
  destroySound(this);
  return FMOD_OK;
}

FMOD_RESULT SoundI::getMode(uint32_t* mode) const {
  if (mode == nullptr) return FMOD_ERR_INVALID_PARAM;
  *mode = mode_;
  return FMOD_OK;
}

FMOD_RESULT SoundI::setMode(uint32_t mode) {
  mode_ = mode;
  return FMOD_OK;
}

FMOD_RESULT SoundI::getNumSubSounds(int* count) const {
  if (count == nullptr) return FMOD_ERR_INVALID_PARAM;
  *count = numSubsounds_;
  return FMOD_OK;
}

FMOD_RESULT SoundI::getSubSound(int index, SoundI** subsound) const {
  if (subsound == nullptr || index < 0 || index >= numSubsounds_) return FMOD_ERR_INVALID_PARAM;
  *subsound = subsounds_[index];
  return FMOD_OK;
}

FMOD_RESULT SoundI::setSubSound(int index, SoundI* subsound) {
  if (index < 0 || index >= numSubsounds_) return FMOD_ERR_INVALID_PARAM;
  if (subsound != nullptr) {
    SoundI* old = subsound->parent_;
    // Leaving the old slot first keeps one owner per subsound. Putting a sound back into its own
    // slot also works, as the slot is cleared here and set again below.
    if (old != nullptr && subsound->index_ >= 0 && subsound->index_ < old->numSubsounds_ &&
        old->subsounds_[subsound->index_] == subsound) {
      old->subsounds_[subsound->index_] = nullptr;
    }
    subsound->parent_ = this;
    subsound->index_ = index;
  }
  subsounds_[index] = subsound;
  return FMOD_OK;
}

FMOD_RESULT SoundI::setDefaults(float frequency, float volume, float pan, int priority) {
  frequency_ = frequency;
  volume_ = volume;
  pan_ = pan;
  priority_ = priority;
  return FMOD_OK;
}

// Each output pointer may be null, so a caller can ask for just some of the values.
FMOD_RESULT SoundI::getDefaults(float* frequency, float* volume, float* pan, int* priority) const {
  if (frequency != nullptr) *frequency = frequency_;
  if (volume != nullptr) *volume = volume_;
  if (pan != nullptr) *pan = pan_;
  if (priority != nullptr) *priority = priority_;
  return FMOD_OK;
}

FMOD_RESULT SoundI::set3DMinMaxDistance(float minDistance, float maxDistance) {
  minDistance_ = minDistance;
  maxDistance_ = maxDistance;
  return FMOD_OK;
}

FMOD_RESULT SoundI::get3DMinMaxDistance(float* minDistance, float* maxDistance) const {
  if (minDistance != nullptr) *minDistance = minDistance_;
  if (maxDistance != nullptr) *maxDistance = maxDistance_;
  return FMOD_OK;
}

FMOD_RESULT SoundI::addSyncPoint(uint32_t offset, uint32_t timeunit, const char* name, FMOD_SYNCPOINT** point,
                                 int subsound) {
  if (timeunit != FMOD_TIMEUNIT_PCM) return FMOD_ERR_INVALID_PARAM;
  FMOD_SYNCPOINT* p = static_cast<FMOD_SYNCPOINT*>(Memory::calloc(sizeof(FMOD_SYNCPOINT)));
  if (p == nullptr) return FMOD_ERR_MEMORY;
  // Only the array of pointers moves when it grows. The points are separate blocks, so those
  // handed out earlier stay valid.
  void* grown = Memory::realloc(syncPoints_, sizeof(FMOD_SYNCPOINT*) * (static_cast<size_t>(numSyncPoints_) + 1));
  if (grown == nullptr) {
    Memory::free(p);
    return FMOD_ERR_MEMORY;
  }
  syncPoints_ = static_cast<FMOD_SYNCPOINT**>(grown);
  if (name != nullptr) {
    // At most 255 bytes are copied into the zero-filled record, which leaves the terminator in
    // place.
    size_t n = strnlen(name, sizeof p->name - 1);
    std::memcpy(p->name, name, n);
  }
  p->offset = offset;
  p->subsound = subsound;
  p->index = numSyncPoints_;
  syncPoints_[numSyncPoints_++] = p;
  if (point != nullptr) *point = p;
  return FMOD_OK;
}

FMOD_RESULT SoundI::getNumSyncPoints(int* count) const {
  if (count == nullptr) return FMOD_ERR_INVALID_PARAM;
  *count = numSyncPoints_;
  return FMOD_OK;
}

FMOD_RESULT SoundI::getSyncPoint(int index, FMOD_SYNCPOINT** point) const {
  if (point == nullptr || index < 0 || index >= numSyncPoints_) return FMOD_ERR_INVALID_PARAM;
  *point = syncPoints_[index];
  return FMOD_OK;
}

FMOD_RESULT SoundI::setUserDataInternal(void* data) {
  userData_ = data;
  return FMOD_OK;
}

FMOD_RESULT SoundI::getUserData(void** data) const {
  if (data == nullptr) return FMOD_ERR_INVALID_PARAM;
  *data = userData_;
  return FMOD_OK;
}

Codec* SoundI::codec() const { return parent_ != nullptr ? parent_->codec_ : codec_; }
File* SoundI::file() const { return parent_ != nullptr ? parent_->file_ : file_; }

// Bytes of one sample across all channels: stereo PCM16 gives 4. Callers take 0 to mean that sizes
// are counted in plain bytes.
uint32_t SoundI::frameBytes() const {
  switch (format_.format) {
    case FMOD_SOUND_FORMAT_PCM8: return static_cast<uint32_t>(channels_);
    case FMOD_SOUND_FORMAT_PCM16: return 2u * static_cast<uint32_t>(channels_);
    case FMOD_SOUND_FORMAT_PCMFLOAT: return 4u * static_cast<uint32_t>(channels_);
    default: return 0;  // kept compressed: the stored bytes
  }
}

// Works in 64 bits and caps the total to what bytePosition_ can hold. For 48000 frames of stereo
// PCM16 the total is 192000, so position 190000 leaves 2000.
uint32_t SoundI::bytesLeft() const {
  uint32_t frame = frameBytes();
  uint64_t total = frame != 0 ? static_cast<uint64_t>(format_.lengthpcm) * frame : format_.lengthbytes;
  if (total > 0xFFFFFFFFu) total = 0xFFFFFFFFu;
  return total > bytePosition_ ? static_cast<uint32_t>(total - bytePosition_) : 0;
}

FMOD_RESULT SoundI::selectInReader() {
  Codec* c = codec();
  if (c == nullptr || parent_ == nullptr || parent_->codec_ == nullptr) return FMOD_ERR_INVALID_PARAM;
  if (parent_->currentInReader_ == index_) return FMOD_OK;
  // Cleared before the move, so that a failed setPosition leaves no subsound marked as current and
  // the next call positions again.
  parent_->currentInReader_ = -1;
  FMOD_RESULT r = c->setPosition(index_, 0, FMOD_TIMEUNIT_PCM);
  if (r != FMOD_OK) return r;
  parent_->currentInReader_ = index_;
  bytePosition_ = 0;
  return FMOD_OK;
}

FMOD_RESULT SoundI::readData(void* buffer, uint32_t size, uint32_t* got) {
  if (got == nullptr || (buffer == nullptr && size != 0)) return FMOD_ERR_INVALID_PARAM;
  *got = 0;
  if (sampleData_ != nullptr) {
    // Cannot wrap, because reads and seeks keep bytePosition_ at or below sampleBytes_.
    uint32_t left = sampleBytes_ - bytePosition_;
    uint32_t n = size < left ? size : left;
    if (n != 0) std::memcpy(buffer, sampleData_ + bytePosition_, n);
    bytePosition_ += n;
    *got = n;
    return n < size ? FMOD_ERR_FILE_EOF : FMOD_OK;
  }
  // If the reader stood in another subsound, this one starts again from its beginning.
  FMOD_RESULT r = selectInReader();
  if (r != FMOD_OK) return r;
  uint32_t frame = frameBytes();
  // Rounds down to whole frames: a size of 10 with 4-byte frames asks for 8.
  uint32_t want = frame != 0 ? size - size % frame : size;
  uint32_t left = bytesLeft();
  if (want > left) want = left;
  r = want != 0 ? codec()->read(buffer, want, got) : FMOD_OK;
  // Bytes that came with an error count too, so the position follows what was delivered.
  bytePosition_ += *got;
  if (r != FMOD_OK) return r;
  // Short only at the sample's end; a size that is not whole frames is served in frames.
  return *got < size && bytesLeft() == 0 ? FMOD_ERR_FILE_EOF : FMOD_OK;
}

FMOD_RESULT SoundI::seekData(uint32_t position) {
  // The 64-bit product keeps a large position from wrapping: 2^30 frames of 4 bytes make 2^32,
  // which the checks below refuse.
  uint64_t bytes = static_cast<uint64_t>(position) * (frameBytes() != 0 ? frameBytes() : 1);
  if (sampleData_ != nullptr) {
    // Seeking exactly to the end is allowed; the next read of a nonzero size then gives
    // FMOD_ERR_FILE_EOF.
    if (bytes > sampleBytes_) return FMOD_ERR_INVALID_POSITION;
    bytePosition_ = static_cast<uint32_t>(bytes);
    return FMOD_OK;
  }
  if (parent_ == nullptr || codec() == nullptr) return FMOD_ERR_INVALID_PARAM;
  if (bytes > 0xFFFFFFFFu) return FMOD_ERR_INVALID_POSITION;
  parent_->currentInReader_ = -1;
  FMOD_RESULT r = codec()->setPosition(index_, position, FMOD_TIMEUNIT_PCM);
  if (r != FMOD_OK) return r;
  parent_->currentInReader_ = index_;
  bytePosition_ = static_cast<uint32_t>(bytes);
  return FMOD_OK;
}

// Meant for a subsound, as it works through parent_. The new data are stored in the sound only
// when complete, so a failure leaves it unloaded.
FMOD_RESULT SoundI::loadSample() {
  if (sampleData_ != nullptr) return FMOD_OK;
  // Forces a move to the start even if the reader is already in this subsound, since earlier reads
  // may have left it midway.
  parent_->currentInReader_ = -1;
  FMOD_RESULT r = selectInReader();
  if (r != FMOD_OK) return r;
  uint32_t total = bytesLeft();
  // The buffer grows with what the reader really gives, so a length in the file larger
  // than its data costs no more memory than the data.
  uint32_t capacity = total < 65536 ? total : 65536;
  uint8_t* data = static_cast<uint8_t*>(Memory::alloc(capacity));
  if (data == nullptr) return FMOD_ERR_MEMORY;
  uint32_t filled = 0;
  while (filled < total) {
    if (filled == capacity) {
      // Comparing with half the total avoids overflow in the doubling. A total of 200000 grows
      // from 65536 to 131072 and then to 200000.
      uint32_t grown = capacity > total / 2 ? total : capacity * 2;
      void* block = Memory::realloc(data, grown);
      if (block == nullptr) {
        // A failed realloc keeps the old block, so it must be freed here.
        Memory::free(data);
        return FMOD_ERR_MEMORY;
      }
      data = static_cast<uint8_t*>(block);
      capacity = grown;
    }
    uint32_t got = 0;
    r = codec()->read(data + filled, capacity - filled, &got);
    filled += got;
    if (r != FMOD_OK) break;
    // A reader that gives nothing yet reports success would otherwise keep this loop running
    // forever.
    if (got == 0) {
      r = FMOD_ERR_FILE_EOF;
      break;
    }
  }
  // Only the byte count decides: an error that arrives with the last needed bytes does not reject
  // the sample.
  if (filled < total) {
    // A sample whose data end before its stated length is refused, not served cut short.
    Memory::free(data);
    return r != FMOD_OK ? r : FMOD_ERR_FILE_EOF;
  }
  sampleData_ = data;
  sampleBytes_ = filled;
  bytePosition_ = 0;
  // The reader now stands at the end of this sample, so whoever streams next must position it
  // anew.
  parent_->currentInReader_ = -1;
  return FMOD_OK;
}

}  // namespace FMOD
