// The application object of the OS stand-in: one for the process, made on first use and never
// destroyed, as on the device.
#include "platform/ios/UIApplication.h"

UIApplication* UIApplication::sharedApplication() {
  static UIApplication* application = new UIApplication();
  return application;
}
