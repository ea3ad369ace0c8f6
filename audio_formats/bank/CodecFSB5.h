// FMOD::CodecFSB5: the audio kit's reader of FSB5 sound banks. Opens a bank as a sound whose
// subsounds are its samples, reads PCM and IMA ADPCM itself and hands VAG to its decoder.
#pragma once

#include <cstdint>

#include "audio_formats/bank/ByteCursor.h"
#include "audio_formats/bank/Fsb5Records.h"
#include "audio_formats/bank/FsbReader.h"

namespace FMOD {

class CodecFSB5 : public FsbReader {
 public:
  CodecFSB5();

  static FMOD_CODEC_DESCRIPTION* getDescriptionEx();
  static FMOD_RESULT getSampleChunkCallback(FMOD_CODEC_STATE* state, int subsound, const void** data, uint32_t* size);

  // For tools and tests.
  const Fsb5Header& header() const { return header_; }
  uint32_t headerSize() const { return headerSize_; }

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
  SyncPoints syncPointsOf(int subsound) const override;
  FMOD_RESULT bindVorbis(int subsound) override;
  void closeLayout() override { setupKeys_.reset(); }

  // The sample's Vorbis chunk, or null.
  const uint8_t* vorbisChunkOf(int subsound, uint32_t* size) const;
  FMOD_RESULT registerVorbisSetups();

  // The setup keys this open registered, released when it closes.
  struct SetupKeys {
    uint32_t* keys = nullptr;
    int count = 0;
    ~SetupKeys() { reset(); }
    void reset();
  };

  const uint8_t* areaEnd() const { return area_ + header_.sampleHeadersSize; }
  // Where sample j's name begins in the name table, as the table stores it.
  uint32_t nameOffsetOf(uint32_t j) const {
    return loadU32(nameTable_ + FSB5_NAME_OFFSET_SIZE * static_cast<size_t>(j));
  }

  Fsb5Header header_{};
  uint32_t headerSize_ = FSB5_HEADER_SIZE;
  const uint8_t* nameTable_ = nullptr;  // in the area, when the open read the names
  SetupKeys setupKeys_;
};

}  // namespace FMOD
