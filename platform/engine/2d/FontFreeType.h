// A TrueType face at one pixel size through FreeType: lays out UTF-8 text in lines and
// rasterises it into an 8-bit coverage bitmap, from glyphs loaded once and kept, as the
// engine's font atlas keeps them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace cocos2d {

class FontFreeType {
 public:
  // Glyph bitmaps grow with the square of the size; beyond this a label is not text any more.
  static constexpr float kMaxFontSize = 1024;
  static bool isUsableSize(float fontSize) { return fontSize > 0 && fontSize <= kMaxFontSize; }

  // nullptr when the file is missing or not a font FreeType can read, or the size is not usable.
  static FontFreeType* create(const std::string& fontPath, float fontSize);
  // The one face of that file and size, opened on first use and kept until the process ends
  // (labels share it); nullptr as create.
  static FontFreeType* shared(const std::string& fontPath, float fontSize);
  ~FontFreeType();

  struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width * height, top row first
  };
  // The text's box: the widest line's advance by the lines' heights; lines end at '\n'.
  void measure(const std::string& utf8, int* width, int* height) const;
  // false when the text's box is empty or larger than a texture may be.
  bool render(const std::string& utf8, Bitmap* out) const;
  int getLineHeight() const { return _lineHeight; }

  // The pen of a text laid out on one line, in 26.6 pixels: for each glyph, its first byte
  // and the pen before the kerning that joins it to the glyph before. A text that starts at
  // that glyph is (end - pen) wide, since layout starts a text without kerning.
  struct GlyphPen {
    size_t offset;
    long pen;
  };
  void pens(const std::string& utf8, std::vector<GlyphPen>* out, long* end) const;
  // Whole pixels of a 26.6 extent, as measure rounds a line.
  static int pixels(long extent26_6);
  FontFreeType(const FontFreeType&) = delete;
  FontFreeType& operator=(const FontFreeType&) = delete;

 private:
  FontFreeType() = default;
  struct Glyph {
    bool loaded = false;  // false: FreeType refused it, so it neither draws nor advances
    long advance = 0;
    int left = 0, top = 0, width = 0, rows = 0;
    std::vector<uint8_t> coverage;  // width * rows; empty for a glyph without a grey bitmap
  };
  const Glyph& glyph(unsigned index) const;
  unsigned charIndex(char32_t cp) const;
  // Walks the text glyph by glyph, passing each glyph with its pen position in 26.6
  // pixels (before and after its kerning), its line and its first byte; lineEnd gets each
  // line's final pen x.
  void layout(const std::string& utf8,
              const std::function<void(const Glyph&, long penBefore, long penX, int line, size_t offset)>& glyph,
              const std::function<void(long penX)>& lineEnd) const;


  FT_FaceRec_* _face = nullptr;
  mutable std::unordered_map<unsigned, Glyph> _glyphs;
  mutable std::unordered_map<char32_t, unsigned> _charIndices;
  int _lineHeight = 0;
  int _ascender = 0;
};

}  // namespace cocos2d
