// The reading of setColorHSL's arguments, shared by the sprite's and the image view's methods.
#pragma once

extern "C" {
#include <lua.h>
}

namespace cocos2d {

// (self, 9 to 12 numbers): the twelve values, the missing hue shift 0 and factors 1. False
// for another count or a value that is not a number.
bool readColorHSL(lua_State* L, float values[12]);

}  // namespace cocos2d
