// How engine objects reach scripts: one userdata per live object, typed for tolua++, whose
// pointer is cleared when the object is destroyed; and script handlers kept per object.
#pragma once

#include <typeindex>

extern "C" {
#include <lua.h>
}

namespace cocos2d {

class Ref;

// Names the script type of objects of the dynamic type T ("cc.Sprite").
void registerScriptType(std::type_index type, const char* scriptType);
template <typename T>
void registerScriptType(const char* scriptType) {
  registerScriptType(std::type_index(typeid(T)), scriptType);
}

// Pushes object's userdata (the same one while the object lives and a script holds it),
// typed by its dynamic type, or by fallbackType when that is not registered. nil for null.
void pushRefObject(lua_State* L, Ref* object, const char* fallbackType);
// The native object at index when it is a live object of scriptType (or derived), else null.
void* toObject(lua_State* L, int index, const char* scriptType);

// Keeps the function at index for owner; released when owner is destroyed. The handler id.
int retainHandler(lua_State* L, int index, Ref* owner);
void releaseHandler(lua_State* L, int handler);
// Called on destruction of a script-held object: clears its userdata, drops its handlers.
void forgetObject(lua_State* L, Ref* object);

}  // namespace cocos2d
