// A sample's sync points as both bank layouts store them: a position in samples, followed in
// named points by a zero-padded label that need not end in a zero.
#pragma once

#include <cstdint>

namespace FMOD {

enum : uint32_t {
  SYNC_POINT_POSITION_SIZE = 4,
  SYNC_POINT_LABEL_SIZE = 256,
  SYNC_POINT_NAMED_SIZE = SYNC_POINT_POSITION_SIZE + SYNC_POINT_LABEL_SIZE,
};

// count entries of a position, each followed by a label when named.
struct SyncPoints {
  const uint8_t* entries = nullptr;
  uint32_t count = 0;
  bool named = false;
};

}  // namespace FMOD
