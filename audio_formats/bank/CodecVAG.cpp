// PlayStation VAG ADPCM blocks as the banks store them.
#include "audio_formats/bank/CodecVAG.h"

#include <cstring>

#include "platform/audiokit/File.h"

namespace FMOD {
namespace {
// Weights in 64ths for the newest and the second newest sample: {60, 0} predicts 60/64 of the last
// one.
const int kFilters[5][2] = {{0, 0}, {60, 0}, {115, -52}, {98, -55}, {122, -60}};

int clamp16(int v) { return v > 32767 ? 32767 : (v < -32768 ? -32768 : v); }
}  // namespace

// Byte 0 holds the shift in its low half and the filter in its high half. Bytes 2 to 15 hold the
// 28 nibbles, low half first; byte 1 is not used.
FMOD_RESULT decodeVagBlock(const uint8_t* block, int32_t history[2], int16_t* out, int outputStride) {
  int shift = block[0] & 0xF;
  int filter = block[0] >> 4;
  if (filter > 4) return FMOD_ERR_FILE_BAD;
  const int f0 = kFilters[filter][0];
  const int f1 = kFilters[filter][1];
  for (int k = 0; k < static_cast<int>(VAG_SAMPLES_PER_BLOCK); ++k) {
    int nibble = (block[2 + (k >> 1)] >> ((k & 1) * 4)) & 0xF;
    // Moving the nibble to the top of 16 bits gives it its sign: 0xF becomes -4096, and a shift of
    // 4 makes that -256.
    int value = static_cast<int16_t>(static_cast<uint16_t>(nibble << 12)) >> shift;
    // Adding 32 rounds the division by 64. The clamped value enters the history, so later
    // predictions build on what was output.
    int sample = clamp16(value + ((history[0] * f0 + history[1] * f1 + 32) >> 6));
    history[1] = history[0];
    history[0] = sample;
    out[static_cast<size_t>(k) * outputStride] = static_cast<int16_t>(sample);
  }
  return FMOD_OK;
}

void CodecVAG::attach(File* file, uint64_t dataStart, const FMOD_CODEC_WAVEFORMAT& format) {
  file_ = file;
  dataStart_ = dataStart;
  // The limits keep history_ and the block buffer in readInternal within bounds.
  channels_ = format.channels < 1 ? 1 : (format.channels > static_cast<int>(VAG_MAX_CHANNELS) ? static_cast<int>(VAG_MAX_CHANNELS)
                                                                                                : format.channels);
  format_ = format.format;
  reset();
}

void CodecVAG::reset() { std::memset(history_, 0, sizeof history_); }

FMOD_RESULT CodecVAG::readInternal(void* buffer, uint32_t size, uint32_t* produced) {
  *produced = 0;
  if (file_ == nullptr) return FMOD_ERR_INVALID_PARAM;
  const uint32_t groupOut = VAG_DECODED_BLOCK_BYTES * static_cast<uint32_t>(channels_);
  int16_t* out = static_cast<int16_t*>(buffer);
  uint8_t blocks[VAG_BLOCK_BYTES * VAG_MAX_CHANNELS];
  // Only whole groups are decoded: in stereo a group is 112 bytes, so a request for 300 produces
  // 224.
  while (size - *produced >= groupOut) {
    FMOD_RESULT r = file_->read(blocks, VAG_BLOCK_BYTES * static_cast<uint32_t>(channels_), nullptr);
    if (r != FMOD_OK) return r;
    for (int c = 0; c < channels_; ++c) {
      r = decodeVagBlock(blocks + VAG_BLOCK_BYTES * c, history_[c], out + c, channels_);
      if (r != FMOD_OK) return r;
    }
    out += VAG_SAMPLES_PER_BLOCK * channels_;
    *produced += groupOut;
  }
  return FMOD_OK;
}

FMOD_RESULT CodecVAG::setPositionInternal(int, uint32_t position, uint32_t) {
  if (!isKitSoundFormat(format_)) return FMOD_ERR_FORMAT;
  if (file_ == nullptr) return FMOD_ERR_INVALID_PARAM;
  // Rounds up to a block start: position 30 gives block 2, sample 56, which in stereo lies 64
  // bytes into the data.
  uint64_t blocks = (static_cast<uint64_t>(position) + VAG_SAMPLES_PER_BLOCK - 1) / VAG_SAMPLES_PER_BLOCK;
  reset();
  return file_->seek(static_cast<int64_t>(dataStart_ + blocks * VAG_BLOCK_BYTES * static_cast<uint64_t>(channels_)));
}

}  // namespace FMOD
