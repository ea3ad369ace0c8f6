// The main run loop's display links and the pacing of its ticks at the screen's 60 Hz.
// Everything here runs on the main thread.
#include "platform/ios/RunLoop.h"

#include <algorithm>
#include <thread>

#include "platform/ios/CADisplayLink.h"

namespace ios {

constexpr FramePacer::Clock::duration FramePacer::kPeriod;

FramePacer::FramePacer(bool fast)
    : FramePacer(fast, Clock::now, [](Clock::time_point t) { std::this_thread::sleep_until(t); }) {}

FramePacer::FramePacer(bool fast, std::function<Clock::time_point()> now,
                       std::function<void(Clock::time_point)> sleepUntil)
    : _fast(fast), _now(std::move(now)), _sleepUntil(std::move(sleepUntil)) {}

void FramePacer::waitForTick(long tick) {
  if (_fast) return;
  const Clock::time_point now = _now();
  if (tick == 0 || now >= _deadline) {
    _deadline = now + kPeriod;
    return;
  }
  _sleepUntil(_deadline);
  _deadline += kPeriod;
}

RunLoop* RunLoop::main() {
  static RunLoop* loop = new RunLoop();
  return loop;
}

void RunLoop::addDisplayLink(CADisplayLink* link) {
  link->retain();
  _links.push_back(link);
}

void RunLoop::removeDisplayLink(CADisplayLink* link) {
  auto found = std::find(_links.begin(), _links.end(), link);
  if (found == _links.end()) return;
  _links.erase(found);
  link->release();
}

void RunLoop::fireDisplayLinks() {
  // Links added while firing wait for the next tick; links removed while firing do not fire.
  std::vector<CADisplayLink*> links = _links;
  for (CADisplayLink* link : links) {
    if (std::find(_links.begin(), _links.end(), link) != _links.end()) link->tick();
  }
}

}  // namespace ios
