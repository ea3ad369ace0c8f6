// View hierarchy and hit testing of the OS stand-in: subviews retained by their superview,
// the topmost view under a point found first.
#include "platform/ios/UIView.h"

#include <algorithm>

#include "platform/ios/UIWindow.h"

CGPoint UITouch::locationInView(const UIView* view) const {
  return view == nullptr ? _windowLocation : view->convertFromWindow(_windowLocation);
}

UIView* UIView::initWithFrame(const CGRect& frame) {
  _frame = frame;
  return this;
}

UIView::~UIView() {
  for (UIView* view : _subviews) {
    view->_superview = nullptr;
    view->release();
  }
}

void UIView::addSubview(UIView* view) {
  if (view == nullptr || view == this) return;
  view->retain();
  view->removeFromSuperview();
  view->_superview = this;
  _subviews.push_back(view);
}

void UIView::removeFromSuperview() {
  if (_superview == nullptr) return;
  // A view that leaves its window gives up the keyboard, as do its subviews.
  if (UIWindow* w = window()) w->forgetFirstResponderWithin(this);
  auto& siblings = _superview->_subviews;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _superview = nullptr;
  release();
}

UIWindow* UIView::window() const {
  const UIView* top = this;
  while (top->_superview != nullptr) top = top->_superview;
  return dynamic_cast<UIWindow*>(const_cast<UIView*>(top));
}

UIView* UIView::hitTest(CGPoint point) {
  if (_hidden || !CGRectContainsPoint(bounds(), point)) return nullptr;
  for (auto it = _subviews.rbegin(); it != _subviews.rend(); ++it) {
    const CGRect f = (*it)->_frame;
    if (UIView* hit = (*it)->hitTest({point.x - f.origin.x, point.y - f.origin.y})) return hit;
  }
  return this;
}

CGPoint UIView::convertFromWindow(CGPoint point) const {
  // The window's own frame is in screen coordinates, not in any superview's.
  for (const UIView* v = this; v->_superview != nullptr; v = v->_superview) {
    point.x -= v->_frame.origin.x;
    point.y -= v->_frame.origin.y;
  }
  return point;
}

BOOL UIView::becomeFirstResponder() {
  UIWindow* w = window();
  if (w == nullptr || !canBecomeFirstResponder()) return NO;
  return w->makeFirstResponder(this);
}

BOOL UIView::resignFirstResponder() {
  UIWindow* w = window();
  if (w != nullptr && w->firstResponder() == this) w->makeFirstResponder(nullptr);
  return YES;
}

BOOL UIView::isFirstResponder() const {
  UIWindow* w = window();
  return w != nullptr && w->firstResponder() == this;
}
