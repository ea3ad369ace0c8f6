// The base of the kit's codec readers: the state the callbacks receive, the file, and the
// buffered read through which the kit takes a reader's output in whole decoded units.
#pragma once

#include <cstdint>

#include "platform/audiokit/CodecTypes.h"

namespace FMOD {

class SystemI;

class Codec {
 public:
  explicit Codec(const FMOD_CODEC_DESCRIPTION* description);
  virtual ~Codec() = default;
  Codec(const Codec&) = delete;
  Codec& operator=(const Codec&) = delete;

  static Codec* fromState(FMOD_CODEC_STATE* state) {
    return state != nullptr ? static_cast<Codec*>(state->plugindata) : nullptr;
  }

  // Kit side. read hands the reader's read callback the whole decoded unit when the reader
  // has one (pcmBuffer), and serves the caller from it; without one it reads straight.
  FMOD_RESULT read(void* buffer, uint32_t size, uint32_t* got);
  // Drops what the decoded unit still holds, then positions the reader.
  FMOD_RESULT setPosition(int subsound, uint32_t position, uint32_t timeunit);
  FMOD_RESULT waveFormat(int index, FMOD_CODEC_WAVEFORMAT* out);

  FMOD_CODEC_STATE state{};
  const FMOD_CODEC_DESCRIPTION* description;
  SystemI* system = nullptr;  // the creating system, set before open
  int soundType = 0;
  uint32_t soundMode = 0;     // the mode of the sound being created
  int outputChannels = 0;     // channels of the frames the reader's read gives

  // What the kit's shared decoders need of a bank kept compressed, set by its reader.
  int compressedMpegPadding = 0;          // Layer III padding: 0, 2 or 4 bytes
  bool compressedVorbisCompact = false;   // 2-byte Vorbis packet headers
  bool compressedImaStereoLayout = false; // stereo IMA ADPCM samples in 4-byte words

  // The reader's decoded unit, allocated and freed by the reader.
  uint8_t* pcmBuffer = nullptr;
  uint32_t pcmBufferLength = 0;

 private:
  uint32_t pcmFilled_ = 0;
  uint32_t pcmOffset_ = 0;
};

}  // namespace FMOD
