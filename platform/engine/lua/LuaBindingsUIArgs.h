// What the ui widgets' bindings share: the optional texture kind of an image argument, and
// the plain getters and setters of one value, each with the engine bindings' argument rules.
#pragma once

#include <string>
#include <type_traits>

#include "platform/engine/lua/LuaBindingHelpers.h"
#include "platform/engine/ui/UIWidget.h"

namespace cocos2d {
namespace lua {

// The optional texture kind at index: 0 a file, 1 a sprite frame; true when it is absent.
inline bool toTexType(lua_State* L, int index, ui::Widget::TextureResType* out) {
  int kind = 0;
  if (argc(L) < index) return true;
  if (!toInt(L, index, &kind) || (kind != 0 && kind != 1)) return false;
  *out = static_cast<ui::Widget::TextureResType>(kind);
  return true;
}

// count text arguments from index first on.
inline bool toStrings(lua_State* L, int first, int count, std::string* out) {
  for (int i = 0; i < count; ++i) {
    if (!toString(L, first + i, &out[i])) return false;
  }
  return true;
}

// The script type of each widget class whose accessors are bound through the templates below.
template <typename T>
struct ScriptType;

template <typename T, typename V, void (T::*Set)(V)>
int setValue(lua_State* L) {
  T* self = lua::self<T>(L, ScriptType<T>::name);
  if (self == nullptr || argc(L) != 2) return 0;
  if constexpr (std::is_same_v<V, int>) {
    int value = 0;
    if (toInt(L, 2, &value)) (self->*Set)(value);
  } else if constexpr (std::is_same_v<V, bool>) {
    bool value = false;
    if (toBool(L, 2, &value)) (self->*Set)(value);
  } else {
    std::string value;
    if (toString(L, 2, &value)) (self->*Set)(value);
  }
  return 0;
}
template <typename T, int (T::*Get)() const>
int getInt(lua_State* L) {
  T* self = lua::self<T>(L, ScriptType<T>::name);
  if (self == nullptr || argc(L) != 1) return 0;
  lua_pushinteger(L, (self->*Get)());
  return 1;
}
template <typename T, bool (T::*Get)() const>
int getBool(lua_State* L) {
  T* self = lua::self<T>(L, ScriptType<T>::name);
  if (self == nullptr || argc(L) != 1) return 0;
  lua_pushboolean(L, (self->*Get)());
  return 1;
}
template <typename T, const std::string& (T::*Get)() const>
int getString(lua_State* L) {
  T* self = lua::self<T>(L, ScriptType<T>::name);
  if (self == nullptr || argc(L) != 1) return 0;
  const std::string& value = (self->*Get)();
  lua_pushlstring(L, value.data(), value.size());
  return 1;
}

}  // namespace lua
}  // namespace cocos2d
