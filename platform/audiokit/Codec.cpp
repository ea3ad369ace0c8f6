// The kit's buffered read over a codec reader.
#include "platform/audiokit/Codec.h"

#include <cstring>

namespace FMOD {

// Serves decoded bytes in whatever sizes the caller asks for, through the reader's callbacks. When
// the reader has a decoded unit, read refills it once it is drained and copies from it, so
// leftovers carry over to the next call until setPosition drops them. The constructor stores this
// object in plugindata, which is where fromState finds it.
Codec::Codec(const FMOD_CODEC_DESCRIPTION* d) : description(d) { state.plugindata = this; }

FMOD_RESULT Codec::read(void* buffer, uint32_t size, uint32_t* got) {
  *got = 0;
  if (pcmBuffer == nullptr || pcmBufferLength == 0) return description->read(&state, buffer, size, got);
  uint8_t* out = static_cast<uint8_t*>(buffer);
  while (*got < size) {
    if (pcmOffset_ == pcmFilled_) {
      uint32_t produced = 0;
      pcmOffset_ = pcmFilled_ = 0;
      FMOD_RESULT r = description->read(&state, pcmBuffer, pcmBufferLength, &produced);
      pcmFilled_ = produced < pcmBufferLength ? produced : pcmBufferLength;
      // A refill that gives nothing ends the read even when earlier units filled part of the
      // buffer, so *got can be nonzero beside an error or end of file.
      if (pcmFilled_ == 0) return r != FMOD_OK ? r : FMOD_ERR_FILE_EOF;
      if (r != FMOD_OK) {
        // Serve what was decoded before the failure, then report it.
        uint32_t n = size - *got < pcmFilled_ ? size - *got : pcmFilled_;
        std::memcpy(out + *got, pcmBuffer, n);
        *got += n;
        pcmOffset_ = n;
        return r;
      }
    }
    uint32_t n = pcmFilled_ - pcmOffset_;
    if (n > size - *got) n = size - *got;
    std::memcpy(out + *got, pcmBuffer + pcmOffset_, n);
    pcmOffset_ += n;
    *got += n;
  }
  return FMOD_OK;
}

FMOD_RESULT Codec::setPosition(int subsound, uint32_t position, uint32_t timeunit) {
  pcmFilled_ = pcmOffset_ = 0;
  return description->setposition(&state, subsound, position, timeunit);
}

FMOD_RESULT Codec::waveFormat(int index, FMOD_CODEC_WAVEFORMAT* out) {
  return description->getwaveformat(&state, index, out);
}

}  // namespace FMOD
