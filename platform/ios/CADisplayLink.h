// A timer tied to the screen's refresh: its target runs on the main run loop once every
// frameInterval ticks of the 60 Hz loop.
#pragma once

#include <functional>

#include "platform/ios/NSObject.h"

class CADisplayLink : public NSObject {
 public:
  // Autoreleased, as on the device: the run loop holds the link from addToRunLoop until
  // invalidate; retain it to keep it longer.
  static CADisplayLink* displayLinkWithTarget(std::function<void()> target);
  // Ticks between firings; values below 1 are ignored.
  void setFrameInterval(long interval);
  long frameInterval() const { return _frameInterval; }
  void addToRunLoop();
  // Stops the firing for good and lets the run loop drop the link.
  void invalidate();
  bool isValid() const { return static_cast<bool>(_target); }

  // Called by the run loop on every tick; runs the target when the interval has come round.
  void tick();

 private:
  CADisplayLink() = default;
  std::function<void()> _target;
  long _frameInterval = 1;
  long _ticksToFire = 1;
  bool _inRunLoop = false;
};
