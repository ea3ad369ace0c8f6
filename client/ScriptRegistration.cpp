// The registration order of the C_ script functions. A family's rows are added here, in
// their places, as the family lands.
#include "client/ScriptArgs.h"
#include "client/ScriptFunctions.h"

namespace {

struct Row {
  const char* name;
  lua_CFunction fn;
};

template <size_t N>
void registerRows(lua_State* L, const Row (&rows)[N]) {
  for (const Row& row : rows) {
    if (row.fn != nullptr) qorvane::registerGlobal(L, row.name, row.fn);
  }
}

}  // namespace

void registerTextAndBufferFunctions(lua_State* L) {
  static const Row rows[] = {
      {"", nullptr},  // rows 1 to 22
  };
  registerRows(L, rows);
}

void registerCommonFunctions(lua_State* L) {
  static const Row rows[] = {
      {"", nullptr},  // rows 23 to 38
  };
  registerRows(L, rows);
}

void registerRC4Functions(lua_State* L) {
  static const Row rows[] = {
      {"", nullptr},  // rows 39 to 41
  };
  registerRows(L, rows);
}

void registerPatchFunctions(lua_State* L) {
  static const Row rows[] = {
      {"", nullptr},  // rows 42 and 43
  };
  registerRows(L, rows);
}
