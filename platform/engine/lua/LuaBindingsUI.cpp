// Bindings of the ui widgets: ccui.Widget, ccui.Layout, ccui.Button, ccui.Text, ccui.TextField
// and ccui.ImageView.
#include <tolua++.h>

#include "platform/engine/lua/LuaBindingHelpers.h"
#include "platform/engine/lua/LuaBindings.h"
#include "platform/engine/lua/LuaBindingsUIArgs.h"
#include "platform/engine/lua/LuaEngine.h"
#include "platform/engine/lua/LuaStack.h"
#include "platform/engine/ui/UIButton.h"
#include "platform/engine/ui/UIImageView.h"
#include "platform/engine/ui/UILayout.h"
#include "platform/engine/ui/UIText.h"
#include "platform/engine/ui/UITextField.h"

namespace cocos2d {
namespace {

using lua::argc;
using lua::toTexType;
using ui::Button;
using ui::ImageView;
using ui::Layout;
using ui::Text;
using ui::TextField;
using ui::Widget;

// Calls a widget's script listener with (sender, event number).
void callWidgetHandler(int handler, Ref* sender, int eventType) {
  // Runs on the engine's own Lua state, not on the state of the call that registered the listener,
  // as events arrive after that call has returned.
  LuaStack* stack = LuaEngine::getInstance()->getLuaStack();
  lua_State* S = stack->getLuaState();
  // The sender is pushed under the base name, whichever widget raised the event.
  pushRefObject(S, sender, "ccui.Widget");
  lua_pushinteger(S, eventType);
  // The 2 must equal the number of values pushed above; sender and event number are the whole
  // argument list.
  stack->executeFunctionByHandler(handler, 2);
}

// Serves the derived widgets too, because their script classes are declared with ccui.Widget as
// base. Callers check for null before use.
Widget* widget(lua_State* L) { return lua::self<Widget>(L, "ccui.Widget"); }

int Widget_create(lua_State* L) {
  // The class table itself counts as one argument, so 1 means create() with nothing passed.
  if (argc(L) != 1) return 0;
  pushRefObject(L, Widget::create(), "ccui.Widget");
  return 1;
}

int Widget_getVirtualRenderer(lua_State* L) {
  Widget* w = widget(L);
  if (w == nullptr || argc(L) != 1) return 0;
  // Pushed as cc.Node, the general type, since what draws the widget need not be a widget itself.
  pushRefObject(L, w->getVirtualRenderer(), "cc.Node");
  return 1;
}
int Widget_getVirtualRendererSize(lua_State* L) {
  Widget* w = widget(L);
  if (w == nullptr || argc(L) != 1) return 0;
  lua::pushSize(L, w->getVirtualRendererSize());
  return 1;
}
int Widget_clone(lua_State* L) {
  Widget* w = widget(L);
  if (w == nullptr || argc(L) != 1) return 0;
  // The base name is passed whatever kind of widget was copied.
  pushRefObject(L, w->clone(), "ccui.Widget");
  return 1;
}
int Widget_setEnabled(lua_State* L) {
  Widget* w = widget(L);
  bool enabled = false;
  // With a wrong argument count or a value that does not convert, the widget keeps its state. The
  // other setters here follow the same pattern.
  if (w && argc(L) == 2 && lua::toBool(L, 2, &enabled)) w->setEnabled(enabled);
  return 0;
}
int Widget_isEnabled(lua_State* L) {
  Widget* w = widget(L);
  if (w == nullptr || argc(L) != 1) return 0;
  lua_pushboolean(L, w->isEnabled());
  return 1;
}
int Widget_setTouchEnabled(lua_State* L) {
  Widget* w = widget(L);
  bool enabled = false;
  if (w && argc(L) == 2 && lua::toBool(L, 2, &enabled)) w->setTouchEnabled(enabled);
  return 0;
}
int Widget_isTouchEnabled(lua_State* L) {
  Widget* w = widget(L);
  if (w == nullptr || argc(L) != 1) return 0;
  lua_pushboolean(L, w->isTouchEnabled());
  return 1;
}
int Widget_addTouchEventListener(lua_State* L) {
  Widget* w = widget(L);
  // Everything is checked before the function is retained, so a rejected call leaves no handler
  // behind.
  if (w == nullptr || argc(L) != 2 || !lua_isfunction(L, 2)) return 0;
  // Retained with the widget as owner, which ties the script function's lifetime to the widget
  // that will call it.
  const int h = retainHandler(L, 2, w);
  // The lambda captures just the handler number and no pointer to the widget; the sender comes in
  // with each event. The event type goes out as an integer, to be compared with the values in
  // ccui.TouchEventType.
  w->addTouchEventListener([h](Ref* sender, Widget::TouchEventType type) { callWidgetHandler(h, sender, int(type)); });
  return 0;
}
int Widget_setSize(lua_State* L) {
  Widget* w = widget(L);
  Size size;
  if (w && argc(L) == 2 && lua::toSize(L, 2, &size)) w->setSize(size);
  return 0;
}
int Widget_getSize(lua_State* L) {
  Widget* w = widget(L);
  if (w == nullptr || argc(L) != 1) return 0;
  lua::pushSize(L, w->getSize());
  return 1;
}
int Widget_ignoreContentAdaptWithSize(lua_State* L) {
  Widget* w = widget(L);
  bool ignore = false;
  if (w && argc(L) == 2 && lua::toBool(L, 2, &ignore)) w->ignoreContentAdaptWithSize(ignore);
  return 0;
}
int Widget_getDescription(lua_State* L) {
  Widget* w = widget(L);
  if (w == nullptr || argc(L) != 1) return 0;
  // The local string keeps the text alive until Lua has copied it. Passing the length as well
  // preserves any zero bytes inside.
  const std::string description = w->getDescription();
  lua_pushlstring(L, description.data(), description.size());
  return 1;
}

int Layout_create(lua_State* L) {
  if (argc(L) != 1) return 0;
  pushRefObject(L, Layout::create(), "ccui.Layout");
  return 1;
}

Button* button(lua_State* L) { return lua::self<Button>(L, "ccui.Button"); }

// Takes from zero to three image names and then a texture kind. With create("a.png", "b.png") the
// argument count is 3, so disabled stays empty and the kind stays LOCAL.
int Button_create(lua_State* L) {
  std::string normal, selected, disabled;
  auto type = Widget::TextureResType::LOCAL;
  if (argc(L) == 1) {
    pushRefObject(L, Button::create(), "ccui.Button");
    return 1;
  }
  // Five is the limit because the receiver counts too: three names plus the kind. The first name
  // is required once any argument is given.
  if (argc(L) > 5 || !lua::toString(L, 2, &normal)) return 0;
  // Later names are read only when the count says they are there; one that is present but is no
  // text rejects the call.
  if (argc(L) >= 3 && !lua::toString(L, 3, &selected)) return 0;
  if (argc(L) >= 4 && !lua::toString(L, 4, &disabled)) return 0;
  // Reports success when there is no fifth argument and leaves LOCAL in place; a kind other than 0
  // or 1 fails.
  if (!toTexType(L, 5, &type)) return 0;
  pushRefObject(L, Button::create(normal, selected, disabled, type), "ccui.Button");
  return 1;
}
int Button_loadTextures(lua_State* L) {
  Button* b = button(L);
  std::string normal, selected, disabled;
  auto type = Widget::TextureResType::LOCAL;
  // Stricter than create: all three names must be given, so the count is 4, or 5 with the texture
  // kind. The conversions run before loadTextures, so a bad argument cannot cause a partial load.
  if (b && (argc(L) == 4 || argc(L) == 5) && lua::toString(L, 2, &normal) && lua::toString(L, 3, &selected) &&
      lua::toString(L, 4, &disabled) && toTexType(L, 5, &type)) {
    b->loadTextures(normal, selected, disabled, type);
  }
  return 0;
}

Text* text(lua_State* L) { return lua::self<Text>(L, "ccui.Text"); }

// Either no arguments or all three of text, font and size. Counts of 2 or 3 fall through to the
// test below and return nothing.
int Text_create(lua_State* L) {
  if (argc(L) == 1) {
    pushRefObject(L, Text::create(), "ccui.Text");
    return 1;
  }
  std::string value, font;
  int size = 0;
  if (argc(L) != 4 || !lua::toString(L, 2, &value) || !lua::toString(L, 3, &font) || !lua::toInt(L, 4, &size)) {
    return 0;
  }
  pushRefObject(L, Text::create(value, font, size), "ccui.Text");
  return 1;
}
int Text_setString(lua_State* L) {
  Text* t = text(L);
  std::string value;
  if (t && argc(L) == 2 && lua::toString(L, 2, &value)) t->setString(value);
  return 0;
}
int Text_getStringValue(lua_State* L) {
  Text* t = text(L);
  if (t == nullptr || argc(L) != 1) return 0;
  // A reference is enough, since lua_pushlstring copies the bytes before this function returns.
  const std::string& value = t->getStringValue();
  lua_pushlstring(L, value.data(), value.size());
  return 1;
}
int Text_setFontSize(lua_State* L) {
  Text* t = text(L);
  int size = 0;
  if (t && argc(L) == 2 && lua::toInt(L, 2, &size)) t->setFontSize(size);
  return 0;
}

TextField* textField(lua_State* L) { return lua::self<TextField>(L, "ccui.TextField"); }

// Follows the same rule as Text_create, none or all three, but the first text is the placeholder
// and not the content.
int TextField_create(lua_State* L) {
  if (argc(L) == 1) {
    pushRefObject(L, TextField::create(), "ccui.TextField");
    return 1;
  }
  std::string placeholder, font;
  int size = 0;
  if (argc(L) != 4 || !lua::toString(L, 2, &placeholder) || !lua::toString(L, 3, &font) || !lua::toInt(L, 4, &size)) {
    return 0;
  }
  pushRefObject(L, TextField::create(placeholder, font, size), "ccui.TextField");
  return 1;
}
// One body for the text setters, with the member chosen at compile time. Each instance is a plain
// function with the signature Lua needs, so setText and setPlaceHolder differ only in the template
// argument.
template <void (TextField::*Set)(const std::string&)>
int TextField_setString(lua_State* L) {
  TextField* f = textField(L);
  std::string text;
  if (f && argc(L) == 2 && lua::toString(L, 2, &text)) (f->*Set)(text);
  return 0;
}
// Accepts only getters that return a const reference, so the text is copied once, into Lua.
template <const std::string& (TextField::*Get)() const>
int TextField_getString(lua_State* L) {
  TextField* f = textField(L);
  if (f == nullptr || argc(L) != 1) return 0;
  const std::string& text = (f->*Get)();
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}
// Shared by the font size and the maximum length. The number is passed on as converted, and any
// limits are left to the text field.
template <void (TextField::*Set)(int)>
int TextField_setInt(lua_State* L) {
  TextField* f = textField(L);
  int value = 0;
  if (f && argc(L) == 2 && lua::toInt(L, 2, &value)) (f->*Set)(value);
  return 0;
}
template <int (TextField::*Get)() const>
int TextField_getInt(lua_State* L) {
  TextField* f = textField(L);
  if (f == nullptr || argc(L) != 1) return 0;
  lua_pushinteger(L, (f->*Get)());
  return 1;
}
template <void (TextField::*Set)(bool)>
int TextField_setBool(lua_State* L) {
  TextField* f = textField(L);
  bool value = false;
  if (f && argc(L) == 2 && lua::toBool(L, 2, &value)) (f->*Set)(value);
  return 0;
}
// For members that do something and report the outcome: the bool they return goes back to the
// script. They are not const, unlike the getters above.
template <bool (TextField::*Act)()>
int TextField_act(lua_State* L) {
  TextField* f = textField(L);
  if (f == nullptr || argc(L) != 1) return 0;
  lua_pushboolean(L, (f->*Act)());
  return 1;
}
int TextField_addEventListenerTextField(lua_State* L) {
  TextField* f = textField(L);
  if (f == nullptr || argc(L) != 2 || !lua_isfunction(L, 2)) return 0;
  const int h = retainHandler(L, 2, f);
  // Works like the touch listener, again capturing only the handler number. The event numbers are
  // the ones scripts compare with ccui.TextFiledEventType.
  f->addEventListener([h](Ref* sender, TextField::EventType type) { callWidgetHandler(h, sender, int(type)); });
  return 0;
}

int ImageView_create(lua_State* L) {
  std::string file;
  auto type = Widget::TextureResType::LOCAL;
  if (argc(L) == 1) {
    pushRefObject(L, ImageView::create(), "ccui.ImageView");
    return 1;
  }
  // The count includes the receiver, so 2 is a file alone and 3 adds the texture kind. With a file
  // alone toTexType succeeds without reading anything and the kind remains LOCAL.
  if (argc(L) > 3 || !lua::toString(L, 2, &file) || !toTexType(L, 3, &type)) return 0;
  pushRefObject(L, ImageView::create(file, type), "ccui.ImageView");
  return 1;
}
int ImageView_loadTexture(lua_State* L) {
  ImageView* v = lua::self<ImageView>(L, "ccui.ImageView");
  std::string file;
  auto type = Widget::TextureResType::LOCAL;
  // Here the file name is mandatory, where create may go without one. A bad kind stops the call
  // before the current image is touched.
  if (v && argc(L) >= 2 && argc(L) <= 3 && lua::toString(L, 2, &file) && toTexType(L, 3, &type)) {
    v->loadTexture(file, type);
  }
  return 0;
}
int ImageView_setScale9Enabled(lua_State* L) {
  ImageView* v = lua::self<ImageView>(L, "ccui.ImageView");
  bool enabled = false;
  if (v && argc(L) == 2 && lua::toBool(L, 2, &enabled)) v->setScale9Enabled(enabled);
  return 0;
}
int ImageView_isScale9Enabled(lua_State* L) {
  ImageView* v = lua::self<ImageView>(L, "ccui.ImageView");
  if (v == nullptr || argc(L) != 1) return 0;
  lua_pushboolean(L, v->isScale9Enabled());
  return 1;
}

}  // namespace

// Creates the global ccui table first, keeping one that already exists, and then declares the
// classes from base to derived. The spelling TextFiledEventType is the name scripts have to use.
void registerUIBindings(lua_State* L) {
  // The widget events' numbers, as the engine's script layer names them.
  luaL_dostring(L,
                "ccui = ccui or {}\n"
                "ccui.TouchEventType = {began = 0, moved = 1, ended = 2, canceled = 3}\n"
                "ccui.TextFiledEventType = {attach_with_ime = 0, detach_with_ime = 1, insert_text = 2,"
                " delete_backward = 3}\n");

  // Declared before the other classes because each of them names ccui.Widget as its base and takes
  // the shared methods, such as setSize and addTouchEventListener, from it.
  lua::beginClass(L, "Widget", "ccui.Widget", "cc.Node");
  lua::method(L, "create", Widget_create);
  lua::method(L, "getVirtualRenderer", Widget_getVirtualRenderer);
  lua::method(L, "getVirtualRendererSize", Widget_getVirtualRendererSize);
  lua::method(L, "clone", Widget_clone);
  lua::method(L, "setEnabled", Widget_setEnabled);
  lua::method(L, "isEnabled", Widget_isEnabled);
  lua::method(L, "setTouchEnabled", Widget_setTouchEnabled);
  lua::method(L, "isTouchEnabled", Widget_isTouchEnabled);
  lua::method(L, "addTouchEventListener", Widget_addTouchEventListener);
  lua::method(L, "setSize", Widget_setSize);
  lua::method(L, "getSize", Widget_getSize);
  lua::method(L, "ignoreContentAdaptWithSize", Widget_ignoreContentAdaptWithSize);
  lua::method(L, "getDescription", Widget_getDescription);
  lua::endClass(L);

  // Adds just its own create; everything else a script calls on a layout comes from the base
  // classes.
  lua::beginClass(L, "Layout", "ccui.Layout", "ccui.Widget");
  lua::method(L, "create", Layout_create);
  lua::endClass(L);

  lua::beginClass(L, "Button", "ccui.Button", "ccui.Widget");
  lua::method(L, "create", Button_create);
  lua::method(L, "loadTextures", Button_loadTextures);
  lua::endClass(L);

  lua::beginClass(L, "Text", "ccui.Text", "ccui.Widget");
  lua::method(L, "create", Text_create);
  lua::method(L, "setString", Text_setString);
  lua::method(L, "getStringValue", Text_getStringValue);
  lua::method(L, "setFontSize", Text_setFontSize);
  lua::endClass(L);

  lua::beginClass(L, "TextField", "ccui.TextField", "ccui.Widget");
  lua::method(L, "create", TextField_create);
  // The script names need not match each other: the text is written with setText but read back
  // with getStringValue.
  lua::method(L, "setText", TextField_setString<&TextField::setText>);
  lua::method(L, "getStringValue", TextField_getString<&TextField::getStringValue>);
  lua::method(L, "setPlaceHolder", TextField_setString<&TextField::setPlaceHolder>);
  lua::method(L, "getPlaceHolder", TextField_getString<&TextField::getPlaceHolder>);
  lua::method(L, "setFontSize", TextField_setInt<&TextField::setFontSize>);
  lua::method(L, "getFontSize", TextField_getInt<&TextField::getFontSize>);
  lua::method(L, "setMaxLengthEnabled", TextField_setBool<&TextField::setMaxLengthEnabled>);
  lua::method(L, "setMaxLength", TextField_setInt<&TextField::setMaxLength>);
  lua::method(L, "getMaxLength", TextField_getInt<&TextField::getMaxLength>);
  lua::method(L, "setPasswordEnabled", TextField_setBool<&TextField::setPasswordEnabled>);
  // Both IME calls return a boolean to the script through TextField_act.
  lua::method(L, "attachWithIME", TextField_act<&TextField::attachWithIME>);
  lua::method(L, "detachWithIME", TextField_act<&TextField::detachWithIME>);
  lua::method(L, "addEventListenerTextField", TextField_addEventListenerTextField);
  lua::endClass(L);

  lua::beginClass(L, "ImageView", "ccui.ImageView", "ccui.Widget");
  lua::method(L, "create", ImageView_create);
  lua::method(L, "loadTexture", ImageView_loadTexture);
  lua::method(L, "setScale9Enabled", ImageView_setScale9Enabled);
  lua::method(L, "isScale9Enabled", ImageView_isScale9Enabled);
  lua::endClass(L);

  // Ties each C++ class to the script name it goes by. The names must be the same strings given to
  // beginClass above, or objects would not find their methods.
  registerScriptType<Widget>("ccui.Widget");
  registerScriptType<Layout>("ccui.Layout");
  registerScriptType<Button>("ccui.Button");
  registerScriptType<Text>("ccui.Text");
  registerScriptType<TextField>("ccui.TextField");
  // The one entry whose name lies in cc and not in ccui; no class is opened for it in this
  // function.
  registerScriptType<ui::UICCTextField>("cc.TextFieldTTF");
  registerScriptType<ImageView>("ccui.ImageView");
}

}  // namespace cocos2d
