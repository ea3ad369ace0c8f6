// Script methods that the client adds to engine classes, registered beside the engine's
// own bindings.
#include "platform/engine/lua/LuaBindings.h"

namespace cocos2d {

void registerClientEngineBindings(lua_State* L) { (void)L; }

}  // namespace cocos2d
