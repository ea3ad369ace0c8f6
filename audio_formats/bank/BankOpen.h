// Steps of an open that both bank readers take: which samples an inclusion list serves,
// taking or creating the bank's shared headers, and the buffers of the decoded unit.
#pragma once

#include <cstdint>

#include "audio_formats/bank/SharedHeaders.h"
#include "platform/audiokit/CodecTypes.h"

namespace FMOD {

class Codec;
class File;

struct ServedSamples {
  int count = 0;
  uint8_t* map = nullptr;  // per sample: served or not; null when all are served
  bool applyList = false;  // the reader applies the caller's list itself
};

// The list applies when its length equals the caller's subsound count. An index out of
// range or given twice is refused with FMOD_ERR_INVALID_PARAM, as it would leave a subsound without a header.
FMOD_RESULT chooseServedSamples(const FMOD_CREATESOUNDEXINFO* exinfo, uint32_t numSamples, ServedSamples* out);
void releaseServedSamples(ServedSamples* served);
// Once the reader applied the list, the kit must not apply it again.
void clearAppliedList(FMOD_CREATESOUNDEXINFO* exinfo);

// Takes a use of a ready entry of the same key (searched only when hash is not all zero)
// and seeks past the header area, or creates a busy entry (*created). After a failed
// creator, or a failed seek, *entry is null and the reader reads the file itself.
FMOD_RESULT takeSharedHeaders(SharedHeaderList& list, const uint8_t* key, uint32_t keyLength, const uint8_t* hash,
                              File* file, uint32_t areaSize, SharedHeaders** entry, bool* created);
// The read unit (IMA ADPCM block groups) and the decoded unit that the kit's buffered read
// hands the reader, for the largest channel count.
FMOD_RESULT allocateDecodeUnits(Codec* codec, bool ima, bool vag, bool mpeg, bool celt, bool vorbis, int largest,
                                uint8_t** readBuffer, uint32_t* readLength);
void freeDecodeUnits(Codec* codec, uint8_t** readBuffer, uint32_t* readLength);

bool allZero(const uint8_t* bytes, uint32_t length);

}  // namespace FMOD
