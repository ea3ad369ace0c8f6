// The engine's log: one message a line on standard error, as the engine writes to the
// device's console.
#pragma once

#include <string>

namespace cocos2d {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// An image, font or file that was asked for and could not be served: 'qorvane: KIND "NAME"
// PROBLEM', logged the first time that KIND of NAME fails only, so that a name tried every
// frame says it once. Safe from any thread (the texture cache's loading thread logs too).
void logResourceProblem(const char* kind, const std::string& name, const char* problem);

}  // namespace cocos2d
