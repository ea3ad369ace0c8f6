// The engine's ui check box: a box, the box's pressed and disabled looks, and a cross (with
// its disabled look) shown while the box is selected.
#pragma once

#include <string>

#include "platform/engine/ui/UIWidget.h"

namespace cocos2d {

class Sprite;

namespace ui {

class CheckBox : public Widget {
 public:
  static CheckBox* create();
  // The five images; an empty name leaves that look without an image.
  static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                          const std::string& cross, const std::string& backGroundDisabled,
                          const std::string& frontCrossDisabled, TextureResType texType = TextureResType::LOCAL);

  // The widget takes the box's image size.
  void loadTextures(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                    const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
                    TextureResType texType = TextureResType::LOCAL);
  void setSelectedState(bool selected);
  bool getSelectedState() const { return _isSelected; }

  std::string getDescription() const override { return "CheckBox"; }
  Node* getVirtualRenderer() override;
  Size getVirtualRendererSize() const override { return _backGroundSize; }
  Sprite* getBackGroundRenderer() const { return _backGroundBoxRenderer; }
  Sprite* getBackGroundSelectedRenderer() const { return _backGroundSelectedBoxRenderer; }
  Sprite* getFrontCrossRenderer() const { return _frontCrossRenderer; }
  Sprite* getBackGroundDisabledRenderer() const { return _backGroundBoxDisabledRenderer; }
  Sprite* getFrontCrossDisabledRenderer() const { return _frontCrossDisabledRenderer; }

 protected:
  CheckBox() = default;
  void createRenderers() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void onSizeChanged() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

 private:
  // The box look, and the cross that goes with it while selected.
  void show(Sprite* box, Sprite* cross);

  Sprite* _backGroundBoxRenderer = nullptr;  // protected children, drawn in this order
  Sprite* _backGroundSelectedBoxRenderer = nullptr;
  Sprite* _frontCrossRenderer = nullptr;
  Sprite* _backGroundBoxDisabledRenderer = nullptr;
  Sprite* _frontCrossDisabledRenderer = nullptr;
  bool _isSelected = false;
  Size _backGroundSize;
  std::string _files[5];
  TextureResType _texType = TextureResType::LOCAL;
};

}  // namespace ui
}  // namespace cocos2d
