// What nodes queue on the renderer while the scene is visited: a function to run, or quads
// to draw with a texture, a program and a blend function.
#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <sys/types.h>

#include "platform/engine/math/Mat4.h"
#include "platform/engine/renderer/VertexTypes.h"

namespace cocos2d {

class GLProgram;

class RenderCommand {
 public:
  enum class Type { CUSTOM_COMMAND, QUAD_COMMAND };
  virtual ~RenderCommand() = default;
  Type getType() const { return _type; }
  // Commands run by global order, those of equal order as they were added.
  float getGlobalOrder() const { return _globalOrder; }

 protected:
  explicit RenderCommand(Type type) : _type(type) {}
  Type _type;
  float _globalOrder = 0;
};

class CustomCommand : public RenderCommand {
 public:
  CustomCommand() : RenderCommand(Type::CUSTOM_COMMAND) {}
  void init(float globalOrder) { _globalOrder = globalOrder; }
  // Runs with whatever GL state the previous command left.
  std::function<void()> func;
};

class QuadCommand : public RenderCommand {
 public:
  QuadCommand() : RenderCommand(Type::QUAD_COMMAND) {}
  // quads stay the caller's and must live until the renderer has drawn them; modelView
  // takes them from node space to world space.
  void init(float globalOrder, GLuint textureID, GLProgram* shader, BlendFunc blendType,
            const V3F_C4B_T2F_Quad* quads, ssize_t quadCount, const Mat4& modelView);

  GLuint getTextureID() const { return _textureID; }
  GLProgram* getShader() const { return _shader; }
  BlendFunc getBlendType() const { return _blendType; }
  const V3F_C4B_T2F_Quad* getQuads() const { return _quads; }
  ssize_t getQuadCount() const { return _quadCount; }
  const Mat4& getModelView() const { return _modelView; }

 private:
  GLuint _textureID = 0;
  GLProgram* _shader = nullptr;
  BlendFunc _blendType = BlendFunc::DISABLE;
  const V3F_C4B_T2F_Quad* _quads = nullptr;
  ssize_t _quadCount = 0;
  Mat4 _modelView;
};

}  // namespace cocos2d
