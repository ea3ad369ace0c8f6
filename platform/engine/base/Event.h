// Events of the engine's dispatcher: the base event, the touch event and the keyboard event.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace cocos2d {

class Node;
class Touch;

class Event : public Ref {
 public:
  enum class Type { TOUCH, KEYBOARD, CUSTOM };
  explicit Event(Type type) : _type(type) {}
  Type getType() const { return _type; }
  void stopPropagation() { _isStopped = true; }
  bool isStopped() const { return _isStopped; }
  // The node of the listener that is being called.
  Node* getCurrentTarget() const { return _currentTarget; }
  void setCurrentTarget(Node* target) { _currentTarget = target; }

 private:
  Type _type;
  bool _isStopped = false;
  Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
 public:
  enum class EventCode { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELLED = 3 };
  static const int MAX_TOUCHES = 15;

  EventTouch() : Event(Type::TOUCH) {}
  EventCode getEventCode() const { return _eventCode; }
  void setEventCode(EventCode code) { _eventCode = code; }
  const std::vector<Touch*>& getTouches() const { return _touches; }
  void setTouches(const std::vector<Touch*>& touches) { _touches = touches; }

 private:
  EventCode _eventCode = EventCode::BEGAN;
  std::vector<Touch*> _touches;
};

// A key press or release. The OS sends the engine none here: scripts make them (a keyboard of
// their own) and dispatch them.
class EventKeyboard : public Event {
 public:
  // The engine names its key codes; scripts give the numbers, which are kept as they come.
  enum class KeyCode : int32_t { KEY_NONE = 0 };

  EventKeyboard(KeyCode keyCode, bool isPressed) : Event(Type::KEYBOARD), _keyCode(keyCode), _isPressed(isPressed) {}

  // Added by the client.
  bool isPressed() const { return _isPressed; }
  KeyCode getKeyCode() const { return _keyCode; }

 private:
  KeyCode _keyCode;
  bool _isPressed;
};

}  // namespace cocos2d
