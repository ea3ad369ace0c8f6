// The application object of the OS stand-in.
#include "platform/ios/UIApplication.h"

UIApplication* UIApplication::sharedApplication() {
  static UIApplication* application = new UIApplication();
  return application;
}
