// GLProgram: compiling and linking with the engine's built-in uniform declarations, and
// filling those uniforms from the renderer's projection.
#include "platform/engine/renderer/GLProgram.h"

#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/renderer/Renderer.h"

namespace cocos2d {

// Builds a GL program in stages that must run in order: compile and attach the sources, bind the
// attribute slots, link, then look up the uniform locations. The shader and program names are
// owned here, with 0 meaning none, and reset() returns them to that state before a rebuild or on
// destruction. The locations cached by updateUniforms() feed the built-in setters, which skip -1,
// so a program that uses only some of the built-in uniforms needs no special case.
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
const char* const GLProgram::ATTRIBUTE_NAME_POSITION = "a_position";
const char* const GLProgram::ATTRIBUTE_NAME_COLOR = "a_color";
const char* const GLProgram::ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
const char* const GLProgram::UNIFORM_NAME_P_MATRIX = "CC_PMatrix";
const char* const GLProgram::UNIFORM_NAME_MV_MATRIX = "CC_MVMatrix";
const char* const GLProgram::UNIFORM_NAME_MVP_MATRIX = "CC_MVPMatrix";
const char* const GLProgram::UNIFORM_NAME_SAMPLER0 = "CC_Texture0";

namespace {

// Engine shaders use the matrices without declaring them; the samplers they declare.
const char* const kBuiltinDeclarations =
    "uniform mat4 CC_PMatrix;\n"
    "uniform mat4 CC_MVMatrix;\n"
    "uniform mat4 CC_MVPMatrix;\n";

// The buffer is zeroed and one byte longer than the length GL reports, so the text is terminated
// even if GL writes nothing. The object must still exist, so the log is read before a failed
// shader or program is deleted.
std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  if (length <= 0) return std::string();
  std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  return std::string(log.data());
}

}  // namespace

GLProgram::~GLProgram() { reset(); }

GLProgram* GLProgram::createWithByteArrays(const char* vShaderByteArray, const char* fShaderByteArray) {
  auto* program = new GLProgram();
  // The object is not in the autorelease pool yet, so a plain delete is right here. Its log goes
  // with it: a caller that wants the compile log must call initWithByteArrays() on an object of
  // its own.
  if (!program->initWithByteArrays(vShaderByteArray, fShaderByteArray)) {
    delete program;
    return nullptr;
  }
  program->autorelease();
  return program;
}

bool GLProgram::initWithByteArrays(const char* vShaderByteArray, const char* fShaderByteArray) {
  reset();
  _program = glCreateProgram();
  if (_program == 0) return false;
  // The test stops at the first failure, so with two broken shaders the log is the vertex
  // shader's. reset() then deletes whatever had been created.
  if (!compileShader(&_vertShader, GL_VERTEX_SHADER, vShaderByteArray) ||
      !compileShader(&_fragShader, GL_FRAGMENT_SHADER, fShaderByteArray)) {
    reset();
    return false;
  }
  glAttachShader(_program, _vertShader);
  glAttachShader(_program, _fragShader);
  return true;
}

// The name is stored in *shader before compiling, so a shader that fails to compile still has an
// owner and is deleted by the caller's reset().
bool GLProgram::compileShader(GLuint* shader, GLenum type, const char* source) {
  if (source == nullptr) return false;
  // GLSL ES gives fragment shaders no default float precision, so one without its own statement
  // would not compile without this prefix. A precision statement in source comes later and
  // overrides it.
  const GLchar* sources[] = {
      type == GL_VERTEX_SHADER ? "precision highp float;\n" : "precision mediump float;\n",
      kBuiltinDeclarations,
      source,
  };
  *shader = glCreateShader(type);
  if (*shader == 0) return false;
  // A null length array means each string ends at its NUL. GL copies the text, so source may be a
  // temporary.
  glShaderSource(*shader, 3, sources, nullptr);
  glCompileShader(*shader);
  GLint status = GL_FALSE;
  glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
  if (status != GL_TRUE) {
    _log = infoLog(*shader, false);
    return false;
  }
  return true;
}

void GLProgram::bindAttribLocation(const char* attributeName, GLuint index) {
  // A binding takes effect at the next link, so this must come before link().
  if (_program != 0) glBindAttribLocation(_program, index, attributeName);
}

bool GLProgram::link() {
  if (_program == 0) return false;
  glLinkProgram(_program);
  // Linked programs keep their code; the shader objects are no longer needed.
  for (GLuint* shader : {&_vertShader, &_fragShader}) {
    // Deleting an attached shader only marks it; GL frees it once the program is deleted. This
    // happens before the status check, so a failed link drops the shader objects too.
    if (*shader != 0) glDeleteShader(*shader);
    *shader = 0;
  }
  GLint status = GL_FALSE;
  glGetProgramiv(_program, GL_LINK_STATUS, &status);
  if (status != GL_TRUE) {
    _log = infoLog(_program, true);
    return false;
  }
  return true;
}

void GLProgram::updateUniforms() {
  // Locations are fixed by the link, so they must be looked up again after each one. A uniform the
  // shaders don't use gives -1.
  _pMatrix = getUniformLocation(UNIFORM_NAME_P_MATRIX);
  _mvMatrix = getUniformLocation(UNIFORM_NAME_MV_MATRIX);
  _mvpMatrix = getUniformLocation(UNIFORM_NAME_MVP_MATRIX);
  _sampler0 = getUniformLocation(UNIFORM_NAME_SAMPLER0);
  if (_sampler0 != -1) {
    // glUniform calls write to the program in use, so this one is made current first and stays
    // current afterwards.
    use();
    setUniformLocationWith1i(_sampler0, 0);
  }
}

void GLProgram::use() { glUseProgram(_program); }

void GLProgram::reset() {
  for (GLuint* shader : {&_vertShader, &_fragShader}) {
    if (*shader != 0) glDeleteShader(*shader);
    *shader = 0;
  }
  if (_program != 0) glDeleteProgram(_program);
  _program = 0;
  // The old locations mean nothing to the next program. With -1 the setters do nothing until
  // updateUniforms() has run again. The log is kept.
  _pMatrix = _mvMatrix = _mvpMatrix = _sampler0 = -1;
}

GLint GLProgram::getUniformLocation(const char* name) const {
  return _program != 0 && name != nullptr ? glGetUniformLocation(_program, name) : -1;
}

void GLProgram::setUniformsForBuiltins() { setUniformsForBuiltins(Mat4::IDENTITY); }

void GLProgram::setUniformsForBuiltins(const Mat4& modelView) {
  setUniformsForBuiltins(Director::getInstance()->getRenderer()->getProjection(), modelView);
}

void GLProgram::setUniformsForBuiltins(const Mat4& projection, const Mat4& modelView) {
  if (_pMatrix != -1) setUniformLocationWithMatrix4fv(_pMatrix, projection.m, 1);
  if (_mvMatrix != -1) setUniformLocationWithMatrix4fv(_mvMatrix, modelView.m, 1);
  // The model view is applied first, then the projection. The product is computed only for
  // programs that use it: one with CC_PMatrix alone stops after the first line.
  if (_mvpMatrix != -1) setUniformLocationWithMatrix4fv(_mvpMatrix, (projection * modelView).m, 1);
}

void GLProgram::setUniformLocationWith1i(GLint location, GLint i1) {
  if (location != -1) glUniform1i(location, i1);
}

void GLProgram::setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3) {
  if (location != -1) glUniform3f(location, f1, f2, f3);
}

void GLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray, GLsizei numberOfMatrices) {
  // OpenGL ES 2 accepts only GL_FALSE for transposition, so matrixArray must be column-major, 16
  // floats for each matrix.
  if (location != -1) glUniformMatrix4fv(location, numberOfMatrices, GL_FALSE, matrixArray);
}

}  // namespace cocos2d
