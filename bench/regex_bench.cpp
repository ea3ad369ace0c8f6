// C_MatchRegex as scripts call it against ICU's uregex_find called directly on the same
// pattern and text: a short name check and a URL search in a 1 KiB chat line.
#include <benchmark/benchmark.h>
#include <unicode/uregex.h>
#include <unicode/ustring.h>

#include <string>

#include "bench/PeerRatio.h"
#include "client/ScriptFunctions.h"

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

namespace {

struct RegexCase {
  const char* pattern;
  std::string text;
};

const RegexCase& regexCase(int index) {
  static const RegexCase cases[] = {
      {"^[A-Za-z0-9_\\x{4e00}-\\x{9fa5}]{2,16}$", "\xE7\x8E\xA9\xE5\xAE\xB6Player_01"},
      {"https?://[^ ]+", std::string(1000, 'w') + " see http://example.com/x"},
  };
  return cases[index];
}

std::u16string utf16(const std::string& text) {
  std::u16string out(text.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &length, text.data(), static_cast<int32_t>(text.size()),
                &status);
  out.resize(static_cast<size_t>(length));
  return out;
}

// Scripts call C_MatchRegex from Lua code, so the calls are made by a Lua loop.
void BM_MatchRegex_Qorvane(benchmark::State& state) {
  const RegexCase& c = regexCase(static_cast<int>(state.range(0)));
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  registerCommonFunctions(L);
  const char* loop =
      "local pattern, text = ...\n"
      "local number = C_CompileRegex(pattern)\n"
      "return number, function(count) local match = C_MatchRegex\n"
      "  for _ = 1, count do match(number, text) end\n"
      "end\n";
  luaL_loadstring(L, loop);
  lua_pushstring(L, c.pattern);
  lua_pushlstring(L, c.text.data(), c.text.size());
  lua_call(L, 2, 2);
  if (lua_tonumber(L, 1) < 0) state.SkipWithError("pattern does not compile");
  constexpr int kBatch = 1000;
  while (state.KeepRunningBatch(kBatch)) {
    lua_pushvalue(L, 2);
    lua_pushnumber(L, kBatch);
    lua_call(L, 1, 0);
  }
  lua_close(L);
}

// The direct caller: the pattern compiled once, the text already in UTF-16.
void BM_MatchRegex_IcuDirect(benchmark::State& state) {
  const RegexCase& c = regexCase(static_cast<int>(state.range(0)));
  const std::u16string pattern = utf16(c.pattern);
  const std::u16string text = utf16(c.text);
  UErrorCode status = U_ZERO_ERROR;
  URegularExpression* regex = uregex_open(pattern.data(), static_cast<int32_t>(pattern.size()), 0, nullptr, &status);
  for (auto _ : state) {
    uregex_setText(regex, text.data(), static_cast<int32_t>(text.size()), &status);
    benchmark::DoNotOptimize(uregex_find(regex, 0, &status));
  }
  if (U_FAILURE(status)) state.SkipWithError(u_errorName(status));
  uregex_close(regex);
}

// The direct caller holding UTF-8 text, as scripts do: conversion included.
void BM_MatchRegex_IcuDirectFromUtf8(benchmark::State& state) {
  const RegexCase& c = regexCase(static_cast<int>(state.range(0)));
  const std::u16string pattern = utf16(c.pattern);
  UErrorCode status = U_ZERO_ERROR;
  URegularExpression* regex = uregex_open(pattern.data(), static_cast<int32_t>(pattern.size()), 0, nullptr, &status);
  for (auto _ : state) {
    const std::u16string text = utf16(c.text);
    uregex_setText(regex, text.data(), static_cast<int32_t>(text.size()), &status);
    benchmark::DoNotOptimize(uregex_find(regex, 0, &status));
  }
  if (U_FAILURE(status)) state.SkipWithError(u_errorName(status));
  uregex_close(regex);
}

BENCHMARK(BM_MatchRegex_Qorvane)->Arg(0)->Arg(1);
BENCHMARK(BM_MatchRegex_IcuDirect)->Arg(0)->Arg(1);
BENCHMARK(BM_MatchRegex_IcuDirectFromUtf8)->Arg(0)->Arg(1);

}  // namespace

// The short name check through the whole script path within 1.3 times ICU's own search.
BENCHRATIO_MAIN({"BM_MatchRegex_Qorvane/0", "BM_MatchRegex_IcuDirect/0", 1.3},
                {"BM_MatchRegex_Qorvane/1", "BM_MatchRegex_IcuDirect/1", 1.3})
