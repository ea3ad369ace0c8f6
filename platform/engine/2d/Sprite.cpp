// Sprite: its quad (corners, texture coordinates, colour) and the command that draws it.
#include "platform/engine/2d/Sprite.h"

#include <utility>

#include "platform/engine/base/Director.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"
#include "platform/engine/renderer/Renderer.h"
#include "platform/engine/renderer/Texture2D.h"
#include "platform/engine/renderer/TextureCache.h"

namespace cocos2d {

// Keeps one textured quad in step with the sprite's state and queues it for drawing. The setters
// rebuild just the parts they affect: the rectangle drives corners and texture coordinates, flips
// the coordinates alone, and colour or opacity the vertex colours. A texture change also picks the
// blend function, because the colours depend on whether the texels are premultiplied. draw() then
// only checks visibility and submits the finished quad. The sprite retains its texture and
// releases it when destroyed.
Sprite::Sprite() = default;

Sprite::~Sprite() { CC_SAFE_RELEASE(_texture); }

Sprite* Sprite::create() {
  return autoreleasedIfInit(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
  return autoreleasedIfInit(new Sprite(), [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return autoreleasedIfInit(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  return autoreleasedIfInit(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

bool Sprite::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setShaderProgram(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
  updateQuadColor();
  return true;
}

bool Sprite::initWithFile(const std::string& filename) {
  TextureCache* cache = Director::getInstance()->getTextureCache();
  // The director has no texture cache until it has been given a view, so before that loading fails
  // instead of dereferencing null.
  Texture2D* texture = cache != nullptr ? cache->addImage(filename) : nullptr;
  return texture != nullptr && initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture2D* texture) {
  if (texture == nullptr) return false;
  return initWithTexture(texture, Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  if (texture == nullptr || !init()) return false;
  // With no rectangle set yet, this first takes the whole texture; the next call then puts the
  // requested part in its place.
  setTexture(texture);
  setTextureRect(rect);
  return true;
}

void Sprite::setTexture(Texture2D* texture) {
  // The new texture is retained before the old one is released. Setting the same texture again
  // skips the counting but still refreshes blending, colours and coordinates.
  if (texture != _texture) {
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(_texture);
    _texture = texture;
  }
  // Premultiplied texels already carry their alpha in their colour.
  bool premultiplied = _texture == nullptr || _texture->hasPremultipliedAlpha();
  _blendFunc = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
  updateQuadColor();
  // The first texture on an unsized sprite defines its size. Later textures keep the rectangle,
  // but its coordinates must be divided by the new texture's dimensions.
  if (_texture != nullptr && _rect.size == Size::ZERO) {
    setTextureRect(Rect(0, 0, _texture->getContentSize().width, _texture->getContentSize().height));
  } else {
    updateQuadTexCoords();
  }
}

void Sprite::setTextureRect(const Rect& rect) {
  _rect = rect;
  // The content size also moves the anchor in points and marks the transform, so the next visit
  // checks visibility against the new size.
  setContentSize(rect.size);
  updateQuadVertices();
  updateQuadTexCoords();
}

void Sprite::setFlippedX(bool flippedX) {
  _flippedX = flippedX;
  updateQuadTexCoords();
}

void Sprite::setFlippedY(bool flippedY) {
  _flippedY = flippedY;
  updateQuadTexCoords();
}

void Sprite::setColor(const Color3B& color) {
  Node::setColor(color);
  updateQuadColor();
}

void Sprite::setOpacity(uint8_t opacity) {
  Node::setOpacity(opacity);
  updateQuadColor();
}

// Corners are in node space with the origin at the lower left. The anchor is left to the node's
// transform, and flipping changes only the texture coordinates.
void Sprite::updateQuadVertices() {
  float w = _rect.size.width, h = _rect.size.height;
  _quad.bl.vertices = {0, 0, 0};
  _quad.br.vertices = {w, 0, 0};
  _quad.tl.vertices = {0, h, 0};
  _quad.tr.vertices = {w, h, 0};
}

void Sprite::updateQuadTexCoords() {
  if (_texture == nullptr) return;
  float wide = float(_texture->getPixelsWide()), high = float(_texture->getPixelsHigh());
  // Turns the rectangle into fractions of the texture. For a 256 by 128 texture and a rectangle at
  // (64, 32) sized 128 by 64, left and top are 0.25, right and bottom 0.75; flipping horizontally
  // swaps left and right.
  float left = _rect.origin.x / wide, right = (_rect.origin.x + _rect.size.width) / wide;
  float top = _rect.origin.y / high, bottom = (_rect.origin.y + _rect.size.height) / high;
  if (_flippedX) std::swap(left, right);
  if (_flippedY) std::swap(top, bottom);
  _quad.tl.texCoords = {left, top};
  _quad.bl.texCoords = {left, bottom};
  _quad.tr.texCoords = {right, top};
  _quad.br.texCoords = {right, bottom};
}

void Sprite::updateQuadColor() {
  Color4B color(_color.r, _color.g, _color.b, _opacity);
  if (_texture == nullptr || _texture->hasPremultipliedAlpha()) {
    // Premultiplied blending does not scale colour by alpha, so opacity has to be applied here:
    // red 200 at opacity 128 becomes 25600 / 255, cut to 100. Starting from _color each time keeps
    // repeated opacity changes from adding up.
    color.r = uint8_t(color.r * _opacity / 255);
    color.g = uint8_t(color.g * _opacity / 255);
    color.b = uint8_t(color.b * _opacity / 255);
  }
  _quad.tl.colors = _quad.bl.colors = _quad.tr.colors = _quad.br.colors = color;
}

}  // namespace cocos2d
