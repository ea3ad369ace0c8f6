// FontFreeType: line layout with kerning, and glyph rasterisation into a
// clipped coverage bitmap.
#include "platform/engine/2d/FontFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "platform/engine/base/Utf8.h"
#include "platform/engine/platform/Image.h"

namespace cocos2d {

namespace {

// Opens font faces through one FreeType library handle and turns UTF-8 text into measurements or a
// coverage bitmap. measure, pens and render all run the same walk, layout, and differ only in the
// callbacks they pass, so their positions agree. layout takes glyph indices and glyphs from two
// caches that fill on first use, even in const methods. Positions stay in 26.6 fixed point, 64
// units to a pixel, until a caller rounds them.
FT_Library library() {
  static FT_Library shared = [] {
    FT_Library lib = nullptr;
    return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
  }();
  return shared;
}

// Rounds up to whole pixels: 64 gives 127 >> 6 = 1, and 65 gives 128 >> 6 = 2.
int ceilPixels(long v26_6) { return int((v26_6 + 63) >> 6); }

}  // namespace

FontFreeType* FontFreeType::create(const std::string& fontPath, float fontSize) {
  if (!isUsableSize(fontSize) || library() == nullptr) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library(), fontPath.c_str(), 0, &face) != 0) return nullptr;
  // The size is passed in 1/64 points, and at 72 dpi a point is a pixel: size 12 becomes 768,
  // which is 12 pixels.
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

FontFreeType* FontFreeType::shared(const std::string& fontPath, float fontSize) {
  static std::map<std::pair<std::string, float>, std::unique_ptr<FontFreeType>> faces;
  auto key = std::make_pair(fontPath, fontSize);
  auto found = faces.find(key);
  if (found != faces.end()) return found->second.get();
  FontFreeType* font = create(fontPath, fontSize);
  // Only a face that opened is kept, so a failed path and size is tried again on the next call.
  // The map owns the face; callers must not delete the pointer.
  if (font != nullptr) faces.emplace(key, std::unique_ptr<FontFreeType>(font));
  return font;
}

FontFreeType::~FontFreeType() { FT_Done_Face(_face); }

int FontFreeType::pixels(long extent26_6) { return ceilPixels(extent26_6); }

unsigned FontFreeType::charIndex(char32_t cp) const {
  auto found = _charIndices.find(cp);
  if (found != _charIndices.end()) return found->second;
  unsigned index = FT_Get_Char_Index(_face, cp);
  _charIndices.emplace(cp, index);
  return index;
}

const FontFreeType::Glyph& FontFreeType::glyph(unsigned index) const {
  auto found = _glyphs.find(index);
  if (found != _glyphs.end()) return found->second;
  // The entry is inserted before loading, so a glyph that FreeType refuses is remembered as not
  // loaded and is not tried again. References to unordered_map elements survive a rehash, so the
  // returned glyph stays valid as the cache grows.
  Glyph& g = _glyphs[index];
  if (FT_Load_Glyph(_face, index, FT_LOAD_RENDER) != 0) return g;
  const FT_GlyphSlot slot = _face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  g.loaded = true;
  g.advance = slot->advance.x;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  // Such a glyph keeps its advance but has no coverage, so it takes up room and draws nothing.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch <= 0) return g;
  g.width = int(bitmap.width);
  g.rows = int(bitmap.rows);
  g.coverage.resize(size_t(g.width) * g.rows);
  for (int r = 0; r < g.rows; ++r) {
    // The slot's buffer is reused by the next load, hence the copy. Source rows are pitch bytes
    // apart and may be padded; the copy packs them to width bytes.
    std::copy_n(bitmap.buffer + size_t(r) * unsigned(bitmap.pitch), g.width, g.coverage.begin() + size_t(r) * g.width);
  }
  return g;
}

void FontFreeType::layout(const std::string& utf8,
                          const std::function<void(const Glyph&, long, long, int, size_t)>& visit,
                          const std::function<void(long)>& lineEnd) const {
  FT_UInt previous = 0;
  long penX = 0;
  int line = 0;
  for (size_t i = 0; i < utf8.size();) {
    const size_t offset = i;
    char32_t cp = nextCodePoint(utf8, &i);
    if (cp == '\n') {
      lineEnd(penX);
      penX = 0;
      // Index 0 means no glyph to kern against, so the first glyph of a line is never kerned with
      // the last of the line before.
      previous = 0;
      ++line;
      continue;
    }
    FT_UInt index = charIndex(cp);
    const long penBefore = penX;
    if (previous != 0 && index != 0 && FT_HAS_KERNING(_face)) {
      FT_Vector kerning;
      if (FT_Get_Kerning(_face, previous, index, FT_KERNING_DEFAULT, &kerning) == 0) penX += kerning.x;
    }
    const Glyph& g = glyph(index);
    // With the pen at 640 and a kerning of -64, the visitor gets 640 and 576, and the advance is
    // then added to 576.
    visit(g, penBefore, penX, line, offset);
    penX += g.advance;
    previous = index;
  }
  // The last line has no '\n' to end it, so it is reported here. "a\n" therefore counts two lines,
  // and empty text counts one, which measure turns into a zero box.
  lineEnd(penX);
}

void FontFreeType::measure(const std::string& utf8, int* width, int* height) const {
  long widest = 0;
  int lines = 0;
  layout(
      utf8, [](const Glyph&, long, long, int, size_t) {},
      [&](long penX) {
        widest = std::max(widest, penX);
        ++lines;
      });
  *width = utf8.empty() ? 0 : ceilPixels(widest);
  *height = utf8.empty() ? 0 : lines * _lineHeight;
}

// Meant for text without '\n': a line break sets the pen back to 0, and end keeps only the last
// line's value.
void FontFreeType::pens(const std::string& utf8, std::vector<GlyphPen>* out, long* end) const {
  out->clear();
  layout(
      utf8, [&](const Glyph&, long penBefore, long, int, size_t offset) { out->push_back(GlyphPen{offset, penBefore}); },
      [&](long penX) { *end = penX; });
}

bool FontFreeType::render(const std::string& utf8, Bitmap* out) const {
  int width = 0, height = 0;
  measure(utf8, &width, &height);
  // On failure out is left untouched, so its contents count only after true.
  if (width <= 0 || height <= 0 || width > Image::MAX_SIDE || height > Image::MAX_SIDE) return false;
  out->width = width;
  out->height = height;
  out->coverage.assign(size_t(width) * height, 0);
  layout(
      utf8,
      [&](const Glyph& g, long, long penX, int line, size_t) {
        int left = int(penX >> 6) + g.left;
        int top = line * _lineHeight + _ascender - g.top;
        for (int r = 0; r < g.rows; ++r) {
          int y = top + r;
          if (y < 0 || y >= height) continue;
          const uint8_t* src = g.coverage.data() + size_t(r) * g.width;
          uint8_t* row = out->coverage.data() + size_t(y) * width;
          for (int c = 0; c < g.width; ++c) {
            int x = left + c;
            // The box is built from advances and line heights, and a glyph's bitmap may reach past
            // them, for example with a negative left bearing; those pixels are cut off.
            if (x < 0 || x >= width) continue;
            // The larger value wins where neighbouring glyphs overlap, so a glyph's empty corner
            // does not erase the one before.
            row[x] = std::max(row[x], src[c]);
          }
        }
      },
      [](long) {});
  return true;
}

}  // namespace cocos2d
