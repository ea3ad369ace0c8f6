// The engine's script bindings: the cc module's classes and functions, written with tolua++.
#pragma once

extern "C" {
#include <lua.h>
}

namespace cocos2d {

// Registers every binding into L's globals (cc, ccui, LuaObjcBridge).
void registerEngineBindings(lua_State* L);

// Each family's registration, called inside the open "cc" module.
void registerBaseBindings(lua_State* L);
void registerNodeBindings(lua_State* L);
void registerEventBindings(lua_State* L);
void registerRendererBindings(lua_State* L);
void registerExtensionBindings(lua_State* L);
void registerScrollViewBindings(lua_State* L);
// Called inside the open "ccui" module.
void registerUIBindings(lua_State* L);
void registerUIControlBindings(lua_State* L);
void registerUIViewBindings(lua_State* L);
void registerRichTextBindings(lua_State* L);
// Script methods that the client adds to engine classes (engine_ext/).
void registerClientEngineBindings(lua_State* L);

}  // namespace cocos2d
