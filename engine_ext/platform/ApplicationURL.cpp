// Opening a URL and dialling a number: both hand a URL to the OS, which opens it in the
// application registered for its scheme. Neither reports back.
#include <string>

#include "platform/engine/platform/Application.h"
#include "platform/ios/NSString.h"
#include "platform/ios/NSURL.h"
#include "platform/ios/UIApplication.h"

namespace cocos2d {

void Application::openURL(const char* url) {
  // Text that is not UTF-8 gives no string, and so no URL.
  NSString* text = NSString::stringWithUTF8String(url);
  UIApplication::sharedApplication()->openURL(NSURL::URLWithString(text));
}

void Application::dial(const char* number) {
  // On the device appending a string that did not form raises; here it does nothing.
  if (NSString::stringWithUTF8String(number) == nil) return;
  std::string text = "tel://";
  text += number;
  openURL(text.c_str());
}

}  // namespace cocos2d
