// Bindings of the ui views built on the layout: ccui.ScrollView, ccui.ListView and
// ccui.PageView. Their children go through cc.Node's addChild, which the scroll and list
// views pass to their inner container.
#include <tolua++.h>

#include "platform/engine/lua/LuaBindingHelpers.h"
#include "platform/engine/lua/LuaBindings.h"
#include "platform/engine/ui/UIListView.h"
#include "platform/engine/ui/UIPageView.h"
#include "platform/engine/ui/UIScrollView.h"

namespace cocos2d {
namespace {

using lua::argc;
using ui::Layout;
using ui::ListView;
using ui::PageView;
using ui::ScrollView;
using ui::Widget;

// Since ccui.ListView is registered with ccui.ScrollView as its base, a list view also passes here
// and the inner container methods work on it. A page view derives from ccui.Layout and does not.
ScrollView* scrollView(lua_State* L) { return lua::self<ScrollView>(L, "ccui.ScrollView"); }
ListView* listView(lua_State* L) { return lua::self<ListView>(L, "ccui.ListView"); }
PageView* pageView(lua_State* L) { return lua::self<PageView>(L, "ccui.PageView"); }

template <typename T>
int create(lua_State* L) {
  if (argc(L) != 1) return 0;
  // The fallback name is the same for all three views and applies only while T is unregistered.
  // The registerScriptType calls below give the object its real type; without them a new list view
  // would reach the script as a ccui.Layout.
  pushRefObject(L, T::create(), "ccui.Layout");
  return 1;
}

int ScrollView_getInnerContainer(lua_State* L) {
  ScrollView* v = scrollView(L);
  if (v == nullptr || argc(L) != 1) return 0;
  // A container of a registered type is pushed under that type, otherwise as ccui.Layout.
  pushRefObject(L, v->getInnerContainer(), "ccui.Layout");
  return 1;
}
int ScrollView_setInnerContainerSize(lua_State* L) {
  ScrollView* v = scrollView(L);
  Size size;
  if (v && argc(L) == 2 && lua::toSize(L, 2, &size)) v->setInnerContainerSize(size);
  return 0;
}
int ScrollView_getInnerContainerSize(lua_State* L) {
  ScrollView* v = scrollView(L);
  if (v == nullptr || argc(L) != 1) return 0;
  lua::pushSize(L, v->getInnerContainerSize());
  return 1;
}

int ListView_pushBackCustomItem(lua_State* L) {
  ListView* v = listView(L);
  // toObject returns void*, so the cast relies entirely on the script type named here; change the
  // two together. Anything that is not a live ccui.Widget gives null and is ignored below.
  auto* item = static_cast<Widget*>(toObject(L, 2, "ccui.Widget"));
  if (v && item && argc(L) == 2) v->pushBackCustomItem(item);
  return 0;
}
int ListView_getItem(lua_State* L) {
  ListView* v = listView(L);
  int index = 0;
  if (v == nullptr || argc(L) != 2 || !lua::toInt(L, 2, &index)) return 0;
  // The index goes to the view as given, with no shift for Lua's counting from one. A null item is
  // pushed as nil.
  pushRefObject(L, v->getItem(index), "ccui.Widget");
  return 1;
}
int ListView_getItems(lua_State* L) {
  ListView* v = listView(L);
  if (v == nullptr || argc(L) != 1) return 0;
  lua_newtable(L);
  // Raised before each store, so the first item lands at key 1 and the table works with ipairs and
  // the # operator.
  int i = 0;
  for (Node* item : v->getItems()) {
    pushRefObject(L, item, "ccui.Widget");
    // The table is at -2 because the item was just pushed above it; the store pops the item,
    // leaving the table on top for the next round. The script gets its own table, so changing it
    // does not change the list.
    lua_rawseti(L, -2, ++i);
  }
  return 1;
}
int ListView_refreshView(lua_State* L) {
  if (ListView* v = listView(L); v && argc(L) == 1) v->refreshView();
  return 0;
}

int PageView_addPage(lua_State* L) {
  PageView* v = pageView(L);
  // A page has to be a ccui.Layout; a plain widget gives null and nothing is added.
  auto* page = static_cast<Layout*>(toObject(L, 2, "ccui.Layout"));
  if (v && page && argc(L) == 2) v->addPage(page);
  return 0;
}
int PageView_addWidgetToPage(lua_State* L) {
  PageView* v = pageView(L);
  auto* widget = static_cast<Widget*>(toObject(L, 2, "ccui.Widget"));
  int index = 0;
  bool forceCreate = false;
  // Both the index and the flag are required, so a call with only widget and index does nothing.
  if (v && widget && argc(L) == 4 && lua::toInt(L, 3, &index) && lua::toBool(L, 4, &forceCreate)) {
    v->addWidgetToPage(widget, index, forceCreate);
  }
  return 0;
}

}  // namespace

void registerUIViewBindings(lua_State* L) {
  lua::beginClass(L, "ScrollView", "ccui.ScrollView", "ccui.Layout");
  lua::method(L, "create", create<ScrollView>);
  lua::method(L, "getInnerContainer", ScrollView_getInnerContainer);
  lua::method(L, "setInnerContainerSize", ScrollView_setInnerContainerSize);
  lua::method(L, "getInnerContainerSize", ScrollView_getInnerContainerSize);
  lua::endClass(L);

  // The base is ccui.ScrollView rather than ccui.Layout, which is how list views inherit the inner
  // container methods registered above.
  lua::beginClass(L, "ListView", "ccui.ListView", "ccui.ScrollView");
  lua::method(L, "create", create<ListView>);
  lua::method(L, "pushBackCustomItem", ListView_pushBackCustomItem);
  lua::method(L, "getItem", ListView_getItem);
  lua::method(L, "getItems", ListView_getItems);
  lua::method(L, "refreshView", ListView_refreshView);
  lua::endClass(L);

  lua::beginClass(L, "PageView", "ccui.PageView", "ccui.Layout");
  lua::method(L, "create", create<PageView>);
  lua::method(L, "addPage", PageView_addPage);
  lua::method(L, "addWidgetToPage", PageView_addWidgetToPage);
  lua::endClass(L);

  registerScriptType<ScrollView>("ccui.ScrollView");
  registerScriptType<ListView>("ccui.ListView");
  registerScriptType<PageView>("ccui.PageView");
}

}  // namespace cocos2d
