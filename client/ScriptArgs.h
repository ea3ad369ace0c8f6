// Argument reading shared by every C_ script function: strings through Lua's string
// conversion, numbers through Lua's number conversion truncated and saturated to 32 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" {
#include <lua.h>
}

namespace qorvane {

// Truncates toward zero and saturates: >= 2^31-1 gives 2147483647, <= -2^31 gives
// -2147483648, NaN gives 0.
int32_t saturateToInt32(double value);
// Truncates toward zero and saturates to [0, 4294967295]; NaN gives 0.
uint32_t saturateToUint32(double value);

// Number argument: lua_tonumber (non-numbers read 0), then saturateToInt32.
int32_t argInt(lua_State* L, int index);
// Number argument of C_BufferPackUint32: lua_tonumber, then saturateToUint32.
uint32_t argUint32(lua_State* L, int index);

// Byte-string argument: a string as it is, a number in Lua's string form. Anything else
// (nil from a missing argument included) gives nullptr and *length 0.
const char* argBytes(lua_State* L, int index, size_t* length);
// Text argument: the bytes of argBytes up to the first zero byte; "" for anything else.
std::string argText(lua_State* L, int index);

// Stores fn in the state's global table under name, as a C closure with no upvalues.
void registerGlobal(lua_State* L, const char* name, lua_CFunction fn);

}  // namespace qorvane
