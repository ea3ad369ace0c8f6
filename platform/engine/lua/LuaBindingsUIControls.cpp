// Bindings of the ui controls: ccui.CheckBox, ccui.Slider, ccui.LoadingBar, ccui.TextAtlas and
// ccui.TextBMFont.
#include <tolua++.h>

#include "platform/engine/lua/LuaBindings.h"
#include "platform/engine/lua/LuaBindingsUIArgs.h"
#include "platform/engine/ui/UICheckBox.h"
#include "platform/engine/ui/UILoadingBar.h"
#include "platform/engine/ui/UISlider.h"
#include "platform/engine/ui/UITextAtlas.h"
#include "platform/engine/ui/UITextBMFont.h"

namespace cocos2d {

using ui::CheckBox;
using ui::LoadingBar;
using ui::Slider;
using ui::TextAtlas;
using ui::TextBMFont;
using ui::Widget;

// The setters and getters made from templates at the end of the file get the class as a template
// argument and no script name, so this trait supplies it. The text has to equal the name used for
// the same class in beginClass, lua::self and registerScriptType. A specialization must also be
// declared before anything instantiates ScriptType for that class.
template <>
struct lua::ScriptType<CheckBox> {
  static constexpr const char* name = "ccui.CheckBox";
};
template <>
struct lua::ScriptType<Slider> {
  static constexpr const char* name = "ccui.Slider";
};
template <>
struct lua::ScriptType<LoadingBar> {
  static constexpr const char* name = "ccui.LoadingBar";
};
template <>
struct lua::ScriptType<TextAtlas> {
  static constexpr const char* name = "ccui.TextAtlas";
};
template <>
struct lua::ScriptType<TextBMFont> {
  static constexpr const char* name = "ccui.TextBMFont";
};

namespace {

using lua::argc;

// Sets the array size, the accepted argument counts and the index of the texture kind together:
// files at 2 to 6, kind at 7, so argc is 6 or 7. The native calls spell out f[0] to f[4], so a new
// count means editing them too.
const int kCheckBoxImages = 5;
// Same scheme with three files: they sit at 2 to 4 and the kind at 5, so argc is 4 or 5.
const int kBallImages = 3;

// Index 1 holds the receiver of the colon call, so argc 1 means create() without arguments.
// Returning 0 hands the script no value, which it reads as nil; no Lua error is raised here for a
// wrong count.
int CheckBox_create(lua_State* L) {
  if (argc(L) == 1) {
    pushRefObject(L, CheckBox::create(), "ccui.CheckBox");
    return 1;
  }
  std::string f[kCheckBoxImages];
  auto type = Widget::TextureResType::LOCAL;
  // The count is tested first, so with argc 3 no string is converted. With argc 6 the kind at
  // index 7 is absent and type starts out as LOCAL.
  if (argc(L) < 1 + kCheckBoxImages || argc(L) > 2 + kCheckBoxImages || !lua::toStrings(L, 2, kCheckBoxImages, f) ||
      !lua::toTexType(L, 2 + kCheckBoxImages, &type)) {
    return 0;
  }
  pushRefObject(L, CheckBox::create(f[0], f[1], f[2], f[3], f[4], type), "ccui.CheckBox");
  return 1;
}
// Takes the same arguments as the long form of create, but on an existing box. A null self or a
// refused argument leaves the box untouched, and the script gets no value either way.
int CheckBox_loadTextures(lua_State* L) {
  CheckBox* box = lua::self<CheckBox>(L, "ccui.CheckBox");
  std::string f[kCheckBoxImages];
  auto type = Widget::TextureResType::LOCAL;
  if (box && argc(L) >= 1 + kCheckBoxImages && argc(L) <= 2 + kCheckBoxImages &&
      lua::toStrings(L, 2, kCheckBoxImages, f) && lua::toTexType(L, 2 + kCheckBoxImages, &type)) {
    box->loadTextures(f[0], f[1], f[2], f[3], f[4], type);
  }
  return 0;
}

// Has only the form without arguments; a script loads the images afterwards through the three load
// methods.
int Slider_create(lua_State* L) {
  if (argc(L) != 1) return 0;
  pushRefObject(L, Slider::create(), "ccui.Slider");
  return 1;
}
// loadBarTexture and loadProgressBarTexture: a file and an optional texture kind.
template <void (Slider::*Load)(const std::string&, Widget::TextureResType)>
int Slider_loadTexture(lua_State* L) {
  // The member to call is a template argument, so each instantiation is a plain function that Lua
  // can register, with no upvalue to carry the choice.
  Slider* slider = lua::self<Slider>(L, "ccui.Slider");
  std::string file;
  auto type = Widget::TextureResType::LOCAL;
  if (slider && (argc(L) == 2 || argc(L) == 3) && lua::toString(L, 2, &file) && lua::toTexType(L, 3, &type)) {
    (slider->*Load)(file, type);
  }
  return 0;
}
// All three files are converted before the slider is called, so a bad third name does not leave
// the first two loaded.
int Slider_loadSlidBallTextures(lua_State* L) {
  Slider* slider = lua::self<Slider>(L, "ccui.Slider");
  std::string f[kBallImages];
  auto type = Widget::TextureResType::LOCAL;
  if (slider && argc(L) >= 1 + kBallImages && argc(L) <= 2 + kBallImages && lua::toStrings(L, 2, kBallImages, f) &&
      lua::toTexType(L, 2 + kBallImages, &type)) {
    slider->loadSlidBallTextures(f[0], f[1], f[2], type);
  }
  return 0;
}

// The optional third argument here is the percent, whereas in loadTexture the same position holds
// the texture kind. This form offers no way to pass a kind.
int LoadingBar_create(lua_State* L) {
  if (argc(L) == 1) {
    pushRefObject(L, LoadingBar::create(), "ccui.LoadingBar");
    return 1;
  }
  std::string texture;
  int percent = 0;
  // With argc 2 the percent stays 0 and index 3 is not read; with argc 3 it must convert to an
  // integer or nothing is created; argc 4 is refused.
  if (argc(L) > 3 || !lua::toString(L, 2, &texture) || (argc(L) == 3 && !lua::toInt(L, 3, &percent))) return 0;
  pushRefObject(L, LoadingBar::create(texture, percent), "ccui.LoadingBar");
  return 1;
}
int LoadingBar_loadTexture(lua_State* L) {
  LoadingBar* bar = lua::self<LoadingBar>(L, "ccui.LoadingBar");
  std::string file;
  auto type = Widget::TextureResType::LOCAL;
  if (bar && (argc(L) == 2 || argc(L) == 3) && lua::toString(L, 2, &file) && lua::toTexType(L, 3, &type)) {
    bar->loadTexture(file, type);
  }
  return 0;
}

// The five arguments of the text atlas from index 2: text, map file, cell width and height,
// start character.
bool toAtlasProperty(lua_State* L, std::string* text, std::string* map, int* width, int* height, std::string* start) {
  // Six is the receiver plus five required values. The chain stops at the first value that fails,
  // so the outputs may be partly filled on false; both callers then discard them.
  return argc(L) == 6 && lua::toString(L, 2, text) && lua::toString(L, 3, map) && lua::toInt(L, 4, width) &&
         lua::toInt(L, 5, height) && lua::toString(L, 6, start);
}
// Either no arguments or all five; a partial list creates nothing.
int TextAtlas_create(lua_State* L) {
  if (argc(L) == 1) {
    pushRefObject(L, TextAtlas::create(), "ccui.TextAtlas");
    return 1;
  }
  std::string text, map, start;
  int width = 0, height = 0;
  if (!toAtlasProperty(L, &text, &map, &width, &height, &start)) return 0;
  pushRefObject(L, TextAtlas::create(text, map, width, height, start), "ccui.TextAtlas");
  return 1;
}
// Shares its argument check with create, so both accept the same five values in the same order.
int TextAtlas_setProperty(lua_State* L) {
  TextAtlas* atlas = lua::self<TextAtlas>(L, "ccui.TextAtlas");
  std::string text, map, start;
  int width = 0, height = 0;
  if (atlas && toAtlasProperty(L, &text, &map, &width, &height, &start)) {
    atlas->setProperty(text, map, width, height, start);
  }
  return 0;
}

int TextBMFont_create(lua_State* L) {
  if (argc(L) == 1) {
    pushRefObject(L, TextBMFont::create(), "ccui.TextBMFont");
    return 1;
  }
  // The two strings go to the native create in the order the script gave them, and both are
  // required: argc 2 yields no object.
  std::string f[2];
  if (argc(L) != 3 || !lua::toStrings(L, 2, 2, f)) return 0;
  pushRefObject(L, TextBMFont::create(f[0], f[1]), "ccui.TextBMFont");
  return 1;
}

}  // namespace

void registerUIControlBindings(lua_State* L) {
  using lua::getBool;
  using lua::getInt;
  using lua::getString;
  using lua::setValue;
  // Methods registered up to endClass belong to this class. Naming ccui.Widget as the base lets a
  // binding that asks for a ccui.Widget, such as ListView's pushBackCustomItem, accept the
  // control.
  lua::beginClass(L, "CheckBox", "ccui.CheckBox", "ccui.Widget");
  lua::method(L, "create", CheckBox_create);
  lua::method(L, "loadTextures", CheckBox_loadTextures);
  lua::method(L, "setSelectedState", setValue<CheckBox, bool, &CheckBox::setSelectedState>);
  lua::method(L, "getSelectedState", getBool<CheckBox, &CheckBox::getSelectedState>);
  lua::endClass(L);

  lua::beginClass(L, "Slider", "ccui.Slider", "ccui.Widget");
  lua::method(L, "create", Slider_create);
  lua::method(L, "loadBarTexture", Slider_loadTexture<&Slider::loadBarTexture>);
  lua::method(L, "loadProgressBarTexture", Slider_loadTexture<&Slider::loadProgressBarTexture>);
  lua::method(L, "loadSlidBallTextures", Slider_loadSlidBallTextures);
  lua::method(L, "setPercent", setValue<Slider, int, &Slider::setPercent>);
  lua::method(L, "getPercent", getInt<Slider, &Slider::getPercent>);
  lua::endClass(L);

  lua::beginClass(L, "LoadingBar", "ccui.LoadingBar", "ccui.Widget");
  lua::method(L, "create", LoadingBar_create);
  lua::method(L, "loadTexture", LoadingBar_loadTexture);
  lua::method(L, "setPercent", setValue<LoadingBar, int, &LoadingBar::setPercent>);
  lua::method(L, "getPercent", getInt<LoadingBar, &LoadingBar::getPercent>);
  lua::endClass(L);

  lua::beginClass(L, "TextAtlas", "ccui.TextAtlas", "ccui.Widget");
  lua::method(L, "create", TextAtlas_create);
  lua::method(L, "setProperty", TextAtlas_setProperty);
  // The value type is written as const std::string& because it is part of the member pointer's
  // type and has to match the native parameter.
  lua::method(L, "setStringValue", setValue<TextAtlas, const std::string&, &TextAtlas::setStringValue>);
  lua::method(L, "getStringValue", getString<TextAtlas, &TextAtlas::getStringValue>);
  lua::endClass(L);

  lua::beginClass(L, "TextBMFont", "ccui.TextBMFont", "ccui.Widget");
  lua::method(L, "create", TextBMFont_create);
  lua::method(L, "setFntFile", setValue<TextBMFont, const std::string&, &TextBMFont::setFntFile>);
  lua::method(L, "setText", setValue<TextBMFont, const std::string&, &TextBMFont::setText>);
  // Text is written through setText but read through getStringValue, unlike TextAtlas, where both
  // names end in StringValue.
  lua::method(L, "getStringValue", getString<TextBMFont, &TextBMFont::getStringValue>);
  lua::endClass(L);

  // Ties the C++ dynamic type to the script type. A Slider that comes back from ListView's getItem
  // is pushed with the fallback ccui.Widget; this entry types it ccui.Slider, so its own methods
  // remain reachable.
  registerScriptType<CheckBox>("ccui.CheckBox");
  registerScriptType<Slider>("ccui.Slider");
  registerScriptType<LoadingBar>("ccui.LoadingBar");
  registerScriptType<TextAtlas>("ccui.TextAtlas");
  registerScriptType<TextBMFont>("ccui.TextBMFont");
}

}  // namespace cocos2d
