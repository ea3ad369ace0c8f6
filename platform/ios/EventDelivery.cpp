// How the OS stand-in hands each event to the application: the touch objects that follow a
// finger, the life-cycle order, the rotation questions of each system version, and typing.
#include "platform/ios/EventDelivery.h"

#include <cstdlib>
#include <vector>

#include "platform/ios/UIApplication.h"
#include "platform/ios/UIDevice.h"
#include "platform/ios/UIViewController.h"
#include "platform/ios/UIWindow.h"

namespace ios {

namespace {

// The leading number alone is read: "5.1.1" gives 5.1 and counts as earlier, while "10.3" gives
// 10.3 and does not, though as text it would sort before "6".
bool isBeforeIOS6() { return std::strtof(UIDevice::currentDevice()->systemVersion().c_str(), nullptr) < 6.0f; }

// A finger counts until its end or cancel has been delivered, as deliverTouches erases it only
// after the views' calls.
bool hasTouchDownIn(const std::map<long, UITouch*>& touches, const UIView* view) {
  for (const auto& entry : touches) {
    if (entry.second->view() == view) return true;
  }
  return false;
}

}  // namespace

// Each touch in the map holds the reference its creation gave; fingers still down at the end are
// released here.
EventDelivery::~EventDelivery() {
  for (auto& entry : _touches) entry.second->release();
}

// The application becomes active even when the launch handler gives false; what to make of that
// result is left to the caller.
bool EventDelivery::launch() {
  UIApplicationDelegate* delegate = _application->delegate();
  _application->setApplicationState(UIApplicationStateInactive);
  const bool launched = delegate->applicationDidFinishLaunchingWithOptions(_application, nil);
  becomeActive();
  return launched;
}

void EventDelivery::terminate() { _application->delegate()->applicationWillTerminate(_application); }

// Can be nullptr: with no key window, with no root controller from iOS 6 on, or with an empty
// window before it. Callers check for it.
UIViewController* EventDelivery::windowController() const {
  UIWindow* window = _application->keyWindow();
  if (window == nullptr) return nullptr;
  if (window->rootViewController() != nullptr) return window->rootViewController();
  if (isBeforeIOS6() && !window->subviews().empty()) return window->subviews().front()->viewController();
  return nullptr;
}

// The state changes before the message, so a delegate that reads applicationState in its handler
// finds the new one; becomeActive keeps the same order.
void EventDelivery::resignActive() {
  _application->setApplicationState(UIApplicationStateInactive);
  _application->delegate()->applicationWillResignActive(_application);
}

void EventDelivery::becomeActive() {
  _application->setApplicationState(UIApplicationStateActive);
  _application->delegate()->applicationDidBecomeActive(_application);
}

void EventDelivery::deliver(const Event& event) {
  UIApplicationDelegate* delegate = _application->delegate();
  switch (event.kind) {
    case EventKind::TouchBegan:
    case EventKind::TouchMoved:
    case EventKind::TouchEnded:
    case EventKind::TouchCancelled:
      deliverTouches(event);
      break;
    case EventKind::ResignActive:
      resignActive();
      break;
    case EventKind::BecomeActive:
      becomeActive();
      break;
    case EventKind::Background:
      // From active the delegate hears two messages, resigning and then entering the background;
      // from inactive it has already heard the first.
      if (_application->applicationState() == UIApplicationStateActive) resignActive();
      _application->setApplicationState(UIApplicationStateBackground);
      delegate->applicationDidEnterBackground(_application);
      break;
    case EventKind::Foreground:
      // The application passes through inactive and is made active at once, so a foreground event
      // needs no become-active event after it.
      _application->setApplicationState(UIApplicationStateInactive);
      delegate->applicationWillEnterForeground(_application);
      becomeActive();
      break;
    case EventKind::MemoryWarning:
      delegate->applicationDidReceiveMemoryWarning(_application);
      if (UIViewController* controller = windowController()) controller->didReceiveMemoryWarning();
      break;
    case EventKind::Rotate:
      rotate(event.orientation);
      break;
    case EventKind::TextInput:
    case EventKind::TextDelete:
      type(event);
      break;
    case EventKind::Quit:
      break;
  }
}

void EventDelivery::rotate(int number) {
  UIViewController* controller = windowController();
  if (controller == nullptr) return;
  const auto orientation = static_cast<UIInterfaceOrientation>(number);
  // Before iOS 6 one question names the orientation. Later systems ask whether to turn at all and
  // then test the orientation's bit in the mask: landscape-left, number 4, tests 1 << 4 = 16.
  const bool allowed = isBeforeIOS6() ? controller->shouldAutorotateToInterfaceOrientation(orientation)
                                      : controller->shouldAutorotate() &&
                                            (controller->supportedInterfaceOrientations() & (1ul << number)) != 0;
  const UIInterfaceOrientation from = controller->interfaceOrientation();
  // The comparison comes after the questions, so the controller is asked even about the
  // orientation it already has.
  if (!allowed || orientation == from) return;
  // The new orientation is set first: the handler gets the old one as its argument and reads the
  // new one from the controller.
  controller->setInterfaceOrientation(orientation);
  controller->didRotateFromInterfaceOrientation(from);
}

void EventDelivery::type(const Event& event) {
  // The keyboard types into the key window's first responder; with none there is no keyboard.
  UIWindow* window = _application->keyWindow();
  UIView* responder = window != nullptr ? window->firstResponder() : nullptr;
  if (responder == nullptr) return;
  if (event.kind == EventKind::TextInput) {
    responder->insertText(event.text);
  } else {
    responder->deleteBackward();
  }
}

// Works in three passes: bring every touch of the line up to date, call each view once with its
// touches, then drop the lifted fingers.
void EventDelivery::deliverTouches(const Event& event) {
  UIWindow* window = _application->keyWindow();
  const bool began = event.kind == EventKind::TouchBegan;
  const bool lifts = event.kind == EventKind::TouchEnded || event.kind == EventKind::TouchCancelled;
  const UITouchPhase phase = began                                   ? UITouchPhaseBegan
                             : event.kind == EventKind::TouchMoved   ? UITouchPhaseMoved
                             : event.kind == EventKind::TouchEnded   ? UITouchPhaseEnded
                                                                     : UITouchPhaseCancelled;
  // One call per view, the views in the order their first touch appears on the line.
  std::vector<std::pair<UIView*, UITouchList>> byView;
  for (const TouchPoint& p : event.touches) {
    if (began) {
      // The view is chosen once, when the finger goes down; later moves and the lift go to it
      // wherever the finger is by then.
      UIView* view = window != nullptr ? window->hitTest({p.x, p.y}) : nullptr;
      // A view without multiple touch hears of one finger at a time.
      if (view != nullptr && !view->isMultipleTouchEnabled() && hasTouchDownIn(_touches, view)) view = nullptr;
      // A finger that no view takes is recorded as well, with a null view, so its later events are
      // found and pass silently. Being recorded at once, a first finger also blocks a second one
      // on the same line in a single-touch view.
      auto* created = new UITouch();
      created->setView(view);
      _touches[p.id] = created;
    }
    auto found = _touches.find(p.id);
    if (found == _touches.end()) continue;  // the events file lets no such line through
    UITouch* touch = found->second;
    touch->setWindowLocation({p.x, p.y});
    touch->setPhase(phase);
    if (touch->view() == nullptr) continue;
    // A linear search in a vector keeps the order of appearance, which a map keyed by pointer
    // would lose. Touches 1 in A, 2 in B and 3 in A give A with 1 and 3, then B with 2.
    auto group = byView.begin();
    while (group != byView.end() && group->first != touch->view()) ++group;
    if (group == byView.end()) group = byView.insert(byView.end(), {touch->view(), {}});
    group->second.push_back(touch);
  }
  for (auto& [view, touches] : byView) {
    switch (phase) {
      case UITouchPhaseBegan: view->touchesBegan(touches, nullptr); break;
      case UITouchPhaseMoved: view->touchesMoved(touches, nullptr); break;
      case UITouchPhaseEnded: view->touchesEnded(touches, nullptr); break;
      default: view->touchesCancelled(touches, nullptr); break;
    }
  }
  if (!lifts) return;
  // Lifted touches are released only now because the lists handed to the views point to them.
  for (const TouchPoint& p : event.touches) {
    auto found = _touches.find(p.id);
    if (found == _touches.end()) continue;
    found->second->release();
    _touches.erase(found);
  }
}

}  // namespace ios
