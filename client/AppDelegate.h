// The game's application object: the launch sequence that prepares the engine, the Lua
// state and the script library, and the background and foreground handlers.
#pragma once

#include "platform/engine/platform/Application.h"

class AppDelegate : private cocos2d::Application {
 public:
  AppDelegate();
  ~AppDelegate() override;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
