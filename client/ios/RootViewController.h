// The controller of the engine's OpenGL ES view: keeps the game in portrait and tells the
// engine when the view has rotated.
#pragma once

#include "platform/ios/UIViewController.h"

class RootViewController : public UIViewController {
 public:
  BOOL shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation interfaceOrientation) override;
  NSUInteger supportedInterfaceOrientations() override;
  BOOL shouldAutorotate() override;
  BOOL prefersStatusBarHidden() override;
  void didRotateFromInterfaceOrientation(UIInterfaceOrientation fromInterfaceOrientation) override;
  void didReceiveMemoryWarning() override;
  void viewDidUnload() override;

 protected:
  ~RootViewController() override;
};
