// The character-map label: text drawn from an image of equal cells, one a character, laid out
// row by row in character order from a start character; each byte of the text is one cell.
#pragma once

#include <string>

#include "platform/engine/2d/GlyphLabel.h"

namespace cocos2d {

class LabelAtlas : public GlyphLabel {
 public:
  // A label without a map; it shows nothing until initWithString.
  static LabelAtlas* create();
  // nullptr when the map will not load or a cell is not at least 1 x 1.
  static LabelAtlas* create(const std::string& string, const std::string& charMapFile, int itemWidth, int itemHeight,
                            int startCharMap);
  ~LabelAtlas() override;
  bool initWithString(const std::string& string, const std::string& charMapFile, int itemWidth, int itemHeight,
                      int startCharMap);

  // The label is as wide as its bytes' cells. A byte whose cell lies beyond the map takes
  // its place but draws nothing.
  void setString(const std::string& string);
  const std::string& getString() const { return _string; }

 private:
  LabelAtlas() = default;
  void updateAtlasValues();

  Texture2D* _texture = nullptr;  // retained
  int _itemWidth = 0;
  int _itemHeight = 0;
  unsigned char _mapStartChar = 0;
  std::string _string;
};

}  // namespace cocos2d
