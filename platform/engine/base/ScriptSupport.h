// The script-engine manager: the engine's one current script engine, through which native
// code runs script text and tells scripts about destroyed objects and touches.
#pragma once

namespace cocos2d {

class Ref;

class ScriptEngineProtocol {
 public:
  virtual ~ScriptEngineProtocol() = default;
  // Runs a text of script source; returns 0 on success, else an error code.
  virtual int executeString(const char* codes) = 0;
  // Runs a script file resolved through the search paths; 0 on success.
  virtual int executeScriptFile(const char* filename) = 0;
  // The object is being destroyed: scripts that still hold it must see it as gone.
  virtual void removeScriptObjectByObject(Ref* object) = 0;
};

class ScriptEngineManager {
 public:
  static ScriptEngineManager* getInstance();
  static void destroyInstance();
  ScriptEngineProtocol* getScriptEngine() const { return _scriptEngine; }
  void setScriptEngine(ScriptEngineProtocol* engine);
  void removeScriptEngine();

 private:
  ScriptEngineProtocol* _scriptEngine = nullptr;
};

}  // namespace cocos2d
