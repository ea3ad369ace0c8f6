// The script-engine manager.
#include "platform/engine/base/ScriptSupport.h"

namespace cocos2d {

namespace {
// Holds the one manager, made on first use, which points to the current script engine without
// owning it.
ScriptEngineManager* gManager = nullptr;
}

ScriptEngineManager* ScriptEngineManager::getInstance() {
  if (gManager == nullptr) gManager = new ScriptEngineManager();
  return gManager;
}

// Leaves the script engine itself alive; a later getInstance makes a new manager with no engine
// set.
void ScriptEngineManager::destroyInstance() {
  delete gManager;
  gManager = nullptr;
}

void ScriptEngineManager::setScriptEngine(ScriptEngineProtocol* engine) {
  if (_scriptEngine == engine) return;
  removeScriptEngine();
  _scriptEngine = engine;
}

void ScriptEngineManager::removeScriptEngine() { _scriptEngine = nullptr; }

}  // namespace cocos2d
