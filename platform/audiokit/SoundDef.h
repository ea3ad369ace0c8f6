// Sound definitions: the shared settings record (how an entry is picked and how volume,
// pitch, position, spawning and start delay vary) and the definitions with their entries.
#pragma once

#include <cstdint>

#include "platform/audiokit/KitList.h"

namespace FMOD {

class SoundBank;
class EventProjectI;

// Bits 4..7 of the settings word: playlist kind (bits 6..7) and its two options.
class SoundDefPlaylistSettings {
 public:
  // The playlist mode of files before 0x410000.
  void setOldPlaylistMode(uint32_t mode);
  uint32_t binary() const { return bits_; }
  void setBinary(uint32_t bits) { bits_ = bits; }

 private:
  uint32_t bits_ = 0;
};

class SoundDefDef {
 public:
  // Put a stored value into its bits; FMOD_ERR_FILE_BAD when it does not fit them.
  FMOD_RESULT setVolumeRandMethod(uint32_t method);
  FMOD_RESULT setPitchRandMethod(uint32_t method);
  FMOD_RESULT setPitchRecalculateMode(uint32_t mode);
  FMOD_RESULT setPlaylist(uint32_t bits);
  // maximum = max(maximum, 0), minimum = min(minimum, maximum).
  void validateSpawntimes();
  // Spawn times from an intensity: 500 / x and 1500 / x, saturated; 0 and 0 for x <= 0.
  void setSpawnIntensity(float intensity);
  uint32_t playlistBits() const { return (settings >> 4) & 0xf; }

  uint32_t settings = 12;
  uint32_t maxSpawned = 0;
  int32_t spawnTimeMin = 0;
  int32_t spawnTimeMax = 0;
  float volume = 1.0f;
  float volumeRandMin = 0.0f;
  float volumeRandMax = 0.0f;
  float volumeRandomization = 0.0f;
  float pitch = 0.0f;
  float pitchRandMin = 0.0f;
  float pitchRandMax = 0.0f;
  float pitchRandomization = 0.0f;
  float positionRandMin = 0.0f;
  float positionRandMax = 0.0f;
  uint16_t triggerDelayMin = 0;
  uint16_t triggerDelayMax = 0;
  uint16_t spawnLimit = 0;
};

class SoundDefEntry {
 public:
  enum Type : uint32_t { WAVEFORM = 0, OSCILLATOR = 1, NULL_ENTRY = 2, PROGRAMMER = 3 };
  uint32_t type = WAVEFORM;
  uint32_t weight = 0;
  // Waveform.
  SoundBank* bank = nullptr;
  uint32_t bankIndex = 0;  // files from 0x410000, until resolved
  bool hasBankIndex = false;
  uint32_t indexInBank = 0;
  uint32_t lengthMs = 0;
  KitText fileName;
  // Oscillator.
  uint32_t waveKind = 0xffffffff;
  float rate = 0.0f;
};

class SoundDef {
 public:
  KitText name;
  uint32_t nameIndex = 0;  // files from 0x410000
  bool hasNameIndex = false;
  SoundDefDef* settings = nullptr;
  bool ownsSettings = false;  // files before 0x2e0000
  uint32_t storedEntryCount = 0;
  ObjectArray<SoundDefEntry> entries;
  PodArray<uint32_t> shuffleTable;
  EventProjectI* project = nullptr;
  ~SoundDef() {
    if (ownsSettings) destroy(settings);
  }
};

}  // namespace FMOD
