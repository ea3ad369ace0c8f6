// The base of the labels drawn from one texture (the character-map and bitmap-font labels):
// each character is a sprite of its rectangle of the texture, tinted by the label's colour.
#pragma once

#include <vector>

#include "platform/engine/2d/Node.h"

namespace cocos2d {

class Sprite;
class Texture2D;

class GlyphLabel : public Node {
 public:
  // Passed on to every character.
  void setColor(const Color3B& color) override;
  void setOpacity(uint8_t opacity) override;
  // The characters' sprites, in the text's order.
  const std::vector<Sprite*>& getGlyphSprites() const { return _glyphs; }

 protected:
  GlyphLabel() = default;
  struct Glyph {
    Rect rect;    // in the texture's points, origin top left
    Vec2 origin;  // where its bottom-left corner stands in the label
  };
  // Replaces the characters (those of an empty rectangle draw nothing); the label's content
  // size becomes size.
  void setGlyphs(Texture2D* texture, const std::vector<Glyph>& glyphs, const Size& size);

 private:
  std::vector<Sprite*> _glyphs;  // children
};

}  // namespace cocos2d
