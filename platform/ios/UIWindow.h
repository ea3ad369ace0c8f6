// The application's window: the top of its view hierarchy, which receives the touches, and
// the holder of the root view controller from iOS 6 on.
#pragma once

#include "platform/ios/UIView.h"

class UIViewController;

class UIWindow : public UIView {
 public:
  UIWindow* initWithFrame(const CGRect& frame);
  // Retains controller and puts its view in the window, filling it.
  void setRootViewController(UIViewController* controller);
  UIViewController* rootViewController() const { return _rootViewController; }
  // Makes this the application's key window, the one that touches go to.
  void makeKeyAndVisible();
  BOOL isKeyWindow() const;
  BOOL isHidden() const { return _hidden; }

 protected:
  ~UIWindow() override;

 private:
  UIViewController* _rootViewController = nullptr;
  BOOL _hidden = YES;
};
