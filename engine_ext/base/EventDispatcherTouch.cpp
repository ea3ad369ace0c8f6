// The dispatcher's touch dispatch, changed so that the scripts hear of every touch that
// begins or ends (KelbrinCallback) before any listener can swallow it.
#include <algorithm>
#include <cstdio>

#include "platform/engine/2d/Node.h"
#include "platform/engine/base/EventDispatcher.h"
#include "platform/engine/base/ScriptSupport.h"
#include "platform/engine/base/Touch.h"
#include "platform/engine/math/Saturate.h"

namespace cocos2d {

namespace {

// One event yields at most one script call, carrying the location of its first touch only. MOVED
// and CANCELLED leave format null and return early. A touch beginning at (120, 45) runs the text
// KelbrinCallback.onTouchBegan(120, 45).
void reportTouchToScripts(EventTouch* event) {
  const char* format = nullptr;
  if (event->getEventCode() == EventTouch::EventCode::BEGAN) format = "KelbrinCallback.onTouchBegan(%d, %d)";
  if (event->getEventCode() == EventTouch::EventCode::ENDED) format = "KelbrinCallback.onTouchEnded(%d, %d)";
  if (format == nullptr || event->getTouches().empty()) return;
  ScriptEngineProtocol* engine = ScriptEngineManager::getInstance()->getScriptEngine();
  if (engine == nullptr) return;
  Vec2 location = event->getTouches()[0]->getLocation();
  char line[256];
  snprintf(line, sizeof line, format, saturatingTruncate(location.x), saturatingTruncate(location.y));
  engine->executeString(line);
}

// Keeps listeners alive while they are called: a handler may remove its own listener.
struct RetainedList {
  std::vector<EventListener*> listeners;
  explicit RetainedList(std::vector<EventListener*> l) : listeners(std::move(l)) {
    for (EventListener* x : listeners) x->retain();
  }
  // Runs on every way out of dispatchTouchEvent, including the returns after a stopped event, so
  // each retain is matched.
  ~RetainedList() {
    for (EventListener* x : listeners) x->release();
  }
};

}  // namespace

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
  if (!hasEventListener(EventListener::Type::TOUCH_ONE_BY_ONE) &&
      !hasEventListener(EventListener::Type::TOUCH_ALL_AT_ONCE)) {
    return;
  }
  const DrawOrder drawOrder = drawOrderOfRunningScene();  // one walk of the scene for both kinds
  // Both lists are fixed before any script or handler runs, so a listener registered during this
  // dispatch first hears the next event.
  RetainedList oneByOne(sortedListeners(EventListener::Type::TOUCH_ONE_BY_ONE, drawOrder));
  RetainedList allAtOnce(sortedListeners(EventListener::Type::TOUCH_ALL_AT_ONCE, drawOrder));

  // A separate list of pointers: erasing swallowed touches from it leaves the event's own list
  // whole.
  std::vector<Touch*> mutableTouches = event->getTouches();

  reportTouchToScripts(event);

  const EventTouch::EventCode code = event->getEventCode();
  if (!oneByOne.listeners.empty()) {
    for (auto touchIt = mutableTouches.begin(); touchIt != mutableTouches.end();) {
      Touch* touch = *touchIt;
      bool swallowed = false;
      for (EventListener* base : oneByOne.listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        // Asked again for each touch, since an earlier handler may have changed this listener's
        // state.
        if (!isCallable(listener)) continue;
        event->setCurrentTarget(listener->getAssociatedNode());
        bool claimed = false;
        auto& claimedTouches = listener->_claimedTouches;
        auto claim = std::find(claimedTouches.begin(), claimedTouches.end(), touch);
        if (code == EventTouch::EventCode::BEGAN) {
          if (listener->onTouchBegan && listener->onTouchBegan(touch, event)) {
            claimed = true;
            // A listener that unregistered itself inside onTouchBegan records no claim, yet
            // claimed stays true, so it can still swallow this touch.
            if (listener->isRegistered()) claimedTouches.push_back(touch);
          }
        } else if (claim != claimedTouches.end()) {
          // Later phases reach only the listeners that claimed the touch at BEGAN, and a
          // swallowing one withholds it from the rest in each phase.
          claimed = true;
          if (code == EventTouch::EventCode::MOVED) {
            if (listener->onTouchMoved) listener->onTouchMoved(touch, event);
          } else {
            // Erased before the handler is called, because a handler that alters _claimedTouches
            // could invalidate the iterator. The claim ends even if no handler is set.
            claimedTouches.erase(claim);
            if (code == EventTouch::EventCode::ENDED && listener->onTouchEnded) listener->onTouchEnded(touch, event);
            if (code == EventTouch::EventCode::CANCELLED && listener->onTouchCancelled) {
              listener->onTouchCancelled(touch, event);
            }
          }
        }
        // Stopping ends the whole dispatch: remaining listeners, remaining touches and the
        // all-at-once pass are skipped.
        if (event->isStopped()) return;
        if (claimed && listener->isSwallowTouches()) {
          swallowed = true;
          break;
        }
      }
      // erase already returns the next position, so only an unswallowed touch steps forward. With
      // touches A, B, C and B swallowed, the all-at-once listeners receive A and C.
      touchIt = swallowed ? mutableTouches.erase(touchIt) : touchIt + 1;
    }
  }

  // When every touch was swallowed, these listeners are not called at all, rather than with an
  // empty list.
  if (allAtOnce.listeners.empty() || mutableTouches.empty()) return;
  for (EventListener* base : allAtOnce.listeners) {
    auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
    if (!isCallable(listener)) continue;
    event->setCurrentTarget(listener->getAssociatedNode());
    switch (code) {
      case EventTouch::EventCode::BEGAN:
        if (listener->onTouchesBegan) listener->onTouchesBegan(mutableTouches, event);
        break;
      case EventTouch::EventCode::MOVED:
        if (listener->onTouchesMoved) listener->onTouchesMoved(mutableTouches, event);
        break;
      case EventTouch::EventCode::ENDED:
        if (listener->onTouchesEnded) listener->onTouchesEnded(mutableTouches, event);
        break;
      case EventTouch::EventCode::CANCELLED:
        if (listener->onTouchesCancelled) listener->onTouchesCancelled(mutableTouches, event);
        break;
    }
    if (event->isStopped()) return;
  }
}

}  // namespace cocos2d
