// The registration of the C_ script functions: the groups store their globals in the order
// of the registration table, each a plain C function without upvalues.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ScriptFunctions.h"

extern "C" {
#include <lauxlib.h>
}

namespace {

// Each new global passes through this __newindex on its way into the table.
int recordGlobal(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, "registered");
  lua_pushvalue(L, 2);
  lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
  lua_pop(L, 1);
  lua_rawset(L, 1);
  return 0;
}

std::vector<std::string> registeredNames(lua_State* L) {
  std::vector<std::string> names;
  lua_getfield(L, LUA_REGISTRYINDEX, "registered");
  for (int k = 1; k <= static_cast<int>(lua_objlen(L, -1)); ++k) {
    lua_rawgeti(L, -1, k);
    names.push_back(lua_tostring(L, -1));
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return names;
}

TEST(ScriptRegistration, GlobalsArriveInTableOrderAsPlainCFunctions) {
  lua_State* L = luaL_newstate();
  lua_newtable(L);
  lua_setfield(L, LUA_REGISTRYINDEX, "registered");
  lua_newtable(L);
  lua_pushcfunction(L, recordGlobal);
  lua_setfield(L, -2, "__newindex");
  lua_setmetatable(L, LUA_GLOBALSINDEX);

  // The launch handler's order: its own 22 rows, then the three groups.
  registerTextAndBufferFunctions(L);
  registerCommonFunctions(L);
  registerRC4Functions(L);
  registerPatchFunctions(L);

  const std::vector<std::string> table = {
      "C_StrGbkToUtf8",     "C_StrUtf8ToGbk",     "C_BufferGetInt8",    "C_BufferGetInt16",
      "C_BufferGetInt32",   "C_BufferGetUint8",   "C_BufferGetUint16",  "C_BufferGetUint32",
      "C_BufferGetFloat",   "C_BufferGetDouble",  "C_BufferGetString",  "C_BufferGetBuffer",
      "C_BufferPackInt8",   "C_BufferPackInt16",  "C_BufferPackInt32",  "C_BufferPackUint8",
      "C_BufferPackUint16", "C_BufferPackUint32", "C_BufferPackFloat",  "C_BufferPackDouble",
      "C_BufferPackString", "C_BufferPackBuffer", "C_IsUINode",         "C_MessageBox",
      "C_Sound_init",       "C_Sound_exit",       "C_Sound_playSound",  "C_Sound_playMusic",
      "C_Sound_stopMusic",  "C_Sound_stopSound",  "C_Sound_pause",      "C_Sound_resue",
      "C_Sound_stop",       "C_CompileRegex",     "C_MatchRegex",       "C_AddImageAsync",    "C_CreateDir",
      "C_Test",             "C_RC4Hash",          "C_RC4Init",          "C_RC4Crypt",
      "C_Patch_download",   "C_Patch_getDownloaded",
  };
  EXPECT_EQ(registeredNames(L), table);

  for (const std::string& name : table) {
    lua_getfield(L, LUA_GLOBALSINDEX, name.c_str());
    EXPECT_TRUE(lua_iscfunction(L, -1)) << name;
    EXPECT_EQ(lua_getupvalue(L, -1, 1), nullptr) << name;
    lua_settop(L, 0);
  }
  lua_close(L);
}

}  // namespace
