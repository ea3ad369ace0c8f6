// A sound of the audio kit: a bank's container with its subsounds, or one subsound with its
// defaults, 3D distances, sync points, mode, user data and its data (in memory or streamed).
#pragma once

#include <cstdint>

#include "platform/audiokit/CodecTypes.h"

namespace FMOD {

class Codec;
class File;
class SystemI;

struct FMOD_SYNCPOINT {
  char name[256];
  uint32_t offset;  // PCM samples
  int subsound;
  int index;        // place in the sound's list
};

class SoundI {
 public:
  // A container owns the reader and the file; its subsounds share them.
  static SoundI* createContainer(SystemI* system, Codec* codec, File* file, uint32_t mode, int numSubsounds);
  static SoundI* createSubsound(SoundI* parent, int index, const FMOD_CODEC_WAVEFORMAT& format, uint32_t mode);

  // A container releases its subsounds, its reader and its file; a subsound leaves its
  // container's slot.
  FMOD_RESULT release();

  FMOD_RESULT getMode(uint32_t* mode) const;
  FMOD_RESULT setMode(uint32_t mode);
  FMOD_RESULT getNumSubSounds(int* count) const;
  FMOD_RESULT getSubSound(int index, SoundI** subsound) const;
  // Puts subsound (or nothing) into slot index; the subsound then belongs to this sound.
  FMOD_RESULT setSubSound(int index, SoundI* subsound);

  FMOD_RESULT setDefaults(float frequency, float volume, float pan, int priority);
  FMOD_RESULT getDefaults(float* frequency, float* volume, float* pan, int* priority) const;
  FMOD_RESULT set3DMinMaxDistance(float minDistance, float maxDistance);
  FMOD_RESULT get3DMinMaxDistance(float* minDistance, float* maxDistance) const;

  // name may be null (an unnamed point); it is copied with a bound and terminated.
  FMOD_RESULT addSyncPoint(uint32_t offset, uint32_t timeunit, const char* name, FMOD_SYNCPOINT** point, int subsound);
  FMOD_RESULT getNumSyncPoints(int* count) const;
  FMOD_RESULT getSyncPoint(int index, FMOD_SYNCPOINT** point) const;

  FMOD_RESULT setUserDataInternal(void* data);
  FMOD_RESULT getUserData(void** data) const;

  // The subsound's description as its reader gave it.
  const FMOD_CODEC_WAVEFORMAT& waveFormat() const { return format_; }
  // Channels of the frames that readData gives.
  int channels() const { return channels_; }
  int subsoundIndex() const { return index_; }
  SoundI* parent() const { return parent_; }
  // The container's reader (also for its subsounds).
  Codec* codec() const;
  File* file() const;

  // Reads decoded data from the current position; at the sample's end gives FMOD_ERR_FILE_EOF with what it got.
  FMOD_RESULT readData(void* buffer, uint32_t size, uint32_t* got);
  // Moves to a PCM sample position.
  FMOD_RESULT seekData(uint32_t position);
  // Reads the whole subsound into memory (what sample sounds do when they are created).
  FMOD_RESULT loadSample();
  bool isLoaded() const { return sampleData_ != nullptr; }
  // What loadSample read: decoded frames, or the stored bytes of a sample kept compressed.
  const uint8_t* sampleData() const { return sampleData_; }
  uint32_t sampleBytes() const { return sampleBytes_; }

 private:
  SoundI() = default;
  ~SoundI() = default;
  void freeOwn();
  uint32_t frameBytes() const;
  uint32_t bytesLeft() const;
  FMOD_RESULT selectInReader();
  friend void destroySound(SoundI*);
  friend class SystemI;

  SystemI* system_ = nullptr;
  SoundI* parent_ = nullptr;
  int index_ = -1;
  Codec* codec_ = nullptr;  // containers only
  File* file_ = nullptr;    // containers only
  SoundI** subsounds_ = nullptr;
  int numSubsounds_ = 0;
  int currentInReader_ = -1;  // containers: the subsound the reader is positioned in

  uint32_t mode_ = 0;
  FMOD_CODEC_WAVEFORMAT format_{};
  int channels_ = 0;
  float frequency_ = 0, volume_ = 1, pan_ = 0;
  int priority_ = 128;
  float minDistance_ = 1, maxDistance_ = 10000;
  FMOD_SYNCPOINT** syncPoints_ = nullptr;
  int numSyncPoints_ = 0;
  void* userData_ = nullptr;

  uint8_t* sampleData_ = nullptr;
  uint32_t sampleBytes_ = 0;
  uint32_t bytePosition_ = 0;  // of the decoded data, in memory or in the stream
};

}  // namespace FMOD
