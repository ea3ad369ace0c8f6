// Constants of the engine's value types and the matrix operations.
#include <cmath>
#include <cstring>

#include "platform/engine/math/Mat4.h"

namespace cocos2d {

// Defines the value types' constants and the matrix operations, with the element at row r and
// column c stored in m[c * 4 + r]. The factories start from the identity that the default
// constructor gives and overwrite the entries that differ. In a product the right-hand matrix acts
// on a point first.
const Vec2 Vec2::ZERO(0, 0);
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Size Size::ZERO(0, 0);
const Rect Rect::ZERO(0, 0, 0, 0);
const Color3B Color3B::WHITE(255, 255, 255);
const Mat4 Mat4::IDENTITY;

Mat4::Mat4() {
  std::memset(m, 0, sizeof m);
  m[0] = m[5] = m[10] = m[15] = 1;
}

Mat4 Mat4::orthographic(float l, float r, float b, float t, float n, float f) {
  Mat4 o;
  o.m[0] = 2 / (r - l);
  o.m[5] = 2 / (t - b);
  o.m[10] = -2 / (f - n);
  // With l = 0 and r = 960 this is -1 and m[0] is 2 / 960, so x = 0 maps to -1 and x = 960 to 1.
  o.m[12] = -(r + l) / (r - l);
  o.m[13] = -(t + b) / (t - b);
  o.m[14] = -(f + n) / (f - n);
  return o;
}

Mat4 Mat4::translation(float x, float y, float z) {
  Mat4 o;
  o.m[12] = x;
  o.m[13] = y;
  o.m[14] = z;
  return o;
}

Mat4 Mat4::scale(float x, float y, float z) {
  Mat4 o;
  o.m[0] = x;
  o.m[5] = y;
  o.m[10] = z;
  return o;
}

Mat4 Mat4::rotationZ(float radians) {
  Mat4 o;
  float c = std::cos(radians), s = std::sin(radians);
  o.m[0] = c;
  o.m[1] = s;
  o.m[4] = -s;
  o.m[5] = c;
  return o;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
      r.m[col * 4 + row] = sum;
    }
  }
  return r;
}

Vec2 Mat4::transformPoint(const Vec2& p) const {
  return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
}

Mat4 Mat4::getInversed() const {
  // [a c tx; b d ty] -> its 2-D inverse; z and w stay as they are.
  float a = m[0], b = m[1], c = m[4], d = m[5], tx = m[12], ty = m[13];
  float det = a * d - b * c;
  Mat4 r;
  // A transform with no inverse, such as a scale of 0 on x, yields the identity.
  if (det == 0) return r;
  float inv = 1 / det;
  r.m[0] = d * inv;
  r.m[1] = -b * inv;
  r.m[4] = -c * inv;
  r.m[5] = a * inv;
  // Undoes the translation in the inverse's own axes: for scale 2 and tx = 10 it gives -20 / 4 =
  // -5, so 12 maps back to 6 - 5 = 1.
  r.m[12] = (c * ty - d * tx) * inv;
  r.m[13] = (b * tx - a * ty) * inv;
  return r;
}

}  // namespace cocos2d
