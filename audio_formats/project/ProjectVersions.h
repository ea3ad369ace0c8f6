// The project file versions at which the record layouts change, by what each one brings.
// Readers compare a file's version with these names, never with bare numbers.
#pragma once

#include <cstdint>

namespace FMOD {
namespace ProjectVersion {

// Body records (banks, categories, groups, events, layers, sounds, definitions).
// (each gate gets a name here as the readers are converted)

// Music data.
constexpr uint32_t MUSIC_DATA = 0x2f0000;              // the music chunks end the body
constexpr uint32_t MUSIC_TAGS_IN_ORDER = 0x300000;     // below, every music tag is byte-reversed
constexpr uint32_t MUSIC_SAMPLE_CONTAINER = 0x330000;  // segments hold a sample container, not one sample
constexpr uint32_t MUSIC_TIMELINES = 0x350000;         // segments name their timeline
constexpr uint32_t MUSIC_THEME_CROSSFADE = 0x350000;   // themes store their crossfade length
constexpr uint32_t MUSIC_LINK_FLAGS = 0x3b0000;        // links store their transition flags

}  // namespace ProjectVersion
}  // namespace FMOD
