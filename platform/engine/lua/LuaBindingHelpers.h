// The argument rules of the engine's generated bindings, shared by every binding: exact
// argument counts, numbers or numeric strings, booleans or nil, size and point tables.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "platform/engine/lua/LuaObjects.h"
#include "platform/engine/math/Vec2.h"

namespace cocos2d {
namespace lua {

inline int argc(lua_State* L) { return lua_gettop(L); }

// A number argument: a number or a string Lua converts to one.
inline bool toNumber(lua_State* L, int index, double* out) {
  if (!lua_isnumber(L, index)) return false;
  *out = lua_tonumber(L, index);
  return true;
}
// An integer argument: a number truncated toward zero (saturated to 32 bits).
bool toInt(lua_State* L, int index, int* out);
// A boolean argument: a boolean, or nil read as false.
inline bool toBool(lua_State* L, int index, bool* out) {
  if (lua_isnil(L, index) || lua_isnone(L, index)) {
    *out = false;
    return true;
  }
  if (!lua_isboolean(L, index)) return false;
  *out = lua_toboolean(L, index) != 0;
  return true;
}
// A text argument: a string, a number converted to its text, or nil as the empty string.
inline bool toString(lua_State* L, int index, std::string* out) {
  if (lua_isnil(L, index)) {
    out->clear();
    return true;
  }
  size_t len = 0;
  if (!lua_isstring(L, index)) return false;
  const char* s = lua_tolstring(L, index, &len);
  out->assign(s, len);
  return true;
}
// A size table (fields width and height, a missing field reads 0).
bool toSize(lua_State* L, int index, Size* out);
// A point table (fields x and y).
bool toVec2(lua_State* L, int index, Vec2* out);
bool toColor3B(lua_State* L, int index, Color3B* out);
void pushSize(lua_State* L, const Size& size);
void pushVec2(lua_State* L, const Vec2& point);
void pushRect(lua_State* L, const Rect& rect);
void pushColor3B(lua_State* L, const Color3B& color);

// self of a method: the live native object of that type, or null.
template <typename T>
T* self(lua_State* L, const char* type) {
  return static_cast<T*>(toObject(L, 1, type));
}

// Opens a class in the current module: cls("Sprite", "cc.Sprite", "cc.Node").
void beginClass(lua_State* L, const char* name, const char* type, const char* base);
void endClass(lua_State* L);
void method(lua_State* L, const char* name, lua_CFunction fn);
// Adds methods to a class registered already: addMethods(L, "cc", "Sprite", {{"name", fn}}).
// The global module must be open.
void addMethods(lua_State* L, const char* module, const char* className,
                std::initializer_list<std::pair<const char*, lua_CFunction>> methods);

}  // namespace lua
}  // namespace cocos2d
