// Event project: bank lookups and release of what the project owns.
#include "platform/audiokit/EventProjectI.h"

#include "platform/audiokit/AsciiText.h"

namespace FMOD {

EventProjectI::~EventProjectI() {
  destroy(namePool);
  destroy(instancePool);
  banks.clear();
  strings.clear();
  Memory::free(image);
}

FMOD_RESULT EventProjectI::getSoundbank(const char* wanted, SoundBank** out) const {
  if (out == nullptr) return FMOD_ERR_INVALID_PARAM;
  *out = nullptr;
  if (wanted == nullptr) return FMOD_ERR_INVALID_PARAM;
  for (SoundBank& bank : banks) {
    if (bank.name.get() != nullptr && equalsIgnoreCase(bank.name.get(), wanted)) {
      *out = &bank;
      return FMOD_OK;
    }
  }
  return FMOD_ERR_INVALID_PARAM;
}

FMOD_RESULT EventProjectI::get(int64_t index, SoundBank** out) const {
  if (out == nullptr) return FMOD_ERR_INVALID_PARAM;
  if (index < 0 || index >= int64_t(banks.count())) {
    *out = nullptr;
    return FMOD_ERR_INVALID_PARAM;
  }
  *out = &banks[size_t(index)];
  return FMOD_OK;
}

}  // namespace FMOD
