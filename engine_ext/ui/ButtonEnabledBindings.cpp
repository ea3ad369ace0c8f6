// Script method of the button's enabled state: ccui.Button setEnabled, which switches its look,
// with the engine bindings' argument rules.
#include "platform/engine/lua/LuaBindingHelpers.h"
#include "platform/engine/ui/UIButton.h"

namespace cocos2d {
namespace {

int setEnabled(lua_State* L) {
  auto* button = lua::self<ui::Button>(L, "ccui.Button");
  bool enabled = false;
  if (button && lua::argc(L) == 2 && lua::toBool(L, 2, &enabled)) button->setEnabled(enabled);
  return 0;
}

}  // namespace

void registerButtonAdditions(lua_State* L) { lua::addMethods(L, "ccui", "Button", {{"setEnabled", setEnabled}}); }

}  // namespace cocos2d
