// The main thread's run loop: ticks at the screen's 60 Hz (or back to back when fast), and on
// each tick the display links whose frame interval has come round fire.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

class CADisplayLink;

namespace ios {

// When the next tick may start. Waits for the next 1/60 s boundary of a schedule that starts at
// the first tick; a tick that ran late starts the schedule again instead of hurrying to catch up.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kPeriod = std::chrono::nanoseconds(16666667);

  explicit FramePacer(bool fast);
  // For tests: the clock to read and the wait to use.
  FramePacer(bool fast, std::function<Clock::time_point()> now, std::function<void(Clock::time_point)> sleepUntil);
  void waitForTick(long tick);

 private:
  bool _fast = false;
  std::function<Clock::time_point()> _now;
  std::function<void(Clock::time_point)> _sleepUntil;
  Clock::time_point _deadline;
};

class RunLoop {
 public:
  static RunLoop* main();

  // The loop holds link (retained) until it is removed.
  void addDisplayLink(CADisplayLink* link);
  void removeDisplayLink(CADisplayLink* link);
  // Fires, in the order they were added, the links whose interval has come round this tick.
  void fireDisplayLinks();
  size_t displayLinkCount() const { return _links.size(); }

 private:
  std::vector<CADisplayLink*> _links;
};

}  // namespace ios
