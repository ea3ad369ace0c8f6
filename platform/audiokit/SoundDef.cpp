// Settings words of sound definitions: old playlist modes, the randomisation fields, and
// the normalised spawn times.
#include "platform/audiokit/SoundDef.h"

#include <cmath>

namespace FMOD {

void SoundDefPlaylistSettings::setOldPlaylistMode(uint32_t mode) {
  static const uint8_t kBits[8] = {0x9, 0x3, 0x0, 0x8, 0x4, 0xc, 0x5, 0xb};
  bits_ = mode < 8 ? kBits[mode] : 0x0;
}

namespace {
// Stores value into the bits at shift of width; values that do not fit are refused
// rather than spilt into the neighbouring bits.
FMOD_RESULT setBits(uint32_t* word, uint32_t value, int shift, int width) {
  uint32_t mask = (1u << width) - 1;
  if (value > mask) return FMOD_ERR_FILE_BAD;
  *word = (*word & ~(mask << shift)) | (value << shift);
  return FMOD_OK;
}

int32_t saturatingQuotient(double numerator, double denominator) {
  double q = numerator / denominator;
  if (!(q < 2147483647.0)) return INT32_MAX;  // also NaN
  return int32_t(q);
}
}  // namespace

FMOD_RESULT SoundDefDef::setVolumeRandMethod(uint32_t method) { return setBits(&settings, method, 3, 1); }
FMOD_RESULT SoundDefDef::setPitchRandMethod(uint32_t method) { return setBits(&settings, method, 2, 1); }
FMOD_RESULT SoundDefDef::setPitchRecalculateMode(uint32_t mode) { return setBits(&settings, mode, 0, 2); }
FMOD_RESULT SoundDefDef::setPlaylist(uint32_t bits) { return setBits(&settings, bits, 4, 4); }

void SoundDefDef::validateSpawntimes() {
  if (spawnTimeMax < 0) spawnTimeMax = 0;
  if (spawnTimeMin > spawnTimeMax) spawnTimeMin = spawnTimeMax;
}

void SoundDefDef::setSpawnIntensity(float intensity) {
  if (intensity > 0.0f) {
    spawnTimeMin = saturatingQuotient(500.0, intensity);
    spawnTimeMax = saturatingQuotient(1500.0, intensity);
  } else {
    spawnTimeMin = spawnTimeMax = 0;
  }
}

}  // namespace FMOD
