// The engine's log: one message a line on standard error, as the engine writes to the
// device's console.
#pragma once

namespace cocos2d {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace cocos2d
