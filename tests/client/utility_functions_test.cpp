// The small script utilities seen from a script: what the message box is given.
#include <gtest/gtest.h>

#include <string>

#include "client/LuaScript.h"
#include "platform/engine/platform/Device.h"

namespace {

// Evaluates script calls and compares the last message box recorded; the count must rise by one,
// which tells a new box from the previous row's.
TEST(UtilityFunctions, MessageBoxTakesMessageThenTitle) {
  LuaScript script;
  // Numbers arrive as text, a string ends at its zero byte, and a missing argument or a table
  // gives an empty string.
  const struct {
    const char* lua;
    const char* message;
    const char* title;
  } cases[] = {
      {"C_MessageBox('saved', 'Game')", "saved", "Game"},
      {"C_MessageBox('no title')", "no title", ""},
      {"C_MessageBox(12, 3.5)", "12", "3.5"},
      {"C_MessageBox('a\\0b', {})", "a", ""},
      {"C_MessageBox()", "", ""},
  };
  for (const auto& c : cases) {
    const int before = cocos2d::lastMessageBox().count;
    EXPECT_EQ(script.eval(c.lua), "") << c.lua;
    const cocos2d::ShownMessageBox shown = cocos2d::lastMessageBox();
    EXPECT_EQ(shown.count, before + 1) << c.lua;
    EXPECT_STREQ(shown.message, c.message) << c.lua;
    EXPECT_STREQ(shown.title, c.title) << c.lua;
  }
}

}  // namespace
