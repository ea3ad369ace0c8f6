// FMOD::CodecFSB5: the audio kit's reader of FSB5 sound banks. Opens a bank as a sound whose
// subsounds are its samples, reads PCM and IMA ADPCM itself and hands VAG to its decoder.
#pragma once

#include <cstdint>

#include "audio_formats/bank/CodecVAG.h"
#include "audio_formats/bank/Fsb5Records.h"
#include "platform/audiokit/Codec.h"

namespace FMOD {

struct SharedHeaders;

// What a walk of the sample headers finds for the subsounds served. Shared between opens
// (read-only) when every sample is served.
struct Fsb5Layout {
  const uint8_t** headers;     // per subsound: its sample word
  uint64_t* dataOffsets;       // per subsound, from the start of the file
  uint32_t* dataLengths;       // per subsound
  int* sampleIndex;            // per subsound: its sample's place in the bank
  const uint8_t** syncChunks;  // per subsound: the word of its sync chunk, or null table
  int count;
  int largestChannels;
  bool anyMultichannel;
};

class CodecFSB5 : public Codec {
 public:
  CodecFSB5();
  ~CodecFSB5() override;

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
  static FMOD_RESULT getSampleChunkCallback(FMOD_CODEC_STATE* state, int subsound, const void** data, uint32_t* size);

  FMOD_RESULT openInternal(uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo);
  FMOD_RESULT readHeader();
  FMOD_RESULT closeInternal();
  FMOD_RESULT readInternal(void* buffer, uint32_t size, uint32_t* read);
  FMOD_RESULT setPositionInternal(int subsound, uint32_t position, uint32_t unit);
  FMOD_RESULT getPositionInternal(uint32_t* position, uint32_t unit);
  FMOD_RESULT getWaveFormatInternal(int index, FMOD_CODEC_WAVEFORMAT* format, bool duringOpen = false) const;
  FMOD_RESULT soundCreateInternal(int subsound, SoundI* sound);

  // For tools and tests.
  const Fsb5Header& header() const { return header_; }
  uint32_t headerSize() const { return headerSize_; }
  uint64_t dataStart() const { return dataStart_; }
  uint64_t dataOffset(int subsound) const;
  bool sharesHeaders() const { return entry_ != nullptr; }

 private:
  FMOD_RESULT resetInternal();
  FMOD_RESULT canPointInternal();
  uint64_t bytesHeld() const;
  FMOD_RESULT walk(const uint8_t* servedMap);
  FMOD_RESULT checkNames() const;
  FMOD_RESULT setUpFormat();
  const uint8_t* areaEnd() const { return area_ + header_.sampleHeadersSize; }

  Fsb5Header header_{};
  uint32_t headerSize_ = FSB5_HEADER_SIZE;
  uint64_t dataStart_ = 0;
  uint32_t openMode_ = 0;

  uint8_t* area_ = nullptr;  // sample headers, then the name table when it was read
  bool ownsArea_ = false;
  const uint8_t* nameTable_ = nullptr;
  Fsb5Layout* layout_ = nullptr;
  bool ownsLayout_ = false;
  SharedHeaders* entry_ = nullptr;

  int current_ = 0;
  FMOD_CODEC_WAVEFORMAT currentFormat_{};

  bool compressedIma_ = false;
  CodecVAG vag_;
  uint8_t* readBuffer_ = nullptr;
  uint32_t readBufferLength_ = 0;
  bool memoryReported_ = false;
};

}  // namespace FMOD
