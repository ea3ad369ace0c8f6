// The shader cache builds one default program more than the engine's: the HSL program (type
// 16), which remixes a texel's colour channels with three columns and then shifts its hue and
// scales its saturation and lightness.
#include "engine_ext/2d/ShaderCacheHSL.h"

#include "platform/engine/base/Console.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"

namespace cocos2d {

const char* const kShaderPositionTextureColorHSL = "ShaderPositionTextureColorHSL";

namespace {

// The engine's position-texture vertex shader.
const char* const kHSLVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
void main() {
  gl_Position = CC_MVPMatrix * a_position;
  v_texCoord = a_texCoord;
}
)";

// Computed at high precision where the GPU has it: at low (or medium) precision Epsilon is
// zero, and white and black pixels, whose chroma and saturation denominator are both zero,
// come out of 0 / 0 black.
const char* const kHSLFrag = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision lowp float;
#endif
#endif
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform vec3 rmap;
uniform vec3 gmap;
uniform vec3 bmap;
uniform vec3 hsl;

float Epsilon = 1e-10;

vec3 HUEtoRGB(float H) {
  float R = abs(H * 6.0 - 3.0) - 1.0;
  float G = 2.0 - abs(H * 6.0 - 2.0);
  float B = 2.0 - abs(H * 6.0 - 4.0);
  return clamp(vec3(R, G, B), 0.0, 1.0);
}

vec3 HSLtoRGB(vec3 HSL) {
  vec3 RGB = HUEtoRGB(HSL.x);
  float C = (1.0 - abs(2.0 * HSL.z - 1.0)) * HSL.y;
  return (RGB - 0.5) * C + HSL.z;
}

vec3 RGBtoHCV(vec3 RGB) {
  vec4 P = (RGB.g < RGB.b) ? vec4(RGB.bg, -1.0, 2.0 / 3.0) : vec4(RGB.gb, 0.0, -1.0 / 3.0);
  vec4 Q = (RGB.r < P.x) ? vec4(P.xyw, RGB.r) : vec4(RGB.r, P.yzx);
  float C = Q.x - min(Q.w, Q.y);
  float H = abs((Q.w - Q.y) / (6.0 * C + Epsilon) + Q.z);
  return vec3(H, C, Q.x);
}

vec3 RGBtoHSL(vec3 RGB) {
  vec3 HCV = RGBtoHCV(RGB);
  float L = HCV.z - HCV.y * 0.5;
  // max() keeps the compiler from adding Epsilon to 1.0 first, where it is lost; the
  // difference is never below 0.
  float S = HCV.y / (max(1.0 - abs(L * 2.0 - 1.0), 0.0) + Epsilon);
  return vec3(HCV.x, S, L);
}

void main() {
  vec4 c = texture2D(CC_Texture0, v_texCoord);
  // Each channel is written back before the next reads c.
  c.r = clamp(c.r * rmap.r + c.g * gmap.r * 2.0 + c.b * bmap.r, 0.0, 1.0);
  c.g = clamp(c.r * rmap.g * 0.5 + c.g * gmap.g + c.b * bmap.g * 0.5, 0.0, 1.0);
  c.b = clamp(c.r * rmap.b + c.g * gmap.b * 2.0 + c.b * bmap.b, 0.0, 1.0);
  vec3 h = RGBtoHSL(c.rgb);
  h.x = h.x + hsl.x;
  if (h.x > 1.0) h.x = h.x - 1.0;
  if (h.x < 0.0) h.x = h.x + 1.0;
  h.y = h.y * hsl.y;
  h.z = h.z * hsl.z;
  gl_FragColor = vec4(HSLtoRGB(h), c.a);
}
)";

const char* gFragmentForTesting = nullptr;

}  // namespace

void setHSLFragmentSourceForTesting(const char* source) { gFragmentForTesting = source; }

const char* GLProgramCache::defaultProgramKey(int type) {
  return type == kShaderType_PositionTextureColorHSL ? kShaderPositionTextureColorHSL : engineDefaultProgramKey(type);
}

bool GLProgramCache::loadDefaultGLProgram(GLProgram* program, int type) {
  if (type != kShaderType_PositionTextureColorHSL) {
    loadEngineDefaultGLProgram(program, type);
    return true;
  }
  bool built = program->initWithByteArrays(kHSLVert, gFragmentForTesting ? gFragmentForTesting : kHSLFrag);
  program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
  program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD);
  built = built && program->link();
  if (!built) {
    log("cocos2d: %s: %s", kShaderPositionTextureColorHSL, program->getLog().c_str());
    program->reset();
    return false;
  }
  program->updateUniforms();
  return true;
}

void GLProgramCache::loadDefaultGLPrograms() {
  for (int type = 0; type < kShaderType_MAX; ++type) {
    const char* key = defaultProgramKey(type);
    if (key == nullptr || getGLProgram(key) != nullptr) continue;
    auto* program = new GLProgram();
    // A program that did not build is never handed out: its users draw as they would without.
    if (loadDefaultGLProgram(program, type)) addGLProgram(program, key);
    program->release();
  }
}

void GLProgramCache::reloadDefaultGLPrograms() {
  for (int type = 0; type < kShaderType_MAX; ++type) {
    const char* key = defaultProgramKey(type);
    GLProgram* program = key != nullptr ? getGLProgram(key) : nullptr;
    if (program == nullptr) continue;
    program->reset();
    if (!loadDefaultGLProgram(program, type)) removeGLProgram(key);
  }
}

}  // namespace cocos2d
