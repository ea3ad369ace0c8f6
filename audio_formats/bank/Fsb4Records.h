// The on-disk records of FSB4 sound banks: the 48-byte header, the full and basic sample
// headers and the sync block, with the bank-flag and sample-mode bits.
#pragma once

#include <cstdint>

#include "platform/audiokit/fmod_result.h"

namespace FMOD {

enum : uint32_t {
  FSB4_HEADER_SIZE = 48,
  FSB4_OLD_HEADER_SIZE = 24,
  FSB4_SAMPLE_HEADER_FIXED = 80,
  FSB4_BASIC_HEADER_SIZE = 8,
  FSB4_SYNC_POINT_NAMED_SIZE = 260,
  FSB4_SHAREABLE_VERSION = 0x40000,
  FSB4_CELT_WORD = 0x80000010,  // what a CELT bank's first extra data begin with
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
  FSB4_MODE_LAYOUT_A = 0x00000400,
  FSB4_MODE_LAYOUT_B = 0x00000800,
  FSB4_MODE_SYNC_UNNAMED = 0x00004000,
  FSB4_MODE_VAG_DECODER = 0x00008000,
  FSB4_MODE_LAYOUT_C = 0x00010000,
  FSB4_MODE_LAYOUT_MASK = 0x00010C00,
  FSB4_MODE_PCMFLOAT = 0x00200000,
  FSB4_MODE_IMAADPCM = 0x00400000,
  FSB4_MODE_VAG = 0x00800000,
  FSB4_MODE_REFUSED_A = 0x01000000,
  FSB4_MODE_REFUSED_B = 0x02000000,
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

struct Fsb4SyncBlock {
  uint32_t syncCount;
  const uint8_t* entries;  // syncCount positions, or syncCount 260-byte named points
  bool named;
};

// Decoders of the records from bytes whose length the caller has checked (48, 80, 8).
Fsb4Header decodeFsb4Header(const uint8_t* bytes);
Fsb4SampleHeader decodeFsb4SampleHeader(const uint8_t* bytes);
Fsb4BasicSampleHeader decodeFsb4BasicSampleHeader(const uint8_t* bytes);

// The whole size of a full header: headerSize, or extendedSize under 0xFFFF. 80 when the
// extended size is below 0xFFFF, else 0.
inline int fsb4HeaderSpan(const Fsb4SampleHeader& header, uint32_t* span) {
  if (header.headerSize != 0xFFFF) {
    *span = header.headerSize;
    return FMOD_OK;
  }
  if (static_cast<int32_t>(header.extendedSize) < 0xFFFF) return FMOD_ERR_UNSUPPORTED;
  *span = header.extendedSize;
  return FMOD_OK;
}

// The sync block in a header's extra data, when the mode asks for one and the data begin
// with "SYNC". 19 when its points run past the extra data.
int fsb4FindSyncBlock(const uint8_t* header, uint32_t span, Fsb4SyncBlock* block, bool* found);

// The channel mask that a sample's mode and channel count give.
uint32_t fsb4ChannelMask(uint32_t mode, int channels);

}  // namespace FMOD
