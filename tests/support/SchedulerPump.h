// Runs the director's scheduler, as the frame loop does, until a condition holds or a time
// limit passes: how tests wait for work handed to the main thread.
#pragma once

#include <chrono>
#include <thread>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/Scheduler.h"

// True when done() held within limit.
template <typename Done>
bool pumpUntil(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(15000)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    cocos2d::Director::getInstance()->getScheduler()->update(0);
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
