// The launch and the life cycle through the real application delegate, engine and OS
// stand-in: what launching leaves behind, and what each life-cycle message changes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

extern "C" {
#include <lauxlib.h>
}

#include "client/ios/AppController.h"
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/lua/LuaEngine.h"
#include "platform/engine/platform/Device.h"
#include "platform/engine/platform/FileUtils.h"
#include "platform/engine/platform/GLView.h"
#include "platform/engine/renderer/Texture2D.h"
#include "platform/engine/renderer/TextureCache.h"
#include "platform/ios/LaunchOptions.h"
#include "platform/ios/NSClassRegistry.h"
#include "platform/ios/NSObject.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/UIApplication.h"
#include "tests/support/TempDirectory.h"

using cocos2d::Director;

namespace {

void writeFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

// One tick of the screen: the OS fires the display links.
void tick() { ios::RunLoop::main()->fireDisplayLinks(); }

double scriptNumber(const char* expression) {
  lua_State* L = cocos2d::LuaEngine::getInstance()->getLuaStack()->getLuaState();
  std::string chunk = std::string("return ") + expression;
  if (luaL_dostring(L, chunk.c_str()) != 0) return -1;
  double v = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return v;
}

// The launch runs once per process, so the whole life cycle is one walk through it.
TEST(LifeCycle, LaunchThenEveryMessageInTurn) {
  testsupport::TempDirectory resourcesDirectory("lifecycle"), writableDirectory("lifecycle");
  const std::string resources = resourcesDirectory.path(), writable = writableDirectory.path();
  ASSERT_EQ(mkdir((resources + "/Script").c_str(), 0777), 0);
  ASSERT_EQ(mkdir((resources + "/Images").c_str(), 0777), 0);
  writeFile(resources + "/Script/InitGame.lua",
            "launched = (launched or 0) + 1\n"
            "cc.Director:getInstance():runWithScene(cc.Scene:create())\n");
  ios::LaunchOptions options;
  options.resources = resources;
  options.writable = writable;
  options.osVersion = "7.0";
  ios::setLaunchOptions(options);
  // What the OS's loop gives every tick: autoreleased objects (the display links) have a pool.
  auto* pool = new NSAutoreleasePool();

  auto* controller = dynamic_cast<AppController*>(ios::makeObjectOfClass("AppController"));
  ASSERT_NE(controller, nullptr);
  UIApplication* app = UIApplication::sharedApplication();
  app->setDelegate(controller);
  ASSERT_TRUE(controller->applicationDidFinishLaunchingWithOptions(app, nullptr));

  Director* director = Director::getInstance();
  auto* audio = CocosDenshion::SimpleAudioEngine::getInstance();
  // Launch: the first script ran once; the accelerometer is off; the frame loop runs.
  EXPECT_EQ(scriptNumber("launched"), 1);
  EXPECT_FALSE(cocos2d::Device::isAccelerometerEnabled());
  EXPECT_TRUE(app->isStatusBarHidden());
  EXPECT_TRUE(app->isIdleTimerDisabled());
  ASSERT_NE(director->getOpenGLView(), nullptr);
  EXPECT_EQ(director->getOpenGLView()->getViewName(), "Qorvane");  // the shell's view, not a second one
  tick();
  tick();
  EXPECT_EQ(director->getTotalFrames(), 2u);

  // Background: drawing stops and the music pauses; the foreground restarts both.
  controller->applicationDidEnterBackground(app);
  EXPECT_FALSE(director->isAnimating());
  EXPECT_EQ(audio->pauseCount(), 1);
  tick();
  EXPECT_EQ(director->getTotalFrames(), 2u);
  controller->applicationWillEnterForeground(app);
  EXPECT_TRUE(director->isAnimating());
  EXPECT_EQ(audio->resumeCount(), 1);
  tick();
  EXPECT_EQ(director->getTotalFrames(), 3u);

  // Resigning active pauses the director (slower frames, no scheduler); becoming active
  // resumes it at 60 frames a second.
  controller->applicationWillResignActive(app);
  EXPECT_TRUE(director->isPaused());
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 4);
  controller->applicationDidBecomeActive(app);
  EXPECT_FALSE(director->isPaused());
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);

  // A memory warning purges cached data: textures nobody holds go, held ones stay.
  cocos2d::TextureCache* textures = director->getTextureCache();
  std::string logo = std::string(QORVANE_SOURCE_DIR) + "/app/Images/logo.png";
  std::string background = std::string(QORVANE_SOURCE_DIR) + "/app/Images/background.png";
  ASSERT_NE(textures->addImage(logo), nullptr);
  cocos2d::Texture2D* held = textures->addImage(background);
  ASSERT_NE(held, nullptr);
  held->retain();
  unsigned int purges = director->getPurgeCount();
  controller->applicationDidReceiveMemoryWarning(app);
  EXPECT_EQ(director->getPurgeCount(), purges + 1);
  EXPECT_EQ(textures->getTextureForKey(logo), nullptr);
  EXPECT_EQ(textures->getTextureForKey(background), held);
  held->release();

  // Termination does nothing.
  unsigned int frames = director->getTotalFrames();
  controller->applicationWillTerminate(app);
  EXPECT_TRUE(director->isAnimating());
  EXPECT_EQ(director->getTotalFrames(), frames);

  pool->release();
}

}  // namespace
