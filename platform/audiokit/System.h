// The audio kit's system as its bank readers meet it: the codec registry tried by
// priority, sound creation from a file name or memory, and the settings readers consult.
#pragma once

#include <cstdint>

#include "platform/audiokit/CodecTypes.h"

namespace FMOD {

class Codec;
class DecoderPool;
class File;
class SoundI;

// The output's optional answer to "can you play this format yourself": 0 or 1 accept.
typedef int (*FMOD_OUTPUT_FORMATQUERY)(uint32_t mode, const FMOD_CODEC_WAVEFORMAT* format);

class SystemI {
 public:
  SystemI() = default;
  ~SystemI();
  SystemI(const SystemI&) = delete;
  SystemI& operator=(const SystemI&) = delete;

  // Registers the kit's built-in readers through registerBuiltInCodecs.
  FMOD_RESULT init();
  // Lower priorities are tried first; equal ones in registration order.
  FMOD_RESULT registerCodec(const FMOD_CODEC_DESCRIPTION* description, int priority);
  int numCodecs() const { return numCodecs_; }

  // nameOrData is a file name, or with FMOD_OPENMEMORY / FMOD_OPENMEMORY_POINT a memory
  // block of exinfo->length bytes that the caller keeps alive while the sound lives.
  FMOD_RESULT createSound(const char* nameOrData, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo, SoundI** sound);
  // As createSound; fileOut (may be null) receives the opened file, which the sound owns.
  FMOD_RESULT createSoundInternal(const char* nameOrData, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo,
                                  File** fileOut, SoundI** sound);

  // The pool of shared decoders for samples of format kept compressed, made on first use
  // with as many decoders as setCompressedDecoders gave (32 when none); FMOD_ERR_MEMORY.
  FMOD_RESULT decoderPool(int format, DecoderPool** pool);
  void setCompressedDecoders(int count) { compressedDecoders_ = count; }
  bool hasDecoderPool(int format) const;

  // Largest channel count that software mixing accepts.
  void setSoftwareInputChannels(int channels) { softwareInputChannels_ = channels; }
  int softwareInputChannels() const { return softwareInputChannels_; }
  void setOutputFormatQuery(FMOD_OUTPUT_FORMATQUERY query) { outputFormatQuery_ = query; }
  FMOD_OUTPUT_FORMATQUERY outputFormatQuery() const { return outputFormatQuery_; }

 private:
  struct Entry {
    const FMOD_CODEC_DESCRIPTION* description;
    int priority;
  };
  FMOD_RESULT openSound(const char* nameOrData, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo, File** fileOut,
                        SoundI** sound);
  FMOD_RESULT openReader(File* file, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo, Codec** out);
  FMOD_RESULT setUpSubsounds(SoundI* container, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo);

  Entry* codecs_ = nullptr;
  int numCodecs_ = 0;
  int softwareInputChannels_ = 6;
  FMOD_OUTPUT_FORMATQUERY outputFormatQuery_ = nullptr;
  int compressedDecoders_ = 0;
  DecoderPool* pools_[4] = {};  // IMA ADPCM, MPEG, CELT, Vorbis
};

// Registers the kit's built-in readers, the sound banks' FSB5 reader at priority 250 and FSB4
// reader at 300 (audio_formats/BankReaderRegistration.cpp). The layers run one way:
// audio_formats/ builds on the kit, which meets the readers only through this hook and its
// codec registry.
FMOD_RESULT registerBuiltInCodecs(SystemI& system);

}  // namespace FMOD
