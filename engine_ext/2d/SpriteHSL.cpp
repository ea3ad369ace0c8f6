// The sprite's HSL colour mode: while it is on, the sprite leaves the batched quads and draws
// its own quad with the HSL program, in its place in the draw order.
#include <cstring>

#include "engine_ext/2d/ShaderCacheHSL.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"
#include "platform/engine/renderer/GLStateCache.h"
#include "platform/engine/renderer/Renderer.h"
#include "platform/engine/renderer/Texture2D.h"

namespace cocos2d {

void Sprite::setHSLEnabled(bool enabled) {
  _hslEnabled = enabled;
  if (!enabled) {
    setShaderProgram(GLProgramCache::getInstance()->getProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
  } else {
    if (!_hslCommand.func) _hslCommand.func = [this] { drawColorHSL(); };
    GLProgram* program = GLProgramCache::getInstance()->getProgram(kShaderPositionTextureColorHSL);
    // Without the program (its build failed) the sprite keeps drawing as a plain sprite.
    _hslProgramFound = program != nullptr;
    if (_hslProgramFound) {
      const char* const names[4] = {"rmap", "gmap", "bmap", "hsl"};
      for (int i = 0; i < 4; ++i) _hslUniformLocations[i] = program->getUniformLocationForName(names[i]);
      setShaderProgram(program);
    }
  }
  // The engine marks the quad for an update here; this sprite's quad is always current.
}

void Sprite::setColorHSL(float rmapR, float rmapG, float rmapB, float gmapR, float gmapG, float gmapB, float bmapR,
                         float bmapG, float bmapB, float hue, float saturation, float lightness) {
  const float values[12] = {rmapR, rmapG, rmapB, gmapR, gmapG, gmapB, bmapR, bmapG, bmapB, hue, saturation, lightness};
  std::memcpy(_rmap, values, sizeof _rmap);
  std::memcpy(_gmap, values + 3, sizeof _gmap);
  std::memcpy(_bmap, values + 6, sizeof _bmap);
  std::memcpy(_hsl, values + 9, sizeof _hsl);
}

void Sprite::drawColorHSL() {
  // Before the mode has placed the sprite once there is no transform to draw it with, and
  // a program whose rebuild failed has nothing to run.
  if (!_hslModelViewSet || !_hslProgramFound || _texture == nullptr || _shaderProgram == nullptr ||
      _shaderProgram->getProgram() == 0) {
    return;
  }
  _shaderProgram->use();
  _shaderProgram->setUniformsForBuiltins(_hslModelView);
  _shaderProgram->setUniformLocationWith3f(_hslUniformLocations[0], _rmap[0], _rmap[1], _rmap[2]);
  _shaderProgram->setUniformLocationWith3f(_hslUniformLocations[1], _gmap[0], _gmap[1], _gmap[2]);
  _shaderProgram->setUniformLocationWith3f(_hslUniformLocations[2], _bmap[0], _bmap[1], _bmap[2]);
  _shaderProgram->setUniformLocationWith3f(_hslUniformLocations[3], _hsl[0], _hsl[1], _hsl[2]);
  GL::bindTexture2D(_texture->getName());
  GL::blendFunc(_blendFunc.src, _blendFunc.dst);
  GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
  GL::vertexAttribPointersTo(&_quad.tl);
  // The corners tl, bl, tr, br make a strip of two triangles.
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  Director::getInstance()->getRenderer()->addDrawnBatches(1);
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, bool transformUpdated) {
  if (_texture == nullptr || renderer == nullptr) return;
  if (transformUpdated) _insideBounds = renderer->checkVisibility(transform, _contentSize);
  if (!_insideBounds) return;
  if (_hslEnabled && _hslProgramFound) {
    _hslModelView = transform;
    _hslModelViewSet = true;
    _hslCommand.init(_globalZOrder);
    renderer->addCommand(&_hslCommand);
    return;
  }
  _quadCommand.init(_globalZOrder, _texture->getName(), _shaderProgram, _blendFunc, &_quad, 1, transform);
  renderer->addCommand(&_quadCommand);
}

}  // namespace cocos2d
