// Label: the text's coverage bitmap turned into a texture whenever the text changes.
#include "platform/engine/2d/Label.h"

#include <cstring>
#include <vector>

#include "platform/engine/2d/FontFreeType.h"
#include "platform/engine/base/Console.h"
#include "platform/engine/platform/FileUtils.h"
#include "platform/engine/renderer/Texture2D.h"

namespace cocos2d {

namespace {

const char kSystemFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool endsWith(const std::string& text, const char* end) {
  const size_t length = std::strlen(end);
  return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

// The file that a system font name stands for: a font file that the search paths find, or
// the system's font for any other name. A name of a TrueType file that is not there is a
// script's mistake, which the label hides by setting its text all the same.
std::string systemFontFile(const std::string& font) {
  if (font.empty()) return kSystemFontFile;
  if (FileUtils::getInstance()->isFileExist(font)) return font;
  if (endsWith(font, ".ttf")) logResourceProblem("font", font, "not found (set in the system font)");
  return kSystemFontFile;
}

// The shared face of a font file; a file that is missing or does not decode is logged.
FontFreeType* ttfFont(const std::string& fontFilePath, const std::string& fullPath, float fontSize) {
  FontFreeType* font = FontFreeType::shared(fullPath, fontSize);
  if (font == nullptr && FontFreeType::isUsableSize(fontSize)) {
    logResourceProblem("font", fontFilePath,
                       FileUtils::getInstance()->isFileExist(fullPath) ? "does not decode" : "not found");
  }
  return font;
}

}  // namespace

// Turns a string into a texture and lets the sprite base draw it. Creation opens the font first,
// then every change of text goes through setString() to updateTexture(), which rasterises the
// text, expands it to RGBA and swaps in texture and rectangle. The label owns its font object and
// deletes it. updateTexture() uses the font unchecked, so initWithTTF() must have succeeded before
// the text is set.
Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize) {
  return autoreleasedIfInit(new Label(), [&](Label* l) { return l->initWithTTF(text, fontFilePath, fontSize); });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize) {
  return autoreleasedIfInit(new Label(), [&](Label* l) { return l->initWithSystemFont(text, font, fontSize); });
}

Label::~Label() = default;

FontFreeType* Label::fontForSystemFont(const std::string& font, float fontSize) {
  return fontForTTF(systemFontFile(font), fontSize);
}

FontFreeType* Label::fontForTTF(const std::string& fontFilePath, float fontSize) {
  return ttfFont(fontFilePath, FileUtils::getInstance()->fullPathForFilename(fontFilePath), fontSize);
}

bool Label::initWithSystemFont(const std::string& text, const std::string& font, float fontSize) {
  return initWithTTF(text, systemFontFile(font), fontSize);
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize) {
  _fontPath = FileUtils::getInstance()->fullPathForFilename(fontFilePath);
  return initWithFont(text, ttfFont(fontFilePath, _fontPath, fontSize), fontSize);
}

bool Label::initWithFont(const std::string& text, FontFreeType* font, float fontSize) {
  if (!init() || font == nullptr) return false;
  _font = font;
  _fontSize = fontSize;
  setString(text);
  return true;
}

void Label::setSystemFontSize(float fontSize) {
  FontFreeType* font = FontFreeType::shared(_fontPath, fontSize);
  if (font == nullptr) return;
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
  // Text that renders to nothing (empty, or too large for a texture) shows nothing, but
  // keeps the size of its text, by which layouts place it.
  setTexture(texture);
  setTextureRect(texture != nullptr ? Rect(0, 0, float(bitmap.width), float(bitmap.height)) : Rect());
  if (texture != nullptr) texture->release();
  if (texture == nullptr) {
    int width = 0, height = 0;
    _font->measure(_text, &width, &height);
    setContentSize(Size(float(width), float(height)));
  }
}

}  // namespace cocos2d
