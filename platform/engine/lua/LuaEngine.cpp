// The engine's Lua script engine.
#include "platform/engine/lua/LuaEngine.h"

namespace cocos2d {

namespace {
// Keeps one lazily created engine that forwards script calls to the Lua stack it owns.
// destroyInstance deletes both, and a later getInstance builds a new pair.
LuaEngine* gEngine = nullptr;
}

LuaEngine* LuaEngine::getInstance() {
  if (gEngine == nullptr) {
    gEngine = new LuaEngine();
    gEngine->_stack = LuaStack::create();
  }
  return gEngine;
}

void LuaEngine::destroyInstance() {
  // The comparison leaves the manager alone when a different engine is registered there.
  if (ScriptEngineManager::getInstance()->getScriptEngine() == gEngine) {
    ScriptEngineManager::getInstance()->removeScriptEngine();
  }
  delete gEngine;
  gEngine = nullptr;
}

LuaEngine::~LuaEngine() { delete _stack; }

int LuaEngine::executeString(const char* codes) { return _stack->executeString(codes); }
int LuaEngine::executeScriptFile(const char* filename) { return _stack->executeScriptFile(filename); }
void LuaEngine::removeScriptObjectByObject(Ref* object) { _stack->removeScriptObjectByObject(object); }

}  // namespace cocos2d
