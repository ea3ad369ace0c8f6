// Open steps shared by the FSB4 and FSB5 readers.
#include "audio_formats/bank/BankOpen.h"

#include <cstdio>

#include "audio_formats/bank/CodecVAG.h"
#include "audio_formats/bank/ImaAdpcm.h"
#include "platform/audiokit/Codec.h"
#include "platform/audiokit/CodecCELT.h"
#include "platform/audiokit/CodecMPEG.h"
#include "platform/audiokit/CodecVorbis.h"
#include "platform/audiokit/File.h"
#include "platform/audiokit/Memory.h"

namespace FMOD {

// Served samples keep bank order, not list order: with 10 samples and the list {7, 2}, count is 2
// and the map marks entries 2 and 7, so the FSB4 walk makes sample 2 subsound 0. On failure map
// stays null, but count and applyList are already set, so out must not be used.
FMOD_RESULT chooseServedSamples(const FMOD_CREATESOUNDEXINFO* exinfo, uint32_t numSamples, ServedSamples* out) {
  *out = ServedSamples{};
  out->count = static_cast<int>(numSamples);
  if (exinfo == nullptr || exinfo->inclusionlist == nullptr || exinfo->inclusionlistnum <= 0 ||
      exinfo->numsubsounds != exinfo->inclusionlistnum) {
    return FMOD_OK;
  }
  out->applyList = true;
  out->count = exinfo->inclusionlistnum;
  uint8_t* map = static_cast<uint8_t*>(Memory::calloc(numSamples));
  if (map == nullptr) return FMOD_ERR_MEMORY;
  for (int k = 0; k < exinfo->inclusionlistnum; ++k) {
    int index = exinfo->inclusionlist[k];
    // The range test comes first, since map[index] may only be read for a valid index; a mark
    // already there means a duplicate.
    if (index < 0 || static_cast<uint32_t>(index) >= numSamples || map[index]) {
      Memory::free(map);
      return FMOD_ERR_INVALID_PARAM;
    }
    map[index] = 1;
  }
  // As many distinct valid indices as samples means that all are served, which a null map says.
  if (static_cast<uint32_t>(out->count) == numSamples) Memory::free(map);  // every sample after all
  else out->map = map;
  return FMOD_OK;
}

void releaseServedSamples(ServedSamples* served) {
  Memory::free(served->map);
  served->map = nullptr;
}

void clearAppliedList(FMOD_CREATESOUNDEXINFO* exinfo) {
  exinfo->inclusionlist = nullptr;
  exinfo->inclusionlistnum = 0;
}

bool allZero(const uint8_t* bytes, uint32_t length) {
  for (uint32_t i = 0; i < length; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

// The caller reads the header area itself in two cases: when *created is set, and when *entry is
// null with FMOD_OK. The file position has not moved in either.
FMOD_RESULT takeSharedHeaders(SharedHeaderList& list, const uint8_t* key, uint32_t keyLength, const uint8_t* hash,
                              File* file, uint32_t areaSize, SharedHeaders** entry, bool* created) {
  FMOD_RESULT r = list.acquire(key, keyLength, !allZero(hash, 16), entry, created);
  // A creator must leave before the wait below, as it is the one that has to make the entry ready.
  if (r != FMOD_OK || *created) return r;
  if (!list.waitReady(*entry)) {
    *entry = nullptr;  // its creator failed
    return FMOD_OK;
  }
  r = file->seek(areaSize, SEEK_CUR);
  if (r != FMOD_OK) {
    list.release(*entry);
    *entry = nullptr;
  }
  return r;
}

FMOD_RESULT allocateDecodeUnits(Codec* codec, bool ima, bool vag, bool mpeg, bool celt, bool vorbis, int largest,
                                uint8_t** readBuffer, uint32_t* readLength) {
  // Mono is sized as two channels, since its frames may be widened to stereo.
  const uint32_t wide = static_cast<uint32_t>(largest < 2 ? 2 : largest);
  uint32_t unit = 0;
  if (ima) {
    *readLength = IMA_BLOCK_BYTES * wide;
    *readBuffer = static_cast<uint8_t*>(Memory::alloc(*readLength));
    if (*readBuffer == nullptr) return FMOD_ERR_MEMORY;
    unit = IMA_BANK_SAMPLES_PER_BLOCK * 2 * wide;
  }
  if (vag && VAG_DECODED_BLOCK_BYTES * static_cast<uint32_t>(largest) > unit) {
    unit = VAG_DECODED_BLOCK_BYTES * static_cast<uint32_t>(largest);
  }
  if (mpeg && MPEG_DECODED_FRAME_BYTES * wide > unit) unit = MPEG_DECODED_FRAME_BYTES * wide;
  if (celt && CELT_DECODED_FRAME_BYTES * wide > unit) unit = CELT_DECODED_FRAME_BYTES * wide;
  if (vorbis && VORBIS_SAMPLES_PER_DECODE * 2 * wide > unit) unit = VORBIS_SAMPLES_PER_DECODE * 2 * wide;
  // One buffer serves all the decoders, so it takes the largest unit. A mono IMA ADPCM bank needs
  // 64 × 2 × 2 = 256 bytes. Without a decoded format, no buffer is made.
  if (unit != 0) {
    codec->pcmBuffer = static_cast<uint8_t*>(Memory::calloc(unit));
    if (codec->pcmBuffer == nullptr) return FMOD_ERR_MEMORY;
    codec->pcmBufferLength = unit;
  }
  return FMOD_OK;
}

// Pointers and lengths are cleared together, so that no later read sees a length without its
// buffer.
void freeDecodeUnits(Codec* codec, uint8_t** readBuffer, uint32_t* readLength) {
  Memory::free(*readBuffer);
  *readBuffer = nullptr;
  *readLength = 0;
  Memory::free(codec->pcmBuffer);
  codec->pcmBuffer = nullptr;
  codec->pcmBufferLength = 0;
}

}  // namespace FMOD
