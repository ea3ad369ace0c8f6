// Standard IMA ADPCM with the step and index tables, over the banks' block layouts.
#include "audio_formats/bank/ImaAdpcm.h"

#include <cstring>

namespace FMOD {
namespace {

// Turns 4-bit IMA ADPCM codes into 16-bit samples. A block's header seeds an ImaChannel with a
// sample and a step index, and each code then moves both through kTables, which is built from the
// two small tables here. decodeBankImaGroup picks the layout: mono and 2-byte interleaved groups
// go through decodeIMAADPCM, stereo word groups through decodeIMAADPCMStereo. No state passes
// between blocks, so each decodes on its own.
const int16_t kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Bit 8 is only the sign, so both halves match: sizes 0 to 3 shrink the step, 4 to 7 widen it.
const int8_t kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// The signed difference a code makes at a step, built from the step by shifts.
int imaDifference(int code, int step) {
  // Each shift drops its own fraction, so this must not be folded into one multiplication: step 7
  // with code 7 gives 0 + 7 + 3 + 1 = 11, while 7 * 7.5 / 4 would give 13.
  int diff = step >> 3;
  if (code & 4) diff += step;
  if (code & 2) diff += step >> 1;
  if (code & 1) diff += step >> 2;
  return (code & 8) ? -diff : diff;
}

// Every (step index, code) pair, worked out once: the signed difference the code adds, and
// the next step index. Decoding a sample is then two lookups and a clamp.
struct ImaTables {
  int32_t diff[89][16];
  uint8_t next[89][16];
  ImaTables() {
    for (int index = 0; index < 89; ++index) {
      for (int code = 0; code < 16; ++code) {
        diff[index][code] = imaDifference(code, kStepTable[index]);
        int n = index + kIndexTable[code];
        // Held to 0..88, so an index that starts in range stays inside both tables.
        next[index][code] = static_cast<uint8_t>(n < 0 ? 0 : (n > 88 ? 88 : n));
      }
    }
  }
};
// Filled during static initialisation, so decoding must not be started from another file's static
// initialisers, which may run earlier.
const ImaTables kTables;

struct ImaChannel {
  int sample;
  int index;
  void step(int code) {
    // The largest difference is 61436, at step 32767, so the sum fits an int before it is clamped.
    int s = sample + kTables.diff[index][code];
    sample = s > 32767 ? 32767 : (s < -32768 ? -32768 : s);
    index = kTables.next[index][code];
  }
};

bool readBlockHeader(const uint8_t* p, ImaChannel* ch) {
  // Low byte first, with the cast restoring the sign: bytes 00 80 give -32768.
  ch->sample = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
  ch->index = p[2];
  // The table lookups have no check of their own, so a block that fails here must not be decoded.
  return ch->index <= static_cast<int>(IMA_MAX_STEP_INDEX);
}

}  // namespace

// Leaves moving the step index to the caller, unlike ImaChannel::step.
int IMAAdpcm_DecodeSample(int code, int previous, int step) {
  int next = previous + imaDifference(code, step);
  if (next > 32767) next = 32767;
  if (next < -32768) next = -32768;
  return next;
}

FMOD_RESULT CodecWav::decodeIMAADPCM(const uint8_t* src, int16_t* dst, int blockCount, int blockStride,
                                     int samplesPerBlock, int outputStride) {
  for (int b = 0; b < blockCount; ++b) {
    const uint8_t* block = src + static_cast<size_t>(b) * blockStride;
    int16_t* out = dst + static_cast<size_t>(b) * samplesPerBlock * outputStride;
    ImaChannel ch;
    // Blocks before a bad one have already been written to dst when this returns.
    if (!readBlockHeader(block, &ch)) return FMOD_ERR_FILE_BAD;
    out[0] = static_cast<int16_t>(ch.sample);
    const uint8_t* codes = block + 4;
    for (int k = 1; k < samplesPerBlock; ++k) {
      // Sample 0 came from the header, so sample k uses code k - 1, low nibble first. A 64-sample
      // block thus uses 63 of its 64 codes.
      int n = k - 1;
      int code = (codes[n >> 1] >> ((n & 1) * 4)) & 0xF;
      ch.step(code);
      out[static_cast<size_t>(k) * outputStride] = static_cast<int16_t>(ch.sample);
    }
  }
  return FMOD_OK;
}

FMOD_RESULT CodecWav::decodeIMAADPCMStereo(const uint8_t* src, int16_t* dst, int groupCount, int groupStride,
                                           int samplesPerBlock) {
  for (int g = 0; g < groupCount; ++g) {
    const uint8_t* group = src + static_cast<size_t>(g) * groupStride;
    int16_t* out = dst + static_cast<size_t>(g) * samplesPerBlock * 2;
    ImaChannel ch[2];
    if (!readBlockHeader(group, &ch[0]) || !readBlockHeader(group + 4, &ch[1])) return FMOD_ERR_FILE_BAD;
    out[0] = static_cast<int16_t>(ch[0].sample);
    out[1] = static_cast<int16_t>(ch[1].sample);
    const uint8_t* words = group + 8;
    int done = 1;
    while (done < samplesPerBlock) {
      // A word holds 8 codes, so 64 samples are the stored one, seven rounds of 8 and a last round
      // of 7.
      int n = samplesPerBlock - done < 8 ? samplesPerBlock - done : 8;
      for (int c = 0; c < 2; ++c) {
        const uint8_t* word = words + c * 4;
        for (int k = 0; k < n; ++k) {
          ch[c].step((word[k >> 1] >> ((k & 1) * 4)) & 0xF);
          out[static_cast<size_t>(done + k) * 2 + c] = static_cast<int16_t>(ch[c].sample);
        }
      }
      words += 8;
      done += n;
    }
  }
  return FMOD_OK;
}

FMOD_RESULT decodeBankImaGroup(const uint8_t* group, int channels, bool stereoLayout, int16_t* dst) {
  const int spb = IMA_BANK_SAMPLES_PER_BLOCK;
  if (channels == 1) return CodecWav::decodeIMAADPCM(group, dst, 1, IMA_BLOCK_BYTES, spb, 1);
  if (channels == 2 && stereoLayout) return CodecWav::decodeIMAADPCMStereo(group, dst, 1, 2 * IMA_BLOCK_BYTES, spb);
  // Each channel's block is spread over the group in 2-byte units; gather it first.
  for (int c = 0; c < channels; ++c) {
    uint8_t block[IMA_BLOCK_BYTES];
    for (int k = 0; k < static_cast<int>(IMA_BLOCK_BYTES / 2); ++k) {
      // In a stereo group, unit 2 of channel 1 lies at byte 2 * (1 + 2 * 2) = 10.
      std::memcpy(block + 2 * k, group + 2 * (c + k * channels), 2);
    }
    // Starting at dst + c with a stride of channels interleaves the output.
    FMOD_RESULT r = CodecWav::decodeIMAADPCM(block, dst + c, 1, IMA_BLOCK_BYTES, spb, channels);
    if (r != FMOD_OK) return r;
  }
  return FMOD_OK;
}

}  // namespace FMOD
