// Script methods of the image view's HSL colour mode: setColorHSLEnabled, isColorHSLEnabled
// and setColorHSL on ccui.ImageView, with the engine bindings' argument rules.
#include "engine_ext/2d/SpriteHSLBindings.h"
#include "platform/engine/lua/LuaBindingHelpers.h"
#include "platform/engine/ui/UIImageView.h"

namespace cocos2d {
namespace {

ui::ImageView* imageView(lua_State* L) { return lua::self<ui::ImageView>(L, "ccui.ImageView"); }

int setColorHSLEnabled(lua_State* L) {
  ui::ImageView* v = imageView(L);
  bool enabled = false;
  // The count includes self, so exactly one argument must follow it; a call with any other count
  // leaves the view as it was.
  if (v && lua::argc(L) == 2 && lua::toBool(L, 2, &enabled)) v->setColorHSLEnabled(enabled);
  return 0;
}

int isColorHSLEnabled(lua_State* L) {
  ui::ImageView* v = imageView(L);
  // A refused call returns no value rather than false. The answer is the last switch recorded,
  // even when scale-9 rendering kept it from the sprite.
  if (v == nullptr || lua::argc(L) != 1) return 0;
  lua_pushboolean(L, v->isColorHSLEnabled());
  return 1;
}

int setColorHSL(lua_State* L) {
  ui::ImageView* v = imageView(L);
  float x[12];
  // Elements 0-2 go to rmap, 3-5 to gmap, 6-8 to bmap, 9-11 to hue, saturation and lightness.
  // While scale-9 rendering is on, the view drops them without storing them.
  if (v && readColorHSL(L, x)) v->setColorHSL(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[10], x[11]);
  return 0;
}

}  // namespace

void registerImageViewAdditions(lua_State* L) {
  lua::addMethods(L, "ccui", "ImageView",
                  {
                      {"setColorHSLEnabled", setColorHSLEnabled},
                      {"isColorHSLEnabled", isColorHSLEnabled},
                      {"setColorHSL", setColorHSL},
                  });
}

}  // namespace cocos2d
