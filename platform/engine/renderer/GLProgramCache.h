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

  // Builds each default program that the cache does not hold yet
  // (engine_ext/2d/ShaderCacheHSL.cpp).
  void loadDefaultGLPrograms();
  // Rebuilds the default programs in place: holders keep the same objects
  // (engine_ext/2d/ShaderCacheHSL.cpp).
  void reloadDefaultGLPrograms();
  GLProgram* getGLProgram(const std::string& key) const;
  // The cache retains program; a program already under key is released.
  void addGLProgram(GLProgram* program, const std::string& key);
  // Releases the program under key, if any.
  void removeGLProgram(const std::string& key);

  // The default programs' types, numbered as the engine numbers them: the engine's own are 0 to
  // 14 (of which the stand-in builds the two that its nodes draw with), 15 has no program, and
  // the client adds the HSL program as 16.
  enum {
    kShaderType_PositionTextureColor = 0,
    kShaderType_PositionTextureColor_noMVP = 1,
    kShaderType_PositionTextureColorHSL = 16,
    kShaderType_MAX,
  };

  void loadDefaultShaders() { loadDefaultGLPrograms(); }
  void reloadDefaultShaders() { reloadDefaultGLPrograms(); }
  GLProgram* getProgram(const std::string& key) const { return getGLProgram(key); }
  void addProgram(GLProgram* program, const std::string& key) { addGLProgram(program, key); }

 private:
  GLProgramCache() = default;
  // The key of the default program of type; nullptr for a type that has none
  // (engine_ext/2d/ShaderCacheHSL.cpp).
  static const char* defaultProgramKey(int type);
  // The same for the engine's own types.
  static const char* engineDefaultProgramKey(int type);
  // Builds program as the default program of type: sources, attribute slots, link, uniforms.
  // False when the compile or the link failed (engine_ext/2d/ShaderCacheHSL.cpp).
  bool loadDefaultGLProgram(GLProgram* program, int type);
  // The same for the engine's own types; nothing for a type it has no program of.
  void loadEngineDefaultGLProgram(GLProgram* program, int type);
  std::unordered_map<std::string, GLProgram*> _programs;
};

using ShaderCache = GLProgramCache;

}  // namespace cocos2d
