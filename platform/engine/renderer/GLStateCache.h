// The engine's GL state calls for textures, blending and vertex attributes. The engine keeps a
// cache to skip repeated calls; here every call goes to GL, since the renderer and texture
// uploads bind textures directly and a cache would go stale.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "platform/engine/renderer/VertexTypes.h"

namespace cocos2d {
namespace GL {

enum {
  VERTEX_ATTRIB_FLAG_NONE = 0,
  VERTEX_ATTRIB_FLAG_POSITION = 1 << 0,
  VERTEX_ATTRIB_FLAG_COLOR = 1 << 1,
  VERTEX_ATTRIB_FLAG_TEX_COORDS = 1 << 2,
  VERTEX_ATTRIB_FLAG_POS_COLOR_TEX = VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_COLOR | VERTEX_ATTRIB_FLAG_TEX_COORDS,
};

// Binds the texture to unit 0.
void bindTexture2D(GLuint textureId);
// (GL_ONE, GL_ZERO) turns blending off.
void blendFunc(GLenum sfactor, GLenum dfactor);
// Enables the attributes whose flags are set (locations 0, 1, 2) and disables the others.
void enableVertexAttribs(uint32_t flags);
// Points the position, colour and texture-coordinate attributes at consecutive vertices of
// the engine's layout in client memory (no array buffer bound).
void vertexAttribPointersTo(const V3F_C4B_T2F* vertices);

}  // namespace GL
}  // namespace cocos2d
