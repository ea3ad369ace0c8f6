// The application delegate: the launch steps as the system version decides them, the life
// cycle it forwards to the engine, and its class methods as the script bridge finds them.
#include <gtest/gtest.h>

#include "client/ios/AppController.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/platform/CCEAGLView.h"
#include "platform/engine/platform/GLView.h"
#include "platform/ios/LaunchOptions.h"
#include "platform/ios/NSClassRegistry.h"
#include "platform/ios/NetworkInterfaces.h"
#include "platform/ios/ObjCRuntime.h"
#include "platform/ios/UIViewController.h"
#include "platform/ios/UIWindow.h"
#include "tests/client/ios/RecordingApplication.h"
#include "tests/support/TempDirectory.h"

namespace {

RecordingApplication application;
testsupport::TempDirectory writable("app-controller");

// Delegates live as long as the process, as on the device: kept here, never released.
std::vector<AppController*>* launched = new std::vector<AppController*>();

AppController* launchOn(const char* version) {
  ios::LaunchOptions options;
  options.osVersion = version;
  options.writable = writable.path();
  ios::setLaunchOptions(options);
  auto* controller = dynamic_cast<AppController*>(ios::makeObjectOfClass("AppController"));
  if (controller == nullptr) return nullptr;
  launched->push_back(controller);
  NSAutoreleasePool* pool = new NSAutoreleasePool();
  EXPECT_TRUE(controller->applicationDidFinishLaunchingWithOptions(UIApplication::sharedApplication(), nil));
  pool->release();
  // What the engine autoreleased goes at the end of its frame.
  cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
  return controller;
}

TEST(AppController, LaunchPutsTheGLViewInTheWindowAsTheVersionWants) {
  struct Case {
    const char* version;
    bool asRootViewController;
  };
  const Case cases[] = {{"5.1", false}, {"5.1.1", false}, {"6.0", true}, {"7.0", true}};
  for (const Case& c : cases) {
    application.calls.clear();
    AppController* controller = launchOn(c.version);
    ASSERT_NE(controller, nullptr) << "AppController is not a registered delegate class";
    UIWindow* window = UIApplication::sharedApplication()->keyWindow();
    ASSERT_NE(window, nullptr) << c.version;
    ASSERT_EQ(window->subviews().size(), 1u) << c.version;
    auto* view = dynamic_cast<CCEAGLView*>(window->subviews()[0]);
    ASSERT_NE(view, nullptr) << c.version;
    UIViewController* viewController = view->viewController();
    ASSERT_NE(viewController, nullptr) << c.version;
    EXPECT_EQ(window->rootViewController(), c.asRootViewController ? viewController : nullptr) << c.version;

    EXPECT_TRUE(viewController->wantsFullScreenLayout());
    EXPECT_TRUE(view->isMultipleTouchEnabled());
    EXPECT_EQ(view->pixelFormat(), kEAGLColorFormatRGBA8);
    EXPECT_EQ(view->depthFormat(), 0x88F0u);
    EXPECT_EQ(view->getWidth(), 320);
    EXPECT_EQ(view->getHeight(), 480);
    EXPECT_TRUE(UIApplication::sharedApplication()->isStatusBarHidden());
    EXPECT_TRUE(UIApplication::sharedApplication()->isIdleTimerDisabled());
    EXPECT_EQ(cocos2d::Director::getInstance()->getOpenGLView()->getEAGLView(), view);
    EXPECT_EQ(application.calls, (std::vector<std::string>{"launch"}));
  }
}

TEST(AppController, ForwardsTheLifeCycleToTheEngine) {
  AppController* controller = launchOn("7.0");
  ASSERT_NE(controller, nullptr);
  UIApplication* app = UIApplication::sharedApplication();
  cocos2d::Director* director = cocos2d::Director::getInstance();
  application.calls.clear();
  // The OS delivers every message inside an autorelease pool.
  NSAutoreleasePool* pool = new NSAutoreleasePool();

  controller->applicationWillResignActive(app);
  EXPECT_TRUE(director->isPaused());
  controller->applicationDidBecomeActive(app);
  EXPECT_FALSE(director->isPaused());

  const unsigned purges = director->getPurgeCount();
  controller->applicationDidReceiveMemoryWarning(app);
  EXPECT_EQ(director->getPurgeCount(), purges + 1);

  controller->applicationDidEnterBackground(app);
  controller->applicationWillEnterForeground(app);
  controller->applicationWillTerminate(app);
  pool->release();
  EXPECT_EQ(application.calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST(AppController, ScriptsReachItsClassMethodsThroughTheBridge) {
  ios::LaunchOptions options;
  options.writable = writable.path();
  ios::setLaunchOptions(options);
  const std::vector<ios::NetworkInterface> none;
  ios::setNetworkInterfacesForTesting(&none);

  objc::ClassMethod getPhoneState = objc::findClassMethod("AppController", "getPhoneState");
  objc::ClassMethod macaddress = objc::findClassMethod("AppController", "macaddress");
  ASSERT_NE(getPhoneState, nullptr);
  ASSERT_NE(macaddress, nullptr);
  const objc::Value state = getPhoneState(nullptr);
  EXPECT_EQ(state.type, objc::Value::Type::String);
  EXPECT_EQ(state.string, AppController::getPhoneState());
  EXPECT_EQ(macaddress(nullptr).type, objc::Value::Type::Nil);

  const std::vector<ios::NetworkInterface> en0 = {{"en0", 3, {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f}}};
  ios::setNetworkInterfacesForTesting(&en0);
  EXPECT_EQ(macaddress(nullptr).string, "0A1B2C3D4E5F");
  ios::setNetworkInterfacesForTesting(nullptr);
}

}  // namespace
