// Bindings of the scene graph: cc.Node, cc.Scene, cc.Sprite, cc.Label, cc.TextFieldTTF,
// cc.Texture2D, cc.TextureCache.
#include <tolua++.h>

#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Node.h"
#include "platform/engine/2d/Scene.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/2d/TextFieldTTF.h"
#include "platform/engine/lua/LuaBindingHelpers.h"
#include "platform/engine/lua/LuaBindings.h"
#include "platform/engine/lua/LuaEngine.h"
#include "platform/engine/renderer/Texture2D.h"
#include "platform/engine/renderer/TextureCache.h"

namespace cocos2d {
namespace {

using lua::argc;

// Gives Lua scripts the scene graph: nodes and their transforms, scenes, sprites, labels, text
// fields, textures and the texture cache. A bound function fetches its object from slot 1, checks
// the argument count and types, calls the engine and returns the number of values it pushed. The
// count includes slot 1, so a getter expects exactly 1 and a setter with one argument expects 2.
// Calls that fail a check return 0 before the engine object is changed. Nearly all of this is
// synchronous; the asynchronous image load is the exception, as it keeps a Lua function in the
// registry until its callback runs. registerNodeBindings ties it all together.
Node* node(lua_State* L) { return lua::self<Node>(L, "cc.Node"); }

int Node_create(lua_State* L) {
  if (argc(L) != 1) return 0;
  pushRefObject(L, Node::create(), "cc.Node");
  return 1;
}
// Accepts addChild(child), addChild(child, z) and addChild(child, z, tag), which arrive with
// counts of 2, 3 and 4.
int Node_addChild(lua_State* L) {
  Node* n = node(L);
  auto* child = static_cast<Node*>(toObject(L, 2, "cc.Node"));
  int z = 0, tag = 0;
  if (n == nullptr || child == nullptr || argc(L) < 2 || argc(L) > 4) return 0;
  // Both numbers are converted before anything is added, so a bad z or tag leaves the tree
  // untouched.
  if (argc(L) >= 3 && !lua::toInt(L, 3, &z)) return 0;
  if (argc(L) == 4 && !lua::toInt(L, 4, &tag)) return 0;
  // One overload is called per count instead of passing the zeros above, so that with a shorter
  // form the engine picks the z order and tag itself. The three conditions exclude each other, so
  // the child is added once.
  if (argc(L) == 2) n->addChild(child);
  if (argc(L) == 3) n->addChild(child, z);
  if (argc(L) == 4) n->addChild(child, z, tag);
  return 0;
}
int Node_removeChild(lua_State* L) {
  Node* n = node(L);
  auto* child = static_cast<Node*>(toObject(L, 2, "cc.Node"));
  // Cleanup is on unless the script passes a third value: removeChild(child) acts like
  // removeChild(child, true).
  bool cleanup = true;
  if (n == nullptr || child == nullptr || argc(L) < 2 || argc(L) > 3) return 0;
  if (argc(L) == 3 && !lua::toBool(L, 3, &cleanup)) return 0;
  n->removeChild(child, cleanup);
  return 0;
}
int Node_removeFromParent(lua_State* L) {
  if (Node* n = node(L); n && argc(L) == 1) n->removeFromParent();
  return 0;
}
int Node_removeAllChildren(lua_State* L) {
  if (Node* n = node(L); n && argc(L) == 1) n->removeAllChildren();
  return 0;
}
// Takes either one point value or two separate numbers. A call matching neither form falls through
// both branches and leaves the position alone.
int Node_setPosition(lua_State* L) {
  Node* n = node(L);
  if (n == nullptr) return 0;
  Vec2 p;
  double x = 0, y = 0;
  if (argc(L) == 2 && lua::toVec2(L, 2, &p)) {
    n->setPosition(p);
  } else if (argc(L) == 3 && lua::toNumber(L, 2, &x) && lua::toNumber(L, 3, &y)) {
    // Lua numbers are doubles here and are narrowed to the float components of Vec2.
    n->setPosition(Vec2(static_cast<float>(x), static_cast<float>(y)));
  }
  return 0;
}
// Returns two separate results, so a script writes local x, y = node:getPosition(). Anchor point
// and content size come back as one value each, which is why those getters return 1.
int Node_getPosition(lua_State* L) {
  Node* n = node(L);
  if (n == nullptr || argc(L) != 1) return 0;
  lua_pushnumber(L, n->getPosition().x);
  lua_pushnumber(L, n->getPosition().y);
  return 2;
}
int Node_getPositionX(lua_State* L) {
  Node* n = node(L);
  if (n == nullptr || argc(L) != 1) return 0;
  lua_pushnumber(L, n->getPosition().x);
  return 1;
}
int Node_getPositionY(lua_State* L) {
  Node* n = node(L);
  if (n == nullptr || argc(L) != 1) return 0;
  lua_pushnumber(L, n->getPosition().y);
  return 1;
}
int Node_setAnchorPoint(lua_State* L) {
  Node* n = node(L);
  Vec2 p;
  if (n && argc(L) == 2 && lua::toVec2(L, 2, &p)) n->setAnchorPoint(p);
  return 0;
}
int Node_getAnchorPoint(lua_State* L) {
  Node* n = node(L);
  if (n == nullptr || argc(L) != 1) return 0;
  lua::pushVec2(L, n->getAnchorPoint());
  return 1;
}
int Node_setContentSize(lua_State* L) {
  Node* n = node(L);
  Size s;
  if (n && argc(L) == 2 && lua::toSize(L, 2, &s)) n->setContentSize(s);
  return 0;
}
int Node_getContentSize(lua_State* L) {
  Node* n = node(L);
  if (n == nullptr || argc(L) != 1) return 0;
  lua::pushSize(L, n->getContentSize());
  return 1;
}
// The rectangle is computed by the node at the time of the call and pushed as one value, so a
// script should ask again after moving or scaling the node.
int Node_getBoundingBox(lua_State* L) {
  Node* n = node(L);
  if (n == nullptr || argc(L) != 1) return 0;
  lua::pushRect(L, n->getBoundingBox());
  return 1;
}
// The scale is narrowed to float, so setting 0.1 can read back through getScale as about
// 0.1000000015. Scripts should not compare it for exact equality; the same goes for rotation.
int Node_setScale(lua_State* L) {
  Node* n = node(L);
  double s = 0;
  if (n && argc(L) == 2 && lua::toNumber(L, 2, &s)) n->setScale(static_cast<float>(s));
  return 0;
}
int Node_getScale(lua_State* L) {
  Node* n = node(L);
  if (n == nullptr || argc(L) != 1) return 0;
  lua_pushnumber(L, n->getScale());
  return 1;
}
// Uses the label's own type name instead of node(), so a plain cc.Node does not pass as self. It
// is registered with the other cc.Label methods further down.
int Label_setSystemFontSize(lua_State* L) {
  auto* label = lua::self<Label>(L, "cc.Label");
  double size = 0;
  if (label && argc(L) == 2 && lua::toNumber(L, 2, &size)) label->setSystemFontSize(static_cast<float>(size));
  return 0;
}
int Label_getSystemFontSize(lua_State* L) {
  auto* label = lua::self<Label>(L, "cc.Label");
  if (label == nullptr || argc(L) != 1) return 0;
  lua_pushnumber(L, label->getSystemFontSize());
  return 1;
}
int Node_setRotation(lua_State* L) {
  Node* n = node(L);
  double r = 0;
  if (n && argc(L) == 2 && lua::toNumber(L, 2, &r)) n->setRotation(static_cast<float>(r));
  return 0;
}
int Node_setVisible(lua_State* L) {
  Node* n = node(L);
  bool v = false;
  if (n && argc(L) == 2 && lua::toBool(L, 2, &v)) n->setVisible(v);
  return 0;
}
int Node_isVisible(lua_State* L) {
  Node* n = node(L);
  if (n == nullptr || argc(L) != 1) return 0;
  lua_pushboolean(L, n->isVisible());
  return 1;
}
int Node_isRunning(lua_State* L) {
  Node* n = node(L);
  if (n == nullptr || argc(L) != 1) return 0;
  lua_pushboolean(L, n->isRunning());
  return 1;
}
int Node_setLocalZOrder(lua_State* L) {
  Node* n = node(L);
  int z = 0;
  if (n && argc(L) == 2 && lua::toInt(L, 2, &z)) n->setLocalZOrder(z);
  return 0;
}
int Node_getLocalZOrder(lua_State* L) {
  Node* n = node(L);
  if (n == nullptr || argc(L) != 1) return 0;
  lua_pushinteger(L, n->getLocalZOrder());
  return 1;
}
int Node_setTag(lua_State* L) {
  Node* n = node(L);
  int tag = 0;
  if (n && argc(L) == 2 && lua::toInt(L, 2, &tag)) n->setTag(tag);
  return 0;
}
int Node_getTag(lua_State* L) {
  Node* n = node(L);
  if (n == nullptr || argc(L) != 1) return 0;
  lua_pushinteger(L, n->getTag());
  return 1;
}
int Node_getChildByTag(lua_State* L) {
  Node* n = node(L);
  int tag = 0;
  if (n == nullptr || argc(L) != 2 || !lua::toInt(L, 2, &tag)) return 0;
  // The child is pushed with cc.Node as its stated type, because the static type known here is no
  // more specific than Node.
  pushRefObject(L, n->getChildByTag(tag), "cc.Node");
  return 1;
}
int Node_getChildrenCount(lua_State* L) {
  Node* n = node(L);
  if (n == nullptr || argc(L) != 1) return 0;
  // The cast turns the engine's count into Lua's integer type explicitly.
  lua_pushinteger(L, static_cast<lua_Integer>(n->getChildrenCount()));
  return 1;
}
int Node_getParent(lua_State* L) {
  Node* n = node(L);
  if (n == nullptr || argc(L) != 1) return 0;
  pushRefObject(L, n->getParent(), "cc.Node");
  return 1;
}
int Node_setColor(lua_State* L) {
  Node* n = node(L);
  Color3B c;
  if (n && argc(L) == 2 && lua::toColor3B(L, 2, &c)) n->setColor(c);
  return 0;
}
int Node_getColor(lua_State* L) {
  Node* n = node(L);
  if (n == nullptr || argc(L) != 1) return 0;
  lua::pushColor3B(L, n->getColor());
  return 1;
}
int Node_setOpacity(lua_State* L) {
  Node* n = node(L);
  int o = 0;
  // Clamps before narrowing, because a bare cast to uint8_t would wrap: 300 would become 44 and -5
  // would become 251, where the clamp gives 255 and 0.
  if (n && argc(L) == 2 && lua::toInt(L, 2, &o)) n->setOpacity(static_cast<uint8_t>(o < 0 ? 0 : o > 255 ? 255 : o));
  return 0;
}
// Goes from world coordinates into this node's own space; convertToWorldSpace below is the
// opposite direction. Both take a single point value, not two numbers, and return a new one
// without touching the node.
int Node_convertToNodeSpace(lua_State* L) {
  Node* n = node(L);
  Vec2 p;
  if (n == nullptr || argc(L) != 2 || !lua::toVec2(L, 2, &p)) return 0;
  lua::pushVec2(L, n->convertToNodeSpace(p));
  return 1;
}
int Node_convertToWorldSpace(lua_State* L) {
  Node* n = node(L);
  Vec2 p;
  if (n == nullptr || argc(L) != 2 || !lua::toVec2(L, 2, &p)) return 0;
  lua::pushVec2(L, n->convertToWorldSpace(p));
  return 1;
}

int Scene_create(lua_State* L) {
  if (argc(L) != 1) return 0;
  pushRefObject(L, Scene::create(), "cc.Scene");
  return 1;
}

// With no argument the sprite is created without a file; with one, the string is handed over as a
// file name. Any other count returns nothing.
int Sprite_create(lua_State* L) {
  std::string file;
  if (argc(L) == 1) {
    pushRefObject(L, Sprite::create(), "cc.Sprite");
    return 1;
  }
  if (argc(L) != 2 || !lua::toString(L, 2, &file)) return 0;
  pushRefObject(L, Sprite::create(file), "cc.Sprite");
  return 1;
}
int Sprite_createWithTexture(lua_State* L) {
  auto* texture = static_cast<Texture2D*>(toObject(L, 2, "cc.Texture2D"));
  // The texture is looked up before the count is checked, but it is used only once both tests have
  // passed. A nil texture is therefore rejected here, as it is in setTexture.
  if (argc(L) != 2 || texture == nullptr) return 0;
  pushRefObject(L, Sprite::createWithTexture(texture), "cc.Sprite");
  return 1;
}
int Sprite_getTexture(lua_State* L) {
  auto* s = lua::self<Sprite>(L, "cc.Sprite");
  if (s == nullptr || argc(L) != 1) return 0;
  pushRefObject(L, s->getTexture(), "cc.Texture2D");
  return 1;
}
int Sprite_setTexture(lua_State* L) {
  auto* s = lua::self<Sprite>(L, "cc.Sprite");
  auto* texture = static_cast<Texture2D*>(toObject(L, 2, "cc.Texture2D"));
  // Since a texture is required, setTexture(nil) does nothing and the sprite keeps the texture it
  // has.
  if (s && texture && argc(L) == 2) s->setTexture(texture);
  return 0;
}

int Label_createWithTTF(lua_State* L) {
  std::string text, font;
  double size = 0;
  // Text, font and size are all required, which with the class in slot 1 makes 4. The order is
  // that of Label::createWithTTF, and the tests stop at the first value that does not convert.
  if (argc(L) != 4 || !lua::toString(L, 2, &text) || !lua::toString(L, 3, &font) || !lua::toNumber(L, 4, &size)) {
    return 0;
  }
  pushRefObject(L, Label::createWithTTF(text, font, static_cast<float>(size)), "cc.Label");
  return 1;
}
int Label_setString(lua_State* L) {
  auto* label = lua::self<Label>(L, "cc.Label");
  std::string text;
  if (label && argc(L) == 2 && lua::toString(L, 2, &text)) label->setString(text);
  return 0;
}
int Label_getString(lua_State* L) {
  auto* label = lua::self<Label>(L, "cc.Label");
  if (label == nullptr || argc(L) != 1) return 0;
  // Pushes by length, so text with embedded zero bytes reaches the script whole.
  lua_pushlstring(L, label->getString().data(), label->getString().size());
  return 1;
}

// Same argument layout as Label_createWithTTF, with the placeholder in place of the text.
int TextFieldTTF_textFieldWithPlaceHolder(lua_State* L) {
  std::string placeholder, font;
  double size = 0;
  if (argc(L) != 4 || !lua::toString(L, 2, &placeholder) || !lua::toString(L, 3, &font) ||
      !lua::toNumber(L, 4, &size)) {
    return 0;
  }
  pushRefObject(L, TextFieldTTF::textFieldWithPlaceHolder(placeholder, font, static_cast<float>(size)),
                "cc.TextFieldTTF");
  return 1;
}
int TextFieldTTF_attachWithIME(lua_State* L) {
  auto* field = lua::self<TextFieldTTF>(L, "cc.TextFieldTTF");
  if (field == nullptr || argc(L) != 1) return 0;
  // The engine's answer is passed on as a boolean, so a script can tell a refused attach from a
  // successful one. Detaching reports its outcome in the same way.
  lua_pushboolean(L, field->attachWithIME());
  return 1;
}
int TextFieldTTF_detachWithIME(lua_State* L) {
  auto* field = lua::self<TextFieldTTF>(L, "cc.TextFieldTTF");
  if (field == nullptr || argc(L) != 1) return 0;
  lua_pushboolean(L, field->detachWithIME());
  return 1;
}

int Texture2D_getPixelsWide(lua_State* L) {
  auto* t = lua::self<Texture2D>(L, "cc.Texture2D");
  if (t == nullptr || argc(L) != 1) return 0;
  lua_pushinteger(L, t->getPixelsWide());
  return 1;
}
int Texture2D_getPixelsHigh(lua_State* L) {
  auto* t = lua::self<Texture2D>(L, "cc.Texture2D");
  if (t == nullptr || argc(L) != 1) return 0;
  lua_pushinteger(L, t->getPixelsHigh());
  return 1;
}

// The unnamed namespace keeps this helper apart from the function of the same name and parameters
// in the renderer bindings, which returns another type.
TextureCache* cache(lua_State* L) { return lua::self<TextureCache>(L, "cc.TextureCache"); }
int TextureCache_addImage(lua_State* L) {
  std::string path;
  // The self object is tested first, which is what allows cache(L) to be used without a test on
  // the next line.
  if (cache(L) == nullptr || argc(L) != 2 || !lua::toString(L, 2, &path)) return 0;
  pushRefObject(L, cache(L)->addImage(path), "cc.Texture2D");
  return 1;
}
// Takes a path and a Lua function, and returns nothing at once; the texture arrives later as the
// function's single argument. Every check comes before the registry reference is made, so a
// rejected call leaves no reference behind.
int TextureCache_addImageAsync(lua_State* L) {
  TextureCache* c = cache(L);
  std::string path;
  if (c == nullptr || argc(L) != 3 || !lua::toString(L, 2, &path) || !lua_isfunction(L, 3)) return 0;
  // luaL_ref pops the value it stores, so a copy is pushed first and the argument in slot 3 stays
  // in place.
  lua_pushvalue(L, 3);
  // The registry reference keeps the function from being garbage collected while the image loads,
  // when the script may hold no other reference to it.
  int handler = luaL_ref(L, LUA_REGISTRYINDEX);
  // Only the integer handle is captured. The state L is left out because it may be a coroutine
  // that has ended by the time the load completes, so the callback asks LuaEngine for its state
  // instead. The registry is shared between a state and its coroutines, so the handle is still
  // valid there.
  c->addImageAsync(path, [handler](Texture2D* texture) {
    LuaStack* stack = LuaEngine::getInstance()->getLuaStack();
    pushRefObject(stack->getLuaState(), texture, "cc.Texture2D");
    // The 1 is the number of arguments, namely the texture pushed just before; the push has to
    // come first.
    stack->executeFunctionByHandler(handler, 1);
    // Released only after the call, since a freed handle can be reused for another value. This
    // makes the handler single use: the cache must not run the callback twice, and the reference
    // stays held if it never runs.
    luaL_unref(stack->getLuaState(), LUA_REGISTRYINDEX, handler);
  });
  return 0;
}
// Looks up a texture by key without starting a load from this binding, unlike addImage.
int TextureCache_getTextureForKey(lua_State* L) {
  std::string key;
  if (cache(L) == nullptr || argc(L) != 2 || !lua::toString(L, 2, &key)) return 0;
  pushRefObject(L, cache(L)->getTextureForKey(key), "cc.Texture2D");
  return 1;
}
int TextureCache_removeUnusedTextures(lua_State* L) {
  if (cache(L) && argc(L) == 1) cache(L)->removeUnusedTextures();
  return 0;
}

}  // namespace

// Each class is declared after its base where the base is also declared here: Node before Scene
// and Sprite, Sprite before Label, Label before TextFieldTTF. Keep this order when adding a class.
// The lookup strings in the functions above must match the full names given here.
void registerNodeBindings(lua_State* L) {
  lua::beginClass(L, "Node", "cc.Node", "cc.Ref");
  lua::method(L, "create", Node_create);
  lua::method(L, "addChild", Node_addChild);
  lua::method(L, "removeChild", Node_removeChild);
  lua::method(L, "removeFromParent", Node_removeFromParent);
  lua::method(L, "removeAllChildren", Node_removeAllChildren);
  lua::method(L, "setPosition", Node_setPosition);
  lua::method(L, "getPosition", Node_getPosition);
  lua::method(L, "getPositionX", Node_getPositionX);
  lua::method(L, "getPositionY", Node_getPositionY);
  lua::method(L, "setAnchorPoint", Node_setAnchorPoint);
  lua::method(L, "getAnchorPoint", Node_getAnchorPoint);
  lua::method(L, "setContentSize", Node_setContentSize);
  lua::method(L, "getContentSize", Node_getContentSize);
  lua::method(L, "getBoundingBox", Node_getBoundingBox);
  lua::method(L, "setScale", Node_setScale);
  lua::method(L, "getScale", Node_getScale);
  lua::method(L, "setRotation", Node_setRotation);
  lua::method(L, "setVisible", Node_setVisible);
  lua::method(L, "isVisible", Node_isVisible);
  lua::method(L, "isRunning", Node_isRunning);
  lua::method(L, "setLocalZOrder", Node_setLocalZOrder);
  lua::method(L, "getLocalZOrder", Node_getLocalZOrder);
  lua::method(L, "setTag", Node_setTag);
  lua::method(L, "getTag", Node_getTag);
  lua::method(L, "getChildByTag", Node_getChildByTag);
  lua::method(L, "getChildrenCount", Node_getChildrenCount);
  lua::method(L, "getParent", Node_getParent);
  lua::method(L, "setColor", Node_setColor);
  lua::method(L, "getColor", Node_getColor);
  lua::method(L, "setOpacity", Node_setOpacity);
  lua::method(L, "convertToNodeSpace", Node_convertToNodeSpace);
  lua::method(L, "convertToWorldSpace", Node_convertToWorldSpace);
  lua::endClass(L);

  lua::beginClass(L, "Scene", "cc.Scene", "cc.Node");
  lua::method(L, "create", Scene_create);
  lua::endClass(L);

  lua::beginClass(L, "Sprite", "cc.Sprite", "cc.Node");
  lua::method(L, "create", Sprite_create);
  lua::method(L, "createWithTexture", Sprite_createWithTexture);
  lua::method(L, "getTexture", Sprite_getTexture);
  lua::method(L, "setTexture", Sprite_setTexture);
  lua::endClass(L);

  // The base is cc.Sprite, not cc.Node, so a label also counts as a sprite to the bindings that
  // ask for one.
  lua::beginClass(L, "Label", "cc.Label", "cc.Sprite");
  lua::method(L, "createWithTTF", Label_createWithTTF);
  lua::method(L, "setString", Label_setString);
  lua::method(L, "getString", Label_getString);
  lua::method(L, "setSystemFontSize", Label_setSystemFontSize);
  lua::method(L, "getSystemFontSize", Label_getSystemFontSize);
  lua::endClass(L);

  lua::beginClass(L, "TextFieldTTF", "cc.TextFieldTTF", "cc.Label");
  lua::method(L, "textFieldWithPlaceHolder", TextFieldTTF_textFieldWithPlaceHolder);
  lua::method(L, "attachWithIME", TextFieldTTF_attachWithIME);
  lua::method(L, "detachWithIME", TextFieldTTF_detachWithIME);
  lua::endClass(L);

  // Texture2D and TextureCache have no create here. Scripts receive textures from sprites or the
  // cache, and need another binding to hand them the cache object.
  lua::beginClass(L, "Texture2D", "cc.Texture2D", "cc.Ref");
  lua::method(L, "getPixelsWide", Texture2D_getPixelsWide);
  lua::method(L, "getPixelsHigh", Texture2D_getPixelsHigh);
  lua::endClass(L);

  lua::beginClass(L, "TextureCache", "cc.TextureCache", "cc.Ref");
  lua::method(L, "addImage", TextureCache_addImage);
  lua::method(L, "addImageAsync", TextureCache_addImageAsync);
  lua::method(L, "getTextureForKey", TextureCache_getTextureForKey);
  lua::method(L, "removeUnusedTextures", TextureCache_removeUnusedTextures);
  lua::endClass(L);

  // Links each C++ type with its script name. A class added above needs its own line here, with
  // the same string as in beginClass.
  registerScriptType<Node>("cc.Node");
  registerScriptType<Scene>("cc.Scene");
  registerScriptType<Sprite>("cc.Sprite");
  registerScriptType<Label>("cc.Label");
  registerScriptType<TextFieldTTF>("cc.TextFieldTTF");
  registerScriptType<Texture2D>("cc.Texture2D");
  registerScriptType<TextureCache>("cc.TextureCache");
}

}  // namespace cocos2d
