// The dispatcher's general dispatch, changed so that a pressed key with key code 8 deletes
// backwards in the text field that has the keyboard: a keyboard drawn by the scripts can
// offer a backspace key.
#include "platform/engine/base/EventDispatcher.h"
#include "platform/engine/base/IMEDispatcher.h"

namespace cocos2d {

namespace {
// The backspace character; compared with the key code as a number.
const int32_t kBackspaceKeyCode = 8;
}  // namespace

void EventDispatcher::dispatchEvent(Event* event) {
  if (event == nullptr || !_isEnabled) return;
  ++_dispatching;
  if (event->getType() == Event::Type::TOUCH) {
    dispatchTouchEvent(static_cast<EventTouch*>(event));
  } else {
    dispatchEventToListeners(event);
    // Also when a listener stopped the event, and when there was none.
    if (event->getType() == Event::Type::KEYBOARD) {
      auto* keyboard = static_cast<EventKeyboard*>(event);
      if (keyboard->isPressed() && static_cast<int32_t>(keyboard->getKeyCode()) == kBackspaceKeyCode) {
        IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
      }
    }
  }
  // Listeners added or removed meanwhile already took effect: this dispatcher keeps no
  // pending changes.
  --_dispatching;
}

}  // namespace cocos2d
