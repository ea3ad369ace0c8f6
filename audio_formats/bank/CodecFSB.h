// FMOD::CodecFSB: the audio kit's reader of FSB4 sound banks. Opens a bank as a sound whose
// subsounds are its samples, reads PCM and IMA ADPCM itself and hands VAG to its decoder.
#pragma once

#include <cstdint>

#include "audio_formats/bank/Fsb4Records.h"
#include "audio_formats/bank/FsbReader.h"

namespace FMOD {

class CodecFSB : public FsbReader {
 public:
  CodecFSB();

  static FMOD_CODEC_DESCRIPTION* getDescriptionEx();

  // For tools and tests.
  const Fsb4Header& header() const { return header_; }

 private:
  FMOD_RESULT readBankHeader(uint32_t mode) override;
  uint32_t sharedKey(int servedCount, uint8_t* key) const override;
  FMOD_RESULT takeArea(bool readHere) override;
  FMOD_RESULT walk(const uint8_t* servedMap) override;
  FMOD_RESULT checkForOpenMode(FMOD_CREATESOUNDEXINFO* exinfo) override;
  FMOD_RESULT chooseDecoder() override;
  void applyServedCount(uint32_t count) override { header_.numSamples = count; }
  FMOD_RESULT waveFormat(int index, FMOD_CODEC_WAVEFORMAT* format, bool duringOpen) const override;
  Reading readingOf(int subsound) const override;
  uint32_t storedUnit(int working) const override;
  FMOD_RESULT applyDefaults(int subsound, SoundI* sound) const override;
  SyncPoints syncPointsOf(int subsound) const override;

  bool basicHeaders() const { return (header_.flags & FSB4_FLAG_BASIC_HEADERS) != 0; }
  // The full header whose properties subsound has: its own, or with basic headers the first.
  Fsb4SampleHeader fullHeaderOf(int subsound) const;
  uint32_t modeOf(int subsound) const;  // its mode alone

  Fsb4Header header_{};
  uint8_t headerBytes_[FSB4_HEADER_SIZE] = {};
  uint32_t speakerBits_ = 0;
  const uint8_t* firstHeader_ = nullptr;
  Fsb4SampleHeader first_{};  // firstHeader_ decoded
};

}  // namespace FMOD
