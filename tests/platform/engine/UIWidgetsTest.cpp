// The ui controls' looks (check box, slider, loading bar, text atlas, bitmap-font text) and the
// views built on the layout (scroll, list and page views) with what they hold and where.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/ui/UICheckBox.h"
#include "platform/engine/ui/UIImageView.h"
#include "platform/engine/ui/UIListView.h"
#include "platform/engine/ui/UILoadingBar.h"
#include "platform/engine/ui/UIPageView.h"
#include "platform/engine/ui/UIScrollView.h"
#include "platform/engine/ui/UISlider.h"
#include "platform/engine/ui/UITextAtlas.h"
#include "platform/engine/ui/UITextBMFont.h"
#include "tests/platform/engine/GLFixture.h"
#include "tests/platform/engine/ImageFixtures.h"
#include "tests/support/TempDirectory.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// The initialiser runs before main, so the environment is registered by the time the tests start.
// GoogleTest takes ownership of the pointer and calls its SetUp ahead of the first test; nothing
// here may delete it.
const ::testing::Environment* const gGL = ::testing::AddGlobalTestEnvironment(new enginetest::GLEnvironment());

class UIWidgetsTest : public ::testing::Test {
 protected:
  // The images differ in size on purpose for the checks below: a content size of 10 x 10 can come
  // from the box but not from the 40 x 6 bar or the 4 x 4 ball.
  void SetUp() override {
    _box = _files.write("box.png", enginetest::solidPng(10, 10, 255, 0, 0, 255));
    _bar = _files.write("bar.png", enginetest::solidPng(40, 6, 0, 255, 0, 255));
    _ball = _files.write("ball.png", enginetest::solidPng(4, 4, 0, 0, 255, 255));
    // 16 x 8 cuts into two cells of 8 x 8, enough for the atlas characters 0 and 1.
    _map = _files.write("map.png", enginetest::solidPng(16, 8, 255, 255, 255, 255));
    // A line of n letters A measures 5n x 12: the advance and the line height count, not the 4 x 8
    // glyph. The page is named without a directory, so map.png has to lie beside the font file.
    const std::string fnt = "common lineHeight=12\npage id=0 file=\"map.png\"\n"
                            "char id=65 x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=5\n";
    _font = _files.write("font.fnt", enginetest::Bytes(fnt.begin(), fnt.end()));
  }
  // Widgets from the create calls belong to the autorelease pool. Clearing it here releases them
  // after each test, while the fixture and its image files still exist.
  void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }

  // The names of the shown sprites among named, joined by +.
  static std::string shown(std::initializer_list<std::pair<const char*, Sprite*>> named) {
    // Names come out in the order of the list, not of drawing, so the expected strings must keep
    // that order. With nothing visible the result is empty.
    std::string out;
    for (const auto& [name, sprite] : named) {
      if (!sprite->isVisible()) continue;
      if (!out.empty()) out += "+";
      out += name;
    }
    return out;
  }
  static std::string looks(CheckBox* c) {
    return shown({{"box", c->getBackGroundRenderer()},
                  {"pressed", c->getBackGroundSelectedRenderer()},
                  {"cross", c->getFrontCrossRenderer()},
                  {"disabled", c->getBackGroundDisabledRenderer()},
                  {"disabled cross", c->getFrontCrossDisabledRenderer()}});
  }

  testsupport::TempDirectory _files;
  std::string _box, _bar, _ball, _map, _font;
};

TEST_F(UIWidgetsTest, TheCheckBoxShowsItsCrossWhileSelected) {
  struct Case {
    bool selected;
    bool pressed;
    const char* looks;
  };
  // The two flags act apart: pressed swaps the box for the pressed picture, and selected adds the
  // cross to whichever of them is shown.
  const Case cases[] = {
      {false, false, "box"},
      {true, false, "box+cross"},
      {false, true, "pressed"},
      {true, true, "pressed+cross"},
  };
  for (const Case& c : cases) {
    // The textures are, in order, the box, the pressed box, the cross, the disabled box and the
    // disabled cross. The cross is the 4 x 4 ball, so the size of 10 x 10 checked below is the
    // box's.
    CheckBox* box = CheckBox::create(_box, _box, _ball, _box, _ball);
    ASSERT_NE(box, nullptr);
    box->setSelectedState(c.selected);
    box->setHighlighted(c.pressed);
    EXPECT_EQ(looks(box), c.looks) << c.selected << c.pressed;
    EXPECT_EQ(box->getSelectedState(), c.selected);
    EXPECT_EQ(box->getContentSize(), Size(10, 10));
    box->setEnabled(false);  // the enabled flag changes no look
    EXPECT_EQ(looks(box), c.looks) << c.selected << c.pressed << ", disabled";
  }
  // The source has no pressed or disabled textures, and it is selected before cloning. The clone
  // must therefore carry over the textures, the size and the selected state to show box+cross.
  CheckBox* clone = dynamic_cast<CheckBox*>([&] {
    CheckBox* box = CheckBox::create(_box, "", _ball, "", "");
    box->setSelectedState(true);
    return box->clone();
  }());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(looks(clone), "box+cross");
  EXPECT_EQ(clone->getContentSize(), Size(10, 10));
}

TEST_F(UIWidgetsTest, TheSliderAndTheLoadingBarShowTheirPercent) {
  struct Case {
    int percent;
    int shown;
    float ballX;
  };
  // ballX is the bar's width of 40 times the percent: 25 gives 10. Values out of range are
  // clamped, so -5 acts as 0 and 150 as 100, in what getPercent returns as well as in what is
  // drawn.
  const Case cases[] = {{0, 0, 0}, {25, 25, 10}, {50, 50, 20}, {100, 100, 40}, {-5, 0, 0}, {150, 100, 40}};
  for (const Case& c : cases) {
    Slider* slider = Slider::create();
    slider->loadBarTexture(_bar);
    slider->loadProgressBarTexture(_bar);
    slider->loadSlidBallTextures(_ball, "", "");
    slider->setPercent(c.percent);
    EXPECT_EQ(slider->getPercent(), c.shown) << c.percent;
    EXPECT_EQ(slider->getContentSize(), Size(40, 6));
    // The ball stands at half the bar's height, 6 / 2 = 3, and the filled part below is as wide as
    // the ball's x, so the two stay together.
    EXPECT_EQ(slider->getSlidBallRenderer()->getPosition(), Vec2(c.ballX, 3)) << c.percent;
    EXPECT_EQ(slider->getProgressBarRenderer()->getContentSize(), Size(c.ballX, 6)) << c.percent;

    LoadingBar* bar = LoadingBar::create(_bar, c.percent);
    EXPECT_EQ(bar->getPercent(), c.shown) << c.percent;
    EXPECT_EQ(bar->getContentSize(), Size(40, 6));
    auto* image = static_cast<Sprite*>(bar->getVirtualRenderer());
    // The bar is filled by narrowing the sprite's texture rect: at 25 percent it takes 10 of the
    // 40 pixels. The height stays 6, and the sprite stays at the left edge.
    EXPECT_EQ(image->getTextureRect().size, Size(c.ballX, 6)) << c.percent;
    EXPECT_EQ(image->getPosition(), Vec2(0, 3));
  }
  Slider* slider = Slider::create();
  // The three states get different images, and highlighting must leave just the pressed ball
  // visible. No bar texture is loaded, so the balls do not depend on one.
  slider->loadSlidBallTextures(_ball, _bar, _box);
  slider->setHighlighted(true);
  EXPECT_EQ(shown({{"normal", slider->getSlidBallNormalRenderer()},
                   {"pressed", slider->getSlidBallPressedRenderer()},
                   {"disabled", slider->getSlidBallDisabledRenderer()}}),
            "pressed");
  // The starting percent depends on the factory: with a texture and no percent it is 0, with no
  // arguments at all it is 100.
  EXPECT_EQ(LoadingBar::create(_bar)->getPercent(), 0);
  EXPECT_EQ(LoadingBar::create()->getPercent(), 100);
}

TEST_F(UIWidgetsTest, TheTextWidgetsTakeTheSizeOfTheirText) {
  // Each character takes one 8 x 8 cell and "0" is the first in the map, so four characters
  // measure 32 x 8.
  TextAtlas* atlas = TextAtlas::create("0101", _map, 8, 8, "0");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->getContentSize(), Size(32, 8));
  EXPECT_EQ(atlas->getStringValue(), "0101");
  atlas->setStringValue("1");
  EXPECT_EQ(atlas->getContentSize(), Size(8, 8));
  atlas->setProperty("00", _files.path() + "/absent.png", 8, 8, "0");  // refused: kept as it was
  // The refusal covers the whole call: the new string "00" is dropped together with the image that
  // cannot be loaded.
  EXPECT_EQ(atlas->getStringValue(), "1");
  auto* atlasClone = dynamic_cast<TextAtlas*>(atlas->clone());
  ASSERT_NE(atlasClone, nullptr);
  EXPECT_EQ(atlasClone->getContentSize(), Size(8, 8));
  EXPECT_EQ(TextAtlas::create()->getContentSize(), Size());

  TextBMFont* text = TextBMFont::create("AAA", _font);
  ASSERT_NE(text, nullptr);
  // Three advances of 5 make 15, and the height is the font's line height of 12.
  EXPECT_EQ(text->getContentSize(), Size(15, 12));
  text->setText("A");
  EXPECT_EQ(text->getContentSize(), Size(5, 12));
  text->setFntFile(_map);  // not a font: kept
  EXPECT_EQ(text->getContentSize(), Size(5, 12));
  auto* textClone = dynamic_cast<TextBMFont*>(text->clone());
  ASSERT_NE(textClone, nullptr);
  EXPECT_EQ(textClone->getStringValue(), "A");
  EXPECT_EQ(textClone->getContentSize(), Size(5, 12));
  // Without a font the text waits and shows nothing.
  TextBMFont* waiting = TextBMFont::create();
  // The text is kept although it cannot be measured yet. Once the font arrives, the size becomes 2
  // * 5 = 10 by 12 without another setText.
  waiting->setText("AA");
  EXPECT_EQ(waiting->getContentSize(), Size());
  waiting->setFntFile(_font);
  EXPECT_EQ(waiting->getContentSize(), Size(10, 12));
}

TEST_F(UIWidgetsTest, AScrollViewKeepsItsChildrenInItsInnerContainer) {
  ui::ScrollView* view = ui::ScrollView::create();
  view->setSize(Size(50, 40));
  EXPECT_EQ(view->getContentSize(), Size(50, 40));
  Layout* inner = view->getInnerContainer();
  EXPECT_EQ(inner->getContentSize(), Size(50, 40));
  ImageView* image = ImageView::create(_box);
  // The view hands the child on to its inner container, so the child's parent is the container and
  // the view's own count stays 0. Code that walks the view's children will not find it there.
  view->addChild(image);
  EXPECT_EQ(image->getParent(), inner);
  EXPECT_EQ(view->getChildrenCount(), 0);
  // Taller than the view, it stands with its top at the view's top.
  view->setInnerContainerSize(Size(20, 100));
  // The inner container is never narrower than the view here: the asked width of 20 is raised to
  // 50, while the height of 100 is taken. With y upwards, matching tops means y = 40 - 100 = -60.
  EXPECT_EQ(inner->getContentSize(), Size(50, 100));
  EXPECT_EQ(inner->getPosition(), Vec2(0, -60));
  // Disabling has to reach the image through the inner container, and removeChild on the view must
  // look in there too.
  view->setEnabled(false);
  EXPECT_FALSE(image->isEnabled());
  view->removeChild(image);
  EXPECT_EQ(inner->getChildrenCount(), 0);
}

TEST_F(UIWidgetsTest, AListViewStacksItsItemsFromTheTop) {
  ListView* list = ListView::create();
  list->setSize(Size(50, 40));
  ImageView* first = ImageView::create(_box);  // 10 x 10, anchored at its middle
  ImageView* second = ImageView::create(_bar);  // 40 x 6
  list->pushBackCustomItem(first);
  list->pushBackCustomItem(second);
  // Items are centred across, 50 / 2 = 25, and stacked down from 40. The first has its middle at
  // 40 - 5 = 35, the second at 40 - 10 - 3 = 27.
  EXPECT_EQ(first->getPosition(), Vec2(25, 35));
  EXPECT_EQ(second->getPosition(), Vec2(25, 27));
  EXPECT_EQ(list->getItem(1), second);
  // An index outside the list, past the end or negative, gives null.
  EXPECT_EQ(list->getItem(2), nullptr);
  EXPECT_EQ(list->getItem(-1), nullptr);
  ASSERT_EQ(list->getItems().size(), 2u);
  // Items taller than the view grow the inner container, whose top stays at the view's top.
  for (int i = 0; i < 4; ++i) list->pushBackCustomItem(ImageView::create(_box));
  // The heights add up to 10 + 6 + 4 * 10 = 56, so the container stands at 40 - 56 = -16.
  // Positions are measured inside it, which moves the first item to 56 - 5 = 51.
  EXPECT_EQ(list->getInnerContainerSize(), Size(50, 56));
  EXPECT_EQ(list->getInnerContainer()->getPosition(), Vec2(0, -16));
  EXPECT_EQ(first->getPosition(), Vec2(25, 51));
  // Removing the child also drops it from the items and lays out the rest again: the container
  // shrinks to 46, and the bar, now on top, has its middle at 46 - 3 = 43.
  list->removeChild(first);
  EXPECT_EQ(list->getItem(0), second);
  EXPECT_EQ(list->getInnerContainerSize(), Size(50, 46));
  EXPECT_EQ(second->getPosition(), Vec2(25, 43));
}

TEST_F(UIWidgetsTest, APageViewPlacesItsPagesSideBySide) {
  PageView* pages = PageView::create();
  pages->setSize(Size(30, 20));
  Layout* first = Layout::create();
  pages->addPage(first);
  ImageView* image = ImageView::create(_box);
  // The last argument says whether a missing page may be made; page 0 exists, so it does not
  // matter here.
  pages->addWidgetToPage(image, 0, false);
  EXPECT_EQ(image->getParent(), first);
  pages->addWidgetToPage(ImageView::create(_box), 1, false);  // no page 1, none made
  EXPECT_EQ(pages->getPages().size(), 1u);
  ImageView* later = ImageView::create(_box);
  // Index 5 is far past the end, yet one page is made and appended as page 1; the gap is not
  // filled with empty pages.
  pages->addWidgetToPage(later, 5, true);
  ASSERT_EQ(pages->getPages().size(), 2u);
  EXPECT_EQ(later->getParent(), pages->getPages()[1]);
  pages->addPage(first);  // it has a parent already
  EXPECT_EQ(pages->getPages().size(), 2u);
  // Each page is the view's size; the second stands one view's width to the right.
  for (size_t i = 0; i < 2; ++i) {
    auto* page = static_cast<Layout*>(pages->getPages()[i]);
    EXPECT_EQ(page->getContentSize(), Size(30, 20));
    EXPECT_EQ(page->getBoundingBox().origin, Vec2(30.f * i, 0)) << i;
  }
  // The flag must travel from the view through the page to the widget on it.
  pages->setEnabled(false);
  EXPECT_FALSE(later->isEnabled());
}

}  // namespace
