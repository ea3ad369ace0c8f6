// The sprite: a node that draws a rectangle of a texture as one quad, tinted by its colour
// and opacity, with the shader program of its node (replaceable by subclasses).
#pragma once

#include <string>

#include "platform/engine/2d/Node.h"
#include "platform/engine/renderer/RenderCommand.h"
#include "platform/engine/renderer/VertexTypes.h"

namespace cocos2d {

class Texture2D;

class Sprite : public Node {
 public:
  static Sprite* create();
  // The file's texture through the director's texture cache; nullptr if it will not load.
  static Sprite* create(const std::string& filename);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  ~Sprite() override;

  bool init() override;
  virtual bool initWithFile(const std::string& filename);
  virtual bool initWithTexture(Texture2D* texture);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect);

  // Retained. A sprite without a rectangle yet takes the whole texture.
  virtual void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return _texture; }
  // rect: in the texture's points, origin top left; it becomes the content size.
  virtual void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return _rect; }
  void setFlippedX(bool flippedX);
  void setFlippedY(bool flippedY);
  bool isFlippedX() const { return _flippedX; }
  bool isFlippedY() const { return _flippedY; }
  void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
  const BlendFunc& getBlendFunc() const { return _blendFunc; }
  const V3F_C4B_T2F_Quad& getQuad() const { return _quad; }

  void setColor(const Color3B& color) override;
  void setOpacity(uint8_t opacity) override;
  void draw(Renderer* renderer, const Mat4& transform, bool transformUpdated) override;

 protected:
  Sprite();
  void updateQuadVertices();
  void updateQuadTexCoords();
  void updateQuadColor();

  Texture2D* _texture = nullptr;
  Rect _rect;
  bool _flippedX = false;
  bool _flippedY = false;
  BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  V3F_C4B_T2F_Quad _quad;
  QuadCommand _quadCommand;
  // Worked out again only when the transform changes.
  bool _insideBounds = true;
};

}  // namespace cocos2d
