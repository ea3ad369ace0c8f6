// The input-method dispatcher and the engine's text field: one field at a time has the
// keyboard, a delegate can refuse each step, typed text stops at a line end, and a field that
// goes while it has the keyboard leaves none behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/engine/GLFixture.h"
#include "platform/engine/2d/TextFieldTTF.h"
#include "platform/engine/base/IMEDispatcher.h"
#include "platform/engine/base/Ref.h"

using namespace cocos2d;

namespace {

const ::testing::Environment* const gGL = ::testing::AddGlobalTestEnvironment(new enginetest::GLEnvironment());

const char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Records what it was asked and refuses what it is told to.
struct Delegate : TextFieldDelegate {
  bool refuseAttach = false, refuseDetach = false, refuseInsert = false, refuseDelete = false;
  std::vector<std::string> heard;
  bool onTextFieldAttachWithIME(TextFieldTTF*) override {
    heard.push_back("attach");
    return refuseAttach;
  }
  bool onTextFieldDetachWithIME(TextFieldTTF*) override {
    heard.push_back("detach");
    return refuseDetach;
  }
  bool onTextFieldInsertText(TextFieldTTF*, const char* text, size_t len) override {
    heard.push_back("insert " + std::string(text, len));
    return refuseInsert;
  }
  bool onTextFieldDeleteBackward(TextFieldTTF*, const char* text, size_t len) override {
    heard.push_back("delete " + std::string(text, len));
    return refuseDelete;
  }
};

class TextFieldTest : public ::testing::Test {
 protected:
  TextFieldTTF* field(const char* placeholder = "type here") {
    TextFieldTTF* f = TextFieldTTF::textFieldWithPlaceHolder(placeholder, kFont, 20);
    EXPECT_NE(f, nullptr);
    return f;
  }
  void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
  IMEDispatcher* ime = IMEDispatcher::sharedDispatcher();
};

TEST_F(TextFieldTest, OneFieldAtATimeHasTheKeyboard) {
  TextFieldTTF* a = field();
  TextFieldTTF* b = field();
  ASSERT_TRUE(a->attachWithIME());
  EXPECT_TRUE(a->attachWithIME());  // again: still it
  ASSERT_TRUE(b->attachWithIME());  // takes it from a
  ime->dispatchInsertText("x", 1);
  EXPECT_EQ(a->getString(), "");
  EXPECT_EQ(b->getString(), "x");
  EXPECT_FALSE(a->detachWithIME());  // a has nothing to give back
  EXPECT_TRUE(b->detachWithIME());
  EXPECT_FALSE(ime->isAnyDelegateAttachedWithIME());
}

TEST_F(TextFieldTest, TheDelegateCanRefuseEachStep) {
  TextFieldTTF* a = field();
  TextFieldTTF* b = field();
  Delegate da, db;
  a->setDelegate(&da);
  b->setDelegate(&db);

  da.refuseAttach = true;
  EXPECT_FALSE(a->attachWithIME());
  da.refuseAttach = false;
  ASSERT_TRUE(a->attachWithIME());

  da.refuseDetach = true;  // a will not let go, so b cannot have it
  EXPECT_FALSE(b->attachWithIME());
  da.refuseDetach = false;

  a->setString("ab");
  da.refuseDelete = true;
  ime->dispatchDeleteBackward();
  da.refuseInsert = true;
  ime->dispatchInsertText("c", 1);
  EXPECT_EQ(a->getString(), "ab");
  EXPECT_EQ(da.heard, (std::vector<std::string>{"attach", "attach", "detach", "delete b", "insert c"}));
  EXPECT_TRUE(db.heard.empty());  // not asked once a refused
  a->detachWithIME();
}

TEST_F(TextFieldTest, TypedTextStopsAtALineEndWhichGivesTheKeyboardBack) {
  TextFieldTTF* a = field();
  ASSERT_TRUE(a->attachWithIME());
  ime->dispatchInsertText("h\xc3\xa9", 3);
  ime->dispatchInsertText("llo\nworld", 9);
  EXPECT_EQ(a->getString(), "h\xc3\xa9llo");
  EXPECT_EQ(a->getCharCount(), 5);
  EXPECT_FALSE(ime->isAnyDelegateAttachedWithIME());
  ime->dispatchInsertText("more", 4);
  EXPECT_EQ(a->getString(), "h\xc3\xa9llo");
}

TEST_F(TextFieldTest, ShowsThePlaceholderWhileEmptyAndBulletsWhenSecure) {
  TextFieldTTF* a = field("name");
  const float placeholderWidth = a->getContentSize().width;
  EXPECT_GT(placeholderWidth, 0);
  EXPECT_EQ(a->getString(), "");
  a->setString("iiii");
  const float textWidth = a->getContentSize().width;
  a->setSecureTextEntry(true);
  EXPECT_EQ(a->getString(), "iiii");
  EXPECT_GT(a->getContentSize().width, textWidth);  // four bullets are wider than four i's
  a->setString("");
  EXPECT_EQ(a->getContentSize().width, placeholderWidth);
}

TEST_F(TextFieldTest, AFieldThatGoesWhileAttachedLeavesNoneAttached) {
  auto* a = TextFieldTTF::textFieldWithPlaceHolder("", kFont, 20);
  a->retain();
  PoolManager::getInstance()->getCurrentPool()->clear();
  ASSERT_TRUE(a->attachWithIME());
  a->release();  // destroyed
  EXPECT_FALSE(ime->isAnyDelegateAttachedWithIME());
  ime->dispatchDeleteBackward();  // reaches nothing freed (the sanitizer build would see it)
  ime->dispatchInsertText("x", 1);
  EXPECT_EQ(ime->getContentText(), "");
}

}  // namespace
