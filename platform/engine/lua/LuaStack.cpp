// The engine's Lua stack: state creation, the search-path module loader, and running
// chunks with errors logged rather than raised.
#include "platform/engine/lua/LuaStack.h"

#include <cstdio>
#include <cstring>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}
#include <tolua++.h>

#include "platform/engine/lua/LuaBindings.h"
#include "platform/engine/lua/LuaObjects.h"
#include "platform/engine/platform/FileUtils.h"
#include "platform/ios/RunStatus.h"

namespace cocos2d {

namespace {

// Every script error that the engine shows, so that the run's exit status tells of it.
void reportError(const std::string& message) {
  fprintf(stderr, "[LUA ERROR] %s\n", message.c_str());
  ios::scriptErrorReported();
}

void reportErrorOnTop(lua_State* L) {
  // Null for an error object that is neither a string nor a number, such as a table. The text
  // belongs to Lua, so it is reported before the pop lets the value be collected.
  const char* message = lua_tostring(L, -1);
  reportError(message != nullptr ? message : "(error object is not a string)");
  lua_pop(L, 1);
}

// Where a script file was looked for, in order, for the message that it is not there.
std::string searchedPaths(FileUtils* fu) {
  // The default root is recognised by exact string equality. With search paths /p/ and /r/ and
  // root /r/, the result is "/p/, then the resources folder /r/".
  const std::string root = fu->getDefaultResourceRootPath();
  std::string searched;
  for (const std::string& path : fu->getSearchPaths()) {
    if (!searched.empty()) searched += ", then ";
    searched += path == root ? "the resources folder " + path : path;
  }
  return searched;
}

// Message handler for lua_pcall: it runs before the stack unwinds, so the failing calls can still
// be listed. If debug is not a table, the original error object is returned unchanged.
int traceback(lua_State* L) {
  const char* message = lua_tostring(L, 1);
  lua_getfield(L, LUA_GLOBALSINDEX, "debug");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return 1;
  }
  lua_getfield(L, -1, "traceback");
  lua_pushstring(L, message != nullptr ? message : "(error object is not a string)");
  // Level 1 would be this handler itself; level 2 starts the trace at the function that called it.
  lua_pushinteger(L, 2);
  lua_call(L, 2, 1);
  return 1;
}

// require("a.b") looks for a/b.lua through the file utility's search paths, so that a
// patched module wins over the packaged one as every other file does.
int searchPathLoader(lua_State* L) {
  // Every dot becomes a slash, including one before an extension: require("a.lua") looks for
  // a/lua.lua.
  std::string name = luaL_checkstring(L, 1);
  for (char& c : name) {
    if (c == '.') c = '/';
  }
  std::string file = name + ".lua";
  FileUtils* fu = FileUtils::getInstance();
  if (!fu->isFileExist(file)) {
    // A loader that returns a string makes require go on to the next loader; the strings are
    // joined in the error if none succeeds.
    lua_pushfstring(L, "\n\tno file '%s' in the search paths", file.c_str());
    return 1;
  }
  Data chunk = fu->getDataFromFile(file);
  // The leading @ tells Lua that the chunk name is a file name, so messages start with a/b.lua and
  // the line number.
  std::string chunkName = "@" + file;
  if (luaL_loadbuffer(L, reinterpret_cast<const char*>(chunk.getBytes()), static_cast<size_t>(chunk.getSize()),
                      chunkName.c_str()) != 0) {
    return lua_error(L);
  }
  return 1;
}

void addSearchPathLoader(lua_State* L) {
  lua_getfield(L, LUA_GLOBALSINDEX, "package");
  lua_getfield(L, -1, "loaders");
  // After the preload loader, before the file-system ones.
  int count = static_cast<int>(lua_objlen(L, -1));
  // Moves from the end so that no entry is overwritten before it is copied. With four loaders, 4
  // goes to 5, 3 to 4 and 2 to 3, which frees slot 2.
  for (int i = count; i >= 2; --i) {
    lua_rawgeti(L, -1, i);
    lua_rawseti(L, -2, i + 1);
  }
  lua_pushcfunction(L, searchPathLoader);
  lua_rawseti(L, -2, 2);
  lua_pop(L, 2);
}

}  // namespace

// The caller owns the returned stack; deleting it closes the Lua state.
LuaStack* LuaStack::create() {
  auto* stack = new LuaStack();
  stack->init();
  return stack;
}

LuaStack::~LuaStack() {
  if (_state != nullptr) lua_close(_state);
}

// The order matters: the loader is inserted into the package table that luaL_openlibs creates, and
// tolua_open prepares tolua++ before the bindings register their classes.
bool LuaStack::init() {
  _state = luaL_newstate();
  luaL_openlibs(_state);
  tolua_open(_state);
  registerEngineBindings(_state);
  addSearchPathLoader(_state);
  return true;
}

int LuaStack::executeChunk(int numArgs, int numResults) {
  // With a function at slot 1 and two arguments, the top is 3 and base is 1. The handler is
  // inserted at 1, moving the function to 2; after the call it is removed and the results slide
  // down to begin at 1.
  int base = lua_gettop(_state) - numArgs;  // the function's slot
  lua_pushcfunction(_state, traceback);
  lua_insert(_state, base);
  int status = lua_pcall(_state, numArgs, numResults, base);
  lua_remove(_state, base);
  if (status != 0) {
    reportErrorOnTop(_state);
    // lua_pcall leaves one error value whatever numResults is. Once that is popped, the nils give
    // the caller the same stack height as a success.
    for (int i = 0; i < numResults; ++i) lua_pushnil(_state);
    return 1;
  }
  return 0;
}

int LuaStack::executeString(const char* codes) {
  if (codes == nullptr) return 1;
  if (luaL_loadbuffer(_state, codes, strlen(codes), "[string]") != 0) {
    reportErrorOnTop(_state);
    return 1;
  }
  return executeChunk(0, 0);
}

int LuaStack::executeScriptFile(const char* filename) {
  if (filename == nullptr) return 1;
  FileUtils* fu = FileUtils::getInstance();
  Data chunk = fu->getDataFromFile(filename);
  // Checked before loading, since a chunk without data would otherwise compile as an empty script
  // and seem to succeed. The message separates a file that exists but gave no data from one that
  // was not found.
  if (chunk.isNull()) {
    const std::string fullPath = fu->fullPathForFilename(filename);
    reportError(std::string("cannot open ") + filename +
                (fu->isFileExist(filename) ? ": " + fullPath + " is empty or cannot be read"
                                           : ": not found in " + searchedPaths(fu)));
    return 1;
  }
  // Uses the full path, unlike the module loader, so an error shows which search path supplied the
  // file.
  std::string chunkName = std::string("@") + fu->fullPathForFilename(filename);
  if (luaL_loadbuffer(_state, reinterpret_cast<const char*>(chunk.getBytes()), static_cast<size_t>(chunk.getSize()),
                      chunkName.c_str()) != 0) {
    reportErrorOnTop(_state);
    return 1;
  }
  return executeChunk(0, 0);
}

int LuaStack::executeFunctionByHandler(int handler, int numArgs, int numResults) {
  lua_rawgeti(_state, LUA_REGISTRYINDEX, handler);
  if (!lua_isfunction(_state, -1)) {
    // Drops the value found and the arguments, then pads with nils, so the stack is as promised
    // even for an unknown handler. This case returns 1 without logging.
    lua_pop(_state, 1 + numArgs);
    for (int i = 0; i < numResults; ++i) lua_pushnil(_state);
    return 1;
  }
  // Moves the function below its arguments, the layout executeChunk expects: a, b, f becomes f, a,
  // b.
  lua_insert(_state, -(numArgs + 1));
  return executeChunk(numArgs, numResults);
}

void LuaStack::removeScriptObjectByObject(Ref* object) { forgetObject(_state, object); }

}  // namespace cocos2d
