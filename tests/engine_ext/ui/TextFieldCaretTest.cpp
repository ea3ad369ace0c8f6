// The text field's caret: where it stands after typing and deleting (multibyte text included),
// its blink while the field has the keyboard and its hiding when the field loses it, its size
// with the font, and that no blink outlives the field; one caret is read back from Mesa.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/2d/ActionManager.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/IMEDispatcher.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/renderer/Renderer.h"
#include "platform/engine/renderer/Texture2D.h"
#include "platform/engine/ui/UITextField.h"
#include "tests/platform/engine/GLFixture.h"

using namespace cocos2d;
using ui::TextField;

namespace {

const ::testing::Environment* const gGL = ::testing::AddGlobalTestEnvironment(new enginetest::GLEnvironment());

class TextFieldCaretTest : public ::testing::Test {
 protected:
  void TearDown() override {
    IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();  // nothing, once fields are gone
    PoolManager::getInstance()->getCurrentPool()->clear();
  }

  // A field in a running tree, so that its actions step.
  TextField* runningField(const std::string& placeholder = "name") {
    TextField* f = TextField::create(placeholder, "", 20);
    EXPECT_NE(f, nullptr);
    f->onEnter();
    return f;
  }
  static ui::UICCTextField* renderer(TextField* f) { return static_cast<ui::UICCTextField*>(f->getVirtualRenderer()); }
  // The field's per-frame update, which turns the keyboard's flags into its events.
  static void frame(TextField* f) { f->update(0); }
  static void attach(TextField* f) {
    ASSERT_TRUE(f->attachWithIME());
    frame(f);
  }
  static void type(TextField* f, const std::string& text) {
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), text.size());
    frame(f);
  }
  static void deleteBackward(TextField* f) {
    IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    frame(f);
  }
  // The width that a label of the field's font gives text.
  static float widthOf(const std::string& text) { return Label::createWithSystemFont(text, "", 20)->getContentSize().width; }
  static void step(float seconds) { Director::getInstance()->getActionManager()->update(seconds); }
};

TEST_F(TextFieldCaretTest, ANewFieldHasItsRendererThenAHiddenWhiteCaret) {
  TextField* f = TextField::create();
  const std::vector<Node*>& children = f->getProtectedChildren();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0], f->getVirtualRenderer());
  Sprite* caret = f->getCursorSprite();
  ASSERT_EQ(children[1], caret);
  EXPECT_FALSE(caret->isVisible());
  EXPECT_EQ(caret->getLocalZOrder(), -1);
  EXPECT_EQ(caret->getTag(), -1);
  EXPECT_EQ(caret->getAnchorPoint().x, 0.5f);
  EXPECT_EQ(caret->getAnchorPoint().y, 0.0f);
  EXPECT_EQ(caret->getPositionX(), 0.0f);
  EXPECT_EQ(caret->getScale(), 1.0f);
  EXPECT_EQ(caret->getContentSize().width, 2.0f);
  EXPECT_EQ(caret->getContentSize().height, 20.0f);
  EXPECT_EQ(caret->getTexture()->getPixelsWide(), 2);
  EXPECT_EQ(caret->getTexture()->getPixelsHigh(), 20);
  EXPECT_EQ(renderer(f)->getPlaceHolder(), "input words here");
}

TEST_F(TextFieldCaretTest, TheCaretFollowsTheEndOfTheTypedText) {
  struct Step {
    const char* insert;  // nullptr: one backward delete
    const char* text;    // the field's text after it
  };
  const Step steps[] = {
      {"abc", "abc"},
      {nullptr, "ab"},
      {"\xc3\xa9\xe6\xb8\xb8", "ab\xc3\xa9\xe6\xb8\xb8"},  // a two-byte and a three-byte character
      {"\xf0\x9f\x98\x80", "ab\xc3\xa9\xe6\xb8\xb8\xf0\x9f\x98\x80"},
      {nullptr, "ab\xc3\xa9\xe6\xb8\xb8"},
      {nullptr, "ab\xc3\xa9"},
      {nullptr, "ab"},
      {nullptr, "a"},
      {nullptr, ""},
      {nullptr, ""},  // nothing left to delete
  };
  TextField* f = runningField("a placeholder wider than the text");
  attach(f);
  Sprite* caret = f->getCursorSprite();
  EXPECT_EQ(caret->getPositionX(), 0.0f);
  for (const Step& s : steps) {
    if (s.insert != nullptr) {
      type(f, s.insert);
    } else {
      deleteBackward(f);
    }
    ASSERT_EQ(f->getStringValue(), s.text);
    const float expected = std::string(s.text).empty() ? 0.0f : widthOf(s.text);
    EXPECT_EQ(caret->getPositionX(), expected) << "after text '" << s.text << "'";
    EXPECT_EQ(caret->getPositionY(), 0.0f);
  }
}

TEST_F(TextFieldCaretTest, TextSetFromCodeOrANewFontSizeDoesNotMoveTheCaret) {
  TextField* f = runningField();
  attach(f);
  type(f, "ab");
  Sprite* caret = f->getCursorSprite();
  const float afterTyping = caret->getPositionX();
  f->setText("a much longer text");
  frame(f);
  EXPECT_EQ(caret->getPositionX(), afterTyping);
  f->setFontSize(40);
  frame(f);
  EXPECT_EQ(caret->getPositionX(), afterTyping);
  type(f, "c");
  EXPECT_EQ(caret->getPositionX(), renderer(f)->getContentSize().width);
}

TEST_F(TextFieldCaretTest, TheCaretGrowsWithTheFontSize) {
  struct Case {
    int fontSize;
    float width, height;  // of the caret in the field's points
  };
  const Case cases[] = {{20, 2, 20}, {40, 4, 40}, {10, 1, 10}, {30, 3, 30}, {15, 1.5f, 15}};
  for (const Case& c : cases) {
    TextField* f = TextField::create("name", "", c.fontSize);
    Sprite* caret = f->getCursorSprite();
    EXPECT_FLOAT_EQ(caret->getContentSize().width * caret->getScaleX(), c.width) << c.fontSize;
    EXPECT_FLOAT_EQ(caret->getContentSize().height * caret->getScaleY(), c.height) << c.fontSize;
    EXPECT_EQ(renderer(f)->getSystemFontSize(), float(c.fontSize));
    // A clone gets the size through the same path.
    auto* clone = static_cast<TextField*>(f->clone());
    EXPECT_FLOAT_EQ(clone->getCursorSprite()->getScale(), c.fontSize / 20.0f) << c.fontSize;
  }
}

TEST_F(TextFieldCaretTest, TheLabelsOwnScaleLastsUntilTheFieldAdaptsIt) {
  Renderer r;
  TextField* f = runningField();
  ui::UICCTextField* label = renderer(f);
  f->visit(&r, Mat4::IDENTITY, true);  // the adaptation pending since creation
  r.clear();
  label->setSystemFontSize(30);
  EXPECT_FLOAT_EQ(label->getScale(), 3.0f);
  EXPECT_EQ(label->getSystemFontSize(), 30.0f);
  f->visit(&r, Mat4::IDENTITY, true);  // no adaptation was asked for since
  r.clear();
  EXPECT_FLOAT_EQ(label->getScale(), 3.0f);
  f->setFontSize(30);  // asks for one
  f->visit(&r, Mat4::IDENTITY, true);
  r.clear();
  EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
}

TEST_F(TextFieldCaretTest, TheCaretBlinksWhileAttachedAndHidesWhenDetached) {
  TextField* f = runningField();
  Sprite* caret = f->getCursorSprite();
  attach(f);
  ASSERT_EQ(caret->getNumberOfRunningActions(), 1u);
  step(0);  // the blink starts its clock
  // One on-and-off cycle a second, off in its first half, for as long as it runs.
  const struct {
    float seconds;  // since the last
    bool visible;
  } times[] = {{0.25f, false}, {0.5f, true}, {0.5f, false}, {0.5f, true},
               {9.0f, true},  // 10.75 s: the second round of ten blinks
               {0.5f, false}, {0.5f, true}};
  for (const auto& t : times) {
    step(t.seconds);
    EXPECT_EQ(caret->isVisible(), t.visible) << t.seconds;
  }
  ASSERT_TRUE(caret->isVisible());  // detached in the middle of a shown half
  ASSERT_TRUE(f->detachWithIME());
  frame(f);
  EXPECT_FALSE(caret->isVisible());
  EXPECT_EQ(caret->getNumberOfRunningActions(), 0u);
  step(0.5f);
  EXPECT_FALSE(caret->isVisible());
}

TEST_F(TextFieldCaretTest, TheEventsReachTheListenerAfterTheCaret) {
  TextField* f = runningField();
  std::vector<std::string> heard;
  f->addEventListener([&](Ref*, TextField::EventType type) {
    const float x = f->getCursorSprite()->getPositionX();
    const size_t actions = f->getCursorSprite()->getNumberOfRunningActions();
    heard.push_back(std::to_string(int(type)) + (x > 0 ? " after" : " at 0") + (actions ? " blinking" : ""));
  });
  attach(f);
  type(f, "x");
  deleteBackward(f);
  f->detachWithIME();
  frame(f);
  const std::vector<std::string> expected = {"0 at 0 blinking", "2 after blinking", "3 at 0 blinking", "1 at 0"};
  EXPECT_EQ(heard, expected);
}

// A field that goes while its caret blinks takes the blink with it, even when someone else
// still holds the caret; nothing steps a freed sprite afterwards (AddressSanitizer sees it).
TEST_F(TextFieldCaretTest, NoBlinkOutlivesItsField) {
  for (bool caretHeldElsewhere : {false, true}) {
    TextField* f = TextField::create("name", "", 20);
    f->retain();
    f->onEnter();
    attach(f);
    Sprite* caret = f->getCursorSprite();
    ASSERT_EQ(caret->getNumberOfRunningActions(), 1u);
    if (caretHeldElsewhere) caret->retain();
    step(0);
    step(0.3f);
    f->onExit();
    f->release();
    PoolManager::getInstance()->getCurrentPool()->clear();  // the field is gone now
    if (caretHeldElsewhere) {
      EXPECT_EQ(caret->getNumberOfRunningActions(), 0u);
      const bool visible = caret->isVisible();
      step(0.5f);
      EXPECT_EQ(caret->isVisible(), visible);
      caret->release();
    }
    step(0.5f);
    step(0.5f);
  }
}

TEST_F(TextFieldCaretTest, TheCaretIsDrawnWhiteAtTheEndOfTheText) {
  Renderer r;
  r.setProjection(Mat4::orthographic(0, enginetest::kViewSize, 0, enginetest::kViewSize, -1024, 1024));
  TextField* f = runningField("");
  f->setPosition(Vec2(32, 32));
  attach(f);
  type(f, "ab");
  step(0);
  step(0.75f);  // a shown half
  Sprite* caret = f->getCursorSprite();
  ASSERT_TRUE(caret->isVisible());
  enginetest::clearView();
  f->visit(&r, Mat4::IDENTITY, true);
  r.render();
  // The caret's bottom middle sits at its x in the field, whose origin is its bottom left.
  const Vec2 foot = f->convertToWorldSpace(caret->getPosition());
  const int x = int(foot.x), y = int(foot.y) + 10;
  const Color4B on = enginetest::pixelAt(x, y);
  EXPECT_EQ(on.r, 255);
  EXPECT_EQ(on.g, 255);
  EXPECT_EQ(on.b, 255);
  const Color4B past = enginetest::pixelAt(x + 3, y);  // beyond the 2-point caret and the text
  EXPECT_EQ(past.r, 0);
}

}  // namespace
