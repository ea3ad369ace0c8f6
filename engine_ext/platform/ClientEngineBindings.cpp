// Script methods that the client adds to engine classes, registered beside the engine's
// own bindings (the global module is open).
#include "platform/engine/lua/LuaBindings.h"

namespace cocos2d {

void registerFileUtilsAdditions(lua_State* L);

void registerClientEngineBindings(lua_State* L) { registerFileUtilsAdditions(L); }

}  // namespace cocos2d
