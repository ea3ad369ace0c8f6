// The event system's banks opened beforehand by the application: their registration and the
// lookup by file name (ASCII case ignored, also as media path + name) and stream instance.
#include <cstring>

#include "platform/audiokit/AsciiText.h"
#include "platform/audiokit/EventSystemI.h"

namespace FMOD {

namespace {
constexpr char FSB_EXTENSION[] = ".fsb";
// The kit joins the media path and a registered name in a buffer of this many characters.
constexpr size_t PRELOADED_JOIN_BYTES = 256;
}  // namespace

FMOD_RESULT EventSystemI::preloadFSB(const char* fileName, int streamInstance, SoundI* sound) {
  if (!initialised_) return FMOD_ERR_INITIALIZATION;
  if (fileName == nullptr || sound == nullptr) return FMOD_ERR_INVALID_PARAM;
  PreloadedBank* entry = new (nothrow) PreloadedBank();
  if (entry == nullptr) return FMOD_ERR_MEMORY;
  entry->streamInstance = streamInstance;
  entry->sound = sound;
  FMOD_RESULT r = entry->fileName.assign(fileName);
  if (r == FMOD_OK) r = preloadedBanks_.append(entry);
  if (r != FMOD_OK) destroy(entry);
  return r;
}

FMOD_RESULT EventSystemI::getPreloadedFSB(const char* fileName, int streamInstance, SoundI** out) const {
  if (!initialised_) return FMOD_ERR_INITIALIZATION;
  if (fileName == nullptr || out == nullptr) return FMOD_ERR_INVALID_PARAM;
  *out = nullptr;
  const char* media = mediaPath_.get();
  for (const PreloadedBank* entry : preloadedBanks_) {
    if (entry->streamInstance != streamInstance) continue;
    const char* registered = entry->fileName.get();
    bool match = equalsIgnoreCase(registered, fileName);
    if (!match && media != nullptr) {
      char joined[PRELOADED_JOIN_BYTES];
      size_t mediaLength = std::strlen(media), nameLength = std::strlen(registered);
      // A join that the buffer cannot hold is refused rather than cut short.
      if (mediaLength + nameLength >= sizeof joined) return FMOD_ERR_INVALID_PARAM;
      std::memcpy(joined, media, mediaLength);
      std::memcpy(joined + mediaLength, registered, nameLength + 1);
      if (std::strstr(joined, FSB_EXTENSION) == nullptr) {
        if (mediaLength + nameLength + sizeof FSB_EXTENSION > sizeof joined) return FMOD_ERR_INVALID_PARAM;
        std::memcpy(joined + mediaLength + nameLength, FSB_EXTENSION, sizeof FSB_EXTENSION);
      }
      match = equalsIgnoreCase(joined, fileName);
    }
    if (match) {
      *out = entry->sound;
      return FMOD_OK;
    }
  }
  return FMOD_ERR_FILE_NOTFOUND;
}

}  // namespace FMOD
