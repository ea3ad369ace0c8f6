// The application delegate's launch and life-cycle messages, and its registration as the class
// "AppController" with the class methods that the scripts reach through the engine's bridge.
#include "client/ios/AppController.h"

#include <cstdlib>

#include "client/ios/RootViewController.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/platform/Application.h"
#include "platform/engine/platform/CCEAGLView.h"
#include "platform/engine/platform/GLView.h"
#include "platform/ios/NSClassRegistry.h"
#include "platform/ios/ObjCRuntime.h"
#include "platform/ios/UIDevice.h"
#include "platform/ios/UIScreen.h"
#include "platform/ios/UIWindow.h"

namespace {

// The runtime knows the class, its instances and its class methods from load time on.
struct AppControllerClass {
  AppControllerClass() {
    ios::registerClass("AppController", [] { return static_cast<NSObject*>(new AppController()); });
    objc::registerClassMethod("AppController", "getPhoneState",
                              [](const objc::Dictionary*) { return objc::Value::fromString(AppController::getPhoneState()); });
    objc::registerClassMethod("AppController", "macaddress", [](const objc::Dictionary*) {
      std::optional<std::string> address = AppController::macaddress();
      return address ? objc::Value::fromString(*address) : objc::Value::nil();
    });
  }
} appControllerClass;

}  // namespace

BOOL AppController::applicationDidFinishLaunchingWithOptions(UIApplication* application, NSDictionary* launchOptions) {
  window = (new UIWindow())->initWithFrame(UIScreen::mainScreen()->bounds());

  CCEAGLView* eaglView = CCEAGLView::viewWithFrame(window->bounds(), kEAGLColorFormatRGBA8, GL_DEPTH24_STENCIL8_OES,
                                                   NO, nil, NO, 0);
  eaglView->setMultipleTouchEnabled(YES);

  viewController = new RootViewController();
  viewController->initWithNibName(nil, nil);
  viewController->setWantsFullScreenLayout(YES);
  viewController->setView(eaglView);

  // Before iOS 6 a window has no root view controller to hand rotations to.
  if (std::strtof(UIDevice::currentDevice()->systemVersion().c_str(), nullptr) < 6.0f) {
    window->addSubview(viewController->view());
  } else {
    window->setRootViewController(viewController);
  }
  window->makeKeyAndVisible();

  // The game runs full screen and must not dim or lock while it plays.
  UIApplication::sharedApplication()->setStatusBarHidden(YES);
  UIApplication::sharedApplication()->setIdleTimerDisabled(YES);

  cocos2d::GLView* glview = cocos2d::GLView::createWithEAGLView(eaglView);
  cocos2d::Director::getInstance()->setOpenGLView(glview);

  cocos2d::Application::getInstance()->run();
  return YES;
}

void AppController::applicationWillResignActive(UIApplication* application) {
  cocos2d::Director::getInstance()->pause();
}

void AppController::applicationDidBecomeActive(UIApplication* application) {
  cocos2d::Director::getInstance()->resume();
}

void AppController::applicationDidEnterBackground(UIApplication* application) {
  cocos2d::Application::getInstance()->applicationDidEnterBackground();
}

void AppController::applicationWillEnterForeground(UIApplication* application) {
  cocos2d::Application::getInstance()->applicationWillEnterForeground();
}

void AppController::applicationWillTerminate(UIApplication* application) {}

void AppController::applicationDidReceiveMemoryWarning(UIApplication* application) {
  cocos2d::Director::getInstance()->purgeCachedData();
}

AppController::~AppController() = default;
