// The engine's Lua script engine: the script engine that the script-engine manager holds,
// owning the one Lua stack.
#pragma once

#include "platform/engine/base/ScriptSupport.h"
#include "platform/engine/lua/LuaStack.h"

namespace cocos2d {

class LuaEngine : public ScriptEngineProtocol {
 public:
  // Created, with its stack, state and bindings, on first use.
  static LuaEngine* getInstance();
  static void destroyInstance();
  ~LuaEngine() override;

  LuaStack* getLuaStack() const { return _stack; }
  int executeString(const char* codes) override;
  int executeScriptFile(const char* filename) override;
  void removeScriptObjectByObject(Ref* object) override;

 private:
  LuaEngine() = default;
  LuaStack* _stack = nullptr;
};

}  // namespace cocos2d
