// The C_ script functions, by family, and the registration of their groups into the Lua
// state. Each family's file defines its functions; ScriptRegistration.cpp holds the order.
#pragma once

extern "C" {
#include <lua.h>
}

// Text conversion (GbkFunctions.cpp).
int C_StrGbkToUtf8(lua_State* L);
int C_StrUtf8ToGbk(lua_State* L);

// Binary buffers (BufferFunctions.cpp).
int C_BufferGetInt8(lua_State* L);
int C_BufferGetInt16(lua_State* L);
int C_BufferGetInt32(lua_State* L);
int C_BufferGetUint8(lua_State* L);
int C_BufferGetUint16(lua_State* L);
int C_BufferGetUint32(lua_State* L);
int C_BufferGetFloat(lua_State* L);
int C_BufferGetDouble(lua_State* L);
int C_BufferGetString(lua_State* L);
int C_BufferGetBuffer(lua_State* L);
int C_BufferPackInt8(lua_State* L);
int C_BufferPackInt16(lua_State* L);
int C_BufferPackInt32(lua_State* L);
int C_BufferPackUint8(lua_State* L);
int C_BufferPackUint16(lua_State* L);
int C_BufferPackUint32(lua_State* L);
int C_BufferPackFloat(lua_State* L);
int C_BufferPackDouble(lua_State* L);
int C_BufferPackString(lua_State* L);
int C_BufferPackBuffer(lua_State* L);

// Small utilities (UtilityFunctions.cpp).
int C_IsUINode(lua_State* L);
int C_MessageBox(lua_State* L);
int C_AddImageAsync(lua_State* L);
int C_CreateDir(lua_State* L);
int C_Test(lua_State* L);

// Sound service (SoundFunctions.cpp).
int C_Sound_init(lua_State* L);
int C_Sound_exit(lua_State* L);
int C_Sound_playSound(lua_State* L);
int C_Sound_playMusic(lua_State* L);
int C_Sound_stopMusic(lua_State* L);
int C_Sound_stopSound(lua_State* L);
int C_Sound_pause(lua_State* L);
int C_Sound_resue(lua_State* L);
int C_Sound_stop(lua_State* L);

// Regular expressions (RegexFunctions.cpp).
int C_CompileRegex(lua_State* L);
int C_MatchRegex(lua_State* L);

// Hash and RC4 (RC4Functions.cpp).
int C_RC4Hash(lua_State* L);
int C_RC4Init(lua_State* L);
int C_RC4Crypt(lua_State* L);

// Patch download (PatchFunctions.cpp).
int C_Patch_download(lua_State* L);
int C_Patch_getDownloaded(lua_State* L);

// The text converters and buffer functions: registered by the launch handler itself, before
// the banner.
void registerTextAndBufferFunctions(lua_State* L);
// After the banner: the utilities with the sound service and the regular expressions, then
// hash and RC4, then the patch download.
void registerCommonFunctions(lua_State* L);
void registerRC4Functions(lua_State* L);
void registerPatchFunctions(lua_State* L);
