// Device settings of the engine. The accelerometer has no effect here: the switch is
// recorded so that tests can read it.
#pragma once

namespace cocos2d {

class Device {
 public:
  static void setAccelerometerEnabled(bool enabled);
  static bool isAccelerometerEnabled();
  static int getDPI() { return 326; }
};

// Shows a message box; on this platform it is recorded (and written to the log) only.
void MessageBox(const char* message, const char* title);
// The last message box shown, for tests.
struct ShownMessageBox {
  const char* message;
  const char* title;
  int count;
};
ShownMessageBox lastMessageBox();

}  // namespace cocos2d
