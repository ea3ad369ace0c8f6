// The labels drawn from one texture: the character-map label's cells picked by the text's
// bytes, and the bitmap-font label's glyphs read from a font description, placed and drawn;
// descriptions that are not fonts are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/2d/LabelAtlas.h"
#include "platform/engine/2d/LabelBMFont.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/renderer/Renderer.h"
#include "tests/platform/engine/GLFixture.h"
#include "tests/platform/engine/ImageFixtures.h"
#include "tests/support/TempDirectory.h"

using namespace cocos2d;
using enginetest::pixelAt;

namespace {

const ::testing::Environment* const gGL = ::testing::AddGlobalTestEnvironment(new enginetest::GLEnvironment());

// A 16 x 16 page whose four 8 x 8 quarters are red, green (top row), blue and white.
enginetest::Bytes quartersPng() {
  enginetest::Bytes pixels;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool right = x >= 8, bottom = y >= 8;
      const uint8_t r = !bottom && !right ? 255 : bottom && right ? 255 : 0;
      const uint8_t g = !bottom && right ? 255 : bottom && right ? 255 : 0;
      const uint8_t b = bottom ? 255 : 0;
      pixels.insert(pixels.end(), {r, g, b, 255});
    }
  }
  return enginetest::encodePng(16, 16, 6, 8, pixels);
}

enginetest::Bytes text(const std::string& s) { return enginetest::Bytes(s.begin(), s.end()); }

const char kFont[] =
    "info face=\"Test Font\" size=8 bold=0\r\n"
    "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\r\n"
    "page id=0 file=\"page.png\"\r\n"
    "chars count=4\r\n"
    "char id=65 x=0 y=0 width=4 height=6 xoffset=1 yoffset=2 xadvance=5 page=0 chnl=15\r\n"
    "char id=66   x=8 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=6 page=0\r\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0\r\n"
    "char id=28216 x=8 y=8 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0\r\n"
    "char id=67 x=0 y=8 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=1\r\n"
    "kernings count=1\r\n"
    "kerning first=65 second=66 amount=-1\r\n";

class GlyphLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _renderer.setProjection(Mat4::orthographic(0, enginetest::kViewSize, 0, enginetest::kViewSize, -1024, 1024));
    _files.write("page.png", quartersPng());
    _font = _files.write("font.fnt", text(kFont));
  }
  void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }

  // Each glyph sprite's texture rectangle and place, "x,y wxh @ px,py", joined by "; ".
  static std::string glyphs(const GlyphLabel* label) {
    std::string out;
    for (const Sprite* s : label->getGlyphSprites()) {
      const Rect& r = s->getTextureRect();
      char one[128];
      snprintf(one, sizeof one, "%g,%g %gx%g @ %g,%g", r.origin.x, r.origin.y, r.size.width, r.size.height,
               s->getPositionX(), s->getPositionY());
      if (!out.empty()) out += "; ";
      out += one;
    }
    return out;
  }

  Color4B drawnAt(Node* node, int x, int y) {
    enginetest::clearView();
    node->visit(&_renderer, Mat4::IDENTITY, true);
    _renderer.render();
    return pixelAt(x, y);
  }

  testsupport::TempDirectory _files;
  std::string _font;
  Renderer _renderer;
};

TEST_F(GlyphLabelTest, TheAtlasPicksACellForEachByte) {
  // Cells of 8 x 8, two a row: '0' red, '1' green, '2' blue, '3' white.
  const std::string map = _files.path() + "/page.png";
  struct Case {
    const char* text;
    int start;
    const char* glyphs;
    float width;
  };
  const Case cases[] = {
      {"0123", '0', "0,0 8x8 @ 0,0; 8,0 8x8 @ 8,0; 0,8 8x8 @ 16,0; 8,8 8x8 @ 24,0", 32},
      {"30", '0', "8,8 8x8 @ 0,0; 0,0 8x8 @ 8,0", 16},
      {"", '0', "", 0},
      // Beyond the map's four cells, and before the start (which wraps past 255): the byte
      // takes its place and draws nothing.
      {"041/", '0', "0,0 8x8 @ 0,0; 8,0 8x8 @ 16,0", 32},
      {"a", 'a', "0,0 8x8 @ 0,0", 8},
  };
  for (const Case& c : cases) {
    LabelAtlas* label = LabelAtlas::create(c.text, map, 8, 8, c.start);
    ASSERT_NE(label, nullptr) << c.text;
    EXPECT_EQ(glyphs(label), c.glyphs) << c.text;
    EXPECT_EQ(label->getContentSize(), Size(c.width, 8)) << c.text;
    EXPECT_EQ(label->getString(), c.text);
  }

  LabelAtlas* label = LabelAtlas::create("", map, 8, 8, '0');
  label->setString("2");
  EXPECT_EQ(glyphs(label), "0,8 8x8 @ 0,0");
  label->setPosition(Vec2(8, 8));
  label->setScale(2);  // 16 x 16 about its anchor, the origin
  const Color4B blue = drawnAt(label, 16, 16);
  EXPECT_EQ(blue.r, 0);
  EXPECT_EQ(blue.g, 0);
  EXPECT_EQ(blue.b, 255);

  EXPECT_EQ(LabelAtlas::create("0", map, 0, 8, '0'), nullptr);
  EXPECT_EQ(LabelAtlas::create("0", map, 8, -1, '0'), nullptr);
  EXPECT_EQ(LabelAtlas::create("0", _files.path() + "/absent.png", 8, 8, '0'), nullptr);
  // A cell larger than the map: every byte lies beyond it.
  EXPECT_EQ(glyphs(LabelAtlas::create("0", map, 32, 8, '0')), "");
  EXPECT_TRUE(LabelAtlas::create()->getGlyphSprites().empty());
}

TEST_F(GlyphLabelTest, TheBitmapFontPlacesItsGlyphsOnOneLine) {
  struct Case {
    const char* text;
    const char* glyphs;
    float width;
  };
  const Case cases[] = {
      // A is 6 high, 2 below the line's top of 10: its bottom stands at 2.
      {"A", "0,0 4x6 @ 1,2", 5},
      {"AB", "0,0 4x6 @ 1,2; 8,0 8x8 @ 5,2", 11},
      // The space advances and draws nothing; the CJK glyph is found by its code point.
      {"A \xe6\xb8\xb8", "0,0 4x6 @ 1,2; 8,8 8x8 @ 8,1", 17},
      // C is on page 1, which is not loaded; x has no glyph at all; a stray byte neither.
      {"CxA\xff", "0,0 4x6 @ 1,2", 5},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    LabelBMFont* label = LabelBMFont::create(c.text, _font);
    ASSERT_NE(label, nullptr) << c.text;
    EXPECT_EQ(glyphs(label), c.glyphs) << c.text;
    EXPECT_EQ(label->getContentSize(), Size(c.width, 10)) << c.text;
    EXPECT_EQ(label->getString(), c.text);
    EXPECT_EQ(label->getLineHeight(), 10);
  }

  LabelBMFont* label = LabelBMFont::create("B", _font);
  label->setPosition(Vec2(8, 8));
  label->setScale(2);  // B's 8 x 8 green cell covers (8, 12) to (24, 28)
  const Color4B green = drawnAt(label, 16, 20);
  EXPECT_EQ(green.r, 0);
  EXPECT_EQ(green.g, 255);
  EXPECT_EQ(green.b, 0);
  label->setColor(Color3B(0, 0, 0));
  EXPECT_EQ(drawnAt(label, 16, 20).g, 0);
}

TEST_F(GlyphLabelTest, DescriptionsThatAreNotFontsAreRefused) {
  const std::string good = "common lineHeight=10\npage id=0 file=\"page.png\"\n";
  const std::string glyph = "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n";
  struct Case {
    const char* name;
    std::string fnt;
  };
  const Case cases[] = {
      {"empty", ""},
      {"no common record", "page id=0 file=\"page.png\"\n" + glyph},
      {"no line height", "common base=8\npage id=0 file=\"page.png\"\n"},
      {"a negative line height", "common lineHeight=-1\npage id=0 file=\"page.png\"\n"},
      {"no page", "common lineHeight=10\n" + glyph},
      {"only page 1", "common lineHeight=10\npage id=1 file=\"page.png\"\n"},
      {"an empty page name", "common lineHeight=10\npage id=0 file=\"\"\n"},
      {"an unclosed quote", "common lineHeight=10\npage id=0 file=\"page.png\n"},
      {"a missing page image", "common lineHeight=10\npage id=0 file=\"absent.png\"\n"},
      {"a page that is not an image", "common lineHeight=10\npage id=0 file=\"font.fnt\"\n"},
      {"a number with a tail", good + "char id=65 x=0 y=0 width=4px height=4 xadvance=4\n"},
      {"a number beyond 32 bits", good + "char id=65 x=4294967296 y=0 width=4 height=4 xadvance=4\n"},
      {"an empty number", good + "char id= x=0 y=0 width=4 height=4 xadvance=4\n"},
      {"a negative width", good + "char id=65 x=0 y=0 width=-4 height=4 xadvance=4\n"},
      {"a negative x", good + "char id=65 x=-1 y=0 width=4 height=4 xadvance=4\n"},
      {"a code point beyond Unicode", good + "char id=1114112 x=0 y=0 width=4 height=4 xadvance=4\n"},
      {"a glyph past the page's right edge", good + "char id=65 x=12 y=0 width=5 height=4 xadvance=4\n"},
      {"a glyph past the page's bottom", good + "char id=65 x=0 y=16 width=4 height=1 xadvance=4\n"},
      {"a glyph far past the page", good + "char id=65 x=2147483647 y=0 width=2147483647 height=4\n"},
  };
  for (const Case& c : cases) {
    const std::string file = _files.write("bad.fnt", text(c.fnt));
    EXPECT_EQ(LabelBMFont::create("A", file), nullptr) << c.name;
  }
  EXPECT_EQ(LabelBMFont::create("A", _files.path() + "/absent.fnt"), nullptr);
  EXPECT_EQ(LabelBMFont::create("A", ""), nullptr);

  // What the reader lets pass: unknown records and fields, fields in any order, a glyph to
  // the page's very edge, a missing field read as 0, and no line end at the end.
  const std::string lenient = "weird record\ncommon pages=1 lineHeight=10 flag\npage file=\"page.png\" id=0\n"
                              "char xadvance=4 id=65 x=12 width=4 height=16\nchar id=66 page=0";
  LabelBMFont* label = LabelBMFont::create("AB", _files.write("lenient.fnt", text(lenient)));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(glyphs(label), "12,0 4x16 @ 0,-6");
  EXPECT_EQ(label->getContentSize(), Size(4, 10));

  // A refused font leaves the label it was given to as it was.
  LabelBMFont* kept = LabelBMFont::create("A", _font);
  EXPECT_FALSE(kept->initWithString("B", _files.write("bad.fnt", text("common lineHeight=x\n"))));
  EXPECT_EQ(kept->getString(), "A");
  EXPECT_EQ(glyphs(kept), "0,0 4x6 @ 1,2");
}

}  // namespace
