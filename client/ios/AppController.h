// The application delegate: creates the window and the engine's OpenGL ES view, runs the
// engine's application, forwards the life cycle to the engine, and gives the device information.
#pragma once

#include <optional>
#include <string>

#include "platform/ios/NSObject.h"
#include "platform/ios/UIApplication.h"
#include "platform/ios/UIKitProtocols.h"

class RootViewController;
class UIWindow;

class AppController : public NSObject,
                      public UIApplicationDelegate,
                      public UIAccelerometerDelegate,
                      public UIAlertViewDelegate,
                      public UITextFieldDelegate {
 public:
  BOOL applicationDidFinishLaunchingWithOptions(UIApplication* application, NSDictionary* launchOptions) override;
  void applicationWillResignActive(UIApplication* application) override;
  void applicationDidBecomeActive(UIApplication* application) override;
  void applicationDidEnterBackground(UIApplication* application) override;
  void applicationWillEnterForeground(UIApplication* application) override;
  void applicationWillTerminate(UIApplication* application) override;
  void applicationDidReceiveMemoryWarning(UIApplication* application) override;

  // The device-information string for the scripts (PhoneState.cpp).
  static std::string getPhoneState();
  // The hardware address of "en0" as 12 upper-case hexadecimal digits; nil when unreadable.
  static std::optional<std::string> macaddress();

 protected:
  ~AppController() override;

 private:
  // Made at launch and kept for the life of the process.
  UIWindow* window = nullptr;
  RootViewController* viewController = nullptr;
};
