// The engine's shader cache: the default programs built once under the engine's keys, and
// programs that others add under keys of their own.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/engine/base/Ref.h"

namespace cocos2d {

class GLProgram;

class GLProgramCache : public Ref {
 public:
  // Built with the default programs on first use, so a GL context must be current then.
  static GLProgramCache* getInstance();
  static void destroyInstance();
  ~GLProgramCache() override;

  // Builds each default program that the cache does not hold yet.
  void loadDefaultGLPrograms();
  // Rebuilds the default programs in place: holders keep the same objects.
  void reloadDefaultGLPrograms();
  GLProgram* getGLProgram(const std::string& key) const;
  // The cache retains program; a program already under key is released.
  void addGLProgram(GLProgram* program, const std::string& key);

  // The default programs' types, numbered as the engine numbers them.
  enum { kShaderType_PositionTextureColor = 0, kShaderType_PositionTextureColor_noMVP = 1, kShaderType_MAX };

  void loadDefaultShaders() { loadDefaultGLPrograms(); }
  void reloadDefaultShaders() { reloadDefaultGLPrograms(); }
  GLProgram* getProgram(const std::string& key) const { return getGLProgram(key); }
  void addProgram(GLProgram* program, const std::string& key) { addGLProgram(program, key); }

 private:
  GLProgramCache() = default;
  // Builds program as the default program of type: sources, attribute slots, link, uniforms.
  void loadDefaultGLProgram(GLProgram* program, int type);
  std::unordered_map<std::string, GLProgram*> _programs;
};

using ShaderCache = GLProgramCache;

}  // namespace cocos2d
