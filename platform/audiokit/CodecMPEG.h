// FMOD::CodecMPEG: the kit's decoder of MPEG audio (Layers II and III, MPEG-1/2/2.5) as
// sound banks store it. This side decides which bytes are a frame and how long each frame
// is stored (bank padding, channel-pair order, resynchronisation); libmpg123, fed one
// accepted frame at a time, only turns a frame into samples.
#pragma once

#include <cstdint>

#include "platform/audiokit/CodecTypes.h"

struct mpg123_handle_struct;

namespace FMOD {

class Codec;
class File;

enum : uint32_t {
  MPEG_SAMPLES_PER_FRAME = 1152,   // the unit of positioning, whatever the version
  MPEG_DECODED_FRAME_BYTES = 2304, // per channel, 16-bit
  MPEG_MIN_BODY = 16,
  MPEG_MAX_BODY = 1792,
  MPEG_MAX_STATES = 16,
};

struct MpegFrameHeader {
  int version;      // 1, 2, or 25 for MPEG-2.5
  int layer;        // 2 or 3
  int rate;         // Hz
  int channels;     // of the frame: 1 (single channel) or 2
  uint32_t body;    // body length, header excluded
  uint32_t stored;  // bytes the bank stores after the header
};

// The header fields alone: 0, or FMOD_ERR_FORMAT when the 4 bytes are not an accepted
// frame header. stored is the body length as is.
FMOD_RESULT decodeMpegFrameHeader(const uint8_t bytes[4], MpegFrameHeader* out);

class CodecMPEG {
 public:
  CodecMPEG() = default;
  ~CodecMPEG();
  CodecMPEG(const CodecMPEG&) = delete;
  CodecMPEG& operator=(const CodecMPEG&) = delete;

  // One decoding state, or one per channel for samples of more than two channels; bank
  // Layer III padding of 0, 2 or 4 bytes. FMOD_ERR_MEMORY, or FMOD_ERR_INTERNAL when the
  // library will not make a decoder.
  FMOD_RESULT init(int states, int layer3Padding);
  // The current subsound: where its data start, and its format. Resets every state.
  void attach(File* file, uint64_t dataStart, const FMOD_CODEC_WAVEFORMAT& format);
  // Clears every state's layer and last body length and restarts its decoder.
  void reset();

  // The header as this decoder stores it for the state of the pair at channel b.
  FMOD_RESULT decodeHeader(const uint8_t bytes[4], int b, MpegFrameHeader* out) const;
  // Decodes one frame time (every channel pair once) into size bytes of 16-bit samples
  // interleaved by the subsound's channels.
  FMOD_RESULT readInternal(void* buffer, uint32_t size, uint32_t* produced);
  // Seeks near position and has reader decode and drop up to it, in output frames of
  // working channels.
  FMOD_RESULT setPositionInternal(Codec* reader, uint32_t position, uint32_t unit, int working);

 private:
  struct State {
    mpg123_handle_struct* handle = nullptr;
    int layer = 0;
    uint32_t lastBody = 0;
  };
  int stateOf(int b) const { return format_.channels > 2 && b < states_ ? b : 0; }
  FMOD_RESULT nextFrame(int b, MpegFrameHeader* header);
  // Decodes the frame in frame_ with state s into out; false when the library fails.
  bool decodeFrame(State& s, uint32_t bytes, int16_t* out, int stride, uint32_t room, uint32_t* frames);

  State state_[MPEG_MAX_STATES];
  int states_ = 0;
  int padding_ = 0;
  File* file_ = nullptr;
  uint64_t dataStart_ = 0;
  FMOD_CODEC_WAVEFORMAT format_{};
  uint8_t frame_[4 + 2048] = {};
  int16_t pcm_[MPEG_SAMPLES_PER_FRAME * 2] = {};
};

}  // namespace FMOD
