// Bindings of the ui widgets: ccui.Widget and ccui.ImageView.
#include <tolua++.h>

#include "platform/engine/lua/LuaBindingHelpers.h"
#include "platform/engine/lua/LuaBindings.h"
#include "platform/engine/ui/UIImageView.h"

namespace cocos2d {
namespace {

using lua::argc;
using ui::ImageView;
using ui::Widget;

// An optional texture kind: 0 a file, 1 a sprite frame.
bool toTexType(lua_State* L, int index, Widget::TextureResType* out) {
  int kind = 0;
  if (argc(L) < index) return true;
  if (!lua::toInt(L, index, &kind) || (kind != 0 && kind != 1)) return false;
  *out = static_cast<Widget::TextureResType>(kind);
  return true;
}

int Widget_getVirtualRenderer(lua_State* L) {
  Widget* w = lua::self<Widget>(L, "ccui.Widget");
  if (w == nullptr || argc(L) != 1) return 0;
  pushRefObject(L, w->getVirtualRenderer(), "cc.Node");
  return 1;
}
int Widget_clone(lua_State* L) {
  Widget* w = lua::self<Widget>(L, "ccui.Widget");
  if (w == nullptr || argc(L) != 1) return 0;
  pushRefObject(L, w->clone(), "ccui.Widget");
  return 1;
}

int ImageView_create(lua_State* L) {
  std::string file;
  auto type = Widget::TextureResType::LOCAL;
  if (argc(L) == 1) {
    pushRefObject(L, ImageView::create(), "ccui.ImageView");
    return 1;
  }
  if (argc(L) > 3 || !lua::toString(L, 2, &file) || !toTexType(L, 3, &type)) return 0;
  pushRefObject(L, ImageView::create(file, type), "ccui.ImageView");
  return 1;
}
int ImageView_loadTexture(lua_State* L) {
  ImageView* v = lua::self<ImageView>(L, "ccui.ImageView");
  std::string file;
  auto type = Widget::TextureResType::LOCAL;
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

void registerUIBindings(lua_State* L) {
  lua::beginClass(L, "Widget", "ccui.Widget", "cc.Node");
  lua::method(L, "getVirtualRenderer", Widget_getVirtualRenderer);
  lua::method(L, "clone", Widget_clone);
  lua::endClass(L);

  lua::beginClass(L, "ImageView", "ccui.ImageView", "ccui.Widget");
  lua::method(L, "create", ImageView_create);
  lua::method(L, "loadTexture", ImageView_loadTexture);
  lua::method(L, "setScale9Enabled", ImageView_setScale9Enabled);
  lua::method(L, "isScale9Enabled", ImageView_isScale9Enabled);
  lua::endClass(L);

  registerScriptType<Widget>("ccui.Widget");
  registerScriptType<ImageView>("ccui.ImageView");
}

}  // namespace cocos2d
