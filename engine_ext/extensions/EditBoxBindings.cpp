// Script method of the edit box's input size: cc.EditBox getInputSize, with the engine
// bindings' argument rules.
#include "platform/engine/extensions/EditBox.h"
#include "platform/engine/lua/LuaBindingHelpers.h"

namespace cocos2d {
namespace {

int getInputSize(lua_State* L) {
  auto* box = lua::self<extension::EditBox>(L, "cc.EditBox");
  if (box == nullptr || lua::argc(L) != 1) return 0;
  lua::pushSize(L, box->getInputSize());
  return 1;
}

}  // namespace

void registerEditBoxAdditions(lua_State* L) { lua::addMethods(L, "cc", "EditBox", {{"getInputSize", getInputSize}}); }

}  // namespace cocos2d
