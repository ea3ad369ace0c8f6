// Bindings of the shader cache and its programs: cc.GLProgramCache (also cc.ShaderCache) and
// cc.GLProgram.
#include <string>

#include <tolua++.h>

#include "platform/engine/lua/LuaBindingHelpers.h"
#include "platform/engine/lua/LuaBindings.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"

namespace cocos2d {
namespace {

using lua::argc;

// Lets Lua scripts reach the shader program cache, load or reload its default programs, and fetch
// a program by key to read its GL handle. A script starts with getInstance, calls the other cache
// methods on the object it gets back, and may then call getProgram on a returned cc.GLProgram. Bad
// calls return no result. registerRendererBindings publishes several functions, and the cache
// class itself, under two names.
GLProgramCache* cache(lua_State* L) { return lua::self<GLProgramCache>(L, "cc.GLProgramCache"); }

int GLProgramCache_getInstance(lua_State* L) {
  if (argc(L) != 1) return 0;
  pushRefObject(L, GLProgramCache::getInstance(), "cc.GLProgramCache");
  return 1;
}
int GLProgramCache_loadDefaultGLPrograms(lua_State* L) {
  if (GLProgramCache* c = cache(L); c && argc(L) == 1) c->loadDefaultGLPrograms();
  return 0;
}
int GLProgramCache_reloadDefaultGLPrograms(lua_State* L) {
  if (GLProgramCache* c = cache(L); c && argc(L) == 1) c->reloadDefaultGLPrograms();
  return 0;
}
int GLProgramCache_getGLProgram(lua_State* L) {
  GLProgramCache* c = cache(L);
  std::string key;
  if (c == nullptr || argc(L) != 2 || !lua::toString(L, 2, &key)) return 0;
  pushRefObject(L, c->getGLProgram(key), "cc.GLProgram");
  return 1;
}

int GLProgram_getProgram(lua_State* L) {
  auto* p = lua::self<GLProgram>(L, "cc.GLProgram");
  if (p == nullptr || argc(L) != 1) return 0;
  // The GL program name is an unsigned handle, so it is cast to Lua's signed integer type before
  // being pushed.
  lua_pushinteger(L, static_cast<lua_Integer>(p->getProgram()));
  return 1;
}

}  // namespace

void registerRendererBindings(lua_State* L) {
  lua::beginClass(L, "GLProgram", "cc.GLProgram", "cc.Ref");
  lua::method(L, "getProgram", GLProgram_getProgram);
  lua::endClass(L);

  lua::beginClass(L, "GLProgramCache", "cc.GLProgramCache", "cc.Ref");
  lua::method(L, "getInstance", GLProgramCache_getInstance);
  lua::method(L, "loadDefaultGLPrograms", GLProgramCache_loadDefaultGLPrograms);
  lua::method(L, "loadDefaultShaders", GLProgramCache_loadDefaultGLPrograms);
  lua::method(L, "reloadDefaultGLPrograms", GLProgramCache_reloadDefaultGLPrograms);
  lua::method(L, "reloadDefaultShaders", GLProgramCache_reloadDefaultGLPrograms);
  lua::method(L, "getGLProgram", GLProgramCache_getGLProgram);
  // An alias of getGLProgram that returns a cc.GLProgram object, while getProgram on cc.GLProgram
  // returns a number.
  lua::method(L, "getProgram", GLProgramCache_getGLProgram);
  lua::endClass(L);
  // The engine's other name for the cache.
  lua_getfield(L, -1, "GLProgramCache");
  // At this point the class table is on top with the enclosing module table below it, at -2.
  // Setting the field pops the class table, so the stack ends as it began, and both names refer to
  // one and the same table. The module table must therefore be on top again after endClass.
  lua_setfield(L, -2, "ShaderCache");

  registerScriptType<GLProgram>("cc.GLProgram");
  registerScriptType<GLProgramCache>("cc.GLProgramCache");
}

}  // namespace cocos2d
