// The view-controller base: owns a view, answers the OS's rotation questions (the iOS 5 and
// the iOS 6 forms) and hears about rotations and memory warnings.
#pragma once

#include "platform/ios/NSObject.h"

class UIView;
class NSBundle;

enum UIInterfaceOrientation {
  UIInterfaceOrientationUnknown = 0,
  UIInterfaceOrientationPortrait = 1,
  UIInterfaceOrientationPortraitUpsideDown = 2,
  UIInterfaceOrientationLandscapeRight = 3,
  UIInterfaceOrientationLandscapeLeft = 4,
};

enum : NSUInteger {
  UIInterfaceOrientationMaskPortrait = 1 << UIInterfaceOrientationPortrait,
  UIInterfaceOrientationMaskPortraitUpsideDown = 1 << UIInterfaceOrientationPortraitUpsideDown,
  UIInterfaceOrientationMaskLandscapeRight = 1 << UIInterfaceOrientationLandscapeRight,
  UIInterfaceOrientationMaskLandscapeLeft = 1 << UIInterfaceOrientationLandscapeLeft,
  UIInterfaceOrientationMaskAllButUpsideDown = UIInterfaceOrientationMaskPortrait |
                                               UIInterfaceOrientationMaskLandscapeLeft |
                                               UIInterfaceOrientationMaskLandscapeRight,
};

class UIViewController : public NSObject {
 public:
  // No nib files here: nibName and bundle must be nil.
  UIViewController* initWithNibName(const char* nibName, NSBundle* bundle);
  // Retains view; the first read without one makes an empty view of the screen's size.
  UIView* view();
  void setView(UIView* view);
  BOOL isViewLoaded() const { return _view != nullptr; }
  void setWantsFullScreenLayout(BOOL wants) { _wantsFullScreenLayout = wants; }
  BOOL wantsFullScreenLayout() const { return _wantsFullScreenLayout; }
  UIInterfaceOrientation interfaceOrientation() const { return _interfaceOrientation; }

  // Asked before iOS 6.
  virtual BOOL shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation);
  // Asked from iOS 6 on: both must allow the rotation.
  virtual NSUInteger supportedInterfaceOrientations();
  virtual BOOL shouldAutorotate();
  virtual BOOL prefersStatusBarHidden();
  virtual void didRotateFromInterfaceOrientation(UIInterfaceOrientation fromInterfaceOrientation);
  virtual void didReceiveMemoryWarning();
  virtual void viewDidUnload();

  // Called by the application once a rotation has been allowed.
  void setInterfaceOrientation(UIInterfaceOrientation orientation) { _interfaceOrientation = orientation; }

 protected:
  ~UIViewController() override;

 private:
  UIView* _view = nullptr;
  BOOL _wantsFullScreenLayout = NO;
  UIInterfaceOrientation _interfaceOrientation = UIInterfaceOrientationPortrait;
};
