// LabelAtlas: the map's cells picked by the text's bytes.
#include "platform/engine/2d/LabelAtlas.h"

#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/renderer/Texture2D.h"
#include "platform/engine/renderer/TextureCache.h"

namespace cocos2d {

// Draws text by mapping each byte to a cell of a texture grid and handing the cells to setGlyphs.
// initWithString loads the map and sets the cell size and start byte, then setString stores the
// text and updateAtlasValues rebuilds the sprites. Before a map is loaded, setString only stores
// the text.
LabelAtlas* LabelAtlas::create() {
  return autoreleasedIfInit(new LabelAtlas(), [](LabelAtlas* l) { return l->init(); });
}

LabelAtlas* LabelAtlas::create(const std::string& string, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startCharMap) {
  return autoreleasedIfInit(new LabelAtlas(), [&](LabelAtlas* l) {
    return l->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap);
  });
}

LabelAtlas::~LabelAtlas() { CC_SAFE_RELEASE(_texture); }

bool LabelAtlas::initWithString(const std::string& string, const std::string& charMapFile, int itemWidth,
                                int itemHeight, int startCharMap) {
  if (itemWidth < 1 || itemHeight < 1) return false;
  TextureCache* cache = Director::getInstance()->getTextureCache();
  Texture2D* texture = cache != nullptr ? cache->addImage(charMapFile) : nullptr;
  if (texture == nullptr) return false;
  // Retained before the old texture is released, since a second init with the same file may get
  // the same texture back.
  texture->retain();
  CC_SAFE_RELEASE(_texture);
  _texture = texture;
  _itemWidth = itemWidth;
  _itemHeight = itemHeight;
  // The engine keeps the start as a byte, and so the cell of a byte is its distance from
  // the start modulo 256.
  _mapStartChar = static_cast<unsigned char>(startCharMap);
  // Must come last: the layout reads the texture, divides by the cell size and subtracts the start
  // byte.
  setString(string);
  return true;
}

void LabelAtlas::setString(const std::string& string) {
  _string = string;
  updateAtlasValues();
}

void LabelAtlas::updateAtlasValues() {
  if (_texture == nullptr) return;
  const Size map = _texture->getContentSize();
  // A partial cell at the right or bottom edge is not counted: a width of 100 with cells of 12
  // gives 8 per row.
  const int perRow = int(map.width) / _itemWidth;
  const int rows = int(map.height) / _itemHeight;
  std::vector<Glyph> glyphs;
  for (size_t i = 0; i < _string.size(); ++i) {
    // With start 48, byte 51 is cell 3, and byte 32 wraps round to cell 240.
    const unsigned char cell = static_cast<unsigned char>(static_cast<unsigned char>(_string[i]) - _mapStartChar);
    // perRow is 0 when the map is narrower than one cell, and testing it first avoids a division
    // by zero.
    if (perRow == 0 || cell / perRow >= rows) continue;
    // With 2 cells per row of 10 x 16, cell 3 is column 1 of row 1, so x = 10 and y = 16.
    const float x = float(cell % perRow * _itemWidth), y = float(cell / perRow * _itemHeight);
    glyphs.push_back({Rect(x, y, float(_itemWidth), float(_itemHeight)), Vec2(float(i) * float(_itemWidth), 0)});
  }
  setGlyphs(_texture, glyphs, Size(float(_string.size()) * float(_itemWidth), float(_itemHeight)));
}

}  // namespace cocos2d
