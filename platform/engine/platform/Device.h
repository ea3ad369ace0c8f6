// Device settings of the engine. The accelerometer and the message box have no effect here:
// they are recorded (and written to the platform log) only.
#pragma once

namespace cocos2d {

class Device {
 public:
  static void setAccelerometerEnabled(bool enabled);
  static bool isAccelerometerEnabled();
  static int getDPI() { return 326; }
};

// Shows a message box: "message-box TITLE MESSAGE" in the platform log.
void MessageBox(const char* message, const char* title);
// The last message box shown, for tests.
struct ShownMessageBox {
  const char* message;
  const char* title;
  int count;
};
ShownMessageBox lastMessageBox();

}  // namespace cocos2d
