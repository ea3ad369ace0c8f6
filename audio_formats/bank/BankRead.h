// Reading steps that both bank readers share: PCM conversion, widening frames to the
// working channel count, one IMA ADPCM block group, and decode-and-discard after a seek.
#pragma once

#include <cstdint>

#include "platform/audiokit/fmod_result.h"

namespace FMOD {

class Codec;
class File;

// Inverts the top bit of 8-bit data; swaps 16- or 32-bit values when bigEndian.
void convertPcm(uint8_t* data, uint32_t bytes, int format, bool bigEndian);

// Widens the frames in data (unit bytes per sample, channels per frame) in place to
// working channels: a mono frame fills every channel, otherwise missing ones are zero.
// data must hold the widened frames. Returns the widened byte count.
uint32_t widenFrames(uint8_t* data, uint32_t bytes, uint32_t unit, int channels, int working);

// Reads one block group (36 × channels bytes) into readBuffer and decodes it into dst as
// 64 frames. dstSize must hold them. The file's result, or FMOD_ERR_FILE_BAD for a bad step
// index.
FMOD_RESULT readImaGroup(File* file, uint8_t* readBuffer, int channels, bool stereoLayout, void* dst,
                         uint32_t dstSize, uint32_t* produced);

// Decodes and drops bytes of output through the kit's buffered read, 1000 bytes at most
// per read; a read that gives nothing counts as done.
FMOD_RESULT discardDecoded(Codec* codec, uint64_t bytes);

}  // namespace FMOD

namespace FMOD {

// Reads data kept as stored (PCM, or compressed bytes) for a subsound of channels whose
// frames are widened to working: unit bytes per sample, converted as convertPcm does.
// Results other than FMOD_OK and FMOD_ERR_FILE_EOF are returned before any conversion.
FMOD_RESULT readStoredFrames(File* file, uint8_t* out, uint32_t size, uint32_t unit, int channels, int working,
                             int format, bool bigEndian, uint32_t* read);

// Seeks to the block group holding position (64 frames a group) and decodes and drops
// the frames before it; frames weigh 2 × working bytes once widened.
FMOD_RESULT positionIma(Codec* codec, File* file, uint64_t base, uint64_t position, int channels, int working);

// The channel mask of a subsound: a channel-layout value of 0, 1 or 2 names its mask; any
// other (-1: none given) leaves the default of six and four channels.
uint32_t speakerMask(int layoutValue, int channels);

// The byte offset of a position in data read as stored, by the reported format.
uint64_t storedByteOffset(int format, uint64_t position, uint64_t channels);

enum : uint32_t {
  MPEG_SAMPLES_PER_GRANULE = 576,  // where the loops of MPEG samples kept compressed start
  VAG_MAX_BLOCK_ALIGN = 16384,     // undecoded VAG goes in whole rounds of every channel's block up to this
};

// The bytes of one sample of a PCM format; 0 for any other format.
uint32_t pcmSampleBytes(int format);

// A subsound's block alignment by the format it reports; decodedVag: 16-bit samples that
// the VAG decoder gives a block at a time.
int blockAlign(int format, int channels, bool decodedVag);

}  // namespace FMOD
