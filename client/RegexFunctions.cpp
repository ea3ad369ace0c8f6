// The scripts' regular expressions: C_CompileRegex numbers a pattern, C_MatchRegex tests a
// text against a numbered pattern.
#include <climits>

#include "client/QorRegexHelper.h"
#include "client/ScriptArgs.h"
#include "client/ScriptFunctions.h"

// Lua strings end in a zero byte, so their bytes serve as the zero-terminated text that
// the service reads: the text up to the first zero byte.

int C_CompileRegex(lua_State* L) {
  size_t length = 0;
  const char* pattern = qorvane::argBytes(L, 1, &length);
  lua_pushnumber(L, pattern != nullptr ? QorRegexHelper::getInstance()->compileReg(pattern) : -1);
  return 1;
}

int C_MatchRegex(lua_State* L) {
  const lua_Integer index = lua_tointeger(L, 1);
  size_t length = 0;
  const char* text = qorvane::argBytes(L, 2, &length);
  // A number beyond int would otherwise wrap onto a pattern that was given out.
  const bool matched = text != nullptr && index >= 0 && index <= INT_MAX &&
                       QorRegexHelper::getInstance()->matchReg(static_cast<int>(index), text);
  lua_pushboolean(L, matched);
  return 1;
}
