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
  // Queues the quad command, or the HSL command while the HSL mode is on
  // (engine_ext/2d/SpriteHSL.cpp).
  void draw(Renderer* renderer, const Mat4& transform, bool transformUpdated) override;

  // The HSL colour mode, added by the client (engine_ext/2d/SpriteHSL.cpp): while on, the
  // sprite draws with the shader cache's HSL program, fed with its colour columns and its hue
  // shift, saturation and lightness factors.
  void setHSLEnabled(bool enabled);
  void setColorHSL(float rmapR, float rmapG, float rmapB, float gmapR, float gmapG, float gmapB, float bmapR,
                   float bmapG, float bmapB, float hue, float saturation, float lightness);
  // Draws the sprite at once with the HSL program and the current GL state.
  void drawColorHSL();
  bool isHSLEnabled() const { return _hslEnabled; }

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

  // The HSL colour mode (engine_ext/2d/SpriteHSL.cpp).
  bool _hslEnabled = false;
  float _rmap[3] = {1, 0, 0};
  float _gmap[3] = {0, 1, 0};
  float _bmap[3] = {0, 0, 1};
  float _hsl[3] = {0, 1, 1};
  GLint _hslUniformLocations[4] = {-1, -1, -1, -1};  // rmap, gmap, bmap, hsl
  CustomCommand _hslCommand;
  Mat4 _hslModelView;
  // Whether the last enable found the HSL program, and whether a draw has set _hslModelView.
  bool _hslProgramFound = false;
  bool _hslModelViewSet = false;
};

}  // namespace cocos2d
