// Userdata of engine objects and script handlers kept per object.
#include "platform/engine/lua/LuaObjects.h"

#include <map>
#include <unordered_map>
#include <vector>

extern "C" {
#include <lauxlib.h>
}
#include <tolua++.h>

#include "platform/engine/base/Ref.h"

namespace cocos2d {

namespace {

// Ties native objects to Lua values through an id stored in the object's _luaID. The id keys a
// weak registry table of userdata, so that pushing an object again finds the same userdata, and a
// native map of handler references. pushRefObject and retainHandler assign the id on first need;
// forgetObject drops both entries and sets the id back to 0.
const char* const kObjectsKey = "qorvane.objects";  // luaID -> userdata, weak values
int gNextLuaID = 0;
std::unordered_map<std::type_index, const char*>& scriptTypes() {
  static std::unordered_map<std::type_index, const char*> types;
  return types;
}
std::map<int, std::vector<int>>& handlersByObject() {  // luaID -> handler refs
  static std::map<int, std::vector<int>> handlers;
  return handlers;
}

void pushObjectsTable(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, kObjectsKey);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_newtable(L);
  // With weak values this table does not keep a userdata alive once no script holds it.
  lua_pushstring(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  // lua_setfield pops what it stores, so a copy goes to the registry and the table stays on top
  // for the caller.
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, kObjectsKey);
}

void ensureLuaID(Ref* object) {
  // 0 means no id yet; the first id handed out is 1.
  if (object->_luaID == 0) object->_luaID = ++gNextLuaID;
}

}  // namespace

void registerScriptType(std::type_index type, const char* scriptType) { scriptTypes()[type] = scriptType; }

void pushRefObject(lua_State* L, Ref* object, const char* fallbackType) {
  if (object == nullptr) {
    lua_pushnil(L);
    return;
  }
  pushObjectsTable(L);
  if (object->_luaID != 0) {
    lua_rawgeti(L, -1, object->_luaID);
    // There may be no userdata despite the id: it was collected, or only retainHandler has run. A
    // new one is then made under the same id.
    if (lua_isuserdata(L, -1)) {
      lua_remove(L, -2);
      return;
    }
    lua_pop(L, 1);
  }
  ensureLuaID(object);
  // The match is on the exact dynamic type: an unregistered subclass gets fallbackType even when
  // its base is registered.
  auto known = scriptTypes().find(std::type_index(typeid(*object)));
  const char* type = known != scriptTypes().end() ? known->second : fallbackType;
  void** box = static_cast<void**>(lua_newuserdata(L, sizeof(void*)));
  *box = object;
  luaL_getmetatable(L, type);
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  lua_rawseti(L, -3, object->_luaID);
  lua_remove(L, -2);
}

void* toObject(lua_State* L, int index, const char* scriptType) {
  tolua_Error error;
  if (!tolua_isusertype(L, index, scriptType, 0, &error)) return nullptr;
  // A userdata cleared by forgetObject still passes the type check, but its box holds null, so
  // null is returned.
  return tolua_tousertype(L, index, nullptr);
}

int retainHandler(lua_State* L, int index, Ref* owner) {
  lua_pushvalue(L, index);
  int handler = luaL_ref(L, LUA_REGISTRYINDEX);
  ensureLuaID(owner);
  handlersByObject()[owner->_luaID].push_back(handler);
  return handler;
}

void releaseHandler(lua_State* L, int handler) { luaL_unref(L, LUA_REGISTRYINDEX, handler); }

void forgetObject(lua_State* L, Ref* object) {
  if (object->_luaID == 0) return;
  pushObjectsTable(L);
  lua_rawgeti(L, -1, object->_luaID);
  // Scripts may hold this userdata longer than the object lives, so its pointer is cleared as well
  // as its table entry.
  if (lua_isuserdata(L, -1)) *static_cast<void**>(lua_touserdata(L, -1)) = nullptr;
  lua_pop(L, 1);
  lua_pushnil(L);
  lua_rawseti(L, -2, object->_luaID);
  lua_pop(L, 1);
  auto handlers = handlersByObject().find(object->_luaID);
  if (handlers != handlersByObject().end()) {
    for (int h : handlers->second) releaseHandler(L, h);
    handlersByObject().erase(handlers);
  }
  object->_luaID = 0;
}

}  // namespace cocos2d
