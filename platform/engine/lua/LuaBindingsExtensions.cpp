// Bindings of the engine extension's classes that scripts use: cc.Scale9Sprite and cc.EditBox.
#include <tolua++.h>

#include "platform/engine/extensions/EditBox.h"
#include "platform/engine/lua/LuaBindingHelpers.h"
#include "platform/engine/lua/LuaBindings.h"
#include "platform/engine/ui/Scale9Sprite.h"

namespace cocos2d {
namespace {

using extension::EditBox;
using extension::Scale9Sprite;
using lua::argc;

// Lets Lua scripts create cc.Scale9Sprite and cc.EditBox objects and change an edit box's
// settings. The bound functions count their arguments with argc, convert them, call the engine
// object and return the number of results they pushed. Slot 1 holds the class table or object the
// call was made on, so script arguments start at slot 2 and a call with no arguments has a count
// of 1. A call whose arguments fail the checks returns 0 and leaves the object as it was.
// registerExtensionBindings hangs the functions on their class tables.
int Scale9Sprite_create(lua_State* L) {
  if (argc(L) == 1) {
    pushRefObject(L, Scale9Sprite::create(), "cc.Scale9Sprite");
    return 1;
  }
  std::string file;
  if (argc(L) != 2 || !lua::toString(L, 2, &file)) return 0;
  Scale9Sprite* sprite = Scale9Sprite::create();
  // A file that cannot be loaded turns the sprite into null, which still goes through
  // pushRefObject as the single result, whereas malformed arguments return no result.
  if (sprite != nullptr && !sprite->initWithFile(file)) sprite = nullptr;
  pushRefObject(L, sprite, "cc.Scale9Sprite");
  return 1;
}

EditBox* editBox(lua_State* L) { return lua::self<EditBox>(L, "cc.EditBox"); }

int EditBox_create(lua_State* L) {
  Size size;
  // The count covers the class, the size and one to three sprites. The upper bound of 5 also keeps
  // the loop below inside the three-element array.
  if (argc(L) < 3 || argc(L) > 5 || !lua::toSize(L, 2, &size)) return 0;
  Scale9Sprite* sprites[3] = {nullptr, nullptr, nullptr};
  for (int i = 3; i <= argc(L); ++i) {
    // Slots 3, 4 and 5 land in entries 0, 1 and 2; sprites not passed stay null.
    sprites[i - 3] = static_cast<Scale9Sprite*>(toObject(L, i, "cc.Scale9Sprite"));
    // An explicit nil is accepted, so create(size, a, nil, c) skips the middle sprite, while a
    // value of another type rejects the whole call.
    if (sprites[i - 3] == nullptr && !lua_isnil(L, i)) return 0;
  }
  pushRefObject(L, EditBox::create(size, sprites[0], sprites[1], sprites[2]), "cc.EditBox");
  return 1;
}
// Taking the setter as a template argument gives each instantiation the plain lua_CFunction
// signature, so setText, setPlaceHolder and setFontName share this one body. The pointer handed to
// the setter belongs to a local string and dies when the function returns.
template <void (EditBox::*Set)(const char*)>
int EditBox_setString(lua_State* L) {
  EditBox* box = editBox(L);
  std::string text;
  if (box && argc(L) == 2 && lua::toString(L, 2, &text)) (box->*Set)(text.c_str());
  return 0;
}
int EditBox_getText(lua_State* L) {
  EditBox* box = editBox(L);
  if (box == nullptr || argc(L) != 1) return 0;
  // lua_pushstring makes Lua's own copy and stops at the first zero byte; a null pointer becomes
  // nil.
  lua_pushstring(L, box->getText());
  return 1;
}
int EditBox_setFontSize(lua_State* L) {
  EditBox* box = editBox(L);
  int size = 0;
  if (box && argc(L) == 2 && lua::toInt(L, 2, &size)) box->setFontSize(size);
  return 0;
}
int EditBox_setFontColor(lua_State* L) {
  EditBox* box = editBox(L);
  Color3B color;
  if (box && argc(L) == 2 && lua::toColor3B(L, 2, &color)) box->setFontColor(color);
  return 0;
}
int EditBox_setMaxLength(lua_State* L) {
  EditBox* box = editBox(L);
  int length = 0;
  if (box && argc(L) == 2 && lua::toInt(L, 2, &length)) box->setMaxLength(length);
  return 0;
}
int EditBox_getMaxLength(lua_State* L) {
  EditBox* box = editBox(L);
  if (box == nullptr || argc(L) != 1) return 0;
  lua_pushinteger(L, box->getMaxLength());
  return 1;
}
int EditBox_setInputFlag(lua_State* L) {
  EditBox* box = editBox(L);
  int flag = 0;
  // The integer is cast as it comes, so scripts pass the numeric value of an EditBox::InputFlag
  // enumerator. setInputMode and setReturnType work the same way with their own enums.
  if (box && argc(L) == 2 && lua::toInt(L, 2, &flag)) box->setInputFlag(static_cast<EditBox::InputFlag>(flag));
  return 0;
}
int EditBox_setInputMode(lua_State* L) {
  EditBox* box = editBox(L);
  int mode = 0;
  if (box && argc(L) == 2 && lua::toInt(L, 2, &mode)) box->setInputMode(static_cast<EditBox::InputMode>(mode));
  return 0;
}
int EditBox_setReturnType(lua_State* L) {
  EditBox* box = editBox(L);
  int type = 0;
  if (box && argc(L) == 2 && lua::toInt(L, 2, &type)) {
    box->setReturnType(static_cast<EditBox::KeyboardReturnType>(type));
  }
  return 0;
}
int EditBox_touchDownAction(lua_State* L) {
  EditBox* box = editBox(L);
  if (box && argc(L) == 1) box->touchDownAction();
  return 0;
}

}  // namespace

// Each class's methods go between its beginClass and endClass. The full names, such as
// "cc.EditBox", have to match the strings used by editBox, toObject and pushRefObject above, since
// objects are checked and pushed under those names.
void registerExtensionBindings(lua_State* L) {
  lua::beginClass(L, "Scale9Sprite", "cc.Scale9Sprite", "cc.Node");
  lua::method(L, "create", Scale9Sprite_create);
  lua::endClass(L);

  lua::beginClass(L, "EditBox", "cc.EditBox", "cc.Node");
  lua::method(L, "create", EditBox_create);
  lua::method(L, "setText", EditBox_setString<&EditBox::setText>);
  lua::method(L, "getText", EditBox_getText);
  lua::method(L, "setPlaceHolder", EditBox_setString<&EditBox::setPlaceHolder>);
  lua::method(L, "setFontName", EditBox_setString<&EditBox::setFontName>);
  lua::method(L, "setFontSize", EditBox_setFontSize);
  lua::method(L, "setFontColor", EditBox_setFontColor);
  lua::method(L, "setMaxLength", EditBox_setMaxLength);
  lua::method(L, "getMaxLength", EditBox_getMaxLength);
  lua::method(L, "setInputFlag", EditBox_setInputFlag);
  lua::method(L, "setInputMode", EditBox_setInputMode);
  lua::method(L, "setReturnType", EditBox_setReturnType);
  lua::method(L, "touchDownAction", EditBox_touchDownAction);
  lua::endClass(L);

  registerScriptType<Scale9Sprite>("cc.Scale9Sprite");
  registerScriptType<EditBox>("cc.EditBox");
}

}  // namespace cocos2d
