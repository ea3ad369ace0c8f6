// Laying out a fixed-size rich text of 10,000 characters, ASCII and CJK mixed, into rows of
// labels, beside measuring the same text once with FreeType itself. The layout makes a
// label (a texture on Mesa) per row; glyphs are loaded once per font and kept, as the font
// atlas does.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "bench/PeerRatio.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/platform/GLView.h"
#include "platform/engine/ui/UIRichText.h"

using namespace cocos2d;

namespace {

const char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const float kFontSize = 20;
const int kCharacters = 10000;

// Words of Latin letters and digits between runs of CJK ideographs (U+4E00 on), one in four
// characters CJK.
std::string mixedText() {
  std::string text;
  int count = 0;
  for (unsigned i = 0; count < kCharacters; ++i) {
    if (i % 4 == 3) {
      char32_t cp = 0x4E00 + (i * 37) % 0x5000;
      text += char(0xE0 | (cp >> 12));
      text += char(0x80 | ((cp >> 6) & 0x3F));
      text += char(0x80 | (cp & 0x3F));
    } else {
      text += i % 9 == 0 ? ' ' : char('a' + (i * 7) % 26);
    }
    ++count;
  }
  return text;
}

const std::string& text() {
  static const std::string t = mixedText();
  return t;
}

void ensureGLView() {
  static bool made = [] {
    Director::getInstance()->setOpenGLView(GLView::createWithRect("bench", Rect(0, 0, 640, 960)));
    return true;
  }();
  (void)made;
}

// range(0) 1: every layout in a font size of its own (sizes 1/64 pixel apart), so that each
// starts with no glyph loaded, as the first layout in a font does.
void BM_RichTextLayout(benchmark::State& state) {
  ensureGLView();
  const bool freshFont = state.range(0) != 0;
  static int sizes = 0;
  size_t rows = 0;
  for (auto _ : state) {
    const float size = freshFont ? kFontSize + float(++sizes % 4096) / 64 : kFontSize;
    ui::RichText* rich = ui::RichText::create();
    rich->ignoreContentAdaptWithSize(false);
    rich->setSize(Size(600, 960));
    rich->pushBackElement(ui::RichElementText::create(1, Color3B::WHITE, 255, text(), kFont, size));
    rich->formatText();
    rows = size_t(rich->getVirtualRenderer()->getChildrenCount());
    state.PauseTiming();
    PoolManager::getInstance()->getCurrentPool()->clear();
    state.ResumeTiming();
  }
  state.counters["rows"] = double(rows);
}

// What a program without the engine would do: decode the text and add up the advances and
// kerning of each glyph, loaded by FreeType.
void BM_FreeTypeMeasure(benchmark::State& state) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFont, 0, &face) != 0 ||
      FT_Set_Char_Size(face, 0, FT_F26Dot6(kFontSize * 64), 72, 72) != 0) {
    state.SkipWithError("font");
    return;
  }
  const std::string& t = text();
  for (auto _ : state) {
    long pen = 0;
    FT_UInt previous = 0;
    for (size_t i = 0; i < t.size();) {
      auto lead = static_cast<unsigned char>(t[i]);
      char32_t cp = lead;
      if (lead >= 0xE0) {
        cp = char32_t(lead & 0x0F) << 12 | char32_t(t[i + 1] & 0x3F) << 6 | char32_t(t[i + 2] & 0x3F);
        i += 3;
      } else {
        ++i;
      }
      FT_UInt index = FT_Get_Char_Index(face, cp);
      if (previous != 0 && index != 0 && FT_HAS_KERNING(face)) {
        FT_Vector kerning;
        if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kerning) == 0) pen += kerning.x;
      }
      if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) pen += face->glyph->advance.x;
      previous = index;
    }
    benchmark::DoNotOptimize(pen);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

BENCHMARK(BM_RichTextLayout)->Arg(0)->Arg(1);
BENCHMARK(BM_FreeTypeMeasure);

}  // namespace

// The whole layout within three times one measurement of its text, with the font's glyphs
// loaded already and with none loaded.
BENCHRATIO_MAIN({"BM_RichTextLayout/0", "BM_FreeTypeMeasure", 3.0}, {"BM_RichTextLayout/1", "BM_FreeTypeMeasure", 3.0})
