// The main screen of the OS stand-in, whose bounds and scale are the --screen and --scale
// settings.
#include "platform/ios/UIScreen.h"

#include "platform/ios/LaunchOptions.h"

UIScreen* UIScreen::mainScreen() {
  static UIScreen* screen = new UIScreen();
  return screen;
}

CGRect UIScreen::bounds() const {
  const ios::LaunchOptions& o = ios::launchOptions();
  return CGRectMake(0, 0, o.screenWidth, o.screenHeight);
}

CGFloat UIScreen::scale() const { return ios::launchOptions().scale; }
