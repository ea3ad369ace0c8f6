// FontFreeType: UTF-8 decoding, line layout with kerning, and glyph rasterisation into a
// clipped coverage bitmap.
#include "platform/engine/2d/FontFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "platform/engine/platform/Image.h"

namespace cocos2d {

namespace {

// Glyph bitmaps grow with the square of the size; beyond this a label is not text any more.
const float kMaxFontSize = 1024;

// Initialised once, on first use, and shared by all fonts. A failure is remembered as null, so
// create keeps returning null without another attempt.
FT_Library library() {
  static FT_Library shared = [] {
    FT_Library lib = nullptr;
    return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
  }();
  return shared;
}

// One code point from s at *i; a malformed sequence reads as U+FFFD and skips one byte.
char32_t nextCodePoint(const std::string& s, size_t* i) {
  // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative and
  // pass for ASCII.
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(*i);
  // The number of continuation bytes follows from the lead's top bits: 0xE2 >> 4 is 0xE, so two
  // follow. A stray continuation byte gives -1.
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || *i + size_t(extra) >= s.size()) {
    ++*i;
    return 0xFFFD;
  }
  // The mask keeps the lead's payload bits. E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
  char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(*i + k) & 0xC0) != 0x80) {
      // Skipping only the lead lets decoding resume at the very next byte, so a valid character
      // after a broken sequence is kept.
      ++*i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(*i + k) & 0x3F);
  }
  *i += size_t(extra) + 1;
  return cp;
}

// Rounds 26.6 fixed point, 64 units to a pixel, up to whole pixels: 64 gives 1 and 65 gives 2.
int ceilPixels(long v26_6) { return int((v26_6 + 63) >> 6); }

}  // namespace

FontFreeType* FontFreeType::create(const std::string& fontPath, float fontSize) {
  // The negated test also rejects NaN, which fails both comparisons.
  if (!(fontSize > 0 && fontSize <= kMaxFontSize) || library() == nullptr) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library(), fontPath.c_str(), 0, &face) != 0) return nullptr;
  // The size is in 1/64 points, and at 72 dpi a point is one pixel, so fontSize is a pixel height.
  if (FT_Set_Char_Size(face, 0, FT_F26Dot6(fontSize * 64), 72, 72) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  auto* font = new FontFreeType();
  font->_face = face;
  font->_lineHeight = ceilPixels(face->size->metrics.height);
  font->_ascender = ceilPixels(face->size->metrics.ascender);
  return font;
}

FontFreeType::~FontFreeType() { FT_Done_Face(_face); }

// The one walk behind both measure and render, so that size and drawing agree. Pen positions are
// 26.6 values. lineEnd runs at each newline and once after the text, so a trailing newline adds an
// empty line.
void FontFreeType::layout(const std::string& utf8, bool rasterise, const std::function<void(long, int)>& glyph,
                          const std::function<void(long)>& lineEnd) const {
  FT_UInt previous = 0;
  long penX = 0;
  int line = 0;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = nextCodePoint(utf8, &i);
    if (cp == '\n') {
      lineEnd(penX);
      penX = 0;
      // No kerning between the last glyph of one line and the first of the next.
      previous = 0;
      ++line;
      continue;
    }
    FT_UInt index = FT_Get_Char_Index(_face, cp);
    if (previous != 0 && index != 0 && FT_HAS_KERNING(_face)) {
      FT_Vector kerning;
      if (FT_Get_Kerning(_face, previous, index, FT_KERNING_DEFAULT, &kerning) == 0) penX += kerning.x;
    }
    if (FT_Load_Glyph(_face, index, rasterise ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) == 0) {
      // The face has a single glyph slot that the next load overwrites, so the callback must use
      // it at once. A glyph that fails to load takes no width.
      glyph(penX, line);
      penX += _face->glyph->advance.x;
    }
    previous = index;
  }
  lineEnd(penX);
}

void FontFreeType::measure(const std::string& utf8, int* width, int* height) const {
  long widest = 0;
  int lines = 0;
  layout(
      utf8, false, [](long, int) {},
      [&](long penX) {
        widest = std::max(widest, penX);
        ++lines;
      });
  *width = utf8.empty() ? 0 : ceilPixels(widest);
  *height = utf8.empty() ? 0 : lines * _lineHeight;
}

bool FontFreeType::render(const std::string& utf8, Bitmap* out) const {
  int width = 0, height = 0;
  measure(utf8, &width, &height);
  // Refuses text without extent, such as an empty string or newlines alone, and oversized results
  // before the bitmap is allocated.
  if (width <= 0 || height <= 0 || width > Image::MAX_SIDE || height > Image::MAX_SIDE) return false;
  out->width = width;
  out->height = height;
  out->coverage.assign(size_t(width) * height, 0);
  layout(
      utf8, true,
      [&](long penX, int line) {
        const FT_GlyphSlot slot = _face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // Leaves only this callback: a glyph without pixels, such as a space, still advances the
        // pen in layout.
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch <= 0) return;
        int left = int(penX >> 6) + slot->bitmap_left;
        int top = line * _lineHeight + _ascender - slot->bitmap_top;
        for (unsigned r = 0; r < bitmap.rows; ++r) {
          int y = top + int(r);
          if (y < 0 || y >= height) continue;
          for (unsigned c = 0; c < bitmap.width; ++c) {
            int x = left + int(c);
            // The width is a sum of advances, and a glyph's pixels can reach beyond its advance or
            // left of the pen, so each one is clipped.
            if (x < 0 || x >= width) continue;
            uint8_t& cell = out->coverage[size_t(y) * width + x];
            // Neighbouring glyph boxes can overlap; taking the maximum keeps the empty corner of
            // one from erasing the other's edge.
            cell = std::max(cell, bitmap.buffer[r * unsigned(bitmap.pitch) + c]);
          }
        }
      },
      [](long) {});
  return true;
}

}  // namespace cocos2d
