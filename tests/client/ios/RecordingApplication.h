// An engine application object for the shell's tests: the one instance, recording the
// life-cycle calls that reach it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/platform/Application.h"

class RecordingApplication : public cocos2d::Application {
 public:
  bool applicationDidFinishLaunching() override {
    calls.push_back("launch");
    return true;
  }
  void applicationDidEnterBackground() override { calls.push_back("background"); }
  void applicationWillEnterForeground() override { calls.push_back("foreground"); }
  void applicationScreenSizeChanged(int newWidth, int newHeight) override {
    calls.push_back("screen " + std::to_string(newWidth) + "x" + std::to_string(newHeight));
  }

  std::vector<std::string> calls;
};
