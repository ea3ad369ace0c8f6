// Decoding of FSB4 records from checked byte ranges.
#include "audio_formats/bank/Fsb4Records.h"

#include <cstring>

#include "audio_formats/bank/BankRead.h"
#include "audio_formats/bank/ByteCursor.h"
#include "audio_formats/bank/SyncPoints.h"
#include "platform/audiokit/fmod_result.h"

namespace FMOD {

// Only copies fields out; magic, version and sizes are left for the caller to judge.
Fsb4Header decodeFsb4Header(const uint8_t* b) {
  Fsb4Header h;
  std::memcpy(h.magic, b, 4);
  h.numSamples = loadU32(b + FSB4_HEADER_NUM_SAMPLES);
  h.sampleHeadersSize = loadU32(b + FSB4_HEADER_SAMPLE_HEADERS_SIZE);
  h.dataSize = loadU32(b + FSB4_HEADER_DATA_SIZE);
  h.version = loadU32(b + FSB4_HEADER_VERSION);
  h.flags = loadU32(b + FSB4_HEADER_FLAGS);
  std::memcpy(h.bankId, b + FSB4_HEADER_BANK_ID, 8);
  std::memcpy(h.hash, b + FSB4_HEADER_HASH, 16);
  return h;
}

Fsb4BasicSampleHeader decodeFsb4BasicSampleHeader(const uint8_t* b) {
  return Fsb4BasicSampleHeader{loadU32(b), loadU32(b + 4)};
}

// span must be at least the fixed 80 bytes, as fsb4HeaderSpan ensures, or the subtraction below
// wraps. mode only selects the point size here; the caller tests FSB4_MODE_SYNC. Extra data
// without "SYNC" give a null block and FMOD_OK.
FMOD_RESULT fsb4FindSyncBlock(const uint8_t* header, uint32_t mode, uint32_t span, const uint8_t** block) {
  *block = nullptr;
  ByteCursor c(header + FSB4_SAMPLE_HEADER_FIXED, span - FSB4_SAMPLE_HEADER_FIXED);
  if (!c.has(4) || std::memcmp(c.here(), "SYNC", 4) != 0) return FMOD_OK;
  uint32_t count = 0;
  c.skip(4);
  c.u32(&count);
  const uint32_t pointSize = (mode & FSB4_MODE_SYNC_UNNAMED) ? SYNC_POINT_POSITION_SIZE : SYNC_POINT_NAMED_SIZE;
  // Multiplied in 64 bits, so a huge count cannot wrap to a small size and pass. The block is
  // handed out only after this check.
  if (c.need(static_cast<uint64_t>(count) * pointSize) != FMOD_OK) return c.result();
  *block = header + FSB4_SAMPLE_HEADER_FIXED;
  return FMOD_OK;
}

uint32_t fsb4ChannelMask(uint32_t mode, int channels) {
  // Two map bits together match no case: 0x400 with 0x800 gives 0xC00, which ends in the default
  // just as no bit does.
  switch (mode & FSB4_MODE_SPEAKER_MAPS) {
    case FSB4_MODE_SPEAKER_MAP_1: return speakerMask(0, channels);
    case FSB4_MODE_SPEAKER_MAP_2: return speakerMask(1, channels);
    case FSB4_MODE_SPEAKER_MAP_3: return speakerMask(2, channels);
    default: return speakerMask(-1, channels);
  }
}

}  // namespace FMOD
