// The text box: the edit box it is made with and its sizes, the widget operations it turns into
// the edit box's, clones, a text box that was never initialised, and the text read without
// object-replacement characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/2d/Label.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/extensions/EditBox.h"
#include "platform/engine/extensions/EditBoxImplIOS.h"
#include "platform/engine/ui/UITextBox.h"
#include "tests/platform/engine/GLFixture.h"

using namespace cocos2d;
using extension::EditBox;
using extension::EditBoxImplIOS;
using ui::TextBox;

namespace {

// Registers the GL environment, then drives TextBox through its widget interface and reads the
// outcome from the layers below: the EditBox child, its EditBoxImplIOS, and the native text field
// and label behind that. A value set on the box is thus checked where it ends up. The boxes are
// autoreleased, so they last until the current pool is cleared, by TearDown or by a test that
// plays the next frame.
const ::testing::Environment* const gGL = ::testing::AddGlobalTestEnvironment(new enginetest::GLEnvironment());

// Three bytes in UTF-8 but a single UTF-16 unit, the unit in which the length limit counts.
const char kObject[] = "\xEF\xBF\xBC";  // U+FFFC

class TextBoxTest : public ::testing::Test {
 protected:
  // Frees the test's autoreleased nodes while the fixture still exists, so they do not pile up
  // from one test to the next.
  void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
  // Call this, and native() below, only on a box that still has its edit box: the pointer is
  // followed without a check. The cast also relies on the implementation being the iOS one.
  static EditBoxImplIOS* impl(TextBox* box) { return static_cast<EditBoxImplIOS*>(box->getEditBox()->getImpl()); }
  static UITextField* native(TextBox* box) { return impl(box)->getSystemControl(); }
  // Every setter of the box; one without an edit box keeps only the anchor point.
  static void setEverything(TextBox* box) {
    box->setText("abc");
    box->setPlaceHolder("x");
    box->setFontName("Arial");
    box->setFontSize(3);
    box->setMaxLength(4);
    box->setInputMode(1);
    box->setInputFlag(1);
    box->setReturnType(1);
    box->setColor(Color3B(1, 2, 3));
    box->setSize(Size(5, 6));
    box->setAnchorPoint(Vec2(1, 1));
  }
};

// Tells what the edit box's delegate heard.
struct Heard : extension::EditBoxDelegate {
  // One entry per notification, so a test can check how often the delegate was told as well as
  // what it was told.
  std::vector<std::string> changes;
  void editBoxTextChanged(EditBox*, const std::string& text) override { changes.push_back(text); }
  void editBoxReturn(EditBox*) override {}
};

TEST_F(TextBoxTest, TheEditBoxHasTheSizeAskedFor) {
  struct Case {
    const char* name;
    TextBox* box;
    Size expected;
  };
  // Made with new to reach initWithSize() directly; autorelease() then puts it under the same pool
  // as the boxes from create().
  TextBox* uninitialised = new TextBox();
  uninitialised->autorelease();
  ASSERT_TRUE(uninitialised->initWithSize(Size(120, 44)));
  const Case cases[] = {
      {"create()", TextBox::create(), Size(100, 30)},
      {"create(300 x 40)", TextBox::create(Size(300, 40)), Size(300, 40)},
      {"initWithSize(120 x 44)", uninitialised, Size(120, 44)},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.box, nullptr) << c.name;
    ASSERT_NE(c.box->getEditBox(), nullptr) << c.name;
    EXPECT_EQ(c.box->getEditBox()->getContentSize(), c.expected) << c.name;
    EXPECT_EQ(c.box->getVirtualRenderer(), c.box->getEditBox()) << c.name;
    EXPECT_EQ(c.box->getEditBox()->getAnchorPoint(), Vec2(0.5f, 0.5f)) << c.name;
    EXPECT_EQ(c.box->getDescription(), "TextBox") << c.name;
  }
}

// The edit box sits among the ordinary children, not the protected ones, so removeAllChildren()
// takes it away too. The box must therefore cope with losing it at any time.
TEST_F(TextBoxTest, ItsOneChildIsTheEditBox) {
  TextBox* box = TextBox::create();
  ASSERT_EQ(box->getChildrenCount(), 1);
  EXPECT_EQ(box->getChildren()[0], box->getEditBox());
  EXPECT_EQ(box->getEditBox()->getTag(), -1);
  EXPECT_EQ(box->getEditBox()->getLocalZOrder(), 0);
  EXPECT_TRUE(box->getProtectedChildren().empty());
  box->removeAllChildren();
  EXPECT_EQ(box->getChildrenCount(), 0);
}

// Two sizes are kept apart. The size passed to create() or setSize() goes to the edit box, while
// the widget's own size follows the shown text and is taken over in onEnter(). So 200 x 50 reaches
// the edit box, and the widget stays as large as "Hello".
TEST_F(TextBoxTest, TheWidgetTakesTheSizeOfTheShownTextNotOfTheBox) {
  TextBox* box = TextBox::create(Size(300, 40));
  EXPECT_EQ(box->getContentSize(), box->getEditBox()->getInputSize());
  EXPECT_EQ(box->getVirtualRendererSize(), impl(box)->getLabel()->getContentSize());

  box->setText("Hello");
  // A separate label with the same text and font settings supplies the expected size, so no font
  // measurements are written into the test.
  const Size shown = Label::createWithSystemFont("Hello", "", 20)->getContentSize();
  EXPECT_EQ(box->getVirtualRendererSize(), shown);
  EXPECT_FALSE(box->getContentSize() == shown);  // not until it enters the scene
  box->onEnter();
  EXPECT_EQ(box->getContentSize(), shown);
  box->onExit();

  box->setSize(Size(200, 50));
  EXPECT_EQ(box->getEditBox()->getContentSize(), Size(200, 50));
  EXPECT_EQ(box->getContentSize(), shown);
  EXPECT_EQ(box->getSize(), shown);
  EXPECT_EQ(box->getCustomSize(), Size());
}

// The two properties differ: the colour is passed on and the box's own colour stays as it was,
// whereas the anchor point is stored in both nodes.
TEST_F(TextBoxTest, ColourAndAnchorGoToTheEditBox) {
  TextBox* box = TextBox::create();
  const Color3B before = box->getColor();
  box->setColor(Color3B(10, 20, 30));
  EXPECT_EQ(box->getEditBox()->getFontColor(), Color3B(10, 20, 30));
  EXPECT_EQ(impl(box)->getLabel()->getColor(), Color3B(10, 20, 30));
  EXPECT_EQ(box->getColor(), before);

  box->setAnchorPoint(Vec2(0, 1));
  EXPECT_EQ(box->getAnchorPoint(), Vec2(0, 1));
  EXPECT_EQ(box->getEditBox()->getAnchorPoint(), Vec2(0, 1));
}

TEST_F(TextBoxTest, ForwardsTheTextOperations) {
  TextBox* box = TextBox::create();
  box->setText("abc");
  box->setPlaceHolder("your name");
  box->setFontSize(30);
  box->setMaxLength(12);
  // The box takes plain integers for flag, mode and return type, so the scoped enumerators need a
  // cast. The flag comes after the text on purpose: the label already shows "abc" and has to be
  // refreshed to three dots, while getStringValue() still returns the real text.
  box->setInputFlag(int(EditBox::InputFlag::PASSWORD));
  box->setInputMode(int(EditBox::InputMode::EMAIL_ADDRESS));
  box->setReturnType(int(EditBox::KeyboardReturnType::DONE));
  EXPECT_EQ(box->getStringValue(), "abc");
  EXPECT_STREQ(box->getEditBox()->getText(), "abc");
  EXPECT_EQ(native(box)->placeholder(), "your name");
  EXPECT_EQ(box->getEditBox()->getFontSize(), 30);
  EXPECT_EQ(box->getMaxLength(), 12);
  EXPECT_TRUE(native(box)->isSecureTextEntry());
  EXPECT_EQ(native(box)->keyboardType(), UIKeyboardTypeEmailAddress);
  EXPECT_EQ(native(box)->returnKeyType(), UIReturnKeyDone);
  EXPECT_EQ(impl(box)->getLabel()->getString(), "\u25CF\u25CF\u25CF");  // dots for a password
}

// Size, text, placeholder and length limit all fall back to those of a plain create(). Code that
// clones a text box has to set them again on the clone.
TEST_F(TextBoxTest, ACloneIsAnEmptyTextBoxOfTheDefaultSize) {
  TextBox* box = TextBox::create(Size(300, 40));
  box->setText("abc");
  box->setPlaceHolder("name");
  box->setFontSize(30);
  box->setMaxLength(5);
  auto* clone = dynamic_cast<TextBox*>(box->clone());
  ASSERT_NE(clone, nullptr);
  ASSERT_NE(clone->getEditBox(), box->getEditBox());
  EXPECT_EQ(clone->getEditBox()->getContentSize(), Size(100, 30));
  EXPECT_EQ(clone->getStringValue(), "");
  EXPECT_EQ(native(clone)->placeholder(), "");
  EXPECT_EQ(clone->getMaxLength(), 0);
}

// With new alone there is no edit box, so each setter has to check for one before passing a value
// on, and the getters answer with empty values. A length limit of 0 does not tell the cases apart,
// since a fresh clone that has an edit box reports 0 too.
TEST_F(TextBoxTest, ATextBoxNeverInitialisedDoesNothing) {
  auto* box = new TextBox();
  box->autorelease();
  setEverything(box);
  EXPECT_EQ(box->getEditBox(), nullptr);
  EXPECT_EQ(box->getMaxLength(), 0);
  EXPECT_EQ(box->getStringValue(), "");
  EXPECT_EQ(box->getVirtualRenderer(), nullptr);
  EXPECT_EQ(box->getVirtualRendererSize(), Size());
  EXPECT_EQ(box->getAnchorPoint(), Vec2(1, 1));
  EXPECT_EQ(box->getContentSize(), Size());
}

// However the edit box leaves, the box forgets it and from then on acts as one never
// initialised, also after the frame's pool has freed the edit box.
TEST_F(TextBoxTest, ATextBoxWhoseEditBoxWasRemovedActsAsOneNeverInitialised) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; the box comes in as
    // the argument.
    void (*remove)(TextBox*);
  };
  const Case cases[] = {
      {"removeAllChildren", [](TextBox* box) { box->removeAllChildren(); }},
      {"removeChild of its renderer", [](TextBox* box) { box->removeChild(box->getVirtualRenderer()); }},
      {"removeChild without cleanup", [](TextBox* box) { box->removeChild(box->getVirtualRenderer(), false); }},
      {"the edit box's removeFromParent", [](TextBox* box) { box->getEditBox()->removeFromParent(); }},
  };
  for (const Case& c : cases) {
    TextBox* box = TextBox::create();
    // The pool is cleared below while the box is still in use. This extra reference keeps the box
    // alive through that, and release() at the end of the loop gives it back.
    box->retain();
    box->setText("abc");
    box->setMaxLength(5);
    c.remove(box);
    PoolManager::getInstance()->getCurrentPool()->clear();  // the next frame: the edit box is gone
    EXPECT_EQ(box->getEditBox(), nullptr) << c.name;
    EXPECT_EQ(box->getVirtualRenderer(), nullptr) << c.name;
    EXPECT_EQ(box->getVirtualRendererSize(), Size()) << c.name;
    // Runs after the edit box has been freed, so a pointer the box had kept would be used here,
    // and again in onEnter() and onExit().
    setEverything(box);
    box->onEnter();
    box->onExit();
    EXPECT_EQ(box->getStringValue(), "") << c.name;
    EXPECT_EQ(box->getMaxLength(), 0) << c.name;
    EXPECT_EQ(box->getAnchorPoint(), Vec2(1, 1)) << c.name;
    EXPECT_EQ(box->getChildrenCount(), 0) << c.name;
    box->release();
  }
}

// The box must forget its edit box only when that very node leaves. If any removal, or a null
// argument, cleared the pointer, the setText() below would have no effect.
TEST_F(TextBoxTest, RemovingAnotherChildKeepsTheEditBox) {
  TextBox* box = TextBox::create();
  Node* other = Node::create();
  box->addChild(other);
  box->removeChild(other);
  box->removeChild(nullptr);
  ASSERT_NE(box->getEditBox(), nullptr);
  box->setText("abc");
  EXPECT_EQ(box->getStringValue(), "abc");
}

TEST_F(TextBoxTest, ObjectReplacementCharactersAreDroppedFromTheText) {
  const std::string o = kObject;
  struct Case {
    std::string native, read;
  };
  const Case cases[] = {
      {"plain text", "plain text"},
      {"", ""},
      {o, ""},
      {o + o + o, ""},
      {"a" + o + "b", "ab"},
      {o + "start", "start"},
      {"end" + o, "end"},
      {"\xe6\xb8\xb8" + o + "\xe6\x88\x8f" + o, "\xe6\xb8\xb8\xe6\x88\x8f"},
      {"\xef\xbf\xbd keeps U+FFFD", "\xef\xbf\xbd keeps U+FFFD"},  // a neighbour, not the same
  };
  for (const Case& c : cases) {
    TextBox* box = TextBox::create();
    // Writes to the native field past the box's own setter, so the characters can only be dropped
    // while reading.
    native(box)->setText(c.native);
    EXPECT_EQ(box->getStringValue(), c.read);
    EXPECT_EQ(std::string(box->getEditBox()->getText()), c.read);
    // setText refreshes the inactive label through the same read.
    box->setText(c.native);
    // The field keeps the text exactly as given: with "a", the character and "b" it still holds
    // all three, while the label and the getters give "ab".
    EXPECT_EQ(native(box)->text(), c.native);
    EXPECT_EQ(impl(box)->getLabel()->getString(), c.read);
  }
}

TEST_F(TextBoxTest, TheDelegateHearsTheTextWithoutThemAndTheLengthLimitCountsThem) {
  TextBox* box = TextBox::create();
  Heard heard;
  box->getEditBox()->setDelegate(&heard);
  UITextField* field = native(box);
  field->setText(std::string("a") + kObject);
  // The test reports the edit itself, once, and so expects exactly one entry in changes.
  impl(box)->textFieldEditingChanged(field);
  ASSERT_EQ(heard.changes.size(), 1u);
  EXPECT_EQ(heard.changes[0], "a");

  // The native text is two UTF-16 units long, the object replacement character one of them.
  struct Case {
    int maxLength;
    const char* replacement;
    bool allowed;
  };
  // The range (2, 0) inserts at the end and replaces nothing, so the new length is 2 plus the
  // units of the replacement. With a limit of 3, "b" makes 3 and passes, while "bc" makes 4 and is
  // refused; an empty replacement at limit 2 stays at 2 and passes. A limit of -1 lets even 7
  // units through.
  const Case cases[] = {{-1, "bcdef", true}, {3, "b", true}, {3, "bc", false}, {4, "bc", true},
                        {3, "\xf0\x9f\x98\x80", false},  // two units beyond the basic plane
                        {2, "", true}};
  for (const Case& c : cases) {
    box->setMaxLength(c.maxLength);
    EXPECT_EQ(impl(box)->textFieldShouldChangeCharactersInRangeReplacementString(field, NSMakeRange(2, 0),
                                                                               c.replacement),
              c.allowed)
        << c.maxLength << " '" << c.replacement << "'";
  }
}

}  // namespace
