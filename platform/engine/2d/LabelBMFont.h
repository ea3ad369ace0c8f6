// The bitmap-font label: text drawn with the glyphs of a font description file in the
// AngelCode text layout (".fnt": lines of "common", "page" and "char" records of key=value
// fields) and its page image. One page and one line; kerning pairs are not applied.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/2d/GlyphLabel.h"

namespace cocos2d {

struct BMFontConfiguration;

class LabelBMFont : public GlyphLabel {
 public:
  // A label without a font; it shows nothing until initWithString.
  static LabelBMFont* create();
  // nullptr when the file will not load or is not a font description: no "common" record
  // with a line height, no page 0, a field that is not a 32-bit integer, an unclosed quote,
  // a glyph outside the page image, or a page image that will not load.
  static LabelBMFont* create(const std::string& text, const std::string& fntFile);
  ~LabelBMFont() override;
  // false for such a file, which leaves the label as it was.
  bool initWithString(const std::string& text, const std::string& fntFile);

  // Characters the font has no glyph for are left out. The label is the sum of the glyphs'
  // advances wide and the font's line high.
  void setString(const std::string& text);
  const std::string& getString() const { return _text; }
  int getLineHeight() const;

 private:
  LabelBMFont();
  void updateGlyphs();

  std::unique_ptr<BMFontConfiguration> _font;
  Texture2D* _page = nullptr;  // retained
  std::string _text;
};

}  // namespace cocos2d
