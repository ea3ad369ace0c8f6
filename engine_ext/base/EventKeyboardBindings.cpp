// Script methods that the client adds to cc.EventKeyboard: isPressed and getKeyCode.
#include "platform/engine/base/Event.h"
#include "platform/engine/lua/LuaBindingHelpers.h"

namespace cocos2d {
namespace {

EventKeyboard* keyboardEvent(lua_State* L) { return lua::self<EventKeyboard>(L, "cc.EventKeyboard"); }

int isPressed(lua_State* L) {
  EventKeyboard* e = keyboardEvent(L);
  if (e == nullptr || lua::argc(L) != 1) return 0;
  lua_pushboolean(L, e->isPressed());
  return 1;
}

int getKeyCode(lua_State* L) {
  EventKeyboard* e = keyboardEvent(L);
  if (e == nullptr || lua::argc(L) != 1) return 0;
  lua_pushinteger(L, static_cast<lua_Integer>(e->getKeyCode()));
  return 1;
}

}  // namespace

void registerKeyboardAdditions(lua_State* L) {
  lua::addMethods(L, "cc", "EventKeyboard",
                  {
                      {"isPressed", isPressed},
                      {"getKeyCode", getKeyCode},
                  });
}

}  // namespace cocos2d
