// The project file versions at which the record layouts change, by what each one brings.
// Readers compare a file's version with these names, never with bare numbers.
#pragma once

#include <cstdint>

namespace FMOD {
namespace ProjectVersion {

// Body records (banks, categories, groups, events, layers, sounds, definitions).
// (each gate gets a name here as the readers are converted)

// Music data.
// (each gate gets a name here as the music readers are written)

}  // namespace ProjectVersion
}  // namespace FMOD
