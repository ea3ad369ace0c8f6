// How the bank readers' codec callbacks reach the reader object behind a codec state: a
// null state gives no reader and the callback refuses with FMOD_ERR_INVALID_PARAM.
#pragma once

#include <cstdint>
#include <new>

#include "platform/audiokit/Codec.h"
#include "platform/audiokit/Memory.h"

namespace FMOD {

template <class Reader>
Reader* readerOf(FMOD_CODEC_STATE* state) {
  return static_cast<Reader*>(Codec::fromState(state));
}

template <class Reader, class Method, class... Args>
FMOD_RESULT forwardToReader(FMOD_CODEC_STATE* state, Method method, Args... args) {
  Reader* reader = readerOf<Reader>(state);
  return reader != nullptr ? (reader->*method)(args...) : FMOD_ERR_INVALID_PARAM;
}

template <class Reader>
FMOD_CODEC_STATE* createReader() {
  Reader* reader = new (nothrow) Reader();
  return reader != nullptr ? &reader->state : nullptr;
}

template <class Reader>
void destroyReader(FMOD_CODEC_STATE* state) {
  destroy(readerOf<Reader>(state));
}

// Adds a reader's bytes to the tracker once; a null tracker clears what was reported.
inline void reportMemoryOnce(FMOD_MEMORY_TRACKER* tracker, bool* reported, uint64_t bytes) {
  if (tracker == nullptr) {
    *reported = false;
    return;
  }
  if (*reported) return;
  tracker->bytes += bytes;
  *reported = true;
}

// The last sample of a count, as the wave format's signed loop end holds it: taken in 32-bit
// unsigned arithmetic, so that a count of 0 or one beyond the signed range wraps as it is
// stored instead of overflowing.
inline int lastSampleIndex(uint32_t sampleCount) { return static_cast<int>(sampleCount - 1u); }

}  // namespace FMOD
