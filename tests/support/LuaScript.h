// A plain Lua state with the C_ script functions registered, in which tests run snippets
// and read their results back as one line of text.
#pragma once

#include <string>
#include <vector>

extern "C" {
#include <lua.h>
}

class NSAutoreleasePool;

class LuaScript {
 public:
  // luaL_newstate with the standard libraries and the four registration groups, inside an
  // autorelease pool, as the application runs them.
  LuaScript();
  ~LuaScript();
  LuaScript(const LuaScript&) = delete;
  LuaScript& operator=(const LuaScript&) = delete;

  // Runs "return <expression>" and formats every result, comma-separated: numbers in
  // their shortest exact form (nan, inf, -inf, -0), strings in single quotes with bytes
  // outside printable ASCII as \xHH, true, false, nil. No results give "". A Lua error
  // gives "error: <message>".
  std::string eval(const std::string& expression);
  lua_State* state() const { return L_; }

 private:
  lua_State* L_;
  NSAutoreleasePool* pool_;
};

// One expression and the rendering of its results that eval must give ("" is no results).
struct EvalCase {
  const char* lua;
  const char* expected;
};
// Checks every case, naming the failing expression.
void expectEvals(LuaScript& script, const std::vector<EvalCase>& cases);

// A Lua string literal of arbitrary bytes, to splice into a snippet.
std::string luaBytes(const std::string& bytes);
