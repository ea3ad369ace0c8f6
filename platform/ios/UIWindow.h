// The application's window: the top of its view hierarchy, which receives the touches, the
// holder of the root view controller from iOS 6 on, and of the first responder.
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

  // The view that takes the keyboard's typing; null when none has it.
  UIView* firstResponder() const { return _firstResponder; }
  // The former first responder is told it lost the place (resignFirstResponder) first.
  BOOL makeFirstResponder(UIView* view);
  // A first responder that leaves the window with view (itself or above it) resigns.
  void forgetFirstResponderWithin(const UIView* view);

 protected:
  ~UIWindow() override;

 private:
  UIViewController* _rootViewController = nullptr;
  UIView* _firstResponder = nullptr;  // not retained: views forget themselves
};
