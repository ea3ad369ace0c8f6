// The view-controller base of the OS stand-in, with the OS's default answers to the rotation
// questions (portrait only before iOS 6, all but upside down from iOS 6 on).
#include "platform/ios/UIViewController.h"

#include "platform/ios/UIScreen.h"
#include "platform/ios/UIView.h"

// Keeps one retained view linked back to its controller: view() makes it on first use and
// setView() swaps it. Both the swap and the destructor clear the back pointer before releasing,
// because a view that others retain can outlive the controller.
UIViewController* UIViewController::initWithNibName(const char*, NSBundle*) { return this; }

UIViewController::~UIViewController() {
  if (_view == nullptr) return;
  _view->_viewController = nullptr;
  _view->release();
}

UIView* UIViewController::view() {
  if (_view == nullptr) {
    auto* empty = (new UIView())->initWithFrame(UIScreen::mainScreen()->bounds());
    // setView() takes its own reference, so the release below gives up the one held since
    // creation.
    setView(empty);
    empty->release();
  }
  return _view;
}

void UIViewController::setView(UIView* view) {
  // Without this return, setting the same view again would link it and then clear that very link
  // below.
  if (view == _view) return;
  if (view != nullptr) {
    view->retain();
    view->_viewController = this;
  }
  if (_view != nullptr) {
    _view->_viewController = nullptr;
    _view->release();
  }
  _view = view;
}

BOOL UIViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) {
  return orientation == UIInterfaceOrientationPortrait;
}

NSUInteger UIViewController::supportedInterfaceOrientations() { return UIInterfaceOrientationMaskAllButUpsideDown; }

BOOL UIViewController::shouldAutorotate() { return YES; }

BOOL UIViewController::prefersStatusBarHidden() { return NO; }

void UIViewController::didRotateFromInterfaceOrientation(UIInterfaceOrientation) {}

void UIViewController::didReceiveMemoryWarning() {}

void UIViewController::viewDidUnload() {}
