// Views and the touches delivered to them: a view has a frame in its superview's points,
// subviews it retains, and the touch handlers that the OS calls with the touches on it.
#pragma once

#include <string>
#include <vector>

#include "platform/ios/CGGeometry.h"
#include "platform/ios/NSObject.h"

class EAGLContext;
class UIView;
class UIViewController;
class UIWindow;
class UIEvent;

enum UITouchPhase { UITouchPhaseBegan, UITouchPhaseMoved, UITouchPhaseStationary, UITouchPhaseEnded, UITouchPhaseCancelled };

// One finger, the same object from the moment it comes down until it lifts.
class UITouch : public NSObject {
 public:
  // The touch's location in view's coordinates (the window's when view is null).
  CGPoint locationInView(const UIView* view) const;
  UIView* view() const { return _view; }
  UITouchPhase phase() const { return _phase; }

  // Set by the application as the finger moves.
  void setWindowLocation(CGPoint p) { _windowLocation = p; }
  void setView(UIView* view) { _view = view; }
  void setPhase(UITouchPhase phase) { _phase = phase; }

 private:
  CGPoint _windowLocation;
  UIView* _view = nullptr;
  UITouchPhase _phase = UITouchPhaseBegan;
};

using UITouchList = std::vector<UITouch*>;

class UIView : public NSObject {
 public:
  UIView* initWithFrame(const CGRect& frame);
  CGRect frame() const { return _frame; }
  void setFrame(const CGRect& frame) { _frame = frame; }
  CGRect bounds() const { return CGRectMake(0, 0, _frame.size.width, _frame.size.height); }

  // Retains view, which moves here from any former superview.
  void addSubview(UIView* view);
  void removeFromSuperview();
  const std::vector<UIView*>& subviews() const { return _subviews; }
  UIView* superview() const { return _superview; }
  UIWindow* window() const;
  // The controller whose view this is, if any.
  UIViewController* viewController() const { return _viewController; }

  // A hidden view is not hit by touches, nor are its subviews.
  void setHidden(BOOL hidden) { _hidden = hidden; }
  BOOL isHidden() const { return _hidden; }

  // The first responder of its window takes what the keyboard types (UIKeyInput): only a view
  // in a window that can become one becomes it, taking the place from the one before.
  virtual BOOL canBecomeFirstResponder() const { return NO; }
  virtual BOOL becomeFirstResponder();
  virtual BOOL resignFirstResponder();
  BOOL isFirstResponder() const;
  // Text typed on the keyboard (UTF-8), and its backward-delete key.
  virtual void insertText(const std::string& text) {}
  virtual void deleteBackward() {}

  void setMultipleTouchEnabled(BOOL enabled) { _multipleTouchEnabled = enabled; }
  BOOL isMultipleTouchEnabled() const { return _multipleTouchEnabled; }
  CGFloat contentScaleFactor() const { return _contentScaleFactor; }
  void setContentScaleFactor(CGFloat factor) { _contentScaleFactor = factor; }
  // The OpenGL ES context that draws this view's content (on the device, the one whose
  // renderbuffer is the view's layer); null for a view drawn otherwise. Screenshots read it.
  virtual EAGLContext* drawableContext() const { return nullptr; }

  // The deepest view under point (in this view's coordinates), the topmost subview first;
  // null when the point is outside this view.
  UIView* hitTest(CGPoint point);
  // point, given in window coordinates, in this view's coordinates.
  CGPoint convertFromWindow(CGPoint point) const;

  virtual void touchesBegan(const UITouchList& touches, UIEvent* event) {}
  virtual void touchesMoved(const UITouchList& touches, UIEvent* event) {}
  virtual void touchesEnded(const UITouchList& touches, UIEvent* event) {}
  virtual void touchesCancelled(const UITouchList& touches, UIEvent* event) {}

 protected:
  ~UIView() override;

 private:
  friend class UIViewController;
  CGRect _frame;
  std::vector<UIView*> _subviews;
  UIView* _superview = nullptr;
  UIViewController* _viewController = nullptr;
  BOOL _multipleTouchEnabled = NO;
  BOOL _hidden = NO;
  CGFloat _contentScaleFactor = 1.0;
};
