// Number-to-integer conversion that never leaves the integer's range: truncation toward
// zero with saturation, and 0 for NaN. What scripts hand over may be any double.
#pragma once

#include <cmath>
#include <cstdint>

namespace cocos2d {

inline int32_t saturatingTruncate(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace cocos2d
