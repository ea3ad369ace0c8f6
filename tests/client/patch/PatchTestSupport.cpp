// The patch-download fixture: the Lua side through the engine's Lua state, and reading the
// recorded calls back.
#include "tests/client/patch/PatchTestSupport.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "client/ScriptFunctions.h"
#include "platform/engine/lua/LuaEngine.h"
#include "platform/engine/network/HttpClient.h"
#include "tests/support/SchedulerPump.h"

extern "C" {
#include <lauxlib.h>
}

namespace {

// Drives the patch functions as a script would: it builds Lua source, runs it in the engine's Lua
// state and reads globals back through the C API. A recording callback has to be defined before a
// download names it; its calls then gather in a Lua table, which is copied out once it is long
// enough.
lua_State* state() { return cocos2d::LuaEngine::getInstance()->getLuaStack()->getLuaState(); }

void run(const std::string& source) {
  lua_State* L = state();
  // A failed assertion returns from run() only, and the caller goes on.
  ASSERT_EQ(luaL_dostring(L, source.c_str()), 0) << lua_tostring(L, -1);
}

}  // namespace

std::string luaLiteral(const std::string& bytes) {
  std::string literal = "\"";
  // Every byte is escaped, so a backslash or the closing quote follows each number and no padding
  // is needed: "a1" becomes \97\49. The unsigned type keeps 0xff at 255 instead of -1.
  for (unsigned char c : bytes) literal += "\\" + std::to_string(c);
  return literal + "\"";
}

void PatchDownloadTest::SetUp() {
  registerPatchFunctions(state());
  defineCallback("onPatch");
  ASSERT_FALSE(dir.empty());
}

void PatchDownloadTest::TearDown() { cocos2d::network::HttpClient::destroyInstance(); }

void PatchDownloadTest::defineCallback(const std::string& name) {
  // For "onPatch" this empties onPatchCalls and defines onPatch(...), which appends a table of its
  // arguments.
  run(name + "Calls = {} function " + name + "(...) " + name + "Calls[#" + name + "Calls + 1] = {...} end");
}

void PatchDownloadTest::download(const std::string& url, const std::string& savePath,
                                 const std::string& callbackName) {
  run("C_Patch_download(" + luaLiteral(url) + ", " + luaLiteral(savePath) + ", " + luaLiteral(callbackName) +
      ", \"tag\")");
}

double PatchDownloadTest::downloaded() {
  lua_State* L = state();
  luaL_dostring(L, "return C_Patch_getDownloaded()");
  // The type is tested because lua_isnumber would also accept a numeric string; an error message
  // left on the stack gives -1 too.
  const double value = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : -1;
  lua_settop(L, 0);
  return value;
}

std::vector<PatchDownloadTest::Call> PatchDownloadTest::awaitCalls(size_t n, const std::string& callbackName) {
  lua_State* L = state();
  const std::string table = callbackName + "Calls";
  // Runs on every pump, so it must leave the Lua stack as it found it.
  auto count = [&] {
    lua_getglobal(L, table.c_str());
    const size_t length = lua_objlen(L, -1);
    lua_pop(L, 1);
    return length;
  };
  EXPECT_TRUE(pumpUntil([&] { return count() >= n; })) << "waiting for " << callbackName;
  std::vector<Call> calls;
  lua_getglobal(L, table.c_str());
  for (size_t k = 1; k <= lua_objlen(L, -1); ++k) {
    lua_rawgeti(L, -1, static_cast<int>(k));
    Call call;
    for (size_t a = 1; a <= lua_objlen(L, -1); ++a) {
      lua_rawgeti(L, -1, static_cast<int>(a));
      size_t length = 0;
      // The length keeps zero bytes inside a string; nil, booleans and tables give a null pointer.
      const char* text = lua_tolstring(L, -1, &length);
      call.push_back(text != nullptr ? std::string(text, length) : "<not a string>");
      lua_pop(L, 1);
    }
    calls.push_back(call);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return calls;
}

std::string PatchDownloadTest::fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "<absent>";
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool PatchDownloadTest::exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}
