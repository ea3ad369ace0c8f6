// Argument reading shared by every C_ script function.
#include "client/ScriptArgs.h"

#include <cmath>
#include <cstring>

#include "platform/engine/math/Saturate.h"

namespace qorvane {

// Lua numbers arrive here as doubles, and casting one outside the target's range is undefined in
// C++, so values are clamped before the cast.
int32_t saturateToInt32(double value) { return cocos2d::saturatingTruncate(value); }

uint32_t saturateToUint32(double value) {
  // NaN fails every ordering comparison, so it needs its own test before the cast.
  if (std::isnan(value) || value <= 0.0) return 0;
  if (value >= 4294967295.0) return UINT32_MAX;
  return static_cast<uint32_t>(value);
}

int32_t argInt(lua_State* L, int index) { return saturateToInt32(lua_tonumber(L, index)); }

uint32_t argUint32(lua_State* L, int index) { return saturateToUint32(lua_tonumber(L, index)); }

const char* argBytes(lua_State* L, int index, size_t* length) {
  *length = 0;
  if (!lua_isstring(L, index)) return nullptr;  // true for strings and numbers only
  // Lua converts a number in its stack slot to a string, and the pointer holds only while that
  // value stays reachable in Lua.
  return lua_tolstring(L, index, length);
}

std::string argText(lua_State* L, int index) {
  size_t length = 0;
  const char* bytes = argBytes(L, index, &length);
  if (bytes == nullptr) return std::string();
  return std::string(bytes, strnlen(bytes, length));
}

void registerGlobal(lua_State* L, const char* name, lua_CFunction fn) {
  lua_pushcclosure(L, fn, 0);
  lua_setfield(L, LUA_GLOBALSINDEX, name);
}

}  // namespace qorvane
