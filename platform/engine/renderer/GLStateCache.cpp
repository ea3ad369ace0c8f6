// The engine's GL state calls, forwarded to GL.
#include "platform/engine/renderer/GLStateCache.h"

namespace cocos2d {
namespace GL {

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
  for (GLuint location = 0; location < 3; ++location) {
    if (flags & (1u << location)) {
      glEnableVertexAttribArray(location);
    } else {
      glDisableVertexAttribArray(location);
    }
  }
}

}  // namespace GL
}  // namespace cocos2d
