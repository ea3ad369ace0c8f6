// IMA ADPCM block decoding as the sound banks store it: 36-byte blocks of 64 samples, in
// mono, the stereo word layout, or blocks interleaved in 2-byte units.
#pragma once

#include <cstdint>

#include "platform/audiokit/fmod_result.h"

namespace FMOD {

enum : uint32_t {
  IMA_BLOCK_BYTES = 36,
  IMA_BANK_SAMPLES_PER_BLOCK = 64,
  IMA_MAX_STEP_INDEX = 88,
};

// The next sample from a 4-bit code, the previous sample and the current step.
int IMAAdpcm_DecodeSample(int code, int previous, int step);

class CodecWav {
 public:
  // blockCount blocks, blockStride bytes apart; samplesPerBlock samples of each (the stored
  // one first) go to every outputStride-th sample of dst. FMOD_ERR_FILE_BAD for a step index above 88.
  static FMOD_RESULT decodeIMAADPCM(const uint8_t* src, int16_t* dst, int blockCount, int blockStride,
                                    int samplesPerBlock, int outputStride);
  // Stereo groups: both headers, then 4-byte words alternating left and right.
  static FMOD_RESULT decodeIMAADPCMStereo(const uint8_t* src, int16_t* dst, int groupCount, int groupStride,
                                          int samplesPerBlock);
};

// One block group of a bank sample (36 × channels bytes) into 64 interleaved frames.
// stereoLayout picks the word layout for two channels; otherwise the 2-byte units.
FMOD_RESULT decodeBankImaGroup(const uint8_t* group, int channels, bool stereoLayout, int16_t* dst);

}  // namespace FMOD
