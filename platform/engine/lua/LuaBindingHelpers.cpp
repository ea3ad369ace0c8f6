// The argument rules of the engine's bindings.
#include "platform/engine/lua/LuaBindingHelpers.h"

#include <tolua++.h>

#include "platform/engine/math/Saturate.h"

namespace cocos2d {
namespace lua {

// Converts script arguments into native values and native values into script tables, and wraps the
// tolua++ calls that open, fill and close a class. The readers return false on a wrong argument
// type and leave their output untouched, so a binding can refuse the call. The push functions each
// leave one new table on top of the stack, ready to be returned. beginClass leaves the class table
// open on the stack, so methods are added between it and the matching endClass.
bool toInt(lua_State* L, int index, int* out) {
  double v = 0;
  if (!toNumber(L, index, &v)) return false;
  *out = saturatingTruncate(v);
  return true;
}

namespace {
// Never fails: a missing or non-numeric field gives 0, and a numeric string such as "12" gives 12.
// The pushed field is popped again, so a negative index still names the same table on the next
// call.
bool fieldNumber(lua_State* L, int index, const char* field, float* out) {
  lua_getfield(L, index, field);
  *out = lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : 0.0f;
  lua_pop(L, 1);
  return true;
}
}  // namespace

bool toSize(lua_State* L, int index, Size* out) {
  if (!lua_istable(L, index)) return false;
  fieldNumber(L, index, "width", &out->width);
  fieldNumber(L, index, "height", &out->height);
  return true;
}

bool toVec2(lua_State* L, int index, Vec2* out) {
  if (!lua_istable(L, index)) return false;
  fieldNumber(L, index, "x", &out->x);
  fieldNumber(L, index, "y", &out->y);
  return true;
}

// A part is read as a whole number and keeps its low byte, as the engine's own conversion
// does; a float outside a byte's range cast straight to one would be undefined.
bool toColor3B(lua_State* L, int index, Color3B* out) {
  if (!lua_istable(L, index)) return false;
  float r, g, b;
  fieldNumber(L, index, "r", &r);
  fieldNumber(L, index, "g", &g);
  fieldNumber(L, index, "b", &b);
  // Truncates first and then keeps the low byte: 255.9 gives 255, 300 gives 44 and -1 gives 255.
  auto part = [](float v) { return static_cast<uint8_t>(saturatingTruncate(v)); };
  *out = Color3B(part(r), part(g), part(b));
  return true;
}

void pushSize(lua_State* L, const Size& size) {
  lua_createtable(L, 0, 2);
  lua_pushnumber(L, size.width);
  lua_setfield(L, -2, "width");
  lua_pushnumber(L, size.height);
  lua_setfield(L, -2, "height");
}

void pushVec2(lua_State* L, const Vec2& point) {
  lua_createtable(L, 0, 2);
  lua_pushnumber(L, point.x);
  lua_setfield(L, -2, "x");
  lua_pushnumber(L, point.y);
  lua_setfield(L, -2, "y");
}

void pushRect(lua_State* L, const Rect& rect) {
  lua_createtable(L, 0, 4);
  lua_pushnumber(L, rect.origin.x);
  lua_setfield(L, -2, "x");
  lua_pushnumber(L, rect.origin.y);
  lua_setfield(L, -2, "y");
  lua_pushnumber(L, rect.size.width);
  lua_setfield(L, -2, "width");
  lua_pushnumber(L, rect.size.height);
  lua_setfield(L, -2, "height");
}

void pushColor3B(lua_State* L, const Color3B& color) {
  lua_createtable(L, 0, 3);
  lua_pushinteger(L, color.r);
  lua_setfield(L, -2, "r");
  lua_pushinteger(L, color.g);
  lua_setfield(L, -2, "g");
  lua_pushinteger(L, color.b);
  lua_setfield(L, -2, "b");
}

void beginClass(lua_State* L, const char* name, const char* type, const char* base) {
  tolua_usertype(L, type);
  // The null argument is the collector: no delete function is registered for the class.
  tolua_cclass(L, name, type, base, nullptr);
  tolua_beginmodule(L, name);
}

void endClass(lua_State* L) { tolua_endmodule(L); }

void method(lua_State* L, const char* name, lua_CFunction fn) { tolua_function(L, name, fn); }

void addMethods(lua_State* L, const char* module, const char* className,
                std::initializer_list<std::pair<const char*, lua_CFunction>> methods) {
  // Each name is looked up in the table opened before it; the two endmodule calls below restore
  // the caller's module.
  tolua_beginmodule(L, module);
  tolua_beginmodule(L, className);
  for (const auto& m : methods) tolua_function(L, m.first, m.second);
  tolua_endmodule(L);
  tolua_endmodule(L);
}

}  // namespace lua
}  // namespace cocos2d
