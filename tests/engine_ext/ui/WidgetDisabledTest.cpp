// Disabled widgets stay on screen (layouts, the views built on them, and all they hold, do
// not), and a button shows its disabled look while disabled and its normal look again once
// enabled; disabled widgets are read back from Mesa.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/renderer/Renderer.h"
#include "platform/engine/ui/UIButton.h"
#include "platform/engine/ui/UICheckBox.h"
#include "platform/engine/ui/UIImageView.h"
#include "platform/engine/ui/UILayout.h"
#include "platform/engine/ui/UIListView.h"
#include "platform/engine/ui/UILoadingBar.h"
#include "platform/engine/ui/UIPageView.h"
#include "platform/engine/ui/UIScrollView.h"
#include "platform/engine/ui/UISlider.h"
#include "platform/engine/ui/UIText.h"
#include "platform/engine/ui/UITextAtlas.h"
#include "platform/engine/ui/UITextBMFont.h"
#include "platform/engine/ui/UITextBox.h"
#include "platform/engine/ui/UITextField.h"
#include "tests/platform/engine/GLFixture.h"
#include "tests/platform/engine/ImageFixtures.h"
#include "tests/support/TempDirectory.h"

using namespace cocos2d;
using ui::Button;
using ui::ImageView;
using ui::Layout;
using ui::ListView;
using ui::PageView;
using ui::Widget;

namespace {

// Initialising this at namespace scope registers the environment before main runs, so googletest
// sets it up ahead of the first test. Googletest owns the object, and the pointer must not be
// deleted here.
const ::testing::Environment* const gGL = ::testing::AddGlobalTestEnvironment(new enginetest::GLEnvironment());

// Googletest builds a new fixture for each test, so the images, the font and the renderer are made
// afresh and no queued command carries over from one test to the next.
class WidgetDisabledTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One world unit maps to one pixel with the origin at the bottom left, which lets the tests
    // place a widget at (32, 32) and read the pixel at (32, 32).
    _renderer.setProjection(Mat4::orthographic(0, enginetest::kViewSize, 0, enginetest::kViewSize, -1024, 1024));
    // The three looks have pure colours, red for normal, green for pressed and blue for disabled,
    // so a single pixel tells which image was drawn.
    _normal = _files.write("normal.png", enginetest::solidPng(8, 8, 255, 0, 0, 255));
    _pressed = _files.write("pressed.png", enginetest::solidPng(8, 8, 0, 255, 0, 255));
    _disabled = _files.write("disabled.png", enginetest::solidPng(8, 8, 0, 0, 255, 255));
    // One glyph, A, of the whole red image.
    const std::string fnt = "common lineHeight=8\npage id=0 file=\"normal.png\"\n"
                            "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8\n";
    // The font names its page by bare file name, so it has to be written through the same
    // directory object as normal.png.
    _font = _files.write("font.fnt", std::vector<uint8_t>(fnt.begin(), fnt.end()));
  }
  // The widgets come from create() autoreleased and the tests keep only raw pointers to them.
  // Clearing the pool here frees them while the fixture's files and renderer still exist.
  void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }

  // The render commands that a visit of node queues.
  size_t queuedBy(Node* node) {
    // Clearing first keeps earlier commands out of the count, and clearing again afterwards leaves
    // none behind that refer to the node. Nothing is drawn, because render() is not called.
    _renderer.clear();
    node->visit(&_renderer, Mat4::IDENTITY, true);
    const size_t count = _renderer.getQueuedCount();
    _renderer.clear();
    return count;
  }

  Button* button() { return Button::create(_normal, _pressed, _disabled); }
  ImageView* image() { return ImageView::create(_normal); }

  // The controls without a draw pass of their own, each showing red where it is drawn.
  std::vector<std::pair<const char*, std::function<Widget*()>>> controls() {
    // The makers capture the fixture, so they may run only while it lives, and each call builds a
    // new widget. Order matters: a test below takes the slider by its index, 1.
    return {
        {"check box",
         [&] {
           auto* box = ui::CheckBox::create(_normal, _pressed, _disabled, _disabled, _disabled);
           box->setSelectedState(true);  // a cross of its own colour would hide the box
           box->getFrontCrossRenderer()->setVisible(false);
           return box;
         }},
        {"slider",
         [&] {
           // Bar, progress bar and normal ball share the red image, so the middle reads red
           // whichever of them is on top.
           auto* slider = ui::Slider::create();
           slider->loadBarTexture(_normal);
           slider->loadProgressBarTexture(_normal);
           slider->loadSlidBallTextures(_normal, _pressed, _disabled);
           slider->setPercent(50);
           return slider;
         }},
        {"loading bar", [&] { return ui::LoadingBar::create(_normal, 100); }},
        {"text atlas", [&] { return ui::TextAtlas::create("0", _normal, 8, 8, "0"); }},
        {"bitmap-font text", [&] { return ui::TextBMFont::create("A", _font); }},
    };
  }

  // The views built on the layout, each made to hold held; they stand in the middle of the
  // view, where what they hold is not culled.
  static std::vector<std::pair<const char*, std::function<Widget*(Widget* held)>>> views() {
    // These makers capture nothing, which lets the function be static; the caller passes in the
    // widget to hold. That widget must not have a parent yet, since each maker adds it to its
    // view.
    return {
        {"list view",
         [](Widget* held) {
           ListView* v = ListView::create();
           v->setSize(Size(16, 16));
           v->setPosition(Vec2(32, 32));
           v->pushBackCustomItem(held);
           return v;
         }},
        {"page view",
         [](Widget* held) {
           PageView* v = PageView::create();
           v->setSize(Size(16, 16));
           v->setPosition(Vec2(32, 32));
           // A new page view has no pages, so the last argument asks for page 0 to be created to
           // take the widget.
           v->addWidgetToPage(held, 0, true);
           return v;
         }},
        {"scroll view",
         [](Widget* held) {
           ui::ScrollView* v = ui::ScrollView::create();
           v->setSize(Size(16, 16));
           v->setPosition(Vec2(32, 32));
           v->addChild(held);
           return v;
         }},
    };
  }

  // Which of the button's three looks are shown: "normal", "pressed", "disabled", joined by +.
  static std::string looks(Button* b) {
    // Joining the names makes a wrong mix show up: two looks visible together give
    // "normal+disabled" and none gives an empty string, and neither equals the single name a test
    // expects.
    std::string shown;
    auto add = [&](Sprite* s, const char* name) {
      if (!s->isVisible()) return;
      if (!shown.empty()) shown += "+";
      shown += name;
    };
    add(b->getNormalRenderer(), "normal");
    add(b->getPressedRenderer(), "pressed");
    add(b->getDisabledRenderer(), "disabled");
    return shown;
  }

  testsupport::TempDirectory _files;
  std::string _normal, _pressed, _disabled, _font;
  Renderer _renderer;
};

// Each widget is measured against itself: the commands it queues while enabled are the baseline
// for the disabled and re-enabled counts. No fixed number would do, as different widgets may queue
// different amounts.
TEST_F(WidgetDisabledTest, DisabledWidgetsAreDrawnAndLayoutsAreNot) {
  struct Case {
    std::string name;
    // The widget is built only when its case is run, so a case can be listed without creating
    // anything.
    std::function<Widget*()> make;
    bool drawnWhileDisabled;
  };
  const Case cases[] = {
      {"image view", [&] { return ImageView::create(_normal); }, true},
      {"text field",
       [] {
         auto* f = ui::TextField::create("name", "", 20);
         f->setText("abc");
         return f;
       },
       true},
      {"text", [] { return ui::Text::create("abc", "", 20); }, true},
      {"button", [&] { return button(); }, true},
      {"text box",
       [] {
         auto* box = ui::TextBox::create();
         box->setText("abc");
         box->setPosition(Vec2(60, 32));  // its text label starts at the edit box's left
         return box;
       },
       true},
      {"plain widget holding an image view",
       [&] {
         Widget* w = Widget::create();
         w->addChild(ImageView::create(_normal));
         return w;
       },
       true},
      {"layout holding an image view",
       [&] {
         Layout* l = Layout::create();
         l->addChild(ImageView::create(_normal));
         return l;
       },
       false},
      {"widget holding a layout holding a button",
       [&] {
         Widget* w = Widget::create();
         Layout* l = Layout::create();
         l->addChild(button());
         w->addChild(l);
         return w;
       },
       false},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (const auto& [name, make] : controls()) all.push_back({name, make, true});
  for (const auto& [name, make] : views()) {
    // The capture copies make because the vector returned by views() is gone once this loop ends,
    // while the case runs in the later one. The reference capture brings in the fixture for
    // image() and button(). Three views with two held widgets each add six cases.
    all.push_back({std::string(name) + " holding an image view", [&, make = make] { return make(image()); }, false});
    all.push_back({std::string(name) + " holding a button", [&, make = make] { return make(button()); }, false});
  }
  all.push_back({"plain widget holding a scroll view holding a slider",
                 [&] {
                   auto* view = ui::ScrollView::create();
                   // Index 1 is the slider in the list from controls(); reordering that list would
                   // silently change what this case covers.
                   view->addChild(controls()[1].second());
                   Widget* w = Widget::create();
                   w->addChild(view);
                   return w;
                 },
                 false});
  for (const Case& c : all) {
    Widget* w = c.make();
    ASSERT_NE(w, nullptr) << c.name;
    const size_t enabled = queuedBy(w);
    // Without this check a widget that never draws would pass as hidden, since 0 would equal 0.
    EXPECT_GT(enabled, 0u) << c.name;
    w->setEnabled(false);
    // A widget that stays on screen must queue exactly as much as before. A button passes because
    // one look replaces another, where showing both would raise the count.
    EXPECT_EQ(queuedBy(w), c.drawnWhileDisabled ? enabled : 0u) << c.name;
    w->setEnabled(true);
    EXPECT_EQ(queuedBy(w), enabled) << c.name << ", enabled again";
  }
}

TEST_F(WidgetDisabledTest, ADisabledLayoutHidesEvenAnEnabledChild) {
  Layout* layout = Layout::create();
  ImageView* image = ImageView::create(_normal);
  layout->addChild(image);
  layout->setEnabled(false);
  EXPECT_FALSE(image->isEnabled());  // the flag reaches it
  // Only the child's flag is turned back on, so the layout above it is still disabled and must
  // hide it by its own state.
  image->setEnabled(true);
  EXPECT_EQ(queuedBy(layout), 0u);
  // Visiting the image directly bypasses the layout, which shows that the zero above came from the
  // layout and not from the image.
  EXPECT_EQ(queuedBy(image), 1u);  // on its own it is drawn
}

TEST_F(WidgetDisabledTest, TheButtonsLookFollowsItsEnabledState) {
  // The action gets a fresh button, and afterwards both its visible look and its own enabled flag
  // are compared, so a look that changes without the flag, or the reverse, fails.
  struct Case {
    std::string name;
    std::function<void(Button*)> act;
    const char* looks;
    bool enabled;
  };
  const Case cases[] = {
      {"new", [](Button*) {}, "normal", true},
      {"disabled", [](Button* b) { b->setEnabled(false); }, "disabled", false},
      {"disabled, then enabled",
       [](Button* b) {
         b->setEnabled(false);
         b->setEnabled(true);
       },
       "normal", true},
      {"disabled twice", [](Button* b) { b->setEnabled(false), b->setEnabled(false); }, "disabled", false},
      {"enabled while enabled", [](Button* b) { b->setEnabled(true); }, "normal", true},
      {"its holder disabled",
       [](Button* b) {
         // The holder is autoreleased too and stays alive until TearDown, so the button is still
         // inside it when its look is checked.
         Widget* holder = Widget::create();
         holder->addChild(b);
         holder->setEnabled(false);
       },
       "disabled", false},
      {"its holder disabled and enabled",
       [](Button* b) {
         Widget* holder = Widget::create();
         holder->addChild(b);
         holder->setEnabled(false);
         holder->setEnabled(true);
       },
       "normal", true},
      {"its layout disabled",
       [](Button* b) {
         Layout* holder = Layout::create();
         holder->addChild(b);
         holder->setEnabled(false);
       },
       "disabled", false},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (const auto& [name, make] : views()) {
    const std::string disabled = std::string("its ") + name + " disabled";
    // The maker is copied into the action, which outlives the vector it came from. No fixture is
    // captured, since views() is static and the button arrives as the argument.
    all.push_back({disabled, [make = make](Button* b) { make(b)->setEnabled(false); }, "disabled", false});
    all.push_back({disabled + " and enabled",
                   [make = make](Button* b) {
                     Widget* view = make(b);
                     view->setEnabled(false);
                     view->setEnabled(true);
                   },
                   "normal", true});
  }
  for (const Case& c : all) {
    Button* b = button();
    c.act(b);
    EXPECT_EQ(looks(b), c.looks) << c.name;
    EXPECT_EQ(b->isEnabled(), c.enabled) << c.name;
  }
}

TEST_F(WidgetDisabledTest, APressedButtonThatIsDisabledShowsItsDisabledLook) {
  Button* b = button();
  b->setHighlighted(true);
  EXPECT_EQ(looks(b), "pressed");
  b->setEnabled(false);
  EXPECT_EQ(looks(b), "disabled");
  // The earlier highlight does not come back: enabling leads to the normal look, not to the
  // pressed one that was showing before.
  b->setEnabled(true);
  EXPECT_EQ(looks(b), "normal");
}

TEST_F(WidgetDisabledTest, ADisabledButtonIsDrawnInItsDisabledImage) {
  Button* b = button();
  b->setPosition(Vec2(32, 32));
  b->setScale(4);  // 32 x 32 pixels about the middle
  // The view is cleared before each drawing, so the pixel cannot be left over from the previous
  // state. The visit queues the commands and render() carries them out before the pixel is read.
  auto centre = [&] {
    enginetest::clearView();
    b->visit(&_renderer, Mat4::IDENTITY, true);
    _renderer.render();
    return enginetest::pixelAt(32, 32);
  };
  Color4B p = centre();
  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.b, 0);
  b->setEnabled(false);
  p = centre();
  // The disabled image gives (0, 0, 255). Red left at 255 would mean the normal look was still
  // drawn, and green at 255 the pressed one.
  EXPECT_EQ(p.r, 0);
  EXPECT_EQ(p.g, 0);
  EXPECT_EQ(p.b, 255);
  b->setEnabled(true);
  p = centre();
  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.b, 0);
}

// Read back: a disabled control is still drawn in its red, and a disabled view shows nothing of
// the red image it holds.
TEST_F(WidgetDisabledTest, DisabledControlsAreOnScreenAndDisabledViewsAreNot) {
  // The pointers do not own their widgets. They stay valid through both loops because the
  // autorelease pool is cleared only in TearDown.
  struct Case {
    std::string name;
    Widget* widget;
    Widget* red;  // the widget, or what the view holds
    bool drawnWhileDisabled;
  };
  std::vector<Case> cases;
  for (const auto& [name, make] : controls()) {
    Widget* w = make();
    ASSERT_NE(w, nullptr) << name;
    w->setPosition(Vec2(32, 32));
    cases.push_back({name, w, w, true});
  }
  for (const auto& [name, make] : views()) {
    ImageView* held = image();
    cases.push_back({name, make(held), held, false});
  }
  for (const Case& c : cases) {
    const Size size = c.red->getContentSize();
    auto redMiddle = [&] {
      enginetest::clearView();
      c.widget->visit(&_renderer, Mat4::IDENTITY, true);
      _renderer.render();
      // The position is worked out after the visit, so any laying out done by the visit is
      // included. Node coordinates start at the bottom left of the content, so half the size is
      // the middle whatever the anchor: (4, 4) for an 8 x 8 image.
      const Vec2 at = c.red->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
      return enginetest::pixelAt(int(at.x), int(at.y));
    };
    EXPECT_EQ(redMiddle().r, 255) << c.name << ", enabled";
    c.widget->setEnabled(false);
    const Color4B p = redMiddle();
    // A drawn control must read (255, 0, 0). A hidden view leaves the cleared background, (0, 0,
    // 0), which is why green and blue are expected to be 0 in both cases.
    EXPECT_EQ(p.r, c.drawnWhileDisabled ? 255 : 0) << c.name << ", disabled";
    EXPECT_EQ(p.g, 0) << c.name << ", disabled";
    EXPECT_EQ(p.b, 0) << c.name << ", disabled";
  }
}

}  // namespace
