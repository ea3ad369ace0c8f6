// Label: the text's coverage bitmap turned into a texture whenever the text changes.
#include "platform/engine/2d/Label.h"

#include <vector>

#include "platform/engine/2d/FontFreeType.h"
#include "platform/engine/platform/FileUtils.h"
#include "platform/engine/renderer/Texture2D.h"

namespace cocos2d {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize) {
  return autoreleasedIfInit(new Label(), [&](Label* l) { return l->initWithTTF(text, fontFilePath, fontSize); });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize) {
  return autoreleasedIfInit(new Label(), [&](Label* l) { return l->initWithSystemFont(text, font, fontSize); });
}

Label::~Label() { delete _font; }

bool Label::initWithSystemFont(const std::string& text, const std::string& font, float fontSize) {
  static const char kSystemFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  FileUtils* files = FileUtils::getInstance();
  const bool isFile = !font.empty() && files->isFileExist(font);
  return initWithTTF(text, isFile ? font : kSystemFontFile, fontSize);
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize) {
  if (!init()) return false;
  _fontPath = FileUtils::getInstance()->fullPathForFilename(fontFilePath);
  _font = FontFreeType::create(_fontPath, fontSize);
  if (_font == nullptr) return false;
  _fontSize = fontSize;
  setString(text);
  return true;
}

void Label::setSystemFontSize(float fontSize) {
  FontFreeType* font = FontFreeType::create(_fontPath, fontSize);
  if (font == nullptr) return;
  delete _font;
  _font = font;
  _fontSize = fontSize;
  updateTexture();
}

void Label::setString(const std::string& text) {
  _text = text;
  updateTexture();
}

void Label::updateTexture() {
  FontFreeType::Bitmap bitmap;
  Texture2D* texture = nullptr;
  if (_font->render(_text, &bitmap)) {
    std::vector<unsigned char> rgba(bitmap.coverage.size() * 4, 255);
    for (size_t i = 0; i < bitmap.coverage.size(); ++i) rgba[i * 4 + 3] = bitmap.coverage[i];
    texture = new Texture2D();
    if (!texture->initWithData(rgba.data(), ssize_t(rgba.size()), bitmap.width, bitmap.height,
                               Size(float(bitmap.width), float(bitmap.height)))) {
      texture->release();
      texture = nullptr;
    }
  }
  // Text that renders to nothing (empty, or too large for a texture) shows nothing.
  setTexture(texture);
  setTextureRect(texture != nullptr ? Rect(0, 0, float(bitmap.width), float(bitmap.height)) : Rect());
  if (texture != nullptr) texture->release();
}

}  // namespace cocos2d
