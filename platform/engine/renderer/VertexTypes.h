// The vertex layout that sprites hand to the renderer, and the blend functions of the
// engine's two kinds of alpha.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "platform/engine/math/Vec2.h"

namespace cocos2d {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

struct Tex2F {
  float u = 0, v = 0;
};

struct V3F_C4B_T2F {
  Vec3 vertices;
  Color4B colors;
  Tex2F texCoords;
};

// The engine's corner order; the renderer draws it as the triangles tl-bl-tr and br-tr-bl.
struct V3F_C4B_T2F_Quad {
  V3F_C4B_T2F tl, bl, tr, br;
};

struct BlendFunc {
  GLenum src;
  GLenum dst;
  bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
  bool operator!=(const BlendFunc& o) const { return !(*this == o); }
  static const BlendFunc DISABLE;
  static const BlendFunc ALPHA_PREMULTIPLIED;
  static const BlendFunc ALPHA_NON_PREMULTIPLIED;
};

}  // namespace cocos2d
