// One point of an event envelope: position on the parameter axis, value, and the curve
// shape of the segment that ends at the point.
#pragma once

#include <cstdint>

namespace FMOD {

struct EventEnvelopePoint {
  float position = 0.0f;
  float value = 0.0f;
  uint32_t curveShape = 1;
};

}  // namespace FMOD
