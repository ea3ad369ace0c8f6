// The device's identity as the OS reports it: model name, system name and system version,
// from the --model and --os-version settings.
#pragma once

#include <string>

#include "platform/ios/NSObject.h"

class UIDevice : public NSObject {
 public:
  static UIDevice* currentDevice();
  std::string model() const;
  std::string systemName() const { return "iPhone OS"; }
  std::string systemVersion() const;
};
