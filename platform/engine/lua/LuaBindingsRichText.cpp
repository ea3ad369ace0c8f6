// Bindings of the ui rich text: ccui.RichText (its sizes are ccui.Widget's) and its elements
// ccui.RichElementText, ccui.RichElementImage and ccui.RichElementCustomNode.
#include <tolua++.h>

#include "platform/engine/lua/LuaBindingHelpers.h"
#include "platform/engine/lua/LuaBindings.h"
#include "platform/engine/ui/UIRichText.h"

namespace cocos2d {
namespace {

using lua::argc;
using ui::RichElement;
using ui::RichElementCustomNode;
using ui::RichElementImage;
using ui::RichElementText;
using ui::RichText;

// The (tag, colour, opacity) that every element's create begins with, at 2 to 4.
bool toElementHead(lua_State* L, int* tag, Color3B* color, uint8_t* opacity) {
  int alpha = 0;
  // Stops at the first value that does not convert, so on false the tag or colour may already have
  // been written. Callers must give up then and not use any of the three.
  if (!lua::toInt(L, 2, tag) || !lua::toColor3B(L, 3, color) || !lua::toInt(L, 4, &alpha)) return false;
  *opacity = static_cast<uint8_t>(alpha);
  return true;
}

int RichElementText_create(lua_State* L) {
  int tag = 0;
  Color3B color;
  uint8_t opacity = 0;
  std::string text, font;
  double size = 0;
  // The class, the three head values, then text, font and size in slots 5 to 7 make a count of 7.
  // Checking the count first means that no conversion runs on a call of the wrong length.
  if (argc(L) != 7 || !toElementHead(L, &tag, &color, &opacity) || !lua::toString(L, 5, &text) ||
      !lua::toString(L, 6, &font) || !lua::toNumber(L, 7, &size)) {
    return 0;
  }
  pushRefObject(L, RichElementText::create(tag, color, opacity, text, font, float(size)), "ccui.RichElementText");
  return 1;
}

int RichElementImage_create(lua_State* L) {
  int tag = 0;
  Color3B color;
  uint8_t opacity = 0;
  std::string file;
  // One value follows the head here, the image file in slot 5, so the count is 5.
  if (argc(L) != 5 || !toElementHead(L, &tag, &color, &opacity) || !lua::toString(L, 5, &file)) return 0;
  pushRefObject(L, RichElementImage::create(tag, color, opacity, file), "ccui.RichElementImage");
  return 1;
}

int RichElementCustomNode_create(lua_State* L) {
  int tag = 0;
  Color3B color;
  uint8_t opacity = 0;
  // The node is fetched before the count is known, but a null result is only judged in the
  // combined test below, and nothing is created until that test has passed. Any object that passes
  // as a cc.Node can be embedded, a sprite or label included.
  auto* node = static_cast<Node*>(toObject(L, 5, "cc.Node"));
  if (argc(L) != 5 || !toElementHead(L, &tag, &color, &opacity) || node == nullptr) return 0;
  pushRefObject(L, RichElementCustomNode::create(tag, color, opacity, node), "ccui.RichElementCustomNode");
  return 1;
}

RichText* richText(lua_State* L) { return lua::self<RichText>(L, "ccui.RichText"); }
// Reads an element from an argument slot, where richText reads the object in slot 1. It asks for
// the base name ccui.RichElement, so text, image and custom node elements all pass, and callers
// treat null as "not an element".
RichElement* element(lua_State* L, int index) {
  return static_cast<RichElement*>(toObject(L, index, "ccui.RichElement"));
}

int RichText_create(lua_State* L) {
  if (argc(L) != 1) return 0;
  pushRefObject(L, RichText::create(), "ccui.RichText");
  return 1;
}
int RichText_pushBackElement(lua_State* L) {
  RichText* r = richText(L);
  RichElement* e = element(L, 2);
  if (r && e && argc(L) == 2) r->pushBackElement(e);
  return 0;
}
int RichText_insertElement(lua_State* L) {
  RichText* r = richText(L);
  RichElement* e = element(L, 2);
  int index = 0;
  // The element comes first and the index second, as in the engine call. The index is passed on
  // unchanged, with no shift from Lua's habit of counting from 1.
  if (r && e && argc(L) == 3 && lua::toInt(L, 3, &index)) r->insertElement(e, index);
  return 0;
}
// By element or by index.
int RichText_removeElement(lua_State* L) {
  RichText* r = richText(L);
  if (r == nullptr || argc(L) != 2) return 0;
  // The element form is tried first; a null here only means that the argument may be a number, so
  // it is not yet an error. For removeElement(2) the lookup gives null, toInt yields 2, and the
  // int overload is called. An argument that is neither removes nothing.
  if (RichElement* e = element(L, 2)) {
    r->removeElement(e);
    return 0;
  }
  int index = 0;
  if (lua::toInt(L, 2, &index)) r->removeElement(index);
  return 0;
}
int RichText_setVerticalSpace(lua_State* L) {
  RichText* r = richText(L);
  double space = 0;
  if (r && argc(L) == 2 && lua::toNumber(L, 2, &space)) r->setVerticalSpace(float(space));
  return 0;
}
// Returns nothing to the script; the layout work is done inside the RichText object.
int RichText_formatText(lua_State* L) {
  if (RichText* r = richText(L); r && argc(L) == 1) r->formatText();
  return 0;
}
int RichText_isIgnoreContentAdaptWithSize(lua_State* L) {
  RichText* r = richText(L);
  if (r == nullptr || argc(L) != 1) return 0;
  lua_pushboolean(L, r->isIgnoreContentAdaptWithSize());
  return 1;
}

}  // namespace

// RichElement is declared first, because the three element classes name it as their base and
// element() checks against it. It has no create and no registerScriptType line, as scripts only
// make the concrete kinds. A new kind of element needs ccui.RichElement as its base for
// pushBackElement and insertElement to accept it.
void registerRichTextBindings(lua_State* L) {
  lua::beginClass(L, "RichElement", "ccui.RichElement", "cc.Ref");
  lua::endClass(L);
  lua::beginClass(L, "RichElementText", "ccui.RichElementText", "ccui.RichElement");
  lua::method(L, "create", RichElementText_create);
  lua::endClass(L);
  lua::beginClass(L, "RichElementImage", "ccui.RichElementImage", "ccui.RichElement");
  lua::method(L, "create", RichElementImage_create);
  lua::endClass(L);
  lua::beginClass(L, "RichElementCustomNode", "ccui.RichElementCustomNode", "ccui.RichElement");
  lua::method(L, "create", RichElementCustomNode_create);
  lua::endClass(L);

  // Naming ccui.Widget as the base is what lets the size methods stay out of this list.
  lua::beginClass(L, "RichText", "ccui.RichText", "ccui.Widget");
  lua::method(L, "create", RichText_create);
  lua::method(L, "pushBackElement", RichText_pushBackElement);
  lua::method(L, "insertElement", RichText_insertElement);
  lua::method(L, "removeElement", RichText_removeElement);
  lua::method(L, "setVerticalSpace", RichText_setVerticalSpace);
  lua::method(L, "formatText", RichText_formatText);
  lua::method(L, "isIgnoreContentAdaptWithSize", RichText_isIgnoreContentAdaptWithSize);
  lua::endClass(L);

  registerScriptType<RichElementText>("ccui.RichElementText");
  registerScriptType<RichElementImage>("ccui.RichElementImage");
  registerScriptType<RichElementCustomNode>("ccui.RichElementCustomNode");
  registerScriptType<RichText>("ccui.RichText");
}

}  // namespace cocos2d
