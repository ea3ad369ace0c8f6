// The argument conventions of the C_ script functions: number and string readings.
#include <gtest/gtest.h>

#include "client/ScriptArgs.h"

extern "C" {
#include <lauxlib.h>
}

namespace {

struct ArgCase {
  const char* lua;  // a Lua expression giving the argument
  double expected;
};

class ScriptArgsTest : public ::testing::Test {
 protected:
  void SetUp() override { L = luaL_newstate(); }
  void TearDown() override { lua_close(L); }
  // Leaves the value of the expression on the stack top.
  void push(const std::string& lua) { ASSERT_EQ(luaL_dostring(L, ("return " + lua).c_str()), 0) << lua; }
  lua_State* L = nullptr;
};

TEST_F(ScriptArgsTest, NumbersTruncateTowardZeroAndSaturate) {
  const ArgCase cases[] = {
      {"2.9", 2},          {"-2.9", -2}, {"3e9", 2147483647}, {"-3e9", -2147483648.0},
      {"0/0", 0},          {"'12'", 12}, {"'abc'", 0},       {"nil", 0},
  };
  for (const ArgCase& c : cases) {
    push(c.lua);
    EXPECT_EQ(qorvane::argInt(L, -1), c.expected) << c.lua;
    lua_pop(L, 1);
  }
}

TEST_F(ScriptArgsTest, Uint32ReadingClampsAtZeroAndAtItsMaximum) {
  const ArgCase cases[] = {{"3e9", 3000000000.0}, {"-1", 0}, {"1e10", 4294967295.0}, {"0/0", 0}};
  for (const ArgCase& c : cases) {
    push(c.lua);
    EXPECT_EQ(qorvane::argUint32(L, -1), c.expected) << c.lua;
    lua_pop(L, 1);
  }
}

TEST_F(ScriptArgsTest, StringsComeFromStringsAndNumbersOnly) {
  const struct {
    const char* lua;
    const char* text;  // nullptr: argBytes gives no bytes
  } cases[] = {
      {"12", "12"}, {"'a\\0b'", "a"}, {"'abc'", "abc"}, {"true", nullptr}, {"nil", nullptr}, {"{}", nullptr},
  };
  for (const auto& c : cases) {
    push(c.lua);
    size_t length = 99;
    const char* bytes = qorvane::argBytes(L, -1, &length);
    EXPECT_EQ(bytes == nullptr, c.text == nullptr) << c.lua;
    EXPECT_EQ(qorvane::argText(L, -1), c.text ? c.text : "") << c.lua;
    if (bytes == nullptr) {
      EXPECT_EQ(length, 0u) << c.lua;
    }
    lua_pop(L, 1);
  }
  push("'a\\0b'");
  size_t length = 0;
  const char* bytes = qorvane::argBytes(L, -1, &length);
  EXPECT_EQ(std::string(bytes, length), std::string("a\0b", 3));  // bytes keep what text cuts
}

}  // namespace
