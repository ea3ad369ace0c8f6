// The script class ccui.TextBox: the text box's methods in the engine bindings' manner (exact
// argument counts, no values on a wrong call), registered in the ccui module.
#include <tolua++.h>

#include "platform/engine/lua/LuaBindingHelpers.h"
#include "platform/engine/ui/UITextBox.h"

namespace cocos2d {
namespace {

using lua::argc;
using ui::TextBox;

TextBox* textBox(lua_State* L) { return lua::self<TextBox>(L, "ccui.TextBox"); }

template <void (TextBox::*Set)(const std::string&)>
int setString(lua_State* L) {
  TextBox* box = textBox(L);
  std::string text;
  if (box && argc(L) == 2 && lua::toString(L, 2, &text)) (box->*Set)(text);
  return 0;
}

template <void (TextBox::*Set)(int)>
int setInt(lua_State* L) {
  TextBox* box = textBox(L);
  int value = 0;
  if (box && argc(L) == 2 && lua::toInt(L, 2, &value)) (box->*Set)(value);
  return 0;
}

int getMaxLength(lua_State* L) {
  TextBox* box = textBox(L);
  if (box == nullptr || argc(L) != 1) return 0;
  lua_pushinteger(L, box->getMaxLength());
  return 1;
}

int getStringValue(lua_State* L) {
  TextBox* box = textBox(L);
  if (box == nullptr || argc(L) != 1) return 0;
  const std::string text = box->getStringValue();
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

int initWithSize(lua_State* L) {
  TextBox* box = textBox(L);
  Size size;
  if (box == nullptr || argc(L) != 2 || !lua::toSize(L, 2, &size)) return 0;
  lua_pushboolean(L, box->initWithSize(size));
  return 1;
}

int newTextBox(lua_State* L) {
  if (argc(L) != 1) return 0;
  auto* box = new TextBox();
  box->autorelease();
  pushRefObject(L, box, "ccui.TextBox");
  return 1;
}

int create(lua_State* L) {
  if (argc(L) == 1) {
    pushRefObject(L, TextBox::create(), "ccui.TextBox");
    return 1;
  }
  Size size;
  if (argc(L) != 2 || !lua::toSize(L, 2, &size)) return 0;
  pushRefObject(L, TextBox::create(size), "ccui.TextBox");
  return 1;
}

}  // namespace

void registerTextBoxBindings(lua_State* L) {
  tolua_beginmodule(L, "ccui");
  lua::beginClass(L, "TextBox", "ccui.TextBox", "ccui.Widget");
  lua::method(L, "setFontName", setString<&TextBox::setFontName>);
  lua::method(L, "setInputFlag", setInt<&TextBox::setInputFlag>);
  lua::method(L, "getMaxLength", getMaxLength);
  lua::method(L, "getStringValue", getStringValue);
  lua::method(L, "setText", setString<&TextBox::setText>);
  lua::method(L, "setInputMode", setInt<&TextBox::setInputMode>);
  lua::method(L, "setMaxLength", setInt<&TextBox::setMaxLength>);
  lua::method(L, "setFontSize", setInt<&TextBox::setFontSize>);
  lua::method(L, "initWithSize", initWithSize);
  lua::method(L, "setPlaceHolder", setString<&TextBox::setPlaceHolder>);
  lua::method(L, "setReturnType", setInt<&TextBox::setReturnType>);
  lua::method(L, "new", newTextBox);
  lua::method(L, "create", create);
  lua::endClass(L);
  tolua_endmodule(L);
  registerScriptType<TextBox>("ccui.TextBox");
}

}  // namespace cocos2d
