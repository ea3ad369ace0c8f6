// Bindings of the engine's singletons: cc.Ref, cc.Director, cc.Scheduler, cc.GLView,
// cc.FileUtils, cc.Application, and the bridge to class methods of native classes.
#include <tolua++.h>

#include "platform/engine/2d/Scene.h"
#include "platform/engine/base/Console.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/EventDispatcher.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/lua/LuaBindingHelpers.h"
#include "platform/engine/lua/LuaBindings.h"
#include "platform/engine/lua/LuaEngine.h"
#include "platform/engine/platform/Application.h"
#include "platform/engine/platform/FileUtils.h"
#include "platform/engine/platform/GLView.h"
#include "platform/engine/renderer/TextureCache.h"
#include "platform/ios/ObjCRuntime.h"

namespace cocos2d {
namespace {

using lua::argc;

// --- cc.Ref
int Ref_retain(lua_State* L) {
  // The argument count includes self, so r:retain() has a count of 1. A self that is not a live
  // cc.Ref, or an extra argument, makes the call do nothing rather than raise a script error.
  if (auto* r = lua::self<Ref>(L, "cc.Ref"); r && argc(L) == 1) r->retain();
  return 0;
}
int Ref_release(lua_State* L) {
  // This may drop the last reference and destroy the object, so r must not be used after the call.
  if (auto* r = lua::self<Ref>(L, "cc.Ref"); r && argc(L) == 1) r->release();
  return 0;
}
int Ref_getReferenceCount(lua_State* L) {
  // On a refused call no value is returned, which a script reads as nil, not as a count of 0.
  auto* r = lua::self<Ref>(L, "cc.Ref");
  if (r == nullptr || argc(L) != 1) return 0;
  lua_pushinteger(L, r->getReferenceCount());
  return 1;
}

// --- cc.Director
Director* director(lua_State* L) { return static_cast<Director*>(tolua_tousertype(L, 1, nullptr)); }
// Checks the type first and the pointer second, since a self that passes tolua's check can still
// carry a null pointer. The Director bindings that take self call this before they use
// director(L), which does no check of its own.
bool isDirector(lua_State* L) {
  tolua_Error e;
  return tolua_isusertype(L, 1, "cc.Director", 0, &e) && director(L) != nullptr;
}
int Director_getInstance(lua_State* L) {
  // The class table itself is the one argument, so scripts must write cc.Director:getInstance().
  // With a dot instead of the colon the count is 0 and the script gets nothing.
  if (argc(L) != 1) return 0;
  tolua_pushusertype(L, Director::getInstance(), "cc.Director");
  return 1;
}
int Director_runWithScene(lua_State* L) {
  auto* scene = static_cast<Scene*>(toObject(L, 2, "cc.Scene"));
  // The scene must be a live cc.Scene: a null result from toObject ends the call here, before the
  // director sees it.
  if (!isDirector(L) || argc(L) != 2 || scene == nullptr) return 0;
  director(L)->runWithScene(scene);
  return 0;
}
int Director_replaceScene(lua_State* L) {
  auto* scene = static_cast<Scene*>(toObject(L, 2, "cc.Scene"));
  if (!isDirector(L) || argc(L) != 2 || scene == nullptr) return 0;
  director(L)->replaceScene(scene);
  return 0;
}
int Director_getRunningScene(lua_State* L) {
  if (!isDirector(L) || argc(L) != 1) return 0;
  // Engine objects go out through pushRefObject. tolua_pushusertype is kept in this file for the
  // three singletons Director, FileUtils and Application, whose self is also read back with plain
  // tolua calls.
  pushRefObject(L, director(L)->getRunningScene(), "cc.Scene");
  return 1;
}
int Director_getEventDispatcher(lua_State* L) {
  if (!isDirector(L) || argc(L) != 1) return 0;
  pushRefObject(L, director(L)->getEventDispatcher(), "cc.EventDispatcher");
  return 1;
}
int Director_getTextureCache(lua_State* L) {
  if (!isDirector(L) || argc(L) != 1) return 0;
  pushRefObject(L, director(L)->getTextureCache(), "cc.TextureCache");
  return 1;
}
int Director_getScheduler(lua_State* L) {
  if (!isDirector(L) || argc(L) != 1) return 0;
  pushRefObject(L, director(L)->getScheduler(), "cc.Scheduler");
  return 1;
}
int Director_getOpenGLView(lua_State* L) {
  if (!isDirector(L) || argc(L) != 1) return 0;
  pushRefObject(L, director(L)->getOpenGLView(), "cc.GLView");
  return 1;
}
int Director_getWinSize(lua_State* L) {
  if (!isDirector(L) || argc(L) != 1) return 0;
  // The script gets a fresh table of numbers on each call, so changing its width or height does
  // not affect the director.
  lua::pushSize(L, director(L)->getWinSize());
  return 1;
}
int Director_getVisibleSize(lua_State* L) {
  if (!isDirector(L) || argc(L) != 1) return 0;
  lua::pushSize(L, director(L)->getVisibleSize());
  return 1;
}
int Director_getVisibleOrigin(lua_State* L) {
  if (!isDirector(L) || argc(L) != 1) return 0;
  lua::pushVec2(L, director(L)->getVisibleOrigin());
  return 1;
}
int Director_getAnimationInterval(lua_State* L) {
  if (!isDirector(L) || argc(L) != 1) return 0;
  lua_pushnumber(L, director(L)->getAnimationInterval());
  return 1;
}
int Director_isDisplayStats(lua_State* L) {
  if (!isDirector(L) || argc(L) != 1) return 0;
  lua_pushboolean(L, director(L)->isDisplayStats());
  return 1;
}
int Director_isPaused(lua_State* L) {
  if (!isDirector(L) || argc(L) != 1) return 0;
  lua_pushboolean(L, director(L)->isPaused());
  return 1;
}
int Director_isAnimating(lua_State* L) {
  if (!isDirector(L) || argc(L) != 1) return 0;
  lua_pushboolean(L, director(L)->isAnimating());
  return 1;
}
int Director_getTotalFrames(lua_State* L) {
  if (!isDirector(L) || argc(L) != 1) return 0;
  lua_pushinteger(L, director(L)->getTotalFrames());
  return 1;
}
int Director_getPurgeCount(lua_State* L) {
  if (!isDirector(L) || argc(L) != 1) return 0;
  lua_pushinteger(L, director(L)->getPurgeCount());
  return 1;
}
int Director_pause(lua_State* L) {
  // The binding returns nothing in either case, so a script cannot tell a refused call from one
  // that ran.
  if (isDirector(L) && argc(L) == 1) director(L)->pause();
  return 0;
}
int Director_resume(lua_State* L) {
  if (isDirector(L) && argc(L) == 1) director(L)->resume();
  return 0;
}

// --- cc.Scheduler
int Scheduler_scheduleScriptFunc(lua_State* L) {
  auto* s = lua::self<Scheduler>(L, "cc.Scheduler");
  double interval = 0;
  bool paused = false;
  // All four arguments are required: self, function, interval and paused. An explicit nil for
  // paused counts as an argument and reads as false, but leaving it out makes the count 3 and the
  // call is refused.
  if (s == nullptr || argc(L) != 4 || !lua_isfunction(L, 2) || !lua::toNumber(L, 3, &interval) ||
      !lua::toBool(L, 4, &paused)) {
    return 0;
  }
  // The function is retained only after every check has passed, so a refused call leaves no
  // handler behind. The handler is an integer, which the callback below can capture by value,
  // whereas a stack index would mean nothing once this binding returns.
  int handler = retainHandler(L, 2, s);
  unsigned int id = s->schedule(
      [handler](float dt) {
        // The state is asked of the engine on each tick and L is not captured, because L may be a
        // coroutine that no longer exists when the timer fires.
        LuaStack* stack = LuaEngine::getInstance()->getLuaStack();
        // The elapsed time is the single argument of the script function, and the 1 in the next
        // call has to match the number of values pushed here.
        lua_pushnumber(stack->getLuaState(), dt);
        stack->executeFunctionByHandler(handler, 1);
      },
      static_cast<float>(interval), paused);
  // The script must keep this number: it is what unscheduleScriptEntry takes to stop the timer.
  lua_pushinteger(L, id);
  return 1;
}
int Scheduler_unscheduleScriptEntry(lua_State* L) {
  auto* s = lua::self<Scheduler>(L, "cc.Scheduler");
  int id = 0;
  // The id comes back as a script number and is read as an int, then cast to the unsigned type
  // that schedule returned. For example, 7 or "7" both stop entry 7.
  if (s == nullptr || argc(L) != 2 || !lua::toInt(L, 2, &id)) return 0;
  s->unschedule(static_cast<unsigned int>(id));
  return 0;
}

// --- cc.GLView
int GLView_getDesignResolutionSize(lua_State* L) {
  auto* v = lua::self<GLView>(L, "cc.GLView");
  if (v == nullptr || argc(L) != 1) return 0;
  lua::pushSize(L, v->getDesignResolutionSize());
  return 1;
}
int GLView_getFrameSize(lua_State* L) {
  auto* v = lua::self<GLView>(L, "cc.GLView");
  if (v == nullptr || argc(L) != 1) return 0;
  lua::pushSize(L, v->getFrameSize());
  return 1;
}
int GLView_getResolutionPolicy(lua_State* L) {
  auto* v = lua::self<GLView>(L, "cc.GLView");
  if (v == nullptr || argc(L) != 1) return 0;
  // The policy goes out as the plain integer of its enum value, so scripts compare it with
  // numbers.
  lua_pushinteger(L, static_cast<int>(v->getResolutionPolicy()));
  return 1;
}
int GLView_getViewPortRect(lua_State* L) {
  auto* v = lua::self<GLView>(L, "cc.GLView");
  if (v == nullptr || argc(L) != 1) return 0;
  // The rectangle is flattened into one table with x, y, width and height, the same shape that
  // cc.rect builds.
  lua::pushRect(L, v->getViewPortRect());
  return 1;
}
int GLView_getScaleX(lua_State* L) {
  auto* v = lua::self<GLView>(L, "cc.GLView");
  if (v == nullptr || argc(L) != 1) return 0;
  lua_pushnumber(L, v->getScaleX());
  return 1;
}
int GLView_getScaleY(lua_State* L) {
  auto* v = lua::self<GLView>(L, "cc.GLView");
  if (v == nullptr || argc(L) != 1) return 0;
  lua_pushnumber(L, v->getScaleY());
  return 1;
}
int GLView_getViewName(lua_State* L) {
  auto* v = lua::self<GLView>(L, "cc.GLView");
  if (v == nullptr || argc(L) != 1) return 0;
  lua_pushstring(L, v->getViewName().c_str());
  return 1;
}

// --- cc.FileUtils
FileUtils* fileUtils(lua_State* L) {
  tolua_Error e;
  // Returns null when self has the wrong type. The bindings below test the pointer before using
  // it, and that test also covers a null pointer coming out of tolua.
  if (!tolua_isusertype(L, 1, "cc.FileUtils", 0, &e)) return nullptr;
  return static_cast<FileUtils*>(tolua_tousertype(L, 1, nullptr));
}
int FileUtils_getInstance(lua_State* L) {
  if (argc(L) != 1) return 0;
  tolua_pushusertype(L, FileUtils::getInstance(), "cc.FileUtils");
  return 1;
}
int FileUtils_getSearchPaths(lua_State* L) {
  FileUtils* fu = fileUtils(L);
  if (fu == nullptr || argc(L) != 1) return 0;
  const auto& paths = fu->getSearchPaths();
  // Reserves the array part for the known number of paths, which saves regrowing the table while
  // it is filled.
  lua_createtable(L, static_cast<int>(paths.size()), 0);
  for (size_t i = 0; i < paths.size(); ++i) {
    lua_pushlstring(L, paths[i].data(), paths[i].size());
    // Lua arrays start at 1, so paths[0] becomes entry 1. The call also pops the string, leaving
    // the table on top for the next round and for the return.
    lua_rawseti(L, -2, static_cast<int>(i + 1));
  }
  return 1;
}
int FileUtils_setSearchPaths(lua_State* L) {
  FileUtils* fu = fileUtils(L);
  if (fu == nullptr || argc(L) != 2 || !lua_istable(L, 2)) return 0;
  std::vector<std::string> paths;
  // Reads entries from 1 up to the first one that is nil or not text. {"a", "b", true, "c"} gives
  // a and b, and an empty table gives an empty list, which is still passed on to setSearchPaths.
  for (int i = 1;; ++i) {
    lua_rawgeti(L, 2, i);
    std::string path;
    // The nil test has to come first: toString accepts nil as an empty string, so without it the
    // end of the table would not be noticed and the loop would not stop.
    bool ok = !lua_isnil(L, -1) && lua::toString(L, -1, &path);
    // Popped before the break, so the stack stays level on both ways out. A number entry was
    // converted to text only in this stack copy, not in the script's table.
    lua_pop(L, 1);
    if (!ok) break;
    paths.push_back(path);
  }
  fu->setSearchPaths(paths);
  return 0;
}
int FileUtils_addSearchPath(lua_State* L) {
  FileUtils* fu = fileUtils(L);
  std::string path;
  bool front = false;
  // The third argument is optional. With two arguments front keeps its false, and with three it
  // must be a boolean or nil.
  if (fu == nullptr || argc(L) < 2 || argc(L) > 3 || !lua::toString(L, 2, &path) ||
      (argc(L) == 3 && !lua::toBool(L, 3, &front))) {
    return 0;
  }
  fu->addSearchPath(path, front);
  return 0;
}
int FileUtils_getWritablePath(lua_State* L) {
  FileUtils* fu = fileUtils(L);
  if (fu == nullptr || argc(L) != 1) return 0;
  lua_pushstring(L, fu->getWritablePath().c_str());
  return 1;
}
int FileUtils_fullPathForFilename(lua_State* L) {
  FileUtils* fu = fileUtils(L);
  std::string name;
  if (fu == nullptr || argc(L) != 2 || !lua::toString(L, 2, &name)) return 0;
  std::string full = fu->fullPathForFilename(name);
  // Pushed with its length, so the text reaches the script whole even if it holds a zero byte.
  lua_pushlstring(L, full.data(), full.size());
  return 1;
}
int FileUtils_getStringFromFile(lua_State* L) {
  FileUtils* fu = fileUtils(L);
  std::string name;
  if (fu == nullptr || argc(L) != 2 || !lua::toString(L, 2, &name)) return 0;
  std::string text = fu->getStringFromFile(name);
  // An empty result can also mean a file that exists and is empty, so the file's existence is
  // checked before anything is logged. Asking only when the text is empty spares the extra lookup
  // on normal reads. The script receives the empty string in either case.
  if (text.empty() && !name.empty() && !fu->isFileExist(name)) logResourceProblem("file", name, "not found");
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}
int FileUtils_isFileExist(lua_State* L) {
  FileUtils* fu = fileUtils(L);
  std::string name;
  if (fu == nullptr || argc(L) != 2 || !lua::toString(L, 2, &name)) return 0;
  lua_pushboolean(L, fu->isFileExist(name));
  return 1;
}

// --- cc.Application
int Application_getInstance(lua_State* L) {
  if (argc(L) != 1) return 0;
  tolua_pushusertype(L, Application::getInstance(), "cc.Application");
  return 1;
}
int Application_getTargetPlatform(lua_State* L) {
  tolua_Error e;
  // self is only checked for its type; the value itself is taken from the singleton, so the
  // pointer inside self is not used.
  if (argc(L) != 1 || !tolua_isusertype(L, 1, "cc.Application", 0, &e)) return 0;
  lua_pushinteger(L, static_cast<int>(Application::getInstance()->getTargetPlatform()));
  return 1;
}
int Application_getCurrentLanguage(lua_State* L) {
  tolua_Error e;
  if (argc(L) != 1 || !tolua_isusertype(L, 1, "cc.Application", 0, &e)) return 0;
  lua_pushinteger(L, static_cast<int>(Application::getInstance()->getCurrentLanguage()));
  return 1;
}

// --- LuaObjcBridge.callStaticMethod(className, methodName[, args]) -> true, result | false, code
enum BridgeError { kInvalidParameters = -1, kClassNotFound = -2, kMethodNotFound = -3 };

// Pushes one value for each listed type, nil included. The caller reports a fixed two results, so
// a case that pushed nothing would shift them.
void pushObjcValue(lua_State* L, const objc::Value& v) {
  switch (v.type) {
    case objc::Value::Type::Nil: lua_pushnil(L); break;
    case objc::Value::Type::Boolean: lua_pushboolean(L, v.boolean); break;
    case objc::Value::Type::Number: lua_pushnumber(L, v.number); break;
    case objc::Value::Type::String: lua_pushlstring(L, v.string.data(), v.string.size()); break;
  }
}

// Checks the arguments, finds the class, then the method, then converts the argument table and
// makes the call. Each failing step returns false with its own code, so a script can tell a
// missing class from a missing method. Nothing native is called until all the checks have passed.
int LuaObjcBridge_callStaticMethod(lua_State* L) {
  int n = argc(L);
  // An explicit nil as the third argument is allowed and means the same as leaving it out. Numbers
  // pass lua_isstring too and are then used as their text.
  if (n < 2 || n > 3 || !lua_isstring(L, 1) || !lua_isstring(L, 2) || (n == 3 && !lua_istable(L, 3) && !lua_isnil(L, 3))) {
    lua_pushboolean(L, 0);
    lua_pushinteger(L, kInvalidParameters);
    return 2;
  }
  std::string className = lua_tostring(L, 1), methodName = lua_tostring(L, 2);
  // Decides both the selector and the argument below. An empty table still counts as arguments;
  // nil does not.
  bool hasArgs = n == 3 && lua_istable(L, 3);
  if (!objc::classExists(className)) {
    lua_pushboolean(L, 0);
    lua_pushinteger(L, kClassNotFound);
    return 2;
  }
  // An Objective-C selector has a colon for each parameter. With a table, "open" is looked up as
  // "open:", and without one as "open", so a method that exists in only one form is not found
  // through the other.
  objc::ClassMethod fn = objc::findClassMethod(className, hasArgs ? methodName + ":" : methodName);
  if (fn == nullptr) {
    lua_pushboolean(L, 0);
    lua_pushinteger(L, kMethodNotFound);
    return 2;
  }
  objc::Dictionary args;
  if (hasArgs) {
    // A nil key starts the traversal. Index 3 is absolute, so it still names the table while keys
    // and values are pushed above it.
    lua_pushnil(L);
    while (lua_next(L, 3) != 0) {
      // The key's type is tested before lua_tostring, which would turn a number key into a string
      // in place and confuse lua_next. Entries with other keys, such as array items, are skipped.
      if (lua_type(L, -2) == LUA_TSTRING) {
        std::string key = lua_tostring(L, -2);
        // Tests the exact type, because lua_isnumber and lua_isstring both accept the string "5".
        // Here 5 stays a number and "5" stays a string. Values of other types, such as nested
        // tables, are left out.
        if (lua_type(L, -1) == LUA_TBOOLEAN) args[key] = objc::Value::fromBool(lua_toboolean(L, -1) != 0);
        else if (lua_type(L, -1) == LUA_TNUMBER) args[key] = objc::Value::fromNumber(lua_tonumber(L, -1));
        else if (lua_type(L, -1) == LUA_TSTRING) args[key] = objc::Value::fromString(lua_tostring(L, -1));
      }
      // Drops the value and keeps the key, which lua_next needs to find the next entry.
      lua_pop(L, 1);
    }
  }
  // A method without parameters gets a null pointer, while an empty table arrives as a pointer to
  // an empty dictionary.
  objc::Value result = fn(hasArgs ? &args : nullptr);
  lua_pushboolean(L, 1);
  pushObjcValue(L, result);
  return 2;
}

}  // namespace

// Fills the open module with one class block after another. Every beginClass needs its endClass
// before the next block, or the next class would end up inside the previous one.
void registerBaseBindings(lua_State* L) {
  tolua_usertype(L, "cc.Director");
  tolua_usertype(L, "cc.FileUtils");
  tolua_usertype(L, "cc.Application");

  // cc.Ref comes first because Scheduler and GLView below, and classes of the later families, name
  // it as their base, and tolua links a class to its base when the class is opened.
  lua::beginClass(L, "Ref", "cc.Ref", "");
  lua::method(L, "retain", Ref_retain);
  lua::method(L, "release", Ref_release);
  lua::method(L, "getReferenceCount", Ref_getReferenceCount);
  lua::endClass(L);

  lua::beginClass(L, "Director", "cc.Director", "");
  lua::method(L, "getInstance", Director_getInstance);
  lua::method(L, "runWithScene", Director_runWithScene);
  lua::method(L, "replaceScene", Director_replaceScene);
  lua::method(L, "getRunningScene", Director_getRunningScene);
  lua::method(L, "getEventDispatcher", Director_getEventDispatcher);
  lua::method(L, "getTextureCache", Director_getTextureCache);
  lua::method(L, "getScheduler", Director_getScheduler);
  lua::method(L, "getOpenGLView", Director_getOpenGLView);
  lua::method(L, "getWinSize", Director_getWinSize);
  lua::method(L, "getVisibleSize", Director_getVisibleSize);
  lua::method(L, "getVisibleOrigin", Director_getVisibleOrigin);
  lua::method(L, "getAnimationInterval", Director_getAnimationInterval);
  lua::method(L, "isDisplayStats", Director_isDisplayStats);
  lua::method(L, "isPaused", Director_isPaused);
  lua::method(L, "isAnimating", Director_isAnimating);
  lua::method(L, "getTotalFrames", Director_getTotalFrames);
  lua::method(L, "getPurgeCount", Director_getPurgeCount);
  lua::method(L, "pause", Director_pause);
  lua::method(L, "resume", Director_resume);
  lua::endClass(L);

  lua::beginClass(L, "Scheduler", "cc.Scheduler", "cc.Ref");
  lua::method(L, "scheduleScriptFunc", Scheduler_scheduleScriptFunc);
  lua::method(L, "unscheduleScriptEntry", Scheduler_unscheduleScriptEntry);
  lua::endClass(L);

  lua::beginClass(L, "GLView", "cc.GLView", "cc.Ref");
  lua::method(L, "getDesignResolutionSize", GLView_getDesignResolutionSize);
  lua::method(L, "getFrameSize", GLView_getFrameSize);
  lua::method(L, "getResolutionPolicy", GLView_getResolutionPolicy);
  lua::method(L, "getViewPortRect", GLView_getViewPortRect);
  lua::method(L, "getScaleX", GLView_getScaleX);
  lua::method(L, "getScaleY", GLView_getScaleY);
  lua::method(L, "getViewName", GLView_getViewName);
  lua::endClass(L);

  lua::beginClass(L, "FileUtils", "cc.FileUtils", "");
  lua::method(L, "getInstance", FileUtils_getInstance);
  lua::method(L, "getSearchPaths", FileUtils_getSearchPaths);
  lua::method(L, "setSearchPaths", FileUtils_setSearchPaths);
  lua::method(L, "addSearchPath", FileUtils_addSearchPath);
  lua::method(L, "getWritablePath", FileUtils_getWritablePath);
  lua::method(L, "fullPathForFilename", FileUtils_fullPathForFilename);
  lua::method(L, "getStringFromFile", FileUtils_getStringFromFile);
  lua::method(L, "isFileExist", FileUtils_isFileExist);
  lua::endClass(L);

  lua::beginClass(L, "Application", "cc.Application", "");
  lua::method(L, "getInstance", Application_getInstance);
  lua::method(L, "getTargetPlatform", Application_getTargetPlatform);
  lua::method(L, "getCurrentLanguage", Application_getCurrentLanguage);
  lua::endClass(L);

  // Pairs the C++ type with the script type name used above; the two names must be kept the same.
  registerScriptType<Scheduler>("cc.Scheduler");
  registerScriptType<GLView>("cc.GLView");
}

// Opens the global table, fills cc and then ccui inside it, and closes each module before the next
// is opened. The order matters: base classes must exist before the families that derive from them,
// and the cc table must exist before the script chunk at the end adds functions to it.
void registerEngineBindings(lua_State* L) {
  // A null name stands for the global table, so cc and ccui become globals.
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  tolua_module(L, "cc", 0);
  tolua_beginmodule(L, "cc");
  registerBaseBindings(L);
  registerNodeBindings(L);
  registerEventBindings(L);
  registerRendererBindings(L);
  registerExtensionBindings(L);
  registerScrollViewBindings(L);
  tolua_endmodule(L);
  tolua_module(L, "ccui", 0);
  tolua_beginmodule(L, "ccui");
  registerUIBindings(L);
  registerUIControlBindings(L);
  registerUIViewBindings(L);
  registerRichTextBindings(L);
  tolua_endmodule(L);
  // Runs after both modules are closed but while the global one is still open, because addMethods
  // opens its module by name from there and needs the engine classes to be registered already.
  registerClientEngineBindings(L);
  tolua_endmodule(L);

  // The bridge is a plain table with one function, not a tolua class. Its function therefore has
  // no self, and scripts call it with a dot: the class name is argument 1.
  lua_newtable(L);
  lua_pushcfunction(L, LuaObjcBridge_callStaticMethod);
  lua_setfield(L, -2, "callStaticMethod");
  lua_setfield(L, LUA_GLOBALSINDEX, "LuaObjcBridge");

  // The value helpers that the engine's script layer gives every game.
  luaL_dostring(L,
                "function cc.p(x, y) if y == nil then return {x = x.x, y = x.y} end return {x = x, y = y} end\n"
                "function cc.size(w, h) return {width = w, height = h} end\n"
                "function cc.rect(x, y, w, h) return {x = x, y = y, width = w, height = h} end\n"
                "function cc.c3b(r, g, b) return {r = r, g = g, b = b} end\n"
                "function cc.c4b(r, g, b, a) return {r = r, g = g, b = b, a = a} end\n");
}

}  // namespace cocos2d
