// Dragging the scroll view and the table view with touches sent through the GL view and the
// engine's dispatcher: moves inside and beyond the limits, the start threshold, a finger
// outside the view, and the slide after release from the recorded scroll distance.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/2d/Scene.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/extensions/ScrollView.h"
#include "platform/engine/extensions/TableView.h"
#include "platform/engine/platform/GLView.h"

using namespace cocos2d;
using extension::ScrollView;
using extension::TableView;
using extension::TableViewCell;
using Direction = ScrollView::Direction;

namespace {

// A frame of 640 x 960 pixels showing a design area of 320 x 480: both scale factors 2, so
// with the device's 326 dots per inch a drag starts after 7/160 * 326 / 2 = 7.13 units.
const float kDesignWidth = 320, kDesignHeight = 480, kFrameScale = 2;
const float kView = 100, kLength = 300, kCell = 30;

class DesignEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    GLView* view = GLView::createWithRect("drag", Rect(0, 0, kDesignWidth * kFrameScale, kDesignHeight * kFrameScale));
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::SHOW_ALL);
    Director::getInstance()->setOpenGLView(view);
  }
  void TearDown() override { Director::destroyInstance(); }
};
const ::testing::Environment* const gDesign = ::testing::AddGlobalTestEnvironment(new DesignEnvironment());

// A finger at a point of the design area in GL coordinates, sent as the OS sends it.
void touch(void (GLView::*phase)(int, intptr_t[], float[], float[]), Vec2 at) {
  intptr_t id = 1;
  float x = at.x * kFrameScale, y = (kDesignHeight - at.y) * kFrameScale;
  (Director::getInstance()->getOpenGLView()->*phase)(1, &id, &x, &y);
}
void began(Vec2 at) { touch(&GLView::handleTouchesBegin, at); }
void moved(Vec2 at) { touch(&GLView::handleTouchesMove, at); }
void ended(Vec2 at) { touch(&GLView::handleTouchesEnd, at); }

class Rows : public extension::TableViewDataSource, public extension::TableViewDelegate {
 public:
  Size tableCellSizeForIndex(TableView*, ssize_t) override { return Size(kCell, kCell); }
  TableViewCell* tableCellAtIndex(TableView*, ssize_t) override { return TableViewCell::create(); }
  ssize_t numberOfCellsInTableView(TableView*) override { return ssize_t(kLength / kCell); }
  void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
  std::vector<ssize_t> touched;
};

// A scroll view or a table view of 100 x 100 at (50, 50) of a running scene, its content
// 300 long along its direction (the table view's made of ten rows of 30).
struct Fixture {
  Scene* scene = Scene::create();
  Rows rows;
  ScrollView* view = nullptr;

  Fixture(bool table, Direction direction) {
    const Size content = direction == Direction::HORIZONTAL ? Size(kLength, kView) : Size(kView, kLength);
    if (table) {
      TableView* t = TableView::create(&rows, Size(kView, kView));
      t->setDelegate(&rows);
      t->setDirection(direction);
      t->reloadData();
      view = t;
    } else {
      view = ScrollView::create(Size(kView, kView));
      view->setDirection(direction);
      view->setContentSize(content);
    }
    view->setPosition(50, 50);
    scene->addChild(view);
    scene->onEnter();
  }
  ~Fixture() {
    scene->onExit();
    PoolManager::getInstance()->getCurrentPool()->clear();
  }
};

class ScrollViewDragTest : public ::testing::TestWithParam<bool> {};

TEST_P(ScrollViewDragTest, MovesAreResistedOnlyBeyondTheLimits) {
  struct Case {
    const char* what;
    Direction direction;
    Vec2 offset;               // where the container stands when the finger goes down
    std::vector<Vec2> moves;   // finger moves after the one that starts the drag
    std::vector<Vec2> offsets; // the content offset after each
  };
  // The limits: vertical from -200 to 0, horizontal from -200 to 0, the other axis 0 to 0.
  const Case cases[] = {
      {"within the limits", Direction::VERTICAL, {0, -100}, {{0, 10}, {0, -25}}, {{0, -90}, {0, -115}}},
      {"beyond the upper limit", Direction::VERTICAL, {0, 20}, {{0, 10}, {0, -10}}, {{0, 23.5f}, {0, 20}}},
      {"beyond the lower limit", Direction::VERTICAL, {0, -250}, {{0, -10}}, {{0, -253.5f}}},
      {"at 0, then beyond it", Direction::VERTICAL, {0, 0}, {{0, 10}, {0, 10}}, {{0, 10}, {0, 13.5f}}},
      {"at the lower limit", Direction::VERTICAL, {0, -200}, {{0, -10}, {0, -10}}, {{0, -210}, {0, -213.5f}}},
      {"vertical ignores x", Direction::VERTICAL, {0, -100}, {{40, 10}}, {{0, -90}}},
      {"horizontal beyond its limit", Direction::HORIZONTAL, {20, 0}, {{10, 10}}, {{23.5f, 0}}},
      {"horizontal within", Direction::HORIZONTAL, {-100, 0}, {{-10, 0}}, {{-110, 0}}},
      // Both ways: x has no room at all (0 to 0), so any x beyond 0 is resisted.
      {"both, one axis beyond", Direction::BOTH, {20, -100}, {{10, 10}}, {{23.5f, -90}}},
      {"both, within", Direction::BOTH, {0, -100}, {{0, 10}}, {{0, -90}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f(GetParam(), c.direction);
    f.view->setContentOffset(c.offset);
    Vec2 finger(100, 100);
    began(finger);
    // The starting move: long enough in the view's direction, and moving nothing.
    const Vec2 start = c.direction == Direction::HORIZONTAL ? Vec2(8, 0) : Vec2(0, 8);
    finger = finger + start;
    moved(finger);
    EXPECT_TRUE(f.view->isTouchMoved());
    EXPECT_TRUE(f.view->getContentOffset() == c.offset);
    for (size_t i = 0; i < c.moves.size(); ++i) {
      finger = finger + c.moves[i];
      moved(finger);
      Vec2 at = f.view->getContentOffset();
      EXPECT_FLOAT_EQ(at.x, c.offsets[i].x) << "move " << i;
      EXPECT_FLOAT_EQ(at.y, c.offsets[i].y) << "move " << i;
    }
    ended(finger);
  }
}

TEST_P(ScrollViewDragTest, ADragStartsAfterSevenHundredSixtiethsOfAnInch) {
  struct Case {
    const char* what;
    Vec2 offset;
    float first, second;  // finger distances from where it went down
    bool startsAtSecond;
  };
  const Case cases[] = {
      {"short moves do nothing", {0, -100}, 5, 7.0f, false},
      {"the threshold is crossed", {0, -100}, 7.0f, 7.2f, true},
      // Resisted, 7.5 would be 2.6; the threshold takes the finger's own distance.
      {"beyond the limit, the unresisted distance counts", {0, 20}, 3, 7.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f(GetParam(), Direction::VERTICAL);
    f.view->setContentOffset(c.offset);
    began({100, 100});
    moved({100, 100 + c.first});
    EXPECT_FALSE(f.view->isTouchMoved());
    moved({100, 100 + c.second});
    EXPECT_EQ(f.view->isTouchMoved(), c.startsAtSecond);
    EXPECT_TRUE(f.view->getContentOffset() == c.offset);
    // The point the next move is measured from is the one that started the drag.
    moved({100, 100 + c.second + 10});
    EXPECT_EQ(f.view->getContentOffset().y - c.offset.y, !c.startsAtSecond ? 0.0f : c.offset.y > 0 ? 3.5f : 10.0f);
    ended({100, 100});
  }
}

TEST_P(ScrollViewDragTest, TheContentFollowsAFingerOutsideTheView) {
  Fixture f(GetParam(), Direction::VERTICAL);
  f.view->setContentOffset({0, -200});
  began({100, 60});
  moved({100, 70});     // starts the drag
  moved({100, 160});    // above the view, which ends at y 150
  EXPECT_FLOAT_EQ(f.view->getContentOffset().y, -110);
  moved({300, 240});    // right of it too
  EXPECT_FLOAT_EQ(f.view->getContentOffset().y, -30);
  moved({10, 200});
  EXPECT_FLOAT_EQ(f.view->getContentOffset().y, -70);
  ended({10, 200});

  // A finger that went down outside the view is not tracked: it moves nothing.
  f.view->setContentOffset({0, -100});
  began({10, 10});
  moved({10, 40});
  moved({10, 80});
  EXPECT_FLOAT_EQ(f.view->getContentOffset().y, -100);
  ended({10, 80});
  // Nor does one while the view is hidden.
  began({100, 100});
  f.view->setVisible(false);
  moved({100, 120});
  moved({100, 140});
  EXPECT_FLOAT_EQ(f.view->getContentOffset().y, -100);
  ended({100, 140});
}

TEST_P(ScrollViewDragTest, TheReleaseSlidesFromTheRecordedDistance) {
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  struct Case {
    const char* what;
    Vec2 offset;
    float lastMove;
    float recorded;  // the scroll distance of the last move
  };
  const Case cases[] = {
      {"within the limits", {0, -100}, 10, 10},
      {"beyond a limit", {0, 5}, 10, 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f(GetParam(), Direction::VERTICAL);
    f.view->setContentOffset(c.offset);
    began({100, 100});
    moved({100, 110});
    moved({100, 110 + c.lastMove});
    EXPECT_FLOAT_EQ(f.view->getScrollDistance().y, c.recorded);
    const float released = f.view->getContentOffset().y;
    ended({100, 110 + c.lastMove});
    scheduler->update(1.0f / 60);
    EXPECT_FLOAT_EQ(f.view->getContentOffset().y, released + c.recorded);
    scheduler->update(1.0f / 60);
    EXPECT_FLOAT_EQ(f.view->getContentOffset().y, released + c.recorded + c.recorded * 0.95f);
    // The slide ends, and a container left beyond its limits bounces back to them.
    for (int frame = 0; frame < 600; ++frame) scheduler->update(1.0f / 60);
    const float y = f.view->getContentOffset().y;
    EXPECT_LE(y, 0);
    EXPECT_GE(y, -200);
    if (c.offset.y > 0) {
      EXPECT_FLOAT_EQ(y, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ScrollAndTable, ScrollViewDragTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "TableView" : "ScrollView");
                         });

TEST(TableViewTouchTest, ADragIsNoTapOnTheCell) {
  Fixture f(true, Direction::VERTICAL);
  // Rows fill from the bottom of the container: at -200 the view shows rows 6 to 9.
  f.view->setContentOffset({0, -200});
  began({60, 55});
  ended({60, 55});
  began({60, 85});
  moved({60, 95});
  moved({60, 105});
  ended({60, 105});
  EXPECT_EQ(f.rows.touched, (std::vector<ssize_t>{6}));
}

}  // namespace
