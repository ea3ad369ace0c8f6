// Decoding of FSB5 records from checked byte ranges.
#include "audio_formats/bank/Fsb5Records.h"

#include <cstring>

#include "audio_formats/bank/ByteCursor.h"

namespace FMOD {
namespace {
// Unpacks FSB5 headers, sample words and chunk words into structs. Both header forms agree in
// their first 36 bytes, which decodeCommon reads, leaving bankId and hash for its two callers to
// fill from their own offsets. Nothing here checks length, magic or version, so the caller must
// choose the matching decoder.
Fsb5Header decodeCommon(const uint8_t* b) {
  Fsb5Header h;
  std::memcpy(h.magic, b, 4);
  h.version = loadU32(b + 4);
  h.numSamples = loadU32(b + 8);
  h.sampleHeadersSize = loadU32(b + 12);
  h.nameTableSize = loadU32(b + 16);
  h.dataSize = loadU32(b + 20);
  h.format = loadU32(b + 24);
  h.codecVersion = loadU32(b + 28);
  h.flags = loadU32(b + 32);
  return h;
}
}  // namespace

Fsb5Header decodeFsb5Header(const uint8_t* b) {
  Fsb5Header h = decodeCommon(b);
  std::memcpy(h.bankId, b + 36, 8);
  std::memcpy(h.hash, b + 44, 16);
  return h;
}

Fsb5Header decodeFsb5HeaderV0(const uint8_t* b) {
  Fsb5Header h = decodeCommon(b);
  std::memcpy(h.bankId, b + 40, 8);
  std::memcpy(h.hash, b + 48, 16);
  return h;
}

void encodeFsb5Header(const Fsb5Header& h, uint8_t* b) {
  std::memcpy(b, h.magic, 4);
  // The 36 bytes common to both forms. A header decoded from version 0 is also written in the
  // 60-byte layout, without its bytes 36 to 39.
  const uint32_t words[8] = {h.version, h.numSamples, h.sampleHeadersSize, h.nameTableSize,
                             h.dataSize, h.format, h.codecVersion, h.flags};
  std::memcpy(b + 4, words, sizeof words);
  std::memcpy(b + 36, h.bankId, 8);
  std::memcpy(b + 44, h.hash, 16);
}

int fsb5Frequency(uint32_t code) {
  static const int kRates[11] = {4000, 8000, 11000, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 96000};
  return code <= 10 ? kRates[code] : 0;
}

}  // namespace FMOD
