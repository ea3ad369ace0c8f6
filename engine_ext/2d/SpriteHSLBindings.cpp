// Script methods of the HSL colour mode: setHSLEnabled, drawColorHSL and setColorHSL on
// cc.Sprite, with the engine bindings' argument rules.
#include "engine_ext/2d/SpriteHSLBindings.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/lua/LuaBindingHelpers.h"

namespace cocos2d {

bool readColorHSL(lua_State* L, float values[12]) {
  const int count = lua::argc(L) - 1;
  if (count < 9 || count > 12) return false;
  // Missing trailing values: no hue shift, unchanged saturation and lightness.
  const float defaults[3] = {0, 1, 1};
  for (int i = 0; i < 12; ++i) {
    double v = 0;
    if (i >= count) {
      values[i] = defaults[i - 9];
    } else if (lua::toNumber(L, i + 2, &v)) {
      values[i] = static_cast<float>(v);
    } else {
      return false;
    }
  }
  return true;
}

namespace {

Sprite* sprite(lua_State* L) { return lua::self<Sprite>(L, "cc.Sprite"); }

int setHSLEnabled(lua_State* L) {
  Sprite* s = sprite(L);
  bool enabled = false;
  if (s && lua::argc(L) == 2 && lua::toBool(L, 2, &enabled)) s->setHSLEnabled(enabled);
  return 0;
}

int drawColorHSL(lua_State* L) {
  if (Sprite* s = sprite(L); s && lua::argc(L) == 1) s->drawColorHSL();
  return 0;
}

int setColorHSL(lua_State* L) {
  Sprite* s = sprite(L);
  float v[12];
  if (s && readColorHSL(L, v)) s->setColorHSL(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
  return 0;
}

}  // namespace

void registerSpriteAdditions(lua_State* L) {
  lua::addMethods(L, "cc", "Sprite",
                  {
                      {"setHSLEnabled", setHSLEnabled},
                      {"drawColorHSL", drawColorHSL},
                      {"setColorHSL", setColorHSL},
                  });
}

}  // namespace cocos2d
