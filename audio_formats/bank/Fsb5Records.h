// The on-disk records of FSB5 sound banks: the 60-byte header (and its 64-byte version-0
// form), the packed 64-bit sample word, the extra chunks and the name table.
#pragma once

#include <cstdint>

namespace FMOD {

enum : uint32_t {
  FSB5_HEADER_SIZE = 60,
  FSB5_V0_HEADER_SIZE = 64,
  FSB5_SAMPLE_WORD_SIZE = 8,
  FSB5_SYNC_POINT_NAMED_SIZE = 260,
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
  FSB5_CHUNK_CODEC_6 = 6,  // codec data of other platforms: refused by the open
  FSB5_CHUNK_CODEC_7 = 7,
  FSB5_CHUNK_LAYOUT = 8,
  FSB5_CHUNK_CODEC_9 = 9,
  FSB5_CHUNK_CODEC_10 = 10,
  FSB5_CHUNK_VORBIS = 11,
};

// The chunks that the sample-chunk query hands the kit's shared decoders.
inline bool fsb5IsCodecChunk(uint32_t type) {
  return type == FSB5_CHUNK_CODEC_6 || type == FSB5_CHUNK_CODEC_7 || type == FSB5_CHUNK_CODEC_9 ||
         type == FSB5_CHUNK_CODEC_10 || type == FSB5_CHUNK_VORBIS;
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
