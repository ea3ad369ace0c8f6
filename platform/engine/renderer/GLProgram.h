// A linked GLSL ES program with the engine's attribute slots and built-in uniforms, so that
// shaders written for the engine compile here unchanged.
#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "platform/engine/base/Ref.h"
#include "platform/engine/math/Mat4.h"

namespace cocos2d {

class GLProgram : public Ref {
 public:
  enum { VERTEX_ATTRIB_POSITION = 0, VERTEX_ATTRIB_COLOR = 1, VERTEX_ATTRIB_TEX_COORD = 2 };

  static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR;
  static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
  static const char* const ATTRIBUTE_NAME_POSITION;
  static const char* const ATTRIBUTE_NAME_COLOR;
  static const char* const ATTRIBUTE_NAME_TEX_COORD;
  static const char* const UNIFORM_NAME_P_MATRIX;
  static const char* const UNIFORM_NAME_MV_MATRIX;
  static const char* const UNIFORM_NAME_MVP_MATRIX;
  static const char* const UNIFORM_NAME_SAMPLER0;

  GLProgram() = default;
  ~GLProgram() override;

  // Compiles both shaders, each preceded by the declarations of the built-in uniforms.
  // The attributes still need binding, then link and updateUniforms.
  static GLProgram* createWithByteArrays(const char* vShaderByteArray, const char* fShaderByteArray);
  bool initWithByteArrays(const char* vShaderByteArray, const char* fShaderByteArray);
  void bindAttribLocation(const char* attributeName, GLuint index);
  bool link();
  // Looks up the built-in uniforms and points CC_Texture0 at texture unit 0.
  void updateUniforms();
  void use();
  // Drops the GL program so that the object can be built again.
  void reset();

  GLuint getProgram() const { return _program; }
  GLint getUniformLocation(const char* name) const;
  GLint getUniformLocationForName(const char* name) const { return getUniformLocation(name); }
  // The info log of the last failed compile or link.
  const std::string& getLog() const { return _log; }

  // Sets CC_PMatrix, CC_MVMatrix and CC_MVPMatrix from the renderer's projection and
  // modelView, as far as the program uses them. Call after use().
  void setUniformsForBuiltins(const Mat4& modelView);
  void setUniformsForBuiltins();
  void setUniformsForBuiltins(const Mat4& projection, const Mat4& modelView);
  void setUniformLocationWith1i(GLint location, GLint i1);
  void setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3);
  void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray, GLsizei numberOfMatrices);

 private:
  bool compileShader(GLuint* shader, GLenum type, const char* source);

  GLuint _program = 0;
  GLuint _vertShader = 0;
  GLuint _fragShader = 0;
  GLint _pMatrix = -1;
  GLint _mvMatrix = -1;
  GLint _mvpMatrix = -1;
  GLint _sampler0 = -1;
  std::string _log;
};

}  // namespace cocos2d
