// FMOD::CodecCELT: the framing of CELT audio in sound banks (frame groups of one 8-byte
// header and packet per channel pair) and its positioning. No decoder of this bank
// generation's CELT (custom mode 44100 Hz, 512-sample frames) is here, so a read walks and
// checks a frame group and then refuses with FMOD_ERR_UNSUPPORTED, giving no output.
#pragma once

#include <cstdint>

#include "platform/audiokit/CodecTypes.h"

namespace FMOD {

class File;

enum : uint32_t {
  CELT_SYNC = 0xF30DC317,
  CELT_FRAME_HEADER_BYTES = 8,
  CELT_MAX_PACKET = 1024,
  CELT_SAMPLES_PER_FRAME = 512,
  CELT_DECODED_FRAME_BYTES = 1024,  // per channel, 16-bit
};

// Where positioning to a sample restarts, from the data start, and how many samples of
// output it then drops: one group before the group that holds it.
struct CeltPositionPlan {
  uint64_t skip;
  uint32_t discard;
};
CeltPositionPlan celtPositionPlan(uint32_t position, uint32_t lengthBytes, uint32_t lengthPcm);

class CodecCELT {
 public:
  void attach(File* file, uint64_t dataStart, const FMOD_CODEC_WAVEFORMAT& format);

  // Reads the frame group at the file's position, one frame per channel pair: the sync of
  // each (else FMOD_ERR_FORMAT) and its packet, whose size must be at most 1024 bytes and lie
  // in the sample's data (else FMOD_ERR_FILE_BAD). A group that frames well is refused with
  // FMOD_ERR_UNSUPPORTED, as nothing here decodes it; *produced stays 0.
  FMOD_RESULT readInternal(void* buffer, uint32_t size, uint32_t* produced);
  // Seeks to where decoding of position would restart. The samples to drop then would be
  // decoded through readInternal, which ends at its refusal; the seek's result is returned.
  FMOD_RESULT setPositionInternal(uint32_t position);

 private:
  File* file_ = nullptr;
  uint64_t dataStart_ = 0;
  FMOD_CODEC_WAVEFORMAT format_{};
  uint8_t packet_[CELT_MAX_PACKET] = {};
};

}  // namespace FMOD
