// Writer of FSB4 and FSB5 sound banks for the tests and the sample's sounds, and encoders for
// the payloads fed to them (IMA ADPCM blocks in the banks' layouts, WAV files for the
// independent decoder).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace banktest {

using Bytes = std::vector<uint8_t>;

struct Fsb4SampleFixture {
  std::string name = "sample";  // at most 30 bytes; "" marks a sample without data of its own
  uint32_t sampleCount = 0;
  uint32_t loopStart = 0;
  uint32_t loopEnd = 0;
  uint32_t mode = 0x10;  // 16-bit PCM
  int32_t frequency = 44100;
  uint16_t volume = 255;
  int16_t pan = 128;
  uint16_t priority = 128;
  uint16_t channels = 1;
  float minDistance = 1.0f;
  float maxDistance = 10000.0f;
  Bytes extra;     // header bytes after the fixed 80 (a sync block, a CELT word)
  Bytes data;
  bool extendedSize = false;     // headerSize 0xFFFF with the size in extendedSize
  int64_t dataLength = -1;       // stored dataLength; -1: data.size()
  int32_t headerSize = -1;       // stored headerSize; -1: 80 + extra.size()
};

struct Fsb4BankFixture {
  uint32_t version = 0x40000;
  uint32_t flags = 0;  // bit 0x02 writes basic headers after the first
  uint8_t bankId[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  uint8_t hash[16] = {};
  std::vector<Fsb4SampleFixture> samples;
  Bytes build() const;
};

// A sync block for a sample's extra data; names are written when named is set.
Bytes fsb4SyncBlock(const std::vector<std::pair<uint32_t, std::string>>& points, bool named);

struct Fsb5ChunkFixture {
  uint32_t type;
  Bytes data;
};

struct Fsb5SampleFixture {
  uint32_t frequencyCode = 8;  // 44100
  uint32_t channelCode = 0;    // mono
  uint32_t sampleCount = 0;
  std::vector<Fsb5ChunkFixture> chunks;
  std::string name = "sample";
  Bytes data;
};

struct Fsb5BankFixture {
  uint32_t version = 1;
  uint32_t format = 2;
  uint32_t codecVersion = 0;
  uint32_t flags = 0;
  uint8_t bankId[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  uint8_t hash[16] = {};
  bool withNames = true;
  bool longHeader = false;  // the 64-byte version-0 header
  std::vector<Fsb5SampleFixture> samples;
  Bytes build() const;
};

Bytes u32Bytes(uint32_t v);
Bytes fsb5SyncChunk(const std::vector<std::pair<uint32_t, std::string>>& points, bool named);

// PCM helpers.
Bytes pcm16(const std::vector<int16_t>& samples);
std::vector<int16_t> sine(int frames, int channels, int period, int amplitude);

// IMA ADPCM encoding (the standard step and index tables) of interleaved samples into bank
// block groups of 64 frames: mono blocks, the stereo word layout or 2-byte units.
Bytes imaEncodeBank(const std::vector<int16_t>& interleaved, int channels, bool stereoLayout);
// The same blocks as a WAV file of IMA ADPCM (format 0x11, 65 samples per block by the WAV
// convention), for an independent decoder.
Bytes imaWav(const Bytes& blocks, int channels, int rate, bool stereoLayout);

}  // namespace banktest
