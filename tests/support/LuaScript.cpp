// The Lua state of the client's script-function tests and the formatting of results.
#include "tests/support/LuaScript.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "client/ScriptFunctions.h"
#include "platform/ios/NSObject.h"

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

namespace {

// Runs Lua snippets and turns their results into text that a test compares literally. eval
// compiles and calls the snippet, then formatValue renders each result by its Lua type, with
// formatNumber and quoted keeping apart values that could look alike.
std::string formatNumber(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char text[40];
  // Whole numbers below 2^53 print in full, so 100000 does not become 1e+05. Negative zero is left
  // to the loop, which gives "-0".
  if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0 && !(value == 0 && std::signbit(value))) {
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
  }
  // Takes the first precision that reads back as the same double: 0.1 needs one digit, 0.1 + 0.2
  // all 17.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

std::string quoted(const char* bytes, size_t length) {
  std::string text = "'";
  for (size_t k = 0; k < length; ++k) {
    const unsigned char c = static_cast<unsigned char>(bytes[k]);
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '\'') {
      text += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      text += escape;
    }
  }
  return text + "'";
}

std::string formatValue(lua_State* L, int index) {
  // Switches on the actual type, since lua_tonumber would also convert a string: 5 gives 5, but
  // "5" gives '5'.
  switch (lua_type(L, index)) {
    case LUA_TNUMBER: return formatNumber(lua_tonumber(L, index));
    case LUA_TBOOLEAN: return lua_toboolean(L, index) ? "true" : "false";
    case LUA_TNIL: return "nil";
    case LUA_TSTRING: {
      size_t length = 0;
      const char* bytes = lua_tolstring(L, index, &length);
      return quoted(bytes, length);
    }
    default: return luaL_typename(L, index);
  }
}

}  // namespace

LuaScript::LuaScript() : L_(luaL_newstate()), pool_(new NSAutoreleasePool()) {
  luaL_openlibs(L_);
  registerTextAndBufferFunctions(L_);
  registerCommonFunctions(L_);
  registerRC4Functions(L_);
  registerPatchFunctions(L_);
}

LuaScript::~LuaScript() {
  // Closing the state runs its finalizers, so the pool is released after it.
  lua_close(L_);
  pool_->release();
}

std::string LuaScript::eval(const std::string& expression) {
  const int base = lua_gettop(L_);
  const std::string chunk = "return " + expression;
  if (luaL_loadbuffer(L_, chunk.data(), chunk.size(), "=test") != 0 || lua_pcall(L_, 0, LUA_MULTRET, 0) != 0) {
    // Copied before lua_settop pops the message.
    std::string message = std::string("error: ") + lua_tostring(L_, -1);
    lua_settop(L_, base);
    return message;
  }
  std::string results;
  for (int index = base + 1; index <= lua_gettop(L_); ++index) {
    if (index > base + 1) results += ", ";
    results += formatValue(L_, index);
  }
  lua_settop(L_, base);
  return results;
}

std::string luaBytes(const std::string& bytes) {
  std::string literal = "\"";
  // Lua reads up to three decimal digits per escape; the next backslash or the closing quote ends
  // a shorter one.
  for (unsigned char c : bytes) literal += "\\" + std::to_string(c);
  return literal + "\"";
}

void expectEvals(LuaScript& script, const std::vector<EvalCase>& cases) {
  for (const EvalCase& c : cases) EXPECT_EQ(script.eval(c.lua), c.expected) << c.lua;
}
