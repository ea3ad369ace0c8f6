// The engine's application object: the one instance the game derives from, its launch and
// life-cycle hooks, and the display-linked frame loop that drives the director.
#pragma once

#include <string>

class CADisplayLink;

namespace cocos2d {

enum class LanguageType { ENGLISH = 0, CHINESE, FRENCH, ITALIAN, GERMAN, SPANISH, DUTCH, RUSSIAN, KOREAN, JAPANESE };

class Application {
 public:
  enum class Platform { OS_WINDOWS, OS_LINUX, OS_MAC, OS_ANDROID, OS_IPHONE, OS_IPAD };

  Application();
  virtual ~Application();
  static Application* getInstance();

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  virtual void setAnimationInterval(double interval);
  virtual LanguageType getCurrentLanguage();
  virtual const char* getCurrentLanguageCode();
  virtual Platform getTargetPlatform();
  virtual void applicationScreenSizeChanged(int newWidth, int newHeight);

  // Hands the HTTP client the launch's CA file, calls the launch handler and, when it returns
  // true, starts the frame loop.
  int run();

  // Added by the client (engine_ext/platform/ApplicationURL.cpp).
  void openURL(const char* url);
  void dial(const char* number);

  // The last size that the OS reported (for tests).
  int lastScreenWidth() const { return _lastScreenWidth; }
  int lastScreenHeight() const { return _lastScreenHeight; }

 private:
  void startMainLoop(double interval);
  void stopMainLoop();

  CADisplayLink* _displayLink = nullptr;
  int _lastScreenWidth = 0;
  int _lastScreenHeight = 0;
};

}  // namespace cocos2d
