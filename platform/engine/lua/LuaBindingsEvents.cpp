// Bindings of touches, keys and their listeners: cc.Touch, cc.Event, cc.EventKeyboard, the
// touch and keyboard listeners with script handlers, cc.EventDispatcher and the handler kinds
// of cc.Handler.
#include <tolua++.h>

#include "platform/engine/2d/Node.h"
#include "platform/engine/base/EventDispatcher.h"
#include "platform/engine/base/Touch.h"
#include "platform/engine/lua/LuaBindingHelpers.h"
#include "platform/engine/lua/LuaBindings.h"
#include "platform/engine/lua/LuaEngine.h"

namespace cocos2d {
namespace {

using lua::argc;

// The handler kinds of listener:registerScriptHandler, as the engine numbers them.
enum HandlerKind {
  // Only the first value is written out and the rest count up from it: the single-touch kinds are
  // 40 to 43 and the touch-list kinds 44 to 47. The range checks in the register functions depend
  // on this order, so a new kind must not be inserted between them.
  EVENT_KEYBOARD_PRESSED = 38,
  EVENT_KEYBOARD_RELEASED,
  EVENT_TOUCH_BEGAN,
  EVENT_TOUCH_MOVED,
  EVENT_TOUCH_ENDED,
  EVENT_TOUCH_CANCELLED,
  EVENT_TOUCHES_BEGAN,
  EVENT_TOUCHES_MOVED,
  EVENT_TOUCHES_ENDED,
  EVENT_TOUCHES_CANCELLED,
};

// Gives null when self is not a live cc.Touch. The getters below test this result first and then
// look the touch up again for the call.
Touch* touch(lua_State* L) { return lua::self<Touch>(L, "cc.Touch"); }
int Touch_getLocation(lua_State* L) {
  if (touch(L) == nullptr || argc(L) != 1) return 0;
  // The point is copied into a new table with x and y, so a script may keep it after the touch has
  // moved on.
  lua::pushVec2(L, touch(L)->getLocation());
  return 1;
}
int Touch_getPreviousLocation(lua_State* L) {
  if (touch(L) == nullptr || argc(L) != 1) return 0;
  lua::pushVec2(L, touch(L)->getPreviousLocation());
  return 1;
}
int Touch_getStartLocation(lua_State* L) {
  if (touch(L) == nullptr || argc(L) != 1) return 0;
  lua::pushVec2(L, touch(L)->getStartLocation());
  return 1;
}
int Touch_getDelta(lua_State* L) {
  if (touch(L) == nullptr || argc(L) != 1) return 0;
  lua::pushVec2(L, touch(L)->getDelta());
  return 1;
}
int Touch_getLocationInView(lua_State* L) {
  if (touch(L) == nullptr || argc(L) != 1) return 0;
  lua::pushVec2(L, touch(L)->getLocationInView());
  return 1;
}
int Touch_getId(lua_State* L) {
  if (touch(L) == nullptr || argc(L) != 1) return 0;
  lua_pushinteger(L, touch(L)->getId());
  return 1;
}

int Event_stopPropagation(lua_State* L) {
  // Acts on the native event itself, so a script handler can stop an event while it is being
  // delivered.
  if (auto* e = lua::self<Event>(L, "cc.Event"); e && argc(L) == 1) e->stopPropagation();
  return 0;
}
int Event_getCurrentTarget(lua_State* L) {
  auto* e = lua::self<Event>(L, "cc.Event");
  if (e == nullptr || argc(L) != 1) return 0;
  // The target is handed out as a cc.Node, so the node methods are available on it.
  pushRefObject(L, e->getCurrentTarget(), "cc.Node");
  return 1;
}

// Calls a touch handler with (touch, event); returns its first result as a boolean.
bool callTouchHandler(int handler, Touch* t, Event* e) {
  LuaStack* stack = LuaEngine::getInstance()->getLuaStack();
  // Uses the engine's own state, not one captured at registration, because the listener may have
  // been registered from a coroutine that is gone by now.
  lua_State* S = stack->getLuaState();
  pushRefObject(S, t, "cc.Touch");
  pushRefObject(S, e, "cc.Event");
  // The 2 matches the two values just pushed, and the 1 asks for one result to be left on the
  // stack.
  stack->executeFunctionByHandler(handler, 2, 1);
  // Lua's own truth rule applies: nil and false give false, everything else gives true, even 0. A
  // handler that returns nothing therefore counts as false.
  bool result = lua_toboolean(S, -1) != 0;
  // Removes the result, so the stack does not grow with each touch event.
  lua_pop(S, 1);
  return result;
}

// Packs the touches into one array table, so the script handler gets two arguments, (touches,
// event), however many fingers are involved. It asks for no result, unlike the single-touch call.
void callTouchesHandler(int handler, const std::vector<Touch*>& touches, Event* e) {
  LuaStack* stack = LuaEngine::getInstance()->getLuaStack();
  lua_State* S = stack->getLuaState();
  lua_createtable(S, static_cast<int>(touches.size()), 0);
  for (size_t i = 0; i < touches.size(); ++i) {
    pushRefObject(S, touches[i], "cc.Touch");
    // Shifts to Lua's counting from 1 and pops the touch, so the table is back on top for the next
    // one.
    lua_rawseti(S, -2, static_cast<int>(i + 1));
  }
  pushRefObject(S, e, "cc.Event");
  stack->executeFunctionByHandler(handler, 2);
}

int OneByOne_create(lua_State* L) {
  // The class table is the one argument, so the call is written with a colon, as in
  // cc.EventListenerTouchOneByOne:create().
  if (argc(L) != 1) return 0;
  pushRefObject(L, EventListenerTouchOneByOne::create(), "cc.EventListenerTouchOneByOne");
  return 1;
}
// Connects one script function to one phase of a single touch. Registering the same kind again
// replaces the earlier callback, while the other phases keep theirs.
int OneByOne_registerScriptHandler(lua_State* L) {
  auto* l = lua::self<EventListenerTouchOneByOne>(L, "cc.EventListenerTouchOneByOne");
  int kind = 0;
  if (l == nullptr || argc(L) != 3 || !lua_isfunction(L, 2) || !lua::toInt(L, 3, &kind)) return 0;
  // Refuses kinds of other listeners before the function is retained. It also means that the
  // default case below can only be the cancelled kind.
  if (kind < EVENT_TOUCH_BEGAN || kind > EVENT_TOUCH_CANCELLED) return 0;
  // Turns the function into an integer handler that the callbacks can copy, since stack index 2 is
  // gone once this binding returns.
  int h = retainHandler(L, 2, l);
  switch (kind) {
    // The one phase whose result is passed back: the listener learns from it whether the script
    // claims the touch. The three other phases drop the result.
    case EVENT_TOUCH_BEGAN: l->onTouchBegan = [h](Touch* t, Event* e) { return callTouchHandler(h, t, e); }; break;
    case EVENT_TOUCH_MOVED: l->onTouchMoved = [h](Touch* t, Event* e) { callTouchHandler(h, t, e); }; break;
    case EVENT_TOUCH_ENDED: l->onTouchEnded = [h](Touch* t, Event* e) { callTouchHandler(h, t, e); }; break;
    default: l->onTouchCancelled = [h](Touch* t, Event* e) { callTouchHandler(h, t, e); }; break;
  }
  return 0;
}
int OneByOne_setSwallowTouches(lua_State* L) {
  auto* l = lua::self<EventListenerTouchOneByOne>(L, "cc.EventListenerTouchOneByOne");
  bool swallow = false;
  // An explicit nil turns swallowing off, since toBool reads it as false. Without the argument the
  // count is 1 and the setting stays as it was.
  if (l && argc(L) == 2 && lua::toBool(L, 2, &swallow)) l->setSwallowTouches(swallow);
  return 0;
}

int AllAtOnce_create(lua_State* L) {
  if (argc(L) != 1) return 0;
  pushRefObject(L, EventListenerTouchAllAtOnce::create(), "cc.EventListenerTouchAllAtOnce");
  return 1;
}
// Works like the single-touch version, but for callbacks that receive the whole list of touches.
// The four phases share one callable, because none of them returns a value.
int AllAtOnce_registerScriptHandler(lua_State* L) {
  auto* l = lua::self<EventListenerTouchAllAtOnce>(L, "cc.EventListenerTouchAllAtOnce");
  int kind = 0;
  if (l == nullptr || argc(L) != 3 || !lua_isfunction(L, 2) || !lua::toInt(L, 3, &kind)) return 0;
  // Accepts 44 to 47 only, so a single-touch kind such as 40 is refused and nothing is retained.
  if (kind < EVENT_TOUCHES_BEGAN || kind > EVENT_TOUCHES_CANCELLED) return 0;
  int h = retainHandler(L, 2, l);
  auto call = [h](const std::vector<Touch*>& ts, Event* e) { callTouchesHandler(h, ts, e); };
  switch (kind) {
    case EVENT_TOUCHES_BEGAN: l->onTouchesBegan = call; break;
    case EVENT_TOUCHES_MOVED: l->onTouchesMoved = call; break;
    case EVENT_TOUCHES_ENDED: l->onTouchesEnded = call; break;
    // Reached only for the cancelled kind, thanks to the range check above.
    default: l->onTouchesCancelled = call; break;
  }
  return 0;
}

// (self, keyCode, isPressed): a new keyboard event, autoreleased.
int EventKeyboard_new(lua_State* L) {
  int keyCode = 0;
  bool pressed = false;
  // Three arguments are needed, self included. The pressed flag may be nil, which reads as false,
  // but it cannot be left out.
  if (argc(L) != 3 || !lua::toInt(L, 2, &keyCode) || !lua::toBool(L, 3, &pressed)) return 0;
  auto* event = new EventKeyboard(static_cast<EventKeyboard::KeyCode>(keyCode), pressed);
  // Hands the reference from new over to the autorelease pool. A script that wants the event
  // beyond the current pool's life has to keep it alive itself.
  event->autorelease();
  pushRefObject(L, event, "cc.EventKeyboard");
  return 1;
}

int Keyboard_create(lua_State* L) {
  if (argc(L) != 1) return 0;
  pushRefObject(L, EventListenerKeyboard::create(), "cc.EventListenerKeyboard");
  return 1;
}
// The handler is called with (keyCode, event).
int Keyboard_registerScriptHandler(lua_State* L) {
  auto* l = lua::self<EventListenerKeyboard>(L, "cc.EventListenerKeyboard");
  int kind = 0;
  if (l == nullptr || argc(L) != 3 || !lua_isfunction(L, 2) || !lua::toInt(L, 3, &kind)) return 0;
  // The two keyboard kinds are the only ones accepted, so the choice at the end needs to test for
  // just one of them.
  if (kind != EVENT_KEYBOARD_PRESSED && kind != EVENT_KEYBOARD_RELEASED) return 0;
  int h = retainHandler(L, 2, l);
  // The key code goes to the script as a plain integer, followed by the event. Both are pushed in
  // argument order, and the 2 passed with the handler must match them.
  auto call = [h](EventKeyboard::KeyCode code, Event* e) {
    LuaStack* stack = LuaEngine::getInstance()->getLuaStack();
    lua_pushinteger(stack->getLuaState(), static_cast<lua_Integer>(code));
    pushRefObject(stack->getLuaState(), e, "cc.Event");
    stack->executeFunctionByHandler(h, 2);
  };
  (kind == EVENT_KEYBOARD_PRESSED ? l->onKeyPressed : l->onKeyReleased) = call;
  return 0;
}

int Listener_setEnabled(lua_State* L) {
  // Asks for the base type, so this one binding serves the touch and keyboard listeners, which
  // inherit the method through their registered base.
  auto* l = lua::self<EventListener>(L, "cc.EventListener");
  bool enabled = false;
  if (l && argc(L) == 2 && lua::toBool(L, 2, &enabled)) l->setEnabled(enabled);
  return 0;
}

// Gives null for a wrong self; the four bindings below test it before they use the dispatcher.
EventDispatcher* dispatcher(lua_State* L) { return lua::self<EventDispatcher>(L, "cc.EventDispatcher"); }
int Dispatcher_addWithSceneGraphPriority(lua_State* L) {
  auto* l = static_cast<EventListener*>(toObject(L, 2, "cc.EventListener"));
  auto* n = static_cast<Node*>(toObject(L, 3, "cc.Node"));
  // Both objects must be live and the count exact, otherwise the listener is not added and the
  // script is not told.
  if (dispatcher(L) && l && n && argc(L) == 3) dispatcher(L)->addEventListenerWithSceneGraphPriority(l, n);
  return 0;
}
int Dispatcher_addWithFixedPriority(lua_State* L) {
  auto* l = static_cast<EventListener*>(toObject(L, 2, "cc.EventListener"));
  int priority = 0;
  // The priority is truncated toward zero, so 1.9 becomes 1 and -1.9 becomes -1.
  if (dispatcher(L) && l && argc(L) == 3 && lua::toInt(L, 3, &priority)) {
    dispatcher(L)->addEventListenerWithFixedPriority(l, priority);
  }
  return 0;
}
int Dispatcher_dispatchEvent(lua_State* L) {
  auto* e = static_cast<Event*>(toObject(L, 2, "cc.Event"));
  // Any event derived from cc.Event fits here, for example one that a script built with
  // cc.EventKeyboard:create.
  if (dispatcher(L) && e && argc(L) == 2) dispatcher(L)->dispatchEvent(e);
  return 0;
}
int Dispatcher_removeEventListener(lua_State* L) {
  auto* l = static_cast<EventListener*>(toObject(L, 2, "cc.EventListener"));
  if (dispatcher(L) && l && argc(L) == 2) dispatcher(L)->removeEventListener(l);
  return 0;
}

}  // namespace

// Registers base classes before the classes that name them: Event before EventTouch and
// EventKeyboard, and EventListener before its three listeners. Each class is closed before the
// next one opens, so they all become direct members of the surrounding module.
void registerEventBindings(lua_State* L) {
  lua::beginClass(L, "Touch", "cc.Touch", "cc.Ref");
  lua::method(L, "getLocation", Touch_getLocation);
  lua::method(L, "getPreviousLocation", Touch_getPreviousLocation);
  lua::method(L, "getStartLocation", Touch_getStartLocation);
  lua::method(L, "getDelta", Touch_getDelta);
  lua::method(L, "getLocationInView", Touch_getLocationInView);
  lua::method(L, "getId", Touch_getId);
  lua::endClass(L);

  lua::beginClass(L, "Event", "cc.Event", "cc.Ref");
  lua::method(L, "stopPropagation", Event_stopPropagation);
  lua::method(L, "getCurrentTarget", Event_getCurrentTarget);
  lua::endClass(L);
  // Has no methods of its own. It is registered so that touch events have a script type of their
  // own that inherits the methods of cc.Event.
  lua::beginClass(L, "EventTouch", "cc.EventTouch", "cc.Event");
  lua::endClass(L);
  lua::beginClass(L, "EventKeyboard", "cc.EventKeyboard", "cc.Event");
  // Both names lead to the same function, so an event made with new is autoreleased just like one
  // made with create.
  lua::method(L, "new", EventKeyboard_new);
  lua::method(L, "create", EventKeyboard_new);
  lua::endClass(L);

  lua::beginClass(L, "EventListener", "cc.EventListener", "cc.Ref");
  lua::method(L, "setEnabled", Listener_setEnabled);
  lua::endClass(L);
  lua::beginClass(L, "EventListenerTouchOneByOne", "cc.EventListenerTouchOneByOne", "cc.EventListener");
  lua::method(L, "create", OneByOne_create);
  lua::method(L, "registerScriptHandler", OneByOne_registerScriptHandler);
  lua::method(L, "setSwallowTouches", OneByOne_setSwallowTouches);
  lua::endClass(L);
  lua::beginClass(L, "EventListenerTouchAllAtOnce", "cc.EventListenerTouchAllAtOnce", "cc.EventListener");
  lua::method(L, "create", AllAtOnce_create);
  lua::method(L, "registerScriptHandler", AllAtOnce_registerScriptHandler);
  lua::endClass(L);

  lua::beginClass(L, "EventListenerKeyboard", "cc.EventListenerKeyboard", "cc.EventListener");
  lua::method(L, "create", Keyboard_create);
  lua::method(L, "registerScriptHandler", Keyboard_registerScriptHandler);
  lua::endClass(L);

  lua::beginClass(L, "EventDispatcher", "cc.EventDispatcher", "cc.Ref");
  lua::method(L, "dispatchEvent", Dispatcher_dispatchEvent);
  lua::method(L, "addEventListenerWithSceneGraphPriority", Dispatcher_addWithSceneGraphPriority);
  lua::method(L, "addEventListenerWithFixedPriority", Dispatcher_addWithFixedPriority);
  lua::method(L, "removeEventListener", Dispatcher_removeEventListener);
  lua::endClass(L);

  // Pairs C++ types with the script names registered above. The strings must match those given to
  // beginClass.
  registerScriptType<Touch>("cc.Touch");
  registerScriptType<EventTouch>("cc.EventTouch");
  registerScriptType<EventListenerTouchOneByOne>("cc.EventListenerTouchOneByOne");
  registerScriptType<EventListenerTouchAllAtOnce>("cc.EventListenerTouchAllAtOnce");
  registerScriptType<EventKeyboard>("cc.EventKeyboard");
  registerScriptType<EventListenerKeyboard>("cc.EventListenerKeyboard");
  registerScriptType<EventDispatcher>("cc.EventDispatcher");

  // cc.Handler: the kinds that registerScriptHandler takes.
  lua_newtable(L);
  // Takes the numbers from the enum, so the values that scripts see cannot drift from those the
  // register functions check.
  const std::pair<const char*, int> kinds[] = {
      {"EVENT_KEYBOARD_PRESSED", EVENT_KEYBOARD_PRESSED}, {"EVENT_KEYBOARD_RELEASED", EVENT_KEYBOARD_RELEASED},
      {"EVENT_TOUCH_BEGAN", EVENT_TOUCH_BEGAN},       {"EVENT_TOUCH_MOVED", EVENT_TOUCH_MOVED},
      {"EVENT_TOUCH_ENDED", EVENT_TOUCH_ENDED},       {"EVENT_TOUCH_CANCELLED", EVENT_TOUCH_CANCELLED},
      {"EVENT_TOUCHES_BEGAN", EVENT_TOUCHES_BEGAN},   {"EVENT_TOUCHES_MOVED", EVENT_TOUCHES_MOVED},
      {"EVENT_TOUCHES_ENDED", EVENT_TOUCHES_ENDED},   {"EVENT_TOUCHES_CANCELLED", EVENT_TOUCHES_CANCELLED},
  };
  for (const auto& k : kinds) {
    lua_pushinteger(L, k.second);
    // Stores the number under its name and pops it, so the new table is on top again for the next
    // pair.
    lua_setfield(L, -2, k.first);
  }
  lua_setfield(L, -2, "Handler");  // into the open cc module
}

}  // namespace cocos2d
