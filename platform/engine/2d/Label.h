// Labels: text set in a TrueType font with FreeType, drawn as a sprite of its own texture
// (white glyphs, tinted by the label's colour).
#pragma once

#include <string>

#include "platform/engine/2d/Sprite.h"

namespace cocos2d {

class FontFreeType;

class Label : public Sprite {
 public:
  // fontFilePath goes through the search paths. nullptr when the font will not open.
  static Label* createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize);
  // A font of the system by name; here every name is served by DejaVu Sans, unless it names
  // a font file that the search paths find.
  static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize);
  ~Label() override;
  bool initWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize);
  bool initWithSystemFont(const std::string& text, const std::string& font, float fontSize);

  // Measures and renders the text again; its box becomes the content size.
  virtual void setString(const std::string& text);
  virtual const std::string& getString() const { return _text; }
  float getFontSize() const { return _fontSize; }
  // The same font at another size; the text is measured and rendered again. Sizes that are
  // not > 0 are ignored.
  virtual void setSystemFontSize(float fontSize);
  float getSystemFontSize() const { return _fontSize; }

 protected:
  Label() = default;

 private:
  void updateTexture();

  FontFreeType* _font = nullptr;
  std::string _fontPath;
  std::string _text;
  float _fontSize = 0;
};

}  // namespace cocos2d
