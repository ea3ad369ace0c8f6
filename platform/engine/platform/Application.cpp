// The engine's application object and its display-linked frame loop.
#include "platform/engine/platform/Application.h"

#include <cmath>

#include "platform/engine/base/Director.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/ios/CADisplayLink.h"
#include "platform/ios/LaunchOptions.h"

namespace cocos2d {

namespace {
Application* gApplication = nullptr;
}

// The newest instance becomes the one getInstance returns, replacing an earlier one.
Application::Application() { gApplication = this; }

Application::~Application() {
  stopMainLoop();
  // Clears the pointer just when it still names this object, so destroying an older instance
  // leaves a newer one registered.
  if (gApplication == this) gApplication = nullptr;
}

Application* Application::getInstance() { return gApplication; }

int Application::run() {
  // The OS stand-in's --ca-file is what HTTPS servers are checked against; the HTTP client
  // keeps it as its own setting.
  const std::string& caFile = ios::launchOptions().caFile;
  if (!caFile.empty()) network::HttpClient::getInstance()->setCAFile(caFile);
  if (!applicationDidFinishLaunching()) return 0;
  Director::getInstance()->startAnimation();
  return 0;
}

void Application::setAnimationInterval(double interval) { startMainLoop(interval); }

void Application::startMainLoop(double interval) {
  // Drops the running link first; otherwise two links would each call mainLoop.
  stopMainLoop();
  _displayLink = CADisplayLink::displayLinkWithTarget([] { Director::getInstance()->mainLoop(); });
  // The display refreshes 60 times a second; the interval is a whole number of refreshes.
  long frames = std::lround(interval * 60.0);
  // An interval of 1/30 gives 2 refreshes and 1/60 gives 1; an interval of 0 rounds to 0 and is
  // raised to 1.
  _displayLink->setFrameInterval(frames < 1 ? 1 : static_cast<int>(frames));
  _displayLink->addToRunLoop();
}

void Application::stopMainLoop() {
  if (_displayLink == nullptr) return;
  _displayLink->invalidate();
  // Clearing the pointer makes a second stop return early, as when the destructor follows an
  // explicit stop.
  _displayLink = nullptr;
}

LanguageType Application::getCurrentLanguage() { return LanguageType::ENGLISH; }
const char* Application::getCurrentLanguageCode() { return "en"; }
Application::Platform Application::getTargetPlatform() { return Platform::OS_IPHONE; }

void Application::applicationScreenSizeChanged(int newWidth, int newHeight) {
  _lastScreenWidth = newWidth;
  _lastScreenHeight = newHeight;
}

}  // namespace cocos2d
