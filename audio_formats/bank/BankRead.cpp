// Reading steps shared by the FSB4 and FSB5 readers.
#include "audio_formats/bank/BankRead.h"

#include <cstring>

#include "audio_formats/bank/CodecVAG.h"
#include "audio_formats/bank/ImaAdpcm.h"
#include "platform/audiokit/Codec.h"
#include "platform/audiokit/CodecMPEG.h"
#include "platform/audiokit/CodecTypes.h"
#include "platform/audiokit/File.h"

namespace FMOD {

void convertPcm(uint8_t* data, uint32_t bytes, int format, bool bigEndian) {
  if (format == FMOD_SOUND_FORMAT_PCM8) {
    // Flipping the top bit turns signed samples into unsigned ones and back: 0x00 becomes 0x80,
    // and 0xFF becomes 0x7F.
    for (uint32_t i = 0; i < bytes; ++i) data[i] ^= 0x80;
  } else if (bigEndian && format == FMOD_SOUND_FORMAT_PCM16) {
    // Only whole values are swapped; of 5 bytes, the last one stays as it is.
    for (uint32_t i = 0; i + 1 < bytes; i += 2) {
      uint8_t t = data[i];
      data[i] = data[i + 1];
      data[i + 1] = t;
    }
  } else if (bigEndian && format == FMOD_SOUND_FORMAT_PCMFLOAT) {
    for (uint32_t i = 0; i + 3 < bytes; i += 4) {
      uint8_t a = data[i], b = data[i + 1];
      data[i] = data[i + 3];
      data[i + 1] = data[i + 2];
      data[i + 2] = b;
      data[i + 3] = a;
    }
  }
}

uint32_t widenFrames(uint8_t* data, uint32_t bytes, uint32_t unit, int channels, int working) {
  // With nothing to widen, the byte count goes back unchanged, even when it holds a partial frame.
  if (channels <= 0 || working <= channels || unit == 0) return bytes;
  const uint32_t inFrame = unit * static_cast<uint32_t>(channels);
  const uint32_t outFrame = unit * static_cast<uint32_t>(working);
  // A partial frame at the end is dropped. For 16-bit mono to stereo, 7 bytes make 3 frames and
  // the result is 12 bytes.
  const uint32_t frames = bytes / inFrame;
  // From the end towards the start, so that no frame is overwritten before it is moved.
  for (uint32_t f = frames; f-- > 0;) {
    uint8_t* out = data + static_cast<size_t>(f) * outFrame;
    const uint8_t* in = data + static_cast<size_t>(f) * inFrame;
    if (channels == 1) {
      for (int c = working - 1; c >= 0; --c) std::memmove(out + static_cast<size_t>(c) * unit, in, unit);
    } else {
      // Source and target can overlap: going from 2 to 3 channels of one byte, frame 1 moves from
      // bytes 2-3 to bytes 3-4. That is why this is memmove.
      std::memmove(out, in, inFrame);
      std::memset(out + inFrame, 0, outFrame - inFrame);
    }
  }
  return frames * outFrame;
}

// The output has the sample's own channel count, with no widening here: a stereo group takes 72
// stored bytes and gives 64 × 2 × 2 = 256. On each failure *produced stays 0.
FMOD_RESULT readImaGroup(File* file, uint8_t* readBuffer, int channels, bool stereoLayout, void* dst,
                         uint32_t dstSize, uint32_t* produced) {
  *produced = 0;
  const uint32_t out = IMA_BANK_SAMPLES_PER_BLOCK * 2u * static_cast<uint32_t>(channels);
  if (readBuffer == nullptr || dstSize < out) return FMOD_ERR_INVALID_PARAM;
  FMOD_RESULT r = file->read(readBuffer, IMA_BLOCK_BYTES * static_cast<uint32_t>(channels), nullptr);
  if (r != FMOD_OK) return r;
  r = decodeBankImaGroup(readBuffer, channels, stereoLayout, static_cast<int16_t*>(dst));
  if (r != FMOD_OK) return r;
  *produced = out;
  return FMOD_OK;
}

FMOD_RESULT discardDecoded(Codec* codec, uint64_t bytes) {
  uint8_t scratch[1000];
  // Dropping 2500 bytes takes reads of 1000, 1000 and 500. The first failure ends the loop and is
  // returned.
  while (bytes > 0) {
    uint32_t want = bytes < sizeof scratch ? static_cast<uint32_t>(bytes) : static_cast<uint32_t>(sizeof scratch);
    uint32_t got = 0;
    FMOD_RESULT r = codec->read(scratch, want, &got);
    if (r != FMOD_OK) return r;
    // Counting an empty read as a full one keeps the loop from running forever when the decoder
    // has no more to give.
    bytes -= got == 0 ? want : got;
  }
  return FMOD_OK;
}

}  // namespace FMOD

namespace FMOD {

FMOD_RESULT readStoredFrames(File* file, uint8_t* out, uint32_t size, uint32_t unit, int channels, int working,
                             int format, bool bigEndian, uint32_t* read) {
  *read = 0;
  uint32_t want = size;
  if (working != channels) {
    // Reads only as many stored bytes as still fit into out once widened. With size 4096 and
    // 16-bit mono going to stereo, 4096 / 4 = 1024 frames, so 2048 bytes are read and widened to
    // 4096. The unit must not be zero here.
    want = size / (unit * static_cast<uint32_t>(working)) * unit * static_cast<uint32_t>(channels);
  }
  uint32_t got = 0;
  FMOD_RESULT r = file->read(out, want, &got);
  // At the end of the file the bytes that did arrive are still converted and counted, and
  // FMOD_ERR_FILE_EOF is returned along with them.
  if (r != FMOD_OK && r != FMOD_ERR_FILE_EOF) return r;
  // Conversion goes before widening, so each stored sample is converted once and the channels
  // filled with zero are left alone.
  convertPcm(out, got, format, bigEndian);
  *read = widenFrames(out, got, unit, channels, working);
  return r;
}

FMOD_RESULT positionIma(Codec* codec, File* file, uint64_t base, uint64_t position, int channels, int working) {
  // Decoding can only start at a group's beginning, so the seek rounds down. For position 200 in a
  // mono sample, 200 / 64 = 3 groups, or 108 bytes past base; the 8 frames left over are 32 bytes
  // when widened to stereo.
  FMOD_RESULT r = file->seek(static_cast<int64_t>(base + position / 64 * IMA_BLOCK_BYTES * static_cast<uint64_t>(channels)));
  if (r != FMOD_OK) return r;
  return discardDecoded(codec, position % 64 * 2 * static_cast<uint64_t>(working));
}

uint32_t speakerMask(int layoutValue, int channels) {
  static const uint32_t kLayoutMasks[3] = {0x10000000, 0x20000000, 0x40000000};
  // A valid layout value wins whatever the channel count is.
  if (layoutValue >= 0 && layoutValue <= 2) return kLayoutMasks[layoutValue];
  if (channels == 6) return 0x3F;
  if (channels == 4) return 0x33;
  return 0;
}

uint64_t storedByteOffset(int format, uint64_t position, uint64_t channels) {
  switch (format) {
    case FMOD_SOUND_FORMAT_PCM8:
    case FMOD_SOUND_FORMAT_PCM16:
    case FMOD_SOUND_FORMAT_PCMFLOAT: return pcmSampleBytes(format) * position * channels;
    case FMOD_SOUND_FORMAT_IMAADPCM:
      // Rounds up to a group boundary, unlike positionIma: for mono, position 64 gives 36 bytes
      // and position 65 gives 72. Data read as stored cannot start inside a group.
      return (position + IMA_BANK_SAMPLES_PER_BLOCK - 1) / IMA_BANK_SAMPLES_PER_BLOCK * IMA_BLOCK_BYTES * channels;
    case FMOD_SOUND_FORMAT_VAG:
      return (position + VAG_SAMPLES_PER_BLOCK - 1) / VAG_SAMPLES_PER_BLOCK * VAG_BLOCK_BYTES * channels;
    case FMOD_SOUND_FORMAT_MPEG:
    case FMOD_SOUND_FORMAT_CELT:
    // For these formats the position is taken as a byte offset already, and channels plays no
    // part.
    case FMOD_SOUND_FORMAT_VORBIS: return position;
    default: return 0;
  }
}

uint32_t pcmSampleBytes(int format) {
  switch (format) {
    case FMOD_SOUND_FORMAT_PCM8: return 1;
    case FMOD_SOUND_FORMAT_PCM16: return 2;
    case FMOD_SOUND_FORMAT_PCMFLOAT: return 4;
    default: return 0;
  }
}

int blockAlign(int format, int channels, bool decodedVag) {
  switch (format) {
    case FMOD_SOUND_FORMAT_PCM16:
      // The same reported format has two alignments: decoded VAG comes in whole decoded blocks,
      // stored PCM in single frames.
      if (decodedVag) return static_cast<int>(VAG_DECODED_BLOCK_BYTES) * channels;
      return static_cast<int>(pcmSampleBytes(format)) * channels;
    case FMOD_SOUND_FORMAT_PCM8:
    case FMOD_SOUND_FORMAT_PCMFLOAT: return static_cast<int>(pcmSampleBytes(format)) * channels;
    case FMOD_SOUND_FORMAT_IMAADPCM: return static_cast<int>(IMA_BLOCK_BYTES) * channels;
    case FMOD_SOUND_FORMAT_VAG: {
      const int round = static_cast<int>(VAG_BLOCK_BYTES) * channels;
      // The division cuts the limit down to whole rounds: a round of 48 bytes fits 341 times into
      // 16384, which gives 16368. Zero channels give 0 instead of a division by zero.
      return round > 0 ? static_cast<int>(VAG_MAX_BLOCK_ALIGN) / round * round : 0;
    }
    case FMOD_SOUND_FORMAT_MPEG: return static_cast<int>(MPEG_DECODED_FRAME_BYTES) * channels;
    case FMOD_SOUND_FORMAT_CELT:
    case FMOD_SOUND_FORMAT_VORBIS: return 1;
    default: return 0;
  }
}

}  // namespace FMOD
