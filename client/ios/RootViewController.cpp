// The orientation answers of the game's view controller and its report of a rotation to the
// engine's application, with the GL view's size in points.
#include "client/ios/RootViewController.h"

#include "platform/engine/base/Director.h"
#include "platform/engine/platform/Application.h"
#include "platform/engine/platform/CCEAGLView.h"
#include "platform/engine/platform/GLView.h"

// Before iOS 6 the game also accepts portrait upside down.
BOOL RootViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation interfaceOrientation) {
  return interfaceOrientation == UIInterfaceOrientationPortrait ||
         interfaceOrientation == UIInterfaceOrientationPortraitUpsideDown;
}

NSUInteger RootViewController::supportedInterfaceOrientations() { return UIInterfaceOrientationMaskPortrait; }

BOOL RootViewController::shouldAutorotate() { return NO; }

BOOL RootViewController::prefersStatusBarHidden() { return YES; }

void RootViewController::didRotateFromInterfaceOrientation(UIInterfaceOrientation fromInterfaceOrientation) {
  UIViewController::didRotateFromInterfaceOrientation(fromInterfaceOrientation);
  cocos2d::GLView* glview = cocos2d::Director::getInstance()->getOpenGLView();
  if (glview == nullptr) return;
  CCEAGLView* eaglview = glview->getEAGLView();
  if (eaglview == nullptr) return;
  const int width = eaglview->getWidth();
  const int height = eaglview->getHeight();
  cocos2d::Application::getInstance()->applicationScreenSizeChanged(width, height);
}

void RootViewController::didReceiveMemoryWarning() { UIViewController::didReceiveMemoryWarning(); }

void RootViewController::viewDidUnload() { UIViewController::viewDidUnload(); }

RootViewController::~RootViewController() = default;
