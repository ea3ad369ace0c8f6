// The on-disk records of FSB4 sound banks: the 48-byte header, the full and basic sample
// headers and the sync block, with the bank-flag and sample-mode bits.
#pragma once

#include <cstdint>
#include <cstring>

#include "audio_formats/bank/ByteCursor.h"
#include "platform/audiokit/fmod_result.h"

namespace FMOD {

enum : uint32_t {
  FSB4_HEADER_SIZE = 48,
  FSB4_OLD_HEADER_SIZE = 24,
  FSB4_SAMPLE_HEADER_FIXED = 80,
  FSB4_BASIC_HEADER_SIZE = 8,
  FSB4_EXTENDED_HEADER_SIZE = 0xFFFF,  // a headerSize that says the size is in extendedSize
  FSB4_DATA_ALIGNMENT = 32,            // every sample's data are padded to a multiple of this
  FSB4_LAST_REFUSED_VERSION = 0x30000,  // this and older versions are refused
  FSB4_SHAREABLE_VERSION = 0x40000,
  FSB4_CELT_WORD = 0x80000010,  // what a CELT bank's first extra data begin with
};

// Field offsets of the bank header.
enum : uint32_t {
  FSB4_HEADER_NUM_SAMPLES = 4,
  FSB4_HEADER_SAMPLE_HEADERS_SIZE = 8,
  FSB4_HEADER_DATA_SIZE = 12,
  FSB4_HEADER_VERSION = 16,
  FSB4_HEADER_FLAGS = 20,
  FSB4_HEADER_BANK_ID = 24,
  FSB4_HEADER_HASH = 32,
};

// Field offsets of a full sample header.
enum : uint32_t {
  FSB4_SAMPLE_HEADER_SIZE = 0,
  FSB4_SAMPLE_NAME = 2,
  FSB4_SAMPLE_COUNT = 32,
  FSB4_SAMPLE_DATA_LENGTH = 36,
  FSB4_SAMPLE_LOOP_START = 40,
  FSB4_SAMPLE_LOOP_END = 44,
  FSB4_SAMPLE_MODE = 48,
  FSB4_SAMPLE_FREQUENCY = 52,
  FSB4_SAMPLE_VOLUME = 56,
  FSB4_SAMPLE_PAN = 58,
  FSB4_SAMPLE_PRIORITY = 60,
  FSB4_SAMPLE_CHANNELS = 62,
  FSB4_SAMPLE_MIN_DISTANCE = 64,
  FSB4_SAMPLE_MAX_DISTANCE = 68,
  FSB4_SAMPLE_EXTENDED_SIZE = 72,
};

// Bank flags.
enum : uint32_t {
  FSB4_FLAG_REFUSED = 0x01,
  FSB4_FLAG_BASIC_HEADERS = 0x02,
  FSB4_FLAG_BIG_ENDIAN_PCM = 0x08,
  FSB4_FLAG_FOR_OUTPUT = 0x10,
  FSB4_FLAG_MPEG_PAD2 = 0x20,
  FSB4_FLAG_MPEG_PAD4 = 0x40,
};

// Sample mode bits.
enum : uint32_t {
  FSB4_MODE_LOOP_NORMAL = 0x00000002,
  FSB4_MODE_LOOP_BIDI = 0x00000004,
  FSB4_MODE_PCM8 = 0x00000008,
  FSB4_MODE_PCM16 = 0x00000010,
  FSB4_MODE_MPEG = 0x00000200,
  // The channel layouts that the caller's speaker maps 1, 2 and 3 select, giving the channel
  // masks 0x10000000, 0x20000000 and 0x40000000; a mask only when exactly one is set.
  FSB4_MODE_SPEAKER_MAP_1 = 0x00000400,
  FSB4_MODE_SPEAKER_MAP_2 = 0x00000800,
  FSB4_MODE_SYNC_UNNAMED = 0x00004000,
  FSB4_MODE_VAG_DECODER = 0x00008000,
  FSB4_MODE_SPEAKER_MAP_3 = 0x00010000,
  FSB4_MODE_SPEAKER_MAPS = 0x00010C00,
  FSB4_MODE_PCMFLOAT = 0x00200000,
  FSB4_MODE_IMAADPCM = 0x00400000,
  FSB4_MODE_VAG = 0x00800000,
  FSB4_MODE_HARDWARE_ONLY = 0x01000000,  // refused unless the open asks for hardware mixing; first, always
  FSB4_MODE_REFUSED = 0x02000000,        // data of a kind this reader never opens
  FSB4_MODE_CELT = 0x08000000,
  FSB4_MODE_IMA_STEREO = 0x20000000,
  FSB4_MODE_SYNC = 0x80000000,
};

struct Fsb4Header {
  char magic[4];
  uint32_t numSamples;
  uint32_t sampleHeadersSize;
  uint32_t dataSize;
  uint32_t version;
  uint32_t flags;
  uint8_t bankId[8];
  uint8_t hash[16];
};

// The fixed 80 bytes of a full sample header.
struct Fsb4SampleHeader {
  uint16_t headerSize;
  char name[30];  // not necessarily terminated
  bool named;     // the name's first byte is not zero: the sample has data of its own
  uint32_t sampleCount;
  uint32_t dataLength;
  uint32_t loopStart;
  uint32_t loopEnd;
  uint32_t mode;
  int32_t frequency;
  uint16_t volume;
  int16_t pan;
  uint16_t priority;
  uint16_t channels;
  float minDistance;
  float maxDistance;
  uint32_t extendedSize;
};

struct Fsb4BasicSampleHeader {
  uint32_t sampleCount;
  uint32_t dataLength;
};

// The sync block in a header's extra data: "SYNC", the point count, then the points.
enum : uint32_t {
  FSB4_SYNC_COUNT = 4,
  FSB4_SYNC_POINTS = 8,
};

// Decoders of the records from bytes whose length the caller has checked (48, 80, 8).
Fsb4Header decodeFsb4Header(const uint8_t* bytes);
Fsb4BasicSampleHeader decodeFsb4BasicSampleHeader(const uint8_t* bytes);
// Inline, so that a caller that needs a few fields (the walk, once per sample of banks of
// many thousands) reads only those: called, it would read all of them.
inline Fsb4SampleHeader decodeFsb4SampleHeader(const uint8_t* b) {
  Fsb4SampleHeader h;
  h.headerSize = loadU16(b + FSB4_SAMPLE_HEADER_SIZE);
  std::memcpy(h.name, b + FSB4_SAMPLE_NAME, 30);
  h.named = b[FSB4_SAMPLE_NAME] != 0;
  h.sampleCount = loadU32(b + FSB4_SAMPLE_COUNT);
  h.dataLength = loadU32(b + FSB4_SAMPLE_DATA_LENGTH);
  h.loopStart = loadU32(b + FSB4_SAMPLE_LOOP_START);
  h.loopEnd = loadU32(b + FSB4_SAMPLE_LOOP_END);
  h.mode = loadU32(b + FSB4_SAMPLE_MODE);
  h.frequency = static_cast<int32_t>(loadU32(b + FSB4_SAMPLE_FREQUENCY));
  h.volume = loadU16(b + FSB4_SAMPLE_VOLUME);
  h.pan = static_cast<int16_t>(loadU16(b + FSB4_SAMPLE_PAN));
  h.priority = loadU16(b + FSB4_SAMPLE_PRIORITY);
  h.channels = loadU16(b + FSB4_SAMPLE_CHANNELS);
  h.minDistance = loadF32(b + FSB4_SAMPLE_MIN_DISTANCE);
  h.maxDistance = loadF32(b + FSB4_SAMPLE_MAX_DISTANCE);
  h.extendedSize = loadU32(b + FSB4_SAMPLE_EXTENDED_SIZE);
  return h;
}

// The whole size of a full header: headerSize, or extendedSize when headerSize is
// FSB4_EXTENDED_HEADER_SIZE; FMOD_ERR_UNSUPPORTED when such an extended size is below that
// (as a signed value), FMOD_ERR_FILE_BAD when the size would not hold the fixed fields.
inline FMOD_RESULT fsb4HeaderSpan(const Fsb4SampleHeader& header, uint32_t* span) {
  if (header.headerSize != FSB4_EXTENDED_HEADER_SIZE) {
    *span = header.headerSize;
  } else {
    if (asSigned(header.extendedSize) < static_cast<int32_t>(FSB4_EXTENDED_HEADER_SIZE)) return FMOD_ERR_UNSUPPORTED;
    *span = header.extendedSize;
  }
  return *span < FSB4_SAMPLE_HEADER_FIXED ? FMOD_ERR_FILE_BAD : FMOD_OK;
}

// The sync block in the extra data of a full header of span bytes (as fsb4HeaderSpan gives
// it) whose mode has FSB4_MODE_SYNC, when the data begin with "SYNC"; else null.
// FMOD_ERR_FILE_BAD when its points run past the extra data.
FMOD_RESULT fsb4FindSyncBlock(const uint8_t* header, uint32_t mode, uint32_t span, const uint8_t** block);

// The channel mask that a sample's mode and channel count give.
uint32_t fsb4ChannelMask(uint32_t mode, int channels);

}  // namespace FMOD
