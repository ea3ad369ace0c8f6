// Sound bank record of an event project.
#include "platform/audiokit/SoundBank.h"

#include <cstring>

namespace FMOD {

uint64_t SoundBank::bankIdValue(int language) const {
  uint64_t v;
  std::memcpy(&v, languages[language].bankId, 8);  // little-endian, as the file and the kit are
  return v;
}

int SoundBank::kind() const {
  if (mode & 0x80) return 0;
  if (mode & 0x200) return 1;
  return 2;
}

}  // namespace FMOD
