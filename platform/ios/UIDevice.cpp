// The device of the OS stand-in, whose model and system version are the --model and
// --os-version settings.
#include "platform/ios/UIDevice.h"

#include "platform/ios/LaunchOptions.h"

UIDevice* UIDevice::currentDevice() {
  static UIDevice* device = new UIDevice();
  return device;
}

std::string UIDevice::model() const { return ios::launchOptions().model; }

std::string UIDevice::systemVersion() const { return ios::launchOptions().osVersion; }
