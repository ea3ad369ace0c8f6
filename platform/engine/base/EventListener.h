// Listeners of the engine's dispatcher: the base listener, the two touch listeners and the
// keyboard listener.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/base/Event.h"
#include "platform/engine/base/Ref.h"

namespace cocos2d {

// Holds handler functions together with the bookkeeping that decides whether and when the
// dispatcher calls them. The subclasses add their handlers and a fixed type, and are made through
// their create methods. The dispatcher fills in node, priority, arrival and registration when a
// listener is added, so these have no public setters.
class Node;
class Touch;

class EventListener : public Ref {
 public:
  enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD };
  Type getType() const { return _type; }
  void setEnabled(bool enabled) { _isEnabled = enabled; }
  bool isEnabled() const { return _isEnabled; }
  Node* getAssociatedNode() const { return _node; }
  int getFixedPriority() const { return _fixedPriority; }
  bool isRegistered() const { return _isRegistered; }

 protected:
  explicit EventListener(Type type) : _type(type) {}

 private:
  friend class EventDispatcher;
  // Must match the concrete class, because the dispatcher picks listeners by this value and then
  // casts them statically.
  Type _type;
  // A disabled listener stays registered and keeps its place in the order.
  bool _isEnabled = true;
  bool _isRegistered = false;
  Node* _node = nullptr;    // scene-graph priority: the node it follows
  int _fixedPriority = 0;   // fixed priority: nonzero
  // Taken from a growing counter at registration; the lower number is called first when priority
  // and drawing rank are equal.
  unsigned long _arrival = 0;
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  void setSwallowTouches(bool swallow) { _needSwallow = swallow; }
  bool isSwallowTouches() const { return _needSwallow; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  // Touches whose began this listener claimed; only they reach its other handlers.
  std::vector<Touch*> _claimedTouches;

 private:
  EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
  bool _needSwallow = false;
};

class EventListenerTouchAllAtOnce : public EventListener {
 public:
  static EventListenerTouchAllAtOnce* create();

  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

 private:
  EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();

  // May be left empty, as may onKeyReleased; the dispatcher then skips the call. A handler keeps
  // the event from later listeners by calling stopPropagation on it.
  std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
  std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace cocos2d
