// Display links of the OS stand-in: a target run every frameInterval ticks of the main run
// loop, held by the run loop from addToRunLoop until invalidate.
#include "platform/ios/CADisplayLink.h"

#include "platform/ios/RunLoop.h"

CADisplayLink* CADisplayLink::displayLinkWithTarget(std::function<void()> target) {
  auto* link = new CADisplayLink();
  link->_target = std::move(target);
  link->autorelease();
  return link;
}

void CADisplayLink::setFrameInterval(long interval) {
  if (interval < 1) return;
  _frameInterval = interval;
  _ticksToFire = interval;
}

void CADisplayLink::addToRunLoop() {
  if (_inRunLoop || !isValid()) return;
  _inRunLoop = true;
  _ticksToFire = _frameInterval;
  ios::RunLoop::main()->addDisplayLink(this);
}

void CADisplayLink::invalidate() {
  _target = nullptr;
  if (!_inRunLoop) return;
  _inRunLoop = false;
  ios::RunLoop::main()->removeDisplayLink(this);
}

void CADisplayLink::tick() {
  if (!isValid() || --_ticksToFire > 0) return;
  _ticksToFire = _frameInterval;
  // The target may invalidate this link; keep it alive until the call returns.
  retain();
  std::function<void()> target = _target;
  target();
  release();
}
