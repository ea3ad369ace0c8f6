// The keyboard of the OS stand-in: one first responder per window takes the typing, the native
// text field edits while it is the first responder and asks its delegate before each change
// (ranges in UTF-16 units), and the events file's typing reaches the key window's responder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ios/EventDelivery.h"
#include "platform/ios/UIApplication.h"
#include "platform/ios/UITextField.h"
#include "platform/ios/UIWindow.h"

namespace {

// A view that takes typing and records it.
class KeyView : public UIView {
 public:
  // Answering YES is what lets becomeFirstResponder succeed; the plain UIView in the first test is
  // refused for want of it.
  BOOL canBecomeFirstResponder() const override { return YES; }
  BOOL resignFirstResponder() override {
    // Noted before the base class runs, so the entry is there whatever the base answers.
    heard.push_back("resign");
    return UIView::resignFirstResponder();
  }
  void insertText(const std::string& text) override { heard.push_back("insert " + text); }
  void deleteBackward() override { heard.push_back("delete"); }
  std::vector<std::string> heard;
};

// Records the field's questions and refuses changes while told to.
struct Recorder : UITextFieldDelegate {
  BOOL refuseBegin = NO, refuseChange = NO;
  std::vector<std::string> heard;
  // Leaves no entry in heard, unlike the other questions, so a refused begin can be seen only from
  // what becomeFirstResponder returns.
  BOOL textFieldShouldBeginEditing(UITextField*) override { return !refuseBegin; }
  void textFieldDidBeginEditing(UITextField*) override { heard.push_back("began"); }
  void textFieldDidEndEditing(UITextField*) override { heard.push_back("ended"); }
  BOOL textFieldShouldChangeCharactersInRangeReplacementString(UITextField*, NSRange range,
                                                              const std::string& replacement) override {
    // Location and length are joined by a plus: "change 2+2 ''" asks to replace the two units from
    // unit 2 on with nothing, which is a deletion.
    heard.push_back("change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " '" +
                    replacement + "'");
    // The question is already recorded here, so a refused change shows as a "change" entry with no
    // "now" entry after it.
    return !refuseChange;
  }
  BOOL textFieldShouldReturn(UITextField*) override {
    heard.push_back("return");
    return YES;
  }
  // Reads the text back from the field at the time of the call, which proves that the notice comes
  // after the change and not before it.
  void textFieldEditingChanged(UITextField* field) override { heard.push_back("now '" + field->text() + "'"); }
};

class TypingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _window = new UIWindow();
    _window->initWithFrame(CGRectMake(0, 0, 320, 480));
  }
  void TearDown() override {
    // The application object outlives the test, so the key window is unset before the window is
    // released; the next test must begin without one.
    UIApplication::sharedApplication()->setKeyWindow(nullptr);
    _window->release();
  }
  // The returned pointer is borrowed: it is good only while the window keeps the view.
  template <typename T>
  T* addView() {
    T* view = new T();
    view->initWithFrame(CGRectMake(0, 0, 100, 30));
    _window->addSubview(view);
    view->release();  // the window holds it
    return view;
  }
  UIWindow* _window = nullptr;
};

TEST_F(TypingTest, OneViewOfAWindowIsItsFirstResponder) {
  KeyView* a = addView<KeyView>();
  KeyView* b = addView<KeyView>();
  UIView* plain = addView<UIView>();
  // No window takes this view, so the test keeps the reference from new and releases it at the
  // end.
  auto* outside = new KeyView();
  outside->initWithFrame(CGRectMake(0, 0, 1, 1));

  EXPECT_FALSE(plain->becomeFirstResponder());  // it takes no typing
  EXPECT_FALSE(outside->becomeFirstResponder());  // in no window
  EXPECT_TRUE(a->becomeFirstResponder());
  EXPECT_TRUE(a->isFirstResponder());
  EXPECT_TRUE(b->becomeFirstResponder());
  EXPECT_EQ(_window->firstResponder(), b);
  EXPECT_EQ(a->heard, std::vector<std::string>{"resign"});  // told as it lost the place
  // The window held the only reference from addView, so b may be gone after this call and is not
  // touched again.
  b->removeFromSuperview();
  EXPECT_EQ(_window->firstResponder(), nullptr);
  outside->release();
}

TEST_F(TypingTest, HiddenViewsAreNotHit) {
  UIView* view = addView<UIView>();
  _window->setHidden(NO);
  // The point lies inside both the 100 by 30 view and the window, so once the view is hidden the
  // window itself is the answer, not null.
  EXPECT_EQ(_window->hitTest({10, 10}), view);
  view->setHidden(YES);
  EXPECT_EQ(_window->hitTest({10, 10}), _window);
}

TEST_F(TypingTest, TheNativeFieldEditsAsFirstResponder) {
  UITextField* field = addView<UITextField>();
  Recorder recorder;
  field->setDelegate(&recorder);
  field->insertText("ignored");  // not editing
  EXPECT_EQ(field->text(), "");

  recorder.refuseBegin = YES;
  EXPECT_FALSE(field->becomeFirstResponder());
  recorder.refuseBegin = NO;
  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_TRUE(field->isEditing());

  // Steps build on one another: the text that one leaves is what the next starts from, so their
  // order matters.
  struct Step {
    const char* insert;  // nullptr: one backward delete
    bool refuse;
    const char* text;
    const char* heard;  // what the delegate heard, joined by " | "
  };
  // The emoji takes four UTF-8 bytes but two UTF-16 units, so after "ab" the next insert is at 4,
  // and one backward delete takes both units as 2+2. The three-byte character is one unit, hence
  // 4+1. A newline asks textFieldShouldReturn and changes no text, even though the answer is YES.
  const Step steps[] = {
      {"ab", false, "ab", "change 0+0 'ab' | now 'ab'"},
      {"\xf0\x9f\x98\x80", false, "ab\xf0\x9f\x98\x80", "change 2+0 '\xf0\x9f\x98\x80' | now 'ab\xf0\x9f\x98\x80'"},
      {"\xe6\xb8\xb8", false, "ab\xf0\x9f\x98\x80\xe6\xb8\xb8", "change 4+0 '\xe6\xb8\xb8' | now 'ab\xf0\x9f\x98\x80\xe6\xb8\xb8'"},
      {nullptr, false, "ab\xf0\x9f\x98\x80", "change 4+1 '' | now 'ab\xf0\x9f\x98\x80'"},
      {nullptr, true, "ab\xf0\x9f\x98\x80", "change 2+2 ''"},
      {nullptr, false, "ab", "change 2+2 '' | now 'ab'"},
      {"c", true, "ab", "change 2+0 'c'"},
      {"\n", false, "ab", "return"},
  };
  for (const Step& s : steps) {
    // On the first pass this also drops the "began" entry left by becomeFirstResponder.
    recorder.heard.clear();
    recorder.refuseChange = s.refuse;
    if (s.insert != nullptr) {
      field->insertText(s.insert);
    } else {
      field->deleteBackward();
    }
    EXPECT_EQ(field->text(), s.text);
    std::string heard;
    for (const std::string& h : recorder.heard) heard += (heard.empty() ? "" : " | ") + h;
    EXPECT_EQ(heard, s.heard) << "to '" << s.text << "'";
  }

  recorder.heard.clear();
  ASSERT_TRUE(field->resignFirstResponder());
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(recorder.heard, std::vector<std::string>{"ended"});
  // The recorder is a local and dies before TearDown releases the window with the field, so the
  // field must let go of it here.
  field->setDelegate(nullptr);
}

TEST_F(TypingTest, TheEventsFilesTypingGoesToTheKeyWindowsFirstResponder) {
  UIApplication* app = UIApplication::sharedApplication();
  ios::EventDelivery delivery(app);
  KeyView* view = addView<KeyView>();
  std::vector<ios::Event> events;
  std::string error;
  // The text of the first event runs to the end of its line, with its blank and its # kept.
  ASSERT_TRUE(ios::parseEvents("1 text-input h\xc3\xa9 #1\n2 text-delete\n", events, error)) << error;

  for (const ios::Event& e : events) delivery.deliver(e);  // no key window: no keyboard
  app->setKeyWindow(_window);
  for (const ios::Event& e : events) delivery.deliver(e);  // no first responder either
  EXPECT_TRUE(view->heard.empty());

  ASSERT_TRUE(view->becomeFirstResponder());
  for (const ios::Event& e : events) delivery.deliver(e);
  // Two entries and not six: what was delivered in the two earlier rounds is dropped, not kept for
  // a later responder.
  const std::vector<std::string> expected = {"insert h\xc3\xa9 #1", "delete"};
  EXPECT_EQ(view->heard, expected);
}

}  // namespace
