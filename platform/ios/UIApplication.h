// The application object and its delegate protocol: the one UIApplication, its key window,
// status bar and idle timer, and UIApplicationMain, which runs the application's loop.
#pragma once

#include "platform/ios/NSObject.h"

class NSDictionary;
class NSURL;
class UIApplication;
class UIWindow;

// Every method is optional, as in the protocol.
class UIApplicationDelegate {
 public:
  virtual ~UIApplicationDelegate() = default;
  virtual BOOL applicationDidFinishLaunchingWithOptions(UIApplication* application, NSDictionary* launchOptions) {
    return YES;
  }
  virtual void applicationWillResignActive(UIApplication* application) {}
  virtual void applicationDidBecomeActive(UIApplication* application) {}
  virtual void applicationDidEnterBackground(UIApplication* application) {}
  virtual void applicationWillEnterForeground(UIApplication* application) {}
  virtual void applicationWillTerminate(UIApplication* application) {}
  virtual void applicationDidReceiveMemoryWarning(UIApplication* application) {}
};

enum UIApplicationState { UIApplicationStateActive, UIApplicationStateInactive, UIApplicationStateBackground };

class UIApplication : public NSObject {
 public:
  static UIApplication* sharedApplication();

  // Not retained, as on the device; UIApplicationMain keeps the delegate it made.
  UIApplicationDelegate* delegate() const { return _delegate; }
  void setDelegate(UIApplicationDelegate* delegate) { _delegate = delegate; }
  UIWindow* keyWindow() const { return _keyWindow; }
  UIApplicationState applicationState() const { return _state; }

  void setStatusBarHidden(BOOL hidden) { _statusBarHidden = hidden; }
  BOOL isStatusBarHidden() const { return _statusBarHidden; }
  void setIdleTimerDisabled(BOOL disabled) { _idleTimerDisabled = disabled; }
  BOOL isIdleTimerDisabled() const { return _idleTimerDisabled; }

  // Opens nothing here: a URL with a scheme is written to the platform log ("open-url URL")
  // and gives YES; nil, or a relative URL, which no application handles, gives NO.
  BOOL openURL(NSURL* url);

  // Kept up by the OS: the window that last became key, and the life-cycle state.
  void setKeyWindow(UIWindow* window) { _keyWindow = window; }
  void setApplicationState(UIApplicationState state) { _state = state; }

 private:
  UIApplicationDelegate* _delegate = nullptr;
  UIWindow* _keyWindow = nullptr;
  UIApplicationState _state = UIApplicationStateInactive;
  BOOL _statusBarHidden = NO;
  BOOL _idleTimerDisabled = NO;
};

// Reads the command line, makes the delegate of class delegateClassName, launches it and runs
// the loop until quit. principalClassName must be nil or "UIApplication". Gives 0 after a clean
// run, 2 when the command line or the events file is refused, 1 when the run fails.
int UIApplicationMain(int argc, char* argv[], const char* principalClassName, const char* delegateClassName);
