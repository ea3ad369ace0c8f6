// Display links on the main run loop: which ticks fire them, links that come and go while
// firing, and how the loop paces its ticks.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ios/CADisplayLink.h"
#include "platform/ios/RunLoop.h"

namespace {

using Clock = ios::FramePacer::Clock;

std::vector<long> firingTicks(long interval, long ticks) {
  NSAutoreleasePool* pool = new NSAutoreleasePool();
  std::vector<long> fired;
  long tick = 0;
  CADisplayLink* link = CADisplayLink::displayLinkWithTarget([&] { fired.push_back(tick); });
  link->setFrameInterval(interval);
  link->addToRunLoop();
  pool->release();
  for (; tick < ticks; ++tick) ios::RunLoop::main()->fireDisplayLinks();
  link->invalidate();
  return fired;
}

TEST(DisplayLink, FiresEveryIntervalTicks) {
  EXPECT_EQ(firingTicks(1, 4), (std::vector<long>{0, 1, 2, 3}));
  EXPECT_EQ(firingTicks(2, 7), (std::vector<long>{1, 3, 5}));
  EXPECT_EQ(firingTicks(3, 7), (std::vector<long>{2, 5}));
  EXPECT_EQ(firingTicks(0, 3), (std::vector<long>{0, 1, 2}));  // ignored: stays at 1
  EXPECT_EQ(ios::RunLoop::main()->displayLinkCount(), 0u);
}

TEST(DisplayLink, InvalidatedLinksStopAtOnceEvenFromAnotherLink) {
  NSAutoreleasePool* pool = new NSAutoreleasePool();
  int firstRuns = 0, secondRuns = 0;
  CADisplayLink* second = CADisplayLink::displayLinkWithTarget([&] { ++secondRuns; });
  CADisplayLink* first = CADisplayLink::displayLinkWithTarget([&] {
    ++firstRuns;
    second->invalidate();
    first->invalidate();  // from inside its own target
  });
  first->addToRunLoop();
  second->addToRunLoop();
  pool->release();
  ios::RunLoop::main()->fireDisplayLinks();
  ios::RunLoop::main()->fireDisplayLinks();
  EXPECT_EQ(firstRuns, 1);
  EXPECT_EQ(secondRuns, 0);
  EXPECT_EQ(ios::RunLoop::main()->displayLinkCount(), 0u);
}

TEST(DisplayLink, LinkAddedWhileFiringWaitsForTheNextTick) {
  NSAutoreleasePool* pool = new NSAutoreleasePool();
  int lateRuns = 0;
  CADisplayLink* late = nullptr;
  CADisplayLink* starter = CADisplayLink::displayLinkWithTarget([&] {
    if (late != nullptr) return;
    late = CADisplayLink::displayLinkWithTarget([&] { ++lateRuns; });
    late->retain();
    late->addToRunLoop();
  });
  starter->addToRunLoop();
  pool->release();
  // As the OS's loop does, the tick has a pool: it takes the late link's autoreleased
  // reference, which would leak with no pool in place.
  NSAutoreleasePool* tickPool = new NSAutoreleasePool();
  ios::RunLoop::main()->fireDisplayLinks();
  tickPool->release();
  EXPECT_EQ(lateRuns, 0);
  ios::RunLoop::main()->fireDisplayLinks();
  EXPECT_EQ(lateRuns, 1);
  starter->invalidate();
  late->invalidate();
  late->release();
}

// A clock that moves only when told to, and records the waits asked of it.
struct FakeClock {
  Clock::time_point now{};
  std::vector<Clock::time_point> waits;
  ios::FramePacer pacer(bool fast = false) {
    return ios::FramePacer(fast, [this] { return now; },
                           [this](Clock::time_point t) {
                             waits.push_back(t);
                             now = t;
                           });
  }
};

TEST(FramePacer, WaitsForEachSixtiethOfASecond) {
  FakeClock clock;
  ios::FramePacer pacer = clock.pacer();
  const Clock::time_point start = clock.now;
  for (long tick = 0; tick < 4; ++tick) {
    pacer.waitForTick(tick);
    clock.now += std::chrono::milliseconds(5);  // the tick's work
  }
  ASSERT_EQ(clock.waits.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(clock.waits[i], start + (i + 1) * ios::FramePacer::kPeriod);
}

TEST(FramePacer, ALateTickStartsTheScheduleAgain) {
  FakeClock clock;
  ios::FramePacer pacer = clock.pacer();
  pacer.waitForTick(0);
  clock.now += std::chrono::milliseconds(40);  // missed two refreshes
  const Clock::time_point late = clock.now;
  pacer.waitForTick(1);
  EXPECT_TRUE(clock.waits.empty());
  clock.now += std::chrono::milliseconds(1);
  pacer.waitForTick(2);
  ASSERT_EQ(clock.waits.size(), 1u);
  EXPECT_EQ(clock.waits[0], late + ios::FramePacer::kPeriod);
}

TEST(FramePacer, FastNeverWaits) {
  FakeClock clock;
  ios::FramePacer pacer = clock.pacer(true);
  for (long tick = 0; tick < 5; ++tick) {
    pacer.waitForTick(tick);
    clock.now += std::chrono::milliseconds(1);
  }
  EXPECT_TRUE(clock.waits.empty());
}

}  // namespace
