// GlyphLabel: one sprite child per character, placed by its label.
#include "platform/engine/2d/GlyphLabel.h"

#include "platform/engine/2d/Sprite.h"

namespace cocos2d {

// Rebuilds the label by removing the old character sprites and adding one child for each non-empty
// rectangle, given the label's current colour and opacity because the setters reach only sprites
// that already exist.
void GlyphLabel::setGlyphs(Texture2D* texture, const std::vector<Glyph>& glyphs, const Size& size) {
  for (Sprite* sprite : _glyphs) removeChild(sprite);
  _glyphs.clear();
  for (const Glyph& glyph : glyphs) {
    if (glyph.rect.size.width <= 0 || glyph.rect.size.height <= 0) continue;
    Sprite* sprite = Sprite::createWithTexture(texture, glyph.rect);
    // A skipped character leaves no gap in _glyphs, so an index there need not match one in
    // glyphs.
    if (sprite == nullptr) continue;
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(glyph.origin);
    sprite->setColor(_color);
    sprite->setOpacity(_opacity);
    addChild(sprite);
    _glyphs.push_back(sprite);
  }
  setContentSize(size);
}

void GlyphLabel::setColor(const Color3B& color) {
  Node::setColor(color);
  for (Sprite* sprite : _glyphs) sprite->setColor(color);
}

void GlyphLabel::setOpacity(uint8_t opacity) {
  Node::setOpacity(opacity);
  for (Sprite* sprite : _glyphs) sprite->setOpacity(opacity);
}

}  // namespace cocos2d
