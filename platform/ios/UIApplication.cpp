// The application object of the OS stand-in: one for the process, made on first use and never
// destroyed, as on the device.
#include "platform/ios/UIApplication.h"

#include "platform/ios/NSURL.h"
#include "platform/ios/PlatformLog.h"

UIApplication* UIApplication::sharedApplication() {
  static UIApplication* application = new UIApplication();
  return application;
}

BOOL UIApplication::openURL(NSURL* url) {
  if (url == nil || url->scheme().empty()) return NO;
  ios::platformLog("open-url", {url->absoluteString()});
  return YES;
}
