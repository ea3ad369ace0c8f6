// The shader cache and the sources of the engine's default programs.
#include "platform/engine/renderer/GLProgramCache.h"

#include <string>

#include "platform/engine/renderer/GLProgram.h"

namespace cocos2d {

namespace {

// Maps string keys to GLPrograms and holds one reference on each until it is replaced, removed or
// the cache is destroyed. The first getInstance call creates the cache and has it load the default
// programs. Two of those are described here by a table: they share a fragment shader, and their
// vertex shaders differ only in the matrix that multiplies the position.
GLProgramCache* gCache = nullptr;

// The position-texture-colour vertex shader with the matrix that places its vertices:
// CC_MVPMatrix, or CC_PMatrix alone for the sprites' vertices, which arrive in world space.
std::string positionTextureColorVert(const char* matrix) {
  // The matrix name is pasted in as text, giving for example gl_Position = CC_MVPMatrix *
  // a_position. Its declaration is not in this source because GLProgram puts the built-in uniforms
  // before each shader.
  return std::string(R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
  gl_Position = )") + matrix + R"( * a_position;
  v_fragmentColor = a_color;
  v_texCoord = a_texCoord;
}
)";
}

const char* const kPositionTextureColorFrag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main() {
  gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

struct DefaultProgram {
  const char* key;
  const char* matrix;
  const char* frag;
};

// The engine's own programs that the stand-in builds, by type.
const DefaultProgram kEnginePrograms[] = {
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, GLProgram::UNIFORM_NAME_MVP_MATRIX, kPositionTextureColorFrag},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, GLProgram::UNIFORM_NAME_P_MATRIX,
     kPositionTextureColorFrag},
};
// A type is an index into the table, so the order of its rows must match the kShaderType_ values 0
// and 1.
const int kEngineProgramCount = sizeof kEnginePrograms / sizeof kEnginePrograms[0];

}  // namespace

GLProgramCache* GLProgramCache::getInstance() {
  if (gCache == nullptr) {
    // gCache is set before the programs load, so a getInstance call made during loading finds this
    // object and does not start a second one.
    gCache = new GLProgramCache();
    gCache->loadDefaultGLPrograms();
  }
  return gCache;
}

void GLProgramCache::destroyInstance() { CC_SAFE_RELEASE_NULL(gCache); }

GLProgramCache::~GLProgramCache() {
  // Only the cache's own references are dropped; a program retained elsewhere lives on.
  for (auto& entry : _programs) entry.second->release();
}

const char* GLProgramCache::engineDefaultProgramKey(int type) {
  return type >= 0 && type < kEngineProgramCount ? kEnginePrograms[type].key : nullptr;
}

void GLProgramCache::loadEngineDefaultGLProgram(GLProgram* program, int type) {
  if (type < 0 || type >= kEngineProgramCount) return;
  const DefaultProgram& source = kEnginePrograms[type];
  program->initWithByteArrays(positionTextureColorVert(source.matrix).c_str(), source.frag);
  // Attribute slots take effect at the next link, so they are bound before it, and uniform
  // locations can be looked up only after it. The slots must agree with those that
  // GL::vertexAttribPointersTo fills.
  program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
  program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR, GLProgram::VERTEX_ATTRIB_COLOR);
  program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD);
  program->link();
  program->updateUniforms();
}

// The program returned is not retained for the caller, who must retain it to keep it past its
// removal from the cache.
GLProgram* GLProgramCache::getGLProgram(const std::string& key) const {
  auto it = _programs.find(key);
  return it == _programs.end() ? nullptr : it->second;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
  if (program == nullptr) return;
  // Retaining before releasing keeps a program alive when it is added again under its own key and
  // the cache holds its last reference.
  program->retain();
  auto it = _programs.find(key);
  if (it != _programs.end()) {
    it->second->release();
    it->second = program;
  } else {
    _programs.emplace(key, program);
  }
}

void GLProgramCache::removeGLProgram(const std::string& key) {
  auto it = _programs.find(key);
  if (it == _programs.end()) return;
  it->second->release();
  _programs.erase(it);
}

}  // namespace cocos2d
