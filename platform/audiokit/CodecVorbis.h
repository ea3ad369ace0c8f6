// FMOD::CodecVorbis: the kit's decoder of Vorbis audio as FSB5 banks store it: packets
// behind a short size header, no identification or comment packets (both made here from
// the sample's channels and rate, with block sizes 256 and 2048), and the setup header named
// by a 32-bit key in the process-wide VorbisSetupCache. libvorbis decodes the packets,
// which are handed to it as ogg_packets with no Ogg framing.
#pragma once

#include <vorbis/codec.h>

#include <cstdint>

#include "platform/audiokit/CodecTypes.h"

namespace FMOD {

class File;

enum : uint32_t {
  VORBIS_MAX_PACKET = 6144,
  VORBIS_SAMPLES_PER_DECODE = 1024,
  VORBIS_SEEK_ENTRY_BYTES = 8,
};

// Decoded setups by key, shared by every sample and bank that names the key; guarded by the
// kit's global mutex. A setup is decoded once, for the channels and rate of the first
// registration, and never changed after, so decoders read it without the mutex.
// Its entries are made and released through CodecVorbis::getSetupHeader and
// releaseSetupHeader.
class VorbisSetupCache {
 public:
  // The cached setup, or null. Valid while the caller's reference is held.
  static const vorbis_info* find(uint32_t key);
  // For tests: references held on key (0 when not cached), and entries cached.
  static int references(uint32_t key);
  static int size();
};

class CodecVorbis {
 public:
  // One more reference to key in the setup cache: a cached entry, else one built from header
  // (or, without it, from the built-in table, which is empty here). FMOD_ERR_INTERNAL for a
  // key with no header, FMOD_ERR_FORMAT for a header that is no Vorbis setup,
  // FMOD_ERR_FILE_BAD for one libvorbis rejects, FMOD_ERR_MEMORY; a failure leaves the cache
  // as it was.
  static FMOD_RESULT getSetupHeader(int channels, int rate, uint32_t key, const uint8_t* header, uint32_t length);
  // FMOD_ERR_INTERNAL when the key is not cached; the last reference frees the setup.
  static FMOD_RESULT releaseSetupHeader(uint32_t key);

  CodecVorbis() = default;
  ~CodecVorbis();
  CodecVorbis(const CodecVorbis&) = delete;
  CodecVorbis& operator=(const CodecVorbis&) = delete;

  // 2-byte size prefixes in 2-byte packet headers (compact), or 4-byte ones in 20 bytes.
  void setFraming(bool compact);
  void attach(File* file, uint64_t dataStart, const FMOD_CODEC_WAVEFORMAT& format);
  // Binds the decoder to key's cached setup (FMOD_ERR_INTERNAL when not cached) and to a
  // seek table of entries bytes, checked to lie in the sample and never go backwards
  // (FMOD_ERR_FILE_BAD); restarts the decoding state.
  FMOD_RESULT initDecoder(uint32_t key, const uint8_t* seekTable, uint32_t seekTableBytes);
  // initDecoder with the key and seek table of a sample's Vorbis chunk, laid out as the
  // framing says (compact: key, a word, the table; full: a word, key, table and setup
  // lengths, the table); FMOD_ERR_FILE_BAD for a chunk too short for what it names.
  FMOD_RESULT initFromChunk(const uint8_t* chunk, uint32_t size);
  FMOD_RESULT readPacketSize(uint32_t* length);
  FMOD_RESULT readInternal(void* buffer, uint32_t size, uint32_t* produced);
  FMOD_RESULT setPositionInternal(uint32_t position);
  void reset();

 private:
  // Reads the next packet whole into packet_ and decodes it into the state.
  FMOD_RESULT decodeNextPacket();
  FMOD_RESULT checkPacket(uint32_t length) const;
  uint32_t take(int16_t* out, uint32_t frames, bool keep);

  File* file_ = nullptr;
  uint64_t dataStart_ = 0;
  FMOD_CODEC_WAVEFORMAT format_{};
  uint32_t prefixBytes_ = 4;
  uint32_t headerBytes_ = 20;
  const vorbis_info* setup_ = nullptr;
  const uint8_t* seekTable_ = nullptr;
  uint32_t seekEntries_ = 0;
  bool ready_ = false;  // state and block initialised for setup_
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  int64_t packetNumber_ = 0;
  uint8_t packet_[VORBIS_MAX_PACKET] = {};
};

}  // namespace FMOD
