// The kit's pools of shared decoders for samples kept compressed in memory (open mode
// FMOD_CREATECOMPRESSEDSAMPLE): one pool per format, made on first use, whose decoders a
// sample takes while it plays and gives back, so that such samples carry no decoder each.
#pragma once

#include <cstdint>

#include "platform/audiokit/CodecTypes.h"

namespace FMOD {

class CodecMPEG;
class CodecVorbis;
class File;
class SoundI;

enum : int {
  CODEC_POOL_DEFAULT_DECODERS = 32,
  CODEC_POOL_IMA_BLOCK_BYTES = 36,  // one channel's IMA ADPCM block of 64 samples
};

// Samples per channel that one decode of the format gives: IMA ADPCM 64, MPEG 1152, CELT 512,
// Vorbis 1024; 0 for a format that is not kept compressed.
uint32_t pooledSamplesPerDecode(int format);

class DecoderPool;

// One decoder of a pool, bound to one compressed subsound at a time.
class SharedDecoder {
 public:
  SharedDecoder() = default;
  ~SharedDecoder();
  SharedDecoder(const SharedDecoder&) = delete;
  SharedDecoder& operator=(const SharedDecoder&) = delete;

  // Binds to sample, a subsound whose compressed data are loaded, at its start: FMOD_ERR_FORMAT
  // for a sample of another format than the pool's, FMOD_ERR_INVALID_PARAM for one not
  // loaded, or the decoder's own result (FMOD_ERR_INTERNAL for a Vorbis setup not cached).
  FMOD_RESULT start(SoundI* sample);
  // At most the pool's samples per decode of every channel, 16-bit interleaved, into out;
  // FMOD_ERR_FILE_EOF with *frames 0 at the end of the data; FMOD_ERR_UNSUPPORTED for CELT,
  // which nothing here decodes.
  FMOD_RESULT decode(int16_t* out, uint32_t* frames);
  void stop();

 private:
  friend class DecoderPool;
  DecoderPool* pool_ = nullptr;
  bool taken_ = false;
  File* file_ = nullptr;
  FMOD_CODEC_WAVEFORMAT format_{};
  bool imaStereoLayout_ = false;
  CodecMPEG* mpeg_ = nullptr;
  CodecVorbis* vorbis_ = nullptr;
  uint32_t given_ = 0;  // frames, up to the sample's length
  uint8_t imaGroup_[CODEC_POOL_IMA_BLOCK_BYTES * 2] = {};
};

class DecoderPool {
 public:
  int format() const { return format_; }
  uint32_t samplesPerDecode() const { return samplesPerDecode_; }
  int size() const { return count_; }
  // A free decoder, or null while every one is taken.
  SharedDecoder* take();
  void give(SharedDecoder* decoder);

  // Pools belong to a system: made by SystemI::decoderPool, freed with it.
  static DecoderPool* create(int format, int count);
  static void destroy(DecoderPool* pool);

 private:
  DecoderPool() = default;
  int format_ = 0;
  uint32_t samplesPerDecode_ = 0;
  int count_ = 0;
  SharedDecoder* decoders_ = nullptr;
};

}  // namespace FMOD
