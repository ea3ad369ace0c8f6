// The engine's Lua stack: the one Lua state with the engine's bindings, and the running of
// script text, script files and script handlers in it.
#pragma once

#include <string>

extern "C" {
#include <lua.h>
}

namespace cocos2d {

class Ref;

class LuaStack {
 public:
  static LuaStack* create();
  ~LuaStack();

  lua_State* getLuaState() const { return _state; }

  // 0 on success; errors are logged as the engine logs them, never raised.
  int executeString(const char* codes);
  int executeScriptFile(const char* filename);
  // Calls the function stored under handler with the numArgs values on top of the stack
  // (which it pops); leaves numResults results (nil-padded) on the stack. 0 on success.
  int executeFunctionByHandler(int handler, int numArgs, int numResults = 0);
  void removeScriptObjectByObject(Ref* object);

 private:
  LuaStack() = default;
  bool init();
  int executeChunk(int numArgs, int numResults);

  lua_State* _state = nullptr;
};

}  // namespace cocos2d
