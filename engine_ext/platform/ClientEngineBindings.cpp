// Script methods that the client adds to engine classes, registered beside the engine's
// own bindings (the global module is open).
#include "platform/engine/lua/LuaBindings.h"

namespace cocos2d {

void registerFileUtilsAdditions(lua_State* L);
void registerApplicationAdditions(lua_State* L);
void registerSpriteAdditions(lua_State* L);
void registerImageViewAdditions(lua_State* L);
void registerKeyboardAdditions(lua_State* L);
void registerTextBoxBindings(lua_State* L);
void registerEditBoxAdditions(lua_State* L);
void registerButtonAdditions(lua_State* L);

void registerClientEngineBindings(lua_State* L) {
  registerFileUtilsAdditions(L);
  registerApplicationAdditions(L);
  registerSpriteAdditions(L);
  registerImageViewAdditions(L);
  registerKeyboardAdditions(L);
  registerTextBoxBindings(L);
  registerEditBoxAdditions(L);
  registerButtonAdditions(L);
}

}  // namespace cocos2d
