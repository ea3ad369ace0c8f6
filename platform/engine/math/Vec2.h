// Points, sizes, rectangles and colours of the engine, in the engine's own names.
#pragma once

#include <cstdint>

namespace cocos2d {

// Small value types for geometry and colour that own no resources. A Rect joins a Vec2 corner to a
// Size and derives its far edges from them on each call, so changing either field moves the area
// that containsPoint tests. Default construction gives zeros, except for Color3B, which starts
// white. The equality operators compare exactly, with no tolerance for float rounding.
struct Vec2 {
  float x = 0, y = 0;
  Vec2() = default;
  Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Vec2& o) const { return !(*this == o); }
  static const Vec2 ZERO;
  static const Vec2 ANCHOR_MIDDLE;
};
using Point = Vec2;

struct Size {
  float width = 0, height = 0;
  Size() = default;
  Size(float w, float h) : width(w), height(h) {}
  bool equals(const Size& o) const { return width == o.width && height == o.height; }
  bool operator==(const Size& o) const { return equals(o); }
  static const Size ZERO;
};

struct Rect {
  Vec2 origin;
  Size size;
  Rect() = default;
  Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  float getMinX() const { return origin.x; }
  float getMaxX() const { return origin.x + size.width; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }
  bool containsPoint(const Vec2& p) const {
    // All four edges count as inside, so neighbours share their border: rects (0, 0, 10, 10) and
    // (10, 0, 10, 10) both contain (10, 5). A negative width or height leaves nothing inside.
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  static const Rect ZERO;
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  Color3B() = default;
  Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
  bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  static const Color3B WHITE;
};

// Unlike Color3B, the default is black with zero alpha.
struct Color4B {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  Color4B() = default;
  Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
};

struct Color4F {
  float r = 0, g = 0, b = 0, a = 0;
  Color4F() = default;
  Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
};

}  // namespace cocos2d
