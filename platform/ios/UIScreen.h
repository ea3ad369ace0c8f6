// The device's main screen: its bounds in points and its pixels per point, from the
// --screen and --scale settings.
#pragma once

#include "platform/ios/CGGeometry.h"
#include "platform/ios/NSObject.h"

class UIScreen : public NSObject {
 public:
  static UIScreen* mainScreen();
  // Portrait bounds, whatever the interface orientation, as before iOS 8.
  CGRect bounds() const;
  CGFloat scale() const;
};
