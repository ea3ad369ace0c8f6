// Device settings and message boxes of the engine.
#include "platform/engine/platform/Device.h"

#include <string>

#include "platform/ios/PlatformLog.h"

namespace cocos2d {

namespace {
// Keeps the accelerometer switch and the last message box in file-level variables, which the
// setters overwrite and the getters read back.
bool gAccelerometerEnabled = true;
std::string gMessage, gTitle;
int gMessageBoxes = 0;
}  // namespace

void Device::setAccelerometerEnabled(bool enabled) {
  gAccelerometerEnabled = enabled;
  ios::platformLog("accelerometer", {enabled ? "on" : "off"});
}
bool Device::isAccelerometerEnabled() { return gAccelerometerEnabled; }

void MessageBox(const char* message, const char* title) {
  gMessage = message != nullptr ? message : "";
  gTitle = title != nullptr ? title : "";
  ++gMessageBoxes;
  ios::platformLog("message-box", {gTitle, gMessage});
}

// The pointers lead into the stored strings, so they hold only until the next MessageBox call.
ShownMessageBox lastMessageBox() { return {gMessage.c_str(), gTitle.c_str(), gMessageBoxes}; }

}  // namespace cocos2d
