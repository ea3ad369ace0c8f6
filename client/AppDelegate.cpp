// The launch sequence and life-cycle handlers of the game's application object.
#include "client/AppDelegate.h"

#include <cstdio>
#include <string>
#include <vector>

extern "C" {
#include <lua.h>
// Declared by hand inside the C linkage block, because the openers are C functions and a
// C++-mangled name would not link.
int luaopen_socket_core(lua_State* L);
int luaopen_mime_core(lua_State* L);
}

#include "client/ScriptFunctions.h"
#include "client/SoundManager.h"
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/lua/LuaEngine.h"
#include "platform/engine/platform/Device.h"
#include "platform/engine/platform/FileUtils.h"
#include "platform/engine/platform/GLView.h"
#include "platform/ios/StopRequest.h"

using namespace cocos2d;

// The one application object; constructing it makes it the engine's application instance.
static AppDelegate sharedAppDelegate;

namespace {

// LuaSocket's openers return their module table and set no global.
void openNativeModule(lua_State* L, lua_CFunction opener, const char* moduleName, const char* globalName) {
  lua_pushcfunction(L, opener);
  lua_call(L, 0, 1);
  // Filing the module under package.loaded lets a later require of moduleName return this table
  // without searching for a file. The package library must already be open in L.
  lua_getfield(L, LUA_GLOBALSINDEX, "package");
  lua_getfield(L, -1, "loaded");
  // The stack is now module, package, loaded, so -3 is the module; the copy leaves the original
  // for the global set at the end.
  lua_pushvalue(L, -3);
  lua_setfield(L, -2, moduleName);
  // Drops loaded and package, leaving the module on top; the next call consumes it, so the stack
  // ends at its starting height.
  lua_pop(L, 2);
  lua_setfield(L, LUA_GLOBALSINDEX, globalName);
}

}  // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() { CocosDenshion::SimpleAudioEngine::end(); }

bool AppDelegate::applicationDidFinishLaunching() {
  FileUtils* fileUtils = FileUtils::getInstance();
  std::vector<std::string> searchPaths = fileUtils->getSearchPaths();
  // Placed first because search paths are tried in order: a file under Patch wins over one of the
  // same name further down.
  searchPaths.insert(searchPaths.begin(), fileUtils->getWritablePath() + "Patch");
  fileUtils->setSearchPaths(searchPaths);

  Director* director = Director::getInstance();
  GLView* glview = director->getOpenGLView();
  // A view that the director already has is kept; only its design resolution is set below.
  if (glview == nullptr) {
    glview = GLView::createWithRect("Qorvane", Rect(0, 0, 640, 960), 1.0f);
    director->setOpenGLView(glview);
  }
  glview->setDesignResolutionSize(640, 960, ResolutionPolicy::SHOW_ALL);
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0 / 60);

  LuaEngine* engine = LuaEngine::getInstance();
  ScriptEngineManager::getInstance()->setScriptEngine(engine);
  lua_State* L = engine->getLuaStack()->getLuaState();

  openNativeModule(L, luaopen_socket_core, "socket.core", "socket");
  openNativeModule(L, luaopen_mime_core, "mime.core", "mime");

  registerTextAndBufferFunctions(L);
  printf("------------------Start-----------------");
  // The text has no newline, so a line-buffered stdout would hold it back without this flush.
  fflush(stdout);
  registerCommonFunctions(L);
  registerRC4Functions(L);
  registerPatchFunctions(L);

  Device::setAccelerometerEnabled(false);
  // The OS stand-in's stop (a signal, a frame that does not come) interrupts script code
  // that never returns.
  ios::interruptOnStop(L);
  // Runs last, since the script may use the modules and functions registered above as soon as it
  // starts.
  engine->executeScriptFile("Script/InitGame.lua");
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  Director::getInstance()->stopAnimation();
  CocosDenshion::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
  // SoundManager is paused separately from SimpleAudioEngine's music; the foreground handler
  // resumes both.
  SoundManager::getInstance()->pause();
}

void AppDelegate::applicationWillEnterForeground() {
  Director::getInstance()->startAnimation();
  CocosDenshion::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
  SoundManager::getInstance()->resume();
}
