// A TrueType face at one pixel size through FreeType: lays out UTF-8 text in lines and
// rasterises it into an 8-bit coverage bitmap.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct FT_FaceRec_;

namespace cocos2d {

class FontFreeType {
 public:
  // nullptr when the file is missing or not a font FreeType can read, or size is not > 0.
  static FontFreeType* create(const std::string& fontPath, float fontSize);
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

 private:
  FontFreeType() = default;
  // Walks the text glyph by glyph, loading each (rasterised when asked) and passing it with
  // its pen position in 26.6 pixels and its line; lineEnd gets each line's final pen x.
  void layout(const std::string& utf8, bool rasterise, const std::function<void(long penX, int line)>& glyph,
              const std::function<void(long penX)>& lineEnd) const;

  FT_FaceRec_* _face = nullptr;
  int _lineHeight = 0;
  int _ascender = 0;
};

}  // namespace cocos2d
