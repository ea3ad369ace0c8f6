// The VAG decoder that the bank readers hand VAG samples to: 16-byte blocks of 28 samples,
// one block of each channel in turn, with the five standard prediction filters.
#pragma once

#include <cstdint>

#include "platform/audiokit/CodecTypes.h"

namespace FMOD {

class File;

enum : uint32_t {
  VAG_BLOCK_BYTES = 16,
  VAG_SAMPLES_PER_BLOCK = 28,
  VAG_DECODED_BLOCK_BYTES = 56,
  VAG_MAX_CHANNELS = 16,
};

// One block into 28 samples at every outputStride-th place of out; history holds the
// channel's last two values (newest first). FMOD_ERR_FILE_BAD for a filter number above 4.
FMOD_RESULT decodeVagBlock(const uint8_t* block, int32_t history[2], int16_t* out, int outputStride);

class CodecVAG {
 public:
  // Where the current subsound lies; clears the history.
  void attach(File* file, uint64_t dataStart, const FMOD_CODEC_WAVEFORMAT& format);
  void reset();

  // Decodes one block of every channel per 56 × channels bytes wanted.
  FMOD_RESULT readInternal(void* buffer, uint32_t size, uint32_t* produced);
  FMOD_RESULT setPositionInternal(int subsound, uint32_t position, uint32_t timeunit);

 private:
  File* file_ = nullptr;
  uint64_t dataStart_ = 0;
  int channels_ = 1;
  int format_ = FMOD_SOUND_FORMAT_PCM16;
  int32_t history_[VAG_MAX_CHANNELS][2] = {};
};

}  // namespace FMOD
