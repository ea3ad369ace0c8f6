// The audio kit's global mutex and sleep.
#include "platform/audiokit/Thread.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace FMOD {
namespace {
std::atomic<uint64_t> gSleeps{0};
}

std::mutex& globalMutex() {
  static std::mutex m;
  return m;
}

void sleepMs(uint32_t ms) {
  gSleeps.fetch_add(1, std::memory_order_relaxed);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

uint64_t sleepCount() { return gSleeps.load(std::memory_order_relaxed); }

}  // namespace FMOD
