// The window of the OS stand-in: the root view controller's view fills it, and making it key
// makes it the one that touches go to.
#include "platform/ios/UIWindow.h"

#include "platform/ios/UIApplication.h"
#include "platform/ios/UIViewController.h"

UIWindow* UIWindow::initWithFrame(const CGRect& frame) {
  UIView::initWithFrame(frame);
  setHidden(YES);
  return this;
}

UIWindow::~UIWindow() {
  if (_rootViewController != nullptr) _rootViewController->release();
}

void UIWindow::setRootViewController(UIViewController* controller) {
  if (controller == _rootViewController) return;
  if (controller != nullptr) controller->retain();
  if (_rootViewController != nullptr) {
    _rootViewController->view()->removeFromSuperview();
    _rootViewController->release();
  }
  _rootViewController = controller;
  if (controller == nullptr) return;
  UIView* view = controller->view();
  view->setFrame(bounds());
  addSubview(view);
}

void UIWindow::makeKeyAndVisible() {
  setHidden(NO);
  UIApplication::sharedApplication()->setKeyWindow(this);
}

BOOL UIWindow::isKeyWindow() const { return UIApplication::sharedApplication()->keyWindow() == this; }

BOOL UIWindow::makeFirstResponder(UIView* view) {
  if (view == _firstResponder) return YES;
  UIView* former = _firstResponder;
  _firstResponder = nullptr;
  if (former != nullptr) former->resignFirstResponder();
  _firstResponder = view;
  return YES;
}

void UIWindow::forgetFirstResponderWithin(const UIView* view) {
  for (const UIView* v = _firstResponder; v != nullptr; v = v->superview()) {
    if (v != view) continue;
    UIView* former = _firstResponder;
    _firstResponder = nullptr;
    former->resignFirstResponder();
    return;
  }
}
