// Decoding of FSB4 records from checked byte ranges.
#include "audio_formats/bank/Fsb4Records.h"

#include <cstring>

#include "audio_formats/bank/ByteCursor.h"
#include "platform/audiokit/fmod_result.h"

namespace FMOD {

// Copies FSB4 records out of raw bytes field by field at fixed offsets, so struct padding plays no
// part. The decoders check neither length nor magic. Sync points are looked for after the fixed 80
// bytes of a full sample header, and the channel mask comes from the mode's layout bits first,
// then from the channel count.
Fsb4Header decodeFsb4Header(const uint8_t* b) {
  Fsb4Header h;
  std::memcpy(h.magic, b, 4);
  h.numSamples = loadU32(b + 4);
  h.sampleHeadersSize = loadU32(b + 8);
  h.dataSize = loadU32(b + 12);
  h.version = loadU32(b + 16);
  h.flags = loadU32(b + 20);
  std::memcpy(h.bankId, b + 24, 8);
  std::memcpy(h.hash, b + 32, 16);
  return h;
}

Fsb4SampleHeader decodeFsb4SampleHeader(const uint8_t* b) {
  Fsb4SampleHeader h;
  h.headerSize = loadU16(b);
  std::memcpy(h.name, b + 2, 30);
  h.sampleCount = loadU32(b + 32);
  h.dataLength = loadU32(b + 36);
  h.loopStart = loadU32(b + 40);
  h.loopEnd = loadU32(b + 44);
  h.mode = loadU32(b + 48);
  h.frequency = static_cast<int32_t>(loadU32(b + 52));
  h.volume = loadU16(b + 56);
  h.pan = static_cast<int16_t>(loadU16(b + 58));
  h.priority = loadU16(b + 60);
  h.channels = loadU16(b + 62);
  h.minDistance = loadF32(b + 64);
  h.maxDistance = loadF32(b + 68);
  h.extendedSize = loadU32(b + 72);
  return h;
}

Fsb4BasicSampleHeader decodeFsb4BasicSampleHeader(const uint8_t* b) {
  return Fsb4BasicSampleHeader{loadU32(b), loadU32(b + 4)};
}

int fsb4FindSyncBlock(const uint8_t* header, uint32_t span, Fsb4SyncBlock* block, bool* found) {
  *found = false;
  // The mode field is read before span is looked at, so header needs 52 readable bytes whatever
  // span says.
  uint32_t mode = loadU32(header + 48);
  if ((mode & FSB4_MODE_SYNC) == 0 || span < FSB4_SAMPLE_HEADER_FIXED) return FMOD_OK;
  ByteCursor c(header + FSB4_SAMPLE_HEADER_FIXED, span - FSB4_SAMPLE_HEADER_FIXED);
  // Extra data without the tag are no error: the result is FMOD_OK with found left false.
  if (!c.has(4) || std::memcmp(c.here(), "SYNC", 4) != 0) return FMOD_OK;
  uint32_t count = 0;
  if (!c.skip(4) || !c.u32(&count)) return FMOD_ERR_FILE_BAD;
  bool named = (mode & FSB4_MODE_SYNC_UNNAMED) == 0;
  // Taken in 64 bits because 0x1000000 named points need 0x104000000 bytes, which 32 bits would
  // cut to 0x4000000.
  uint64_t need = static_cast<uint64_t>(count) * (named ? FSB4_SYNC_POINT_NAMED_SIZE : 4u);
  if (need > c.remaining()) return FMOD_ERR_FILE_BAD;
  block->syncCount = count;
  // Points into the caller's header bytes, which must outlive the block.
  block->entries = c.here();
  block->named = named;
  *found = true;
  return FMOD_OK;
}

uint32_t fsb4ChannelMask(uint32_t mode, int channels) {
  // The masked bits must equal one layout exactly; two set together, such as 0xC00, fall to the
  // channel count.
  switch (mode & FSB4_MODE_LAYOUT_MASK) {
    case FSB4_MODE_LAYOUT_A: return 0x10000000;
    case FSB4_MODE_LAYOUT_B: return 0x20000000;
    case FSB4_MODE_LAYOUT_C: return 0x40000000;
    default: break;
  }
  if (channels == 6) return 0x3F;
  if (channels == 4) return 0x33;
  return 0;
}

}  // namespace FMOD
