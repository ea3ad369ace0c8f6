// The audio kit's one global mutex and its sleep. Tests can observe the sleeps.
#pragma once

#include <cstdint>
#include <mutex>

namespace FMOD {

std::mutex& globalMutex();

// Sleeps ms milliseconds and counts the call.
void sleepMs(uint32_t ms);
uint64_t sleepCount();

}  // namespace FMOD
