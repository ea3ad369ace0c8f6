// Column-major 4x4 matrices for node transforms and projections (the layout GL expects).
#pragma once

#include "platform/engine/math/Vec2.h"

namespace cocos2d {

struct Mat4 {
  float m[16];  // column-major: m[12], m[13], m[14] hold the translation

  Mat4();  // identity
  static Mat4 orthographic(float left, float right, float bottom, float top, float near, float far);
  static Mat4 translation(float x, float y, float z);
  static Mat4 scale(float x, float y, float z);
  static Mat4 rotationZ(float radians);

  Mat4 operator*(const Mat4& o) const;
  // Transforms the point (x, y, 0, 1) and drops z and w.
  Vec2 transformPoint(const Vec2& p) const;
  // The inverse of an affine transform in the x-y plane (what node transforms are).
  Mat4 getInversed() const;

  static const Mat4 IDENTITY;
};

}  // namespace cocos2d
