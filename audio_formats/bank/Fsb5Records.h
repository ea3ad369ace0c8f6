// The on-disk records of FSB5 sound banks: the 60-byte header (and its 64-byte version-0
// form), the packed 64-bit sample word, the extra chunks and the name table.
#pragma once

#include <cstdint>

namespace FMOD {

enum : uint32_t {
  FSB5_HEADER_SIZE = 60,
  FSB5_V0_HEADER_SIZE = 64,
  FSB5_SAMPLE_WORD_SIZE = 8,
  FSB5_CHUNK_WORD_SIZE = 4,
  FSB5_DATA_OFFSET_UNIT = 32,  // a sample word's dataOffset counts in these
  FSB5_NAME_OFFSET_SIZE = 4,   // an entry of the name table's offsets
  FSB5_CELT_VERSION = 0x80000010,
};

enum : uint32_t {
  FSB5_FLAG_BIG_ENDIAN_PCM = 0x1,
  FSB5_FLAG_FOR_OUTPUT = 0x2,
};

enum Fsb5ChunkType : uint32_t {
  FSB5_CHUNK_VALUE = 0,
  FSB5_CHUNK_CHANNELS = 1,
  FSB5_CHUNK_FREQUENCY = 2,
  FSB5_CHUNK_LOOP = 3,
  FSB5_CHUNK_SYNC_NAMED = 4,
  FSB5_CHUNK_SYNC = 5,
  FSB5_CHUNK_LAYOUT = 8,
  FSB5_CHUNK_VORBIS = 11,
};

// Chunk types 6, 7, 9 and 10 hold codec data of kinds this reader does not decode: the open
// refuses them in a served sample, as it does types above 11.
constexpr uint32_t FSB5_OTHER_CODEC_CHUNKS = (1u << 6) | (1u << 7) | (1u << 9) | (1u << 10);

// The data size that a chunk of type must have (the open refuses another), or 0 for the
// types whose size varies.
inline uint32_t fsb5FixedChunkSize(uint32_t type) {
  switch (type) {
    case FSB5_CHUNK_VALUE:
    case FSB5_CHUNK_FREQUENCY: return 4;
    case FSB5_CHUNK_CHANNELS:
    case FSB5_CHUNK_LAYOUT: return 1;
    case FSB5_CHUNK_LOOP: return 8;
    default: return 0;
  }
}

// The chunks that the sample-chunk query hands the kit's shared decoders: codec data of any
// kind, Vorbis or other.
inline bool fsb5IsCodecChunk(uint32_t type) {
  return type == FSB5_CHUNK_VORBIS || (type < 32 && ((FSB5_OTHER_CODEC_CHUNKS >> type) & 1) != 0);
}

struct Fsb5Header {
  char magic[4];
  uint32_t version;
  uint32_t numSamples;
  uint32_t sampleHeadersSize;
  uint32_t nameTableSize;
  uint32_t dataSize;
  uint32_t format;
  uint32_t codecVersion;
  uint32_t flags;
  uint8_t bankId[8];
  uint8_t hash[16];
};

// The sample word's fields.
struct Fsb5SampleHeader {
  bool hasChunks;
  uint32_t frequencyCode;
  uint32_t channelCode;
  uint32_t dataOffset;  // units of 32 bytes
  uint32_t sampleCount;
};

struct Fsb5Chunk {
  bool moreChunks;
  uint32_t chunkSize;
  uint32_t chunkType;
  const uint8_t* data;
};

// From 60 bytes in the version-1 layout (offsets 36..59: bankId, hash).
Fsb5Header decodeFsb5Header(const uint8_t* bytes);
// From the 64-byte version-0 form (bankId at 40, hash at 48).
Fsb5Header decodeFsb5HeaderV0(const uint8_t* bytes);
// The 60-byte form of a header, as shared entries key it.
void encodeFsb5Header(const Fsb5Header& header, uint8_t* bytes);

// Inline, as the open decodes a word or more of every sample of banks of many thousands, and
// each caller keeps only the fields it uses.
inline Fsb5SampleHeader decodeFsb5SampleWord(uint64_t w) {
  Fsb5SampleHeader s;
  s.hasChunks = (w & 1) != 0;
  s.frequencyCode = static_cast<uint32_t>((w >> 1) & 0xF);
  s.channelCode = static_cast<uint32_t>((w >> 5) & 0x3);
  s.dataOffset = static_cast<uint32_t>((w >> 7) & 0x7FFFFFF);
  s.sampleCount = static_cast<uint32_t>((w >> 34) & 0x3FFFFFFF);
  return s;
}

inline Fsb5Chunk decodeFsb5ChunkWord(uint32_t w, const uint8_t* data) {
  return Fsb5Chunk{(w & 1) != 0, (w >> 1) & 0xFFFFFF, (w >> 25) & 0x7F, data};
}

// 0 for a frequency code above 10.
int fsb5Frequency(uint32_t frequencyCode);
inline int fsb5Channels(uint32_t code) {
  static const int kChannels[4] = {1, 2, 6, 8};
  return kChannels[code & 3];
}

}  // namespace FMOD
