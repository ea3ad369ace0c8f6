// Label: text measured and rasterised by FreeType with DejaVu Sans, drawn for real and read
// back; fonts that will not open are refused.
#include <gtest/gtest.h>

#include "platform/engine/2d/Label.h"
#include "platform/engine/renderer/Renderer.h"
#include "tests/platform/engine/GLFixture.h"
#include "tests/platform/engine/ImageFixtures.h"
#include "tests/support/TempDirectory.h"

using namespace cocos2d;
using enginetest::pixelAt;

namespace {

const ::testing::Environment* const gGL = ::testing::AddGlobalTestEnvironment(new enginetest::GLEnvironment());
const char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class LabelTest : public ::testing::Test {
 protected:
  void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
};

TEST_F(LabelTest, MeasuresLinesAndAdvances) {
  Label* one = Label::createWithTTF("W", kFont, 20);
  ASSERT_NE(one, nullptr);
  Size w = one->getContentSize();
  EXPECT_GT(w.width, 10);
  EXPECT_GT(w.height, 20);  // a line is taller than the em: ascender plus descender
  Size ww = Label::createWithTTF("WW", kFont, 20)->getContentSize();
  EXPECT_NEAR(ww.width, 2 * w.width, 1);
  EXPECT_EQ(ww.height, w.height);
  Size twoLines = Label::createWithTTF("W\nWW", kFont, 20)->getContentSize();
  EXPECT_EQ(twoLines.width, ww.width);
  EXPECT_EQ(twoLines.height, 2 * w.height);
  Size larger = Label::createWithTTF("W", kFont, 40)->getContentSize();
  EXPECT_NEAR(larger.width, 2 * w.width, 2);

  one->setString("");
  EXPECT_TRUE(one->getContentSize() == Size::ZERO);
  EXPECT_EQ(one->getTexture(), nullptr);
  one->setString("WW");
  EXPECT_TRUE(one->getContentSize() == ww);
  // Too wide for a texture: nothing to draw, but the text keeps its size for layouts.
  Label* wide = Label::createWithTTF(std::string(2000, 'W'), kFont, 20);
  EXPECT_EQ(wide->getTexture(), nullptr);
  EXPECT_NEAR(wide->getContentSize().width, 2000 * w.width, 2000);
  EXPECT_EQ(wide->getContentSize().height, w.height);
  // Malformed UTF-8 still lays out, one replacement per bad byte.
  EXPECT_NE(Label::createWithTTF("\xff\xc3", kFont, 20), nullptr);
}

TEST_F(LabelTest, RefusesFontsThatWillNotOpen) {
  testsupport::TempDirectory dir("engine");
  std::string notAFont = dir.write("fake.ttf", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
  EXPECT_EQ(Label::createWithTTF("x", notAFont, 20), nullptr);
  EXPECT_EQ(Label::createWithTTF("x", dir.path() + "/absent.ttf", 20), nullptr);
  EXPECT_EQ(Label::createWithTTF("x", kFont, 0), nullptr);
  EXPECT_EQ(Label::createWithTTF("x", kFont, 1e9f), nullptr);
}

// Any name of a system font is served; one that names a TrueType file that is not there is a
// script's mistake, said once.
TEST_F(LabelTest, ASystemFontNamingAMissingFontFileIsServedAndSaidOnce) {
  testing::internal::CaptureStderr();
  for (const char* name : {"fonts/system-none.ttf", "fonts/system-none.ttf", "Arial", "", "Marker Felt"}) {
    EXPECT_NE(Label::createWithSystemFont("x", name, 20), nullptr) << name;
  }
  EXPECT_NE(Label::fontForSystemFont("fonts/system-none.ttf", 30), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "qorvane: font \"fonts/system-none.ttf\" not found (set in the system font)\n");
}

TEST_F(LabelTest, DrawsTintedGlyphsInsideItsBox) {
  Renderer renderer;
  renderer.setProjection(Mat4::orthographic(0, enginetest::kViewSize, 0, enginetest::kViewSize, -1024, 1024));
  Label* label = Label::createWithTTF("I", kFont, 40);
  ASSERT_NE(label, nullptr);
  label->setColor(Color3B(255, 0, 0));
  label->setPosition(32, 32);
  enginetest::clearView();
  label->visit(&renderer, Mat4::IDENTITY, false);
  renderer.render();

  Rect box = label->getBoundingBox();
  int lit = 0, outside = 0;
  for (int y = 0; y < enginetest::kViewSize; ++y) {
    for (int x = 0; x < enginetest::kViewSize; ++x) {
      Color4B p = pixelAt(x, y);
      bool inBox = box.containsPoint(Vec2(x + 0.5f, y + 0.5f));
      if (p.r > 200 && p.g == 0 && p.b == 0) ++lit;
      if (!inBox && (p.r | p.g | p.b) != 0) ++outside;
    }
  }
  // The stem of an "I" at 40 px: about 5 px wide and 29 px tall.
  EXPECT_GT(lit, 80);
  EXPECT_LT(lit, 300);
  EXPECT_EQ(outside, 0);
}

}  // namespace
