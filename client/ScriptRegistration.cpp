// The registration order of the C_ script functions, family by family.
#include "client/ScriptArgs.h"
#include "client/ScriptFunctions.h"

namespace {

// Each registration function hands its own table to registerRows, which walks it from top to
// bottom and stores each function as a Lua global. A row with a null function only marks a place.
// Since the globals are set by name, a repeated name would leave the later row's function in
// force.
struct Row {
  const char* name;
  lua_CFunction fn;
};

template <size_t N>
void registerRows(lua_State* L, const Row (&rows)[N]) {
  for (const Row& row : rows) qorvane::registerGlobal(L, row.name, row.fn);
}

}  // namespace

// Two text conversions, ten readers and ten packers make up the 22 rows.
void registerTextAndBufferFunctions(lua_State* L) {
  static const Row rows[] = {
      {"C_StrGbkToUtf8", C_StrGbkToUtf8},
      {"C_StrUtf8ToGbk", C_StrUtf8ToGbk},
      {"C_BufferGetInt8", C_BufferGetInt8},
      {"C_BufferGetInt16", C_BufferGetInt16},
      {"C_BufferGetInt32", C_BufferGetInt32},
      {"C_BufferGetUint8", C_BufferGetUint8},
      {"C_BufferGetUint16", C_BufferGetUint16},
      {"C_BufferGetUint32", C_BufferGetUint32},
      {"C_BufferGetFloat", C_BufferGetFloat},
      {"C_BufferGetDouble", C_BufferGetDouble},
      {"C_BufferGetString", C_BufferGetString},
      {"C_BufferGetBuffer", C_BufferGetBuffer},
      {"C_BufferPackInt8", C_BufferPackInt8},
      {"C_BufferPackInt16", C_BufferPackInt16},
      {"C_BufferPackInt32", C_BufferPackInt32},
      {"C_BufferPackUint8", C_BufferPackUint8},
      {"C_BufferPackUint16", C_BufferPackUint16},
      {"C_BufferPackUint32", C_BufferPackUint32},
      {"C_BufferPackFloat", C_BufferPackFloat},
      {"C_BufferPackDouble", C_BufferPackDouble},
      {"C_BufferPackString", C_BufferPackString},
      {"C_BufferPackBuffer", C_BufferPackBuffer},
  };
  registerRows(L, rows);
}

void registerCommonFunctions(lua_State* L) {
  static const Row rows[] = {
      {"C_IsUINode", C_IsUINode},
      {"C_MessageBox", C_MessageBox},
      {"C_Sound_init", C_Sound_init},
      {"C_Sound_exit", C_Sound_exit},
      {"C_Sound_playSound", C_Sound_playSound},
      {"C_Sound_playMusic", C_Sound_playMusic},
      {"C_Sound_stopMusic", C_Sound_stopMusic},
      {"C_Sound_stopSound", C_Sound_stopSound},
      {"C_Sound_pause", C_Sound_pause},
      {"C_Sound_resue", C_Sound_resue},
      {"C_Sound_stop", C_Sound_stop},
      {"C_CompileRegex", C_CompileRegex},
      {"C_MatchRegex", C_MatchRegex},
      {"C_AddImageAsync", C_AddImageAsync},
      {"C_CreateDir", C_CreateDir},
      {"C_Test", C_Test},
  };
  registerRows(L, rows);
}

void registerRC4Functions(lua_State* L) {
  static const Row rows[] = {
      {"C_RC4Hash", C_RC4Hash},
      {"C_RC4Init", C_RC4Init},
      {"C_RC4Crypt", C_RC4Crypt},
  };
  registerRows(L, rows);
}

void registerPatchFunctions(lua_State* L) {
  static const Row rows[] = {
      {"C_Patch_download", C_Patch_download},
      {"C_Patch_getDownloaded", C_Patch_getDownloaded},
  };
  registerRows(L, rows);
}
