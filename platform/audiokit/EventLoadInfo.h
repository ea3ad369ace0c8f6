// The load options of a project load. A caller that built an older, shorter record gets
// defaults for the fields its size does not cover (offset and width as compiled here).
#pragma once

#include <cstddef>
#include <cstdint>

struct FMOD_EVENT_LOADINFO {
  uint32_t size;                 // bytes of the record the caller filled
  char* bankKey;                 // copied into every bank of the project
  float sounddefEntryFraction;   // in (0, 1): scales every sound definition's entry count
  uint32_t loadfrommemory_length;  // non-zero: the name is the address of the file's bytes
  uint32_t overrideCategoryValues; // non-zero: stored volume and pitch win on merge
  uint32_t instancePoolSize;     // non-zero: the project's event instance pool size
};

namespace FMOD {

// True when info is given and its size covers the member at offset with width bytes.
inline bool loadInfoCovers(const FMOD_EVENT_LOADINFO* info, size_t offset, size_t width) {
  return info != nullptr && info->size >= offset + width;
}

#define FMOD_LOADINFO_HAS(info, member) \
  ::FMOD::loadInfoCovers((info), offsetof(FMOD_EVENT_LOADINFO, member), sizeof(FMOD_EVENT_LOADINFO::member))

inline const char* loadInfoBankKey(const FMOD_EVENT_LOADINFO* info) {
  return FMOD_LOADINFO_HAS(info, bankKey) ? info->bankKey : nullptr;
}
inline float loadInfoEntryFraction(const FMOD_EVENT_LOADINFO* info) {
  return FMOD_LOADINFO_HAS(info, sounddefEntryFraction) ? info->sounddefEntryFraction : 0.0f;
}
inline uint32_t loadInfoMemoryLength(const FMOD_EVENT_LOADINFO* info) {
  return FMOD_LOADINFO_HAS(info, loadfrommemory_length) ? info->loadfrommemory_length : 0;
}
inline bool loadInfoOverridesCategories(const FMOD_EVENT_LOADINFO* info) {
  return FMOD_LOADINFO_HAS(info, overrideCategoryValues) && info->overrideCategoryValues != 0;
}
inline uint32_t loadInfoInstancePoolSize(const FMOD_EVENT_LOADINFO* info) {
  return FMOD_LOADINFO_HAS(info, instancePoolSize) ? info->instancePoolSize : 0;
}

}  // namespace FMOD
