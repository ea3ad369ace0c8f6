// The engine's ui button: three sprites for its normal, pressed and disabled looks, one shown
// at a time, pressed by touch.
#pragma once

#include <string>

#include "platform/engine/ui/UIWidget.h"

namespace cocos2d {

class Sprite;

namespace ui {

class Button : public Widget {
 public:
  static Button* create();
  // Images of the three looks; an empty name leaves that look without an image.
  static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                        const std::string& disableImage = "", TextureResType texType = TextureResType::LOCAL);

  void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                    TextureResType texType = TextureResType::LOCAL);
  void loadTextureNormal(const std::string& normal, TextureResType texType = TextureResType::LOCAL);
  void loadTexturePressed(const std::string& selected, TextureResType texType = TextureResType::LOCAL);
  void loadTextureDisabled(const std::string& disabled, TextureResType texType = TextureResType::LOCAL);

  // The widget's flag, then the normal look when enabled and the disabled look when not;
  // changed by the client (engine_ext/ui/ButtonEnabled.cpp).
  void setEnabled(bool enabled) override;
  // Drawn by the widget's draw pass, whatever the flag.

  Node* getVirtualRenderer() override;
  Size getVirtualRendererSize() const override { return _normalTextureSize; }
  Sprite* getNormalRenderer() const { return _buttonNormalRenderer; }
  Sprite* getPressedRenderer() const { return _buttonClickedRenderer; }
  Sprite* getDisabledRenderer() const { return _buttonDisableRenderer; }

 protected:
  Button() = default;
  void createRenderers() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void onSizeChanged() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

 private:
  void showOnly(Sprite* shown);

  Sprite* _buttonNormalRenderer = nullptr;   // protected children
  Sprite* _buttonClickedRenderer = nullptr;
  Sprite* _buttonDisableRenderer = nullptr;
  Size _normalTextureSize;
  std::string _normalFileName, _clickedFileName, _disabledFileName;
  TextureResType _texType = TextureResType::LOCAL;
};

}  // namespace ui
}  // namespace cocos2d
