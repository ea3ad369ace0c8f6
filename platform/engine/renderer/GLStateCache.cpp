// The engine's GL state calls, forwarded to GL.
#include "platform/engine/renderer/GLStateCache.h"

#include <cstddef>

#include "platform/engine/renderer/GLProgram.h"

namespace cocos2d {
namespace GL {

// Forwards each request straight to GL and keeps no record of the current state, so callers may
// mix these functions with direct GL calls. Attribute locations 0 to 2 are shared with GLProgram's
// slots.
void bindTexture2D(GLuint textureId) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textureId);
}

void blendFunc(GLenum sfactor, GLenum dfactor) {
  if (sfactor == GL_ONE && dfactor == GL_ZERO) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(sfactor, dfactor);
  }
}

void enableVertexAttribs(uint32_t flags) {
  // The location is also the flag's bit number: flags of 5 enable 0 and 2 and disable 1.
  for (GLuint location = 0; location < 3; ++location) {
    if (flags & (1u << location)) {
      glEnableVertexAttribArray(location);
    } else {
      glDisableVertexAttribArray(location);
    }
  }
}

void vertexAttribPointersTo(const V3F_C4B_T2F* vertices) {
  // With a buffer bound, GL would read the pointers below as offsets into it.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  const char* base = reinterpret_cast<const char*>(vertices);
  const GLsizei stride = sizeof(V3F_C4B_T2F);
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(V3F_C4B_T2F, vertices));
  // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        base + offsetof(V3F_C4B_T2F, colors));
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(V3F_C4B_T2F, texCoords));
}

}  // namespace GL
}  // namespace cocos2d
