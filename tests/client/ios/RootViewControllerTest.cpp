// The game's view controller: its orientation answers, and the screen size it reports after a
// rotation only when the director has a GL view with its OpenGL ES view.
#include <gtest/gtest.h>

#include "client/ios/RootViewController.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/platform/CCEAGLView.h"
#include "platform/engine/platform/GLView.h"
#include "platform/ios/LaunchOptions.h"
#include "tests/client/ios/RecordingApplication.h"

namespace {

RecordingApplication application;

RootViewController* makeController() {
  auto* controller = new RootViewController();
  controller->initWithNibName(nil, nil);
  return controller;
}

TEST(RootViewController, KeepsThePortrait) {
  RootViewController* controller = makeController();
  const struct {
    int orientation;
    bool accepted;
  } cases[] = {
      {UIInterfaceOrientationUnknown, false},      {UIInterfaceOrientationPortrait, true},
      {UIInterfaceOrientationPortraitUpsideDown, true}, {UIInterfaceOrientationLandscapeRight, false},
      {UIInterfaceOrientationLandscapeLeft, false}, {5, false}, {6, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(controller->shouldAutorotateToInterfaceOrientation(static_cast<UIInterfaceOrientation>(c.orientation)),
              c.accepted)
        << c.orientation;
  }
  EXPECT_EQ(controller->supportedInterfaceOrientations(), 2u);
  EXPECT_FALSE(controller->shouldAutorotate());
  EXPECT_TRUE(controller->prefersStatusBarHidden());
  controller->release();
}

// In one test, in this order, because the director keeps its GL view once it has one.
TEST(RootViewController, ReportsTheViewsSizeInPointsOnlyWithAGLView) {
  RootViewController* controller = makeController();
  ASSERT_EQ(cocos2d::Director::getInstance()->getOpenGLView(), nullptr);
  controller->didRotateFromInterfaceOrientation(UIInterfaceOrientationPortrait);
  EXPECT_TRUE(application.calls.empty());

  ios::LaunchOptions options;
  options.scale = 2;
  ios::setLaunchOptions(options);
  NSAutoreleasePool* pool = new NSAutoreleasePool();
  CCEAGLView* view = CCEAGLView::viewWithFrame(CGRectMake(0, 0, 320, 568), kEAGLColorFormatRGBA8,
                                               GL_DEPTH24_STENCIL8_OES, NO, nil, NO, 0);
  controller->setView(view);
  cocos2d::Director::getInstance()->setOpenGLView(cocos2d::GLView::createWithEAGLView(view));
  pool->release();
  controller->didRotateFromInterfaceOrientation(UIInterfaceOrientationPortraitUpsideDown);
  EXPECT_EQ(application.calls, (std::vector<std::string>{"screen 320x568"}));
  controller->release();
}

}  // namespace
