// The engine's ui image view: a widget that shows one image through its inner renderer, a
// sprite, or a scale-9 sprite while scale-9 rendering is on.
#pragma once

#include <string>

#include "platform/engine/ui/UIWidget.h"

namespace cocos2d {
namespace ui {

class ImageView : public Widget {
 public:
  static ImageView* create();
  static ImageView* create(const std::string& imageFileName, TextureResType texType = TextureResType::LOCAL);

  // The widget takes the image's size. Sprite frames (PLIST) are not loaded here.
  void loadTexture(const std::string& fileName, TextureResType texType = TextureResType::LOCAL);
  // A new inner renderer, which loads the image again.
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return _scale9Enabled; }
  Node* getVirtualRenderer() override { return _imageRenderer; }

  // The HSL colour mode, added by the client (engine_ext/ui/ImageViewHSL.cpp): passed on to
  // the inner sprite while scale-9 rendering is off.
  void setColorHSLEnabled(bool enabled);
  bool isColorHSLEnabled() const;
  void setColorHSL(float rmapR, float rmapG, float rmapB, float gmapR, float gmapG, float gmapB, float bmapR,
                   float bmapG, float bmapB, float hue, float saturation, float lightness);

 protected:
  ImageView() = default;
  void createRenderers() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

 private:
  void placeRenderer();

  bool _scale9Enabled = false;
  Node* _imageRenderer = nullptr;  // a protected child
  std::string _textureFile;
  TextureResType _imageTexType = TextureResType::LOCAL;
  // The last value given to setColorHSLEnabled (engine_ext/ui/ImageViewHSL.cpp).
  bool _colorHSLEnabled = false;
};

}  // namespace ui
}  // namespace cocos2d
