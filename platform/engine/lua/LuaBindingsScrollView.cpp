// Bindings of the extension scroll view and table view: cc.ScrollView, cc.TableView and
// cc.TableViewCell, with their script handlers and the cc constants that name them.
#include <tolua++.h>

#include <utility>

#include "platform/engine/base/Event.h"
#include "platform/engine/base/Touch.h"
#include "platform/engine/extensions/ScrollView.h"
#include "platform/engine/extensions/TableView.h"
#include "platform/engine/lua/LuaBindingHelpers.h"
#include "platform/engine/lua/LuaBindings.h"
#include "platform/engine/lua/LuaEngine.h"
#include "platform/engine/lua/LuaStack.h"

namespace cocos2d {
namespace {

using extension::ScrollView;
using extension::TableView;
using extension::TableViewCell;
using lua::argc;

// The handler kinds of registerScriptHandler, as the engine numbers them.
enum HandlerKind {
  SCROLLVIEW_SCRIPT_SCROLL = 0,
  SCROLLVIEW_SCRIPT_ZOOM = 1,
  TABLECELL_TOUCHED = 2,
  TABLECELL_HIGH_LIGHT = 3,
  TABLECELL_UNHIGH_LIGHT = 4,
  TABLECELL_WILL_RECYCLE = 5,
  TABLECELL_SIZE_FOR_INDEX = 6,
  TABLECELL_SIZE_AT_INDEX = 7,
  NUMBER_OF_CELLS_IN_TABLEVIEW = 8,
  // Stays last: its value, 9, sizes the ids array and is the upper bound registerScriptHandler
  // checks, so a new kind goes before it and the numbers must run on without gaps.
  kHandlerKinds
};

// The script functions of one view by kind; 0 for none.
struct ScriptHandlers {
  // Zeroed at construction, because call takes 0 to mean that no function is registered. The array
  // is indexed without a check here; registerScriptHandler tests the range before it calls set.
  int ids[kHandlerKinds] = {};

  // A handler replaced stays with the owner, which releases all of its handlers at the end.
  void set(lua_State* L, int index, int kind, Ref* owner) { ids[kind] = retainHandler(L, index, owner); }
  // Calls the handler of kind with the arguments push leaves, keeping its results on the
  // stack; false (and nothing pushed) when there is none.
  template <typename Push>
  bool call(int kind, int results, Push push) const {
    // Tested before anything is pushed, so a caller that gets false has nothing to pop.
    if (ids[kind] == 0) return false;
    LuaStack* stack = LuaEngine::getInstance()->getLuaStack();
    lua_State* S = stack->getLuaState();
    // push leaves its arguments on the engine's own Lua state and returns how many there are. That
    // count must match what it pushed, since it tells the engine which stack slots belong to the
    // call.
    const int args = push(S);
    stack->executeFunctionByHandler(ids[kind], args, results);
    return true;
  }
};

// A scroll view made by a script: its delegate calls the script's handlers.
class ScriptScrollView : public ScrollView, public extension::ScrollViewDelegate {
 public:
  // The view acts as its own delegate, set only once initWithViewSize has succeeded. When the init
  // fails the lambda returns false and the delegate is left unset.
  static ScriptScrollView* create(const Size& size, Node* container) {
    return autoreleasedIfInit(new ScriptScrollView(), [&](ScriptScrollView* v) {
      if (!v->initWithViewSize(size, container)) return false;
      v->setDelegate(v);
      return true;
    });
  }
  void scrollViewDidScroll(ScrollView*) override { notify(SCROLLVIEW_SCRIPT_SCROLL); }
  void scrollViewDidZoom(ScrollView*) override { notify(SCROLLVIEW_SCRIPT_ZOOM); }
  // Public because registerScriptHandler fills it from outside the class; notify reads it on each
  // event.
  ScriptHandlers handlers;

 private:
  // Passes the view as the single argument and asks for no results, so nothing is left for this
  // method to pop. Without a registered function the event is dropped.
  void notify(int kind) {
    handlers.call(kind, 0, [this](lua_State* S) {
      pushRefObject(S, this, "cc.ScrollView");
      return 1;
    });
  }
};

// A table view made by a script: its data source and delegate are the script's handlers.
class ScriptTableView : public TableView {
 public:
  // The bridge gets its back pointer and is installed as data source and delegate before the init,
  // because reloadData asks the data source for its cells. No script function can be registered
  // yet at that point, so the bridge answers with 0 cells. A script therefore registers its
  // handlers first and then calls reloadData itself to fill the table.
  static ScriptTableView* create(const Size& size, Node* container) {
    auto* table = new ScriptTableView();
    table->_bridge.table = table;
    table->setDataSource(&table->_bridge);
    table->setDelegate(&table->_bridge);
    return autoreleasedIfInit(table, [&](ScriptTableView* t) {
      if (!t->initWithViewSize(size, container)) return false;
      t->reloadData();
      return true;
    });
  }
  ScriptHandlers handlers;

 private:
  // Turns the table's data source and delegate calls into script calls. It is a separate object
  // with a plain pointer back to the table, which create must set before any callback runs, as
  // every callback reads table->handlers.
  struct Bridge : extension::TableViewDataSource, extension::TableViewDelegate {
    ScriptTableView* table = nullptr;

    // Returns the number of values pushed, so a lambda can return it directly as its argument
    // count.
    int pushTable(lua_State* S) const {
      pushRefObject(S, table, "cc.TableView");
      return 1;
    }
    // The script returns the height and then the width, as the engine's bindings read them.
    Size tableCellSizeForIndex(TableView*, ssize_t idx) override {
      // The same state that handlers.call pushes to, so the results can be read from it after the
      // call.
      lua_State* S = LuaEngine::getInstance()->getLuaStack()->getLuaState();
      if (!table->handlers.call(TABLECELL_SIZE_FOR_INDEX, 2, [&](lua_State* s) {
            pushTable(s);
            // The index goes to the script as the engine counts it, with no shift to Lua's habit
            // of starting at 1.
            lua_pushinteger(s, lua_Integer(idx));
            return 2;
          })) {
        // Without a handler there are no results on the stack, so this path must not reach the pop
        // below.
        return Size::ZERO;
      }
      // The last value returned is on top of the stack. A script that does "return 60, 200" leaves
      // 200 at -1 and 60 at -2, which gives a Size 200 wide and 60 high. A missing or non-numeric
      // result reads as 0.
      Size size(float(lua_tonumber(S, -1)), float(lua_tonumber(S, -2)));
      // Removes the two results that call kept; without it the engine's stack would grow by two
      // slots with each size query.
      lua_pop(S, 2);
      return size;
    }
    // Despite its name, TABLECELL_SIZE_AT_INDEX is the kind that supplies the cell itself. Its
    // function gets the table and the index and returns one cc.TableViewCell.
    TableViewCell* tableCellAtIndex(TableView*, ssize_t idx) override {
      lua_State* S = LuaEngine::getInstance()->getLuaStack()->getLuaState();
      if (!table->handlers.call(TABLECELL_SIZE_AT_INDEX, 1, [&](lua_State* s) {
            pushTable(s);
            lua_pushinteger(s, lua_Integer(idx));
            return 2;
          })) {
        return nullptr;
      }
      // The pointer is read before the pop, while the result is still at the top of the stack.
      auto* cell = static_cast<TableViewCell*>(toObject(S, -1, "cc.TableViewCell"));
      lua_pop(S, 1);
      return cell;
    }
    ssize_t numberOfCellsInTableView(TableView*) override {
      lua_State* S = LuaEngine::getInstance()->getLuaStack()->getLuaState();
      // With no handler the table counts as empty. pushTable returns 1, the number of arguments.
      if (!table->handlers.call(NUMBER_OF_CELLS_IN_TABLEVIEW, 1, [&](lua_State* s) { return pushTable(s); })) return 0;
      const lua_Number count = lua_tonumber(S, -1);
      lua_pop(S, 1);
      // A negative count, NaN or a result that is no number becomes 0, and a fraction is cut off,
      // so 3.7 gives 3 cells.
      return count > 0 ? ssize_t(count) : 0;
    }
    // Shared by the three cell events, which differ just in the kind. The script function receives
    // the table first and then the cell, and its results are not asked for.
    void cellEvent(int kind, TableViewCell* cell) {
      table->handlers.call(kind, 0, [&](lua_State* s) {
        pushTable(s);
        pushRefObject(s, cell, "cc.TableViewCell");
        return 2;
      });
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { cellEvent(TABLECELL_TOUCHED, cell); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { cellEvent(TABLECELL_HIGH_LIGHT, cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { cellEvent(TABLECELL_UNHIGH_LIGHT, cell); }
    // The view parameter is ignored because the bridge already knows its table, which is passed as
    // cc.TableView where a plain scroll view passes itself as cc.ScrollView.
    void scrollViewDidScroll(ScrollView*) override {
      table->handlers.call(SCROLLVIEW_SCRIPT_SCROLL, 0, [&](lua_State* s) { return pushTable(s); });
    }
    void scrollViewDidZoom(ScrollView*) override {
      table->handlers.call(SCROLLVIEW_SCRIPT_ZOOM, 0, [&](lua_State* s) { return pushTable(s); });
    }
  };
  // Held by value, so the addresses given to setDataSource and setDelegate point into the table
  // itself and need no delete of their own.
  Bridge _bridge;
};

// Fetches the receiver at index 1. Table views pass as well, since cc.TableView is declared with
// cc.ScrollView as its base. Callers test the result for null before they use it.
ScrollView* scrollView(lua_State* L) { return lua::self<ScrollView>(L, "cc.ScrollView"); }

// create(), create(size) or create(size, container).
bool toViewArgs(lua_State* L, Size* size, Node** container) {
  // argc counts the class table at index 1, so 1 means no real arguments. Both outputs then keep
  // the values the caller gave them.
  if (argc(L) == 1) return true;
  if (argc(L) > 3 || !lua::toSize(L, 2, size)) return false;
  if (argc(L) == 3) {
    *container = static_cast<Node*>(toObject(L, 3, "cc.Node"));
    // An explicit nil means no container and is accepted; any other value that is no cc.Node
    // rejects the whole call.
    if (*container == nullptr && !lua_isnil(L, 3)) return false;
  }
  return true;
}

int ScrollView_create(lua_State* L) {
  // The size used when the script gives none: create() makes a view of 200 by 200, while
  // create(size) has an argument count of 2 and overwrites it.
  Size size(200, 200);
  Node* container = nullptr;
  // Returning 0 hands no value back, so a script that passes wrong arguments gets nil. The other
  // bindings here answer a wrong argument count in the same way.
  if (!toViewArgs(L, &size, &container)) return 0;
  pushRefObject(L, ScriptScrollView::create(size, container), "cc.ScrollView");
  return 1;
}
int ScrollView_setContentOffset(lua_State* L) {
  ScrollView* v = scrollView(L);
  Vec2 offset;
  bool animated = false;
  // The count includes the receiver: 2 is the offset alone, which leaves animated false, and 3
  // adds the flag.
  if (v && (argc(L) == 2 || argc(L) == 3) && lua::toVec2(L, 2, &offset) && lua::toBool(L, 3, &animated)) {
    v->setContentOffset(offset, animated);
  }
  return 0;
}
int ScrollView_setContentOffsetInDuration(lua_State* L) {
  ScrollView* v = scrollView(L);
  Vec2 offset;
  double dt = 0;
  if (v && argc(L) == 3 && lua::toVec2(L, 2, &offset) && lua::toNumber(L, 3, &dt)) {
    v->setContentOffsetInDuration(offset, float(dt));
  }
  return 0;
}
int ScrollView_getContentOffset(lua_State* L) {
  ScrollView* v = scrollView(L);
  if (v == nullptr || argc(L) != 1) return 0;
  lua::pushVec2(L, v->getContentOffset());
  return 1;
}
int ScrollView_setDirection(lua_State* L) {
  ScrollView* v = scrollView(L);
  int direction = 0;
  if (v && argc(L) == 2 && lua::toInt(L, 2, &direction)) v->setDirection(static_cast<ScrollView::Direction>(direction));
  return 0;
}
int ScrollView_getDirection(lua_State* L) {
  ScrollView* v = scrollView(L);
  if (v == nullptr || argc(L) != 1) return 0;
  // The enum crosses into Lua as a plain integer, the same form that setDirection takes.
  lua_pushinteger(L, static_cast<int>(v->getDirection()));
  return 1;
}
int ScrollView_setViewSize(lua_State* L) {
  ScrollView* v = scrollView(L);
  Size size;
  if (v && argc(L) == 2 && lua::toSize(L, 2, &size)) v->setViewSize(size);
  return 0;
}
int ScrollView_getViewSize(lua_State* L) {
  ScrollView* v = scrollView(L);
  if (v == nullptr || argc(L) != 1) return 0;
  lua::pushSize(L, v->getViewSize());
  return 1;
}
int ScrollView_getContentSize(lua_State* L) {
  ScrollView* v = scrollView(L);
  if (v == nullptr || argc(L) != 1) return 0;
  lua::pushSize(L, v->getContentSize());
  return 1;
}
int ScrollView_setContainer(lua_State* L) {
  ScrollView* v = scrollView(L);
  auto* container = static_cast<Node*>(toObject(L, 2, "cc.Node"));
  // Unlike create, nil is not accepted here: without a node the call does nothing, so a script
  // cannot clear the container this way.
  if (v && container && argc(L) == 2) v->setContainer(container);
  return 0;
}
int ScrollView_getContainer(lua_State* L) {
  ScrollView* v = scrollView(L);
  if (v == nullptr || argc(L) != 1) return 0;
  pushRefObject(L, v->getContainer(), "cc.Node");
  return 1;
}
// The setter is a template argument, so each instance is a distinct plain function that Lua can
// register without an upvalue. It fits only members declared exactly as void (bool).
template <void (ScrollView::*Set)(bool)>
int setFlag(lua_State* L) {
  ScrollView* v = scrollView(L);
  bool flag = false;
  if (v && argc(L) == 2 && lua::toBool(L, 2, &flag)) (v->*Set)(flag);
  return 0;
}
template <bool (ScrollView::*Get)() const>
int getFlag(lua_State* L) {
  ScrollView* v = scrollView(L);
  if (v == nullptr || argc(L) != 1) return 0;
  lua_pushboolean(L, (v->*Get)());
  return 1;
}
// Serves the getters that return a Vec2 by value and take no arguments, here the two container
// offset limits.
template <Vec2 (ScrollView::*Get)() const>
int getPoint(lua_State* L) {
  ScrollView* v = scrollView(L);
  if (v == nullptr || argc(L) != 1) return 0;
  lua::pushVec2(L, (v->*Get)());
  return 1;
}
// Lua numbers arrive as double and are narrowed to float for the view.
template <void (ScrollView::*Set)(float)>
int setNumber(lua_State* L) {
  ScrollView* v = scrollView(L);
  double value = 0;
  if (v && argc(L) == 2 && lua::toNumber(L, 2, &value)) (v->*Set)(float(value));
  return 0;
}
int ScrollView_getZoomScale(lua_State* L) {
  ScrollView* v = scrollView(L);
  if (v == nullptr || argc(L) != 1) return 0;
  lua_pushnumber(L, v->getZoomScale());
  return 1;
}
int ScrollView_updateInset(lua_State* L) {
  if (ScrollView* v = scrollView(L); v && argc(L) == 1) v->updateInset();
  return 0;
}
int ScrollView_isNodeVisible(lua_State* L) {
  ScrollView* v = scrollView(L);
  auto* node = static_cast<Node*>(toObject(L, 2, "cc.Node"));
  if (v == nullptr || node == nullptr || argc(L) != 2) return 0;
  lua_pushboolean(L, v->isNodeVisible(node));
  return 1;
}
int ScrollView_onTouchMoved(lua_State* L) {
  ScrollView* v = scrollView(L);
  auto* touch = static_cast<Touch*>(toObject(L, 2, "cc.Touch"));
  auto* event = static_cast<Event*>(toObject(L, 3, "cc.Event"));
  // The touch is required, but the event may be nil. A third argument that is neither nil nor a
  // cc.Event makes the call do nothing.
  if (v && touch && argc(L) == 3 && (event != nullptr || lua_isnil(L, 3))) v->onTouchMoved(touch, event);
  return 0;
}
int ScrollView_registerScriptHandler(lua_State* L) {
  int kind = 0;
  // The range test protects the ids array: 0 to 8 pass, while -1 and 9 are turned away. All checks
  // come before set, so a rejected call retains no function.
  if (argc(L) != 3 || !lua_isfunction(L, 2) || !lua::toInt(L, 3, &kind) || kind < 0 || kind >= kHandlerKinds) return 0;
  // Only views made through the script classes have a handler table. For a view of another C++
  // class both casts give null and the registration is ignored.
  if (auto* t = dynamic_cast<ScriptTableView*>(scrollView(L))) {
    t->handlers.set(L, 2, kind, t);
  } else if (auto* v = dynamic_cast<ScriptScrollView*>(scrollView(L)); v && kind <= SCROLLVIEW_SCRIPT_ZOOM) {
    // A plain scroll view raises just the scroll and zoom events, so kinds above 1 are not stored
    // for it. The view is also the owner of the retained function.
    v->handlers.set(L, 2, kind, v);
  }
  return 0;
}

TableView* tableView(lua_State* L) { return lua::self<TableView>(L, "cc.TableView"); }

int TableView_create(lua_State* L) {
  Size size(200, 200);
  Node* container = nullptr;
  // A size is mandatory here, unlike in ScrollView_create: create() without arguments returns
  // nothing.
  if (argc(L) == 1 || !toViewArgs(L, &size, &container)) return 0;
  pushRefObject(L, ScriptTableView::create(size, container), "cc.TableView");
  return 1;
}
int TableView_reloadData(lua_State* L) {
  if (TableView* t = tableView(L); t && argc(L) == 1) t->reloadData();
  return 0;
}
int TableView_setVerticalFillOrder(lua_State* L) {
  TableView* t = tableView(L);
  int order = 0;
  // Only 0 and 1 are let through to the cast, matching TABLEVIEW_FILL_TOPDOWN and
  // TABLEVIEW_FILL_BOTTOMUP; other numbers leave the order as it was.
  if (t && argc(L) == 2 && lua::toInt(L, 2, &order) && (order == 0 || order == 1)) {
    t->setVerticalFillOrder(static_cast<TableView::VerticalFillOrder>(order));
  }
  return 0;
}
int TableView_cellAtIndex(lua_State* L) {
  TableView* t = tableView(L);
  int idx = 0;
  if (t == nullptr || argc(L) != 2 || !lua::toInt(L, 2, &idx)) return 0;
  // The index is used unshifted, so a script can pass the same number its handlers received.
  pushRefObject(L, t->cellAtIndex(idx), "cc.TableViewCell");
  return 1;
}

int TableViewCell_create(lua_State* L) {
  if (argc(L) != 1) return 0;
  pushRefObject(L, TableViewCell::create(), "cc.TableViewCell");
  return 1;
}
int TableViewCell_getIdx(lua_State* L) {
  auto* cell = lua::self<TableViewCell>(L, "cc.TableViewCell");
  if (cell == nullptr || argc(L) != 1) return 0;
  lua_pushinteger(L, lua_Integer(cell->getIdx()));
  return 1;
}

}  // namespace

void registerScrollViewBindings(lua_State* L) {
  lua::beginClass(L, "ScrollView", "cc.ScrollView", "cc.Node");
  lua::method(L, "create", ScrollView_create);
  lua::method(L, "setContentOffset", ScrollView_setContentOffset);
  lua::method(L, "setContentOffsetInDuration", ScrollView_setContentOffsetInDuration);
  lua::method(L, "getContentOffset", ScrollView_getContentOffset);
  lua::method(L, "setDirection", ScrollView_setDirection);
  lua::method(L, "getDirection", ScrollView_getDirection);
  lua::method(L, "setViewSize", ScrollView_setViewSize);
  lua::method(L, "getViewSize", ScrollView_getViewSize);
  lua::method(L, "getContentSize", ScrollView_getContentSize);
  lua::method(L, "setContainer", ScrollView_setContainer);
  lua::method(L, "getContainer", ScrollView_getContainer);
  lua::method(L, "setBounceable", setFlag<&ScrollView::setBounceable>);
  lua::method(L, "isBounceable", getFlag<&ScrollView::isBounceable>);
  lua::method(L, "setTouchEnabled", setFlag<&ScrollView::setTouchEnabled>);
  lua::method(L, "isTouchEnabled", getFlag<&ScrollView::isTouchEnabled>);
  lua::method(L, "setClippingToBounds", setFlag<&ScrollView::setClippingToBounds>);
  lua::method(L, "isClippingToBounds", getFlag<&ScrollView::isClippingToBounds>);
  lua::method(L, "isDragging", getFlag<&ScrollView::isDragging>);
  lua::method(L, "isTouchMoved", getFlag<&ScrollView::isTouchMoved>);
  lua::method(L, "minContainerOffset", getPoint<&ScrollView::minContainerOffset>);
  lua::method(L, "maxContainerOffset", getPoint<&ScrollView::maxContainerOffset>);
  lua::method(L, "setZoomScale", setNumber<&ScrollView::setZoomScale>);
  lua::method(L, "getZoomScale", ScrollView_getZoomScale);
  lua::method(L, "setMinScale", setNumber<&ScrollView::setMinScale>);
  lua::method(L, "setMaxScale", setNumber<&ScrollView::setMaxScale>);
  lua::method(L, "updateInset", ScrollView_updateInset);
  lua::method(L, "isNodeVisible", ScrollView_isNodeVisible);
  lua::method(L, "onTouchMoved", ScrollView_onTouchMoved);
  lua::method(L, "registerScriptHandler", ScrollView_registerScriptHandler);
  lua::endClass(L);

  // Inherits the scroll view's methods, registerScriptHandler among them, which is why that
  // function has to deal with both kinds of view.
  lua::beginClass(L, "TableView", "cc.TableView", "cc.ScrollView");
  lua::method(L, "create", TableView_create);
  lua::method(L, "reloadData", TableView_reloadData);
  lua::method(L, "setVerticalFillOrder", TableView_setVerticalFillOrder);
  lua::method(L, "cellAtIndex", TableView_cellAtIndex);
  lua::endClass(L);

  lua::beginClass(L, "TableViewCell", "cc.TableViewCell", "cc.Node");
  lua::method(L, "create", TableViewCell_create);
  // Two script names for one function, so new also takes no arguments and gives the same kind of
  // cell as create.
  lua::method(L, "new", TableViewCell_create);
  lua::method(L, "getIdx", TableViewCell_getIdx);
  lua::endClass(L);

  registerScriptType<ScrollView>("cc.ScrollView");
  // The script-made subclass shares its base's script name, so scripts see a single cc.ScrollView
  // type whichever C++ class is behind it. ScriptTableView is treated likewise.
  registerScriptType<ScriptScrollView>("cc.ScrollView");
  registerScriptType<TableView>("cc.TableView");
  registerScriptType<ScriptTableView>("cc.TableView");
  registerScriptType<TableViewCell>("cc.TableViewCell");

  // The handler entries take their numbers from HandlerKind, so the two cannot drift apart. The
  // direction and fill values are written out and have to agree with the enums that setDirection
  // and setVerticalFillOrder cast to.
  const std::pair<const char*, int> constants[] = {
      {"SCROLLVIEW_DIRECTION_NONE", -1},
      {"SCROLLVIEW_DIRECTION_HORIZONTAL", 0},
      {"SCROLLVIEW_DIRECTION_VERTICAL", 1},
      {"SCROLLVIEW_DIRECTION_BOTH", 2},
      {"TABLEVIEW_FILL_TOPDOWN", 0},
      {"TABLEVIEW_FILL_BOTTOMUP", 1},
      {"SCROLLVIEW_SCRIPT_SCROLL", SCROLLVIEW_SCRIPT_SCROLL},
      {"SCROLLVIEW_SCRIPT_ZOOM", SCROLLVIEW_SCRIPT_ZOOM},
      {"TABLECELL_TOUCHED", TABLECELL_TOUCHED},
      {"TABLECELL_HIGH_LIGHT", TABLECELL_HIGH_LIGHT},
      {"TABLECELL_UNHIGH_LIGHT", TABLECELL_UNHIGH_LIGHT},
      {"TABLECELL_WILL_RECYCLE", TABLECELL_WILL_RECYCLE},
      {"TABLECELL_SIZE_FOR_INDEX", TABLECELL_SIZE_FOR_INDEX},
      {"TABLECELL_SIZE_AT_INDEX", TABLECELL_SIZE_AT_INDEX},
      {"NUMBER_OF_CELLS_IN_TABLEVIEW", NUMBER_OF_CELLS_IN_TABLEVIEW},
  };
  for (const auto& c : constants) {
    lua_pushinteger(L, c.second);
    // The number just pushed puts the module at -2. lua_setfield pops the number again, so the
    // stack is level after each round.
    lua_setfield(L, -2, c.first);  // into the open cc module
  }
}

}  // namespace cocos2d
