// The engine's event dispatcher: listeners bound to nodes (touched top-most node first) or
// to fixed priorities, and the dispatch of touch and keyboard events to them.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/engine/base/Event.h"
#include "platform/engine/base/EventListener.h"
#include "platform/engine/base/Ref.h"

namespace cocos2d {

class EventDispatcher : public Ref {
 public:
  EventDispatcher() = default;
  ~EventDispatcher() override;

  // The listener follows node: it is called while node is running, before listeners of
  // nodes drawn below it.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // fixedPriority must not be 0: below 0 before the scene graph, above 0 after it.
  void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* target);
  void removeAllEventListeners();
  bool hasEventListener(EventListener::Type type) const;

  // While disabled, dispatchEvent does nothing.
  void setEnabled(bool enabled) { _isEnabled = enabled; }
  bool isEnabled() const { return _isEnabled; }
  // Touches go to the touch dispatch, other events to their listeners until one stops the
  // event; a pressed key 8 then deletes backwards in the text field that has the keyboard
  // (engine_ext/base/EventDispatcherDispatch.cpp).
  void dispatchEvent(Event* event);

 private:
  // The running scene's nodes numbered in drawing order: what scene-graph priority follows.
  using DrawOrder = std::unordered_map<const Node*, int>;
  DrawOrder drawOrderOfRunningScene() const;
  // Listeners of one type in the order they are called.
  std::vector<EventListener*> sortedListeners(EventListener::Type type, const DrawOrder& drawOrder) const;
  // engine_ext/base/EventDispatcherTouch.cpp
  void dispatchTouchEvent(EventTouch* event);
  bool isCallable(const EventListener* listener) const;
  // Calls the listeners of a non-touch event in order until one stops it.
  void dispatchEventToListeners(Event* event);

  std::vector<EventListener*> _listeners;
  unsigned long _arrivals = 0;
  int _dispatching = 0;
  bool _isEnabled = true;
};

}  // namespace cocos2d
