// FMOD::CodecFSB: the audio kit's reader of FSB4 sound banks. Opens a bank as a sound whose
// subsounds are its samples, reads PCM and IMA ADPCM itself and hands VAG to its decoder.
#pragma once

#include <cstdint>

#include "audio_formats/bank/CodecVAG.h"
#include "audio_formats/bank/Fsb4Records.h"
#include "platform/audiokit/Codec.h"

namespace FMOD {

struct SharedHeaders;

// What a walk of the sample-header area finds for the subsounds served. Shared between
// opens (read-only) when every sample is served.
struct Fsb4Layout {
  const uint8_t** headers;     // per subsound: its full header, or its basic header
  uint64_t* dataOffsets;       // per subsound, from the start of the file
  const uint8_t** syncBlocks;  // per subsound, or null when no sample has a sync block
  int count;
  int largestChannels;
  bool anyIma;
  bool anyRefusedUnlessHardware;  // a full header with mode 0x01000000
  bool anyMultichannelMpegCelt;
};

class CodecFSB : public Codec {
 public:
  CodecFSB();
  ~CodecFSB() override;

  static FMOD_CODEC_DESCRIPTION* getDescriptionEx();

  static FMOD_RESULT openCallback(FMOD_CODEC_STATE* state, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo);
  static FMOD_RESULT closeCallback(FMOD_CODEC_STATE* state);
  static FMOD_RESULT readCallback(FMOD_CODEC_STATE* state, void* buffer, uint32_t size, uint32_t* read);
  static FMOD_RESULT setPositionCallback(FMOD_CODEC_STATE* state, int subsound, uint32_t position, uint32_t unit);
  static FMOD_RESULT getPositionCallback(FMOD_CODEC_STATE* state, uint32_t* position, uint32_t unit);
  static FMOD_RESULT soundCreateCallback(FMOD_CODEC_STATE* state, int subsound, SoundI* sound);
  static FMOD_RESULT getWaveFormatCallback(FMOD_CODEC_STATE* state, int index, FMOD_CODEC_WAVEFORMAT* format);
  static FMOD_RESULT resetCallback(FMOD_CODEC_STATE* state);
  static FMOD_RESULT canPointCallback(FMOD_CODEC_STATE* state);
  static FMOD_RESULT getMemoryUsedCallback(FMOD_CODEC_STATE* state, FMOD_MEMORY_TRACKER* tracker);
  static uint64_t getHeaderIdCallback(FMOD_CODEC_STATE* state);

  FMOD_RESULT openInternal(uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo);
  FMOD_RESULT closeInternal();
  FMOD_RESULT readInternal(void* buffer, uint32_t size, uint32_t* read);
  FMOD_RESULT setPositionInternal(int subsound, uint32_t position, uint32_t unit);
  FMOD_RESULT getWaveFormatInternal(int index, FMOD_CODEC_WAVEFORMAT* format) const;
  FMOD_RESULT soundCreateInternal(int subsound, SoundI* sound);

  // For tools and tests.
  const Fsb4Header& header() const { return header_; }
  uint64_t dataStart() const { return dataStart_; }
  uint64_t dataOffset(int subsound) const;
  bool sharesHeaders() const { return entry_ != nullptr; }

 private:
  FMOD_RESULT resetInternal();
  FMOD_RESULT canPointInternal();
  uint64_t bytesHeld() const;
  bool basicHeaders() const { return (header_.flags & FSB4_FLAG_BASIC_HEADERS) != 0; }
  const uint8_t* fullHeaderOf(int subsound) const;
  FMOD_RESULT walk(const uint8_t* servedMap);
  FMOD_RESULT checkForOpenMode() const;
  FMOD_RESULT chooseDecoder();
  FMOD_RESULT readPcm(uint8_t* out, uint32_t size, uint32_t* read);

  Fsb4Header header_{};
  uint8_t headerBytes_[FSB4_HEADER_SIZE] = {};
  uint64_t dataStart_ = 0;
  uint32_t openMode_ = 0;
  uint32_t speakerBits_ = 0;
  const uint8_t* firstHeader_ = nullptr;

  uint8_t* area_ = nullptr;  // the sample-header area; owned unless the entry has it
  bool ownsArea_ = false;
  Fsb4Layout* layout_ = nullptr;
  bool ownsLayout_ = false;
  SharedHeaders* entry_ = nullptr;

  int current_ = 0;
  FMOD_CODEC_WAVEFORMAT currentFormat_{};
  uint32_t currentMode_ = 0;  // the sample mode of the current subsound's full header

  bool compressedIma_ = false;
  bool hasVag_ = false;
  CodecVAG vag_;
  uint8_t* readBuffer_ = nullptr;
  uint32_t readBufferLength_ = 0;
  bool memoryReported_ = false;
};

}  // namespace FMOD
