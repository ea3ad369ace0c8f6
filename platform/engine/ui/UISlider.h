// The engine's ui slider: a bar, the part of it that the percent fills, and a ball standing
// at the percent, with the ball's normal, pressed and disabled looks.
#pragma once

#include <string>

#include "platform/engine/ui/UIWidget.h"

namespace cocos2d {

class Sprite;

namespace ui {

class Slider : public Widget {
 public:
  static Slider* create();

  // The widget takes the bar's image size.
  void loadBarTexture(const std::string& fileName, TextureResType texType = TextureResType::LOCAL);
  void loadProgressBarTexture(const std::string& fileName, TextureResType texType = TextureResType::LOCAL);
  // An empty name leaves that look of the ball without an image.
  void loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                            TextureResType texType = TextureResType::LOCAL);
  // 0 to 100; other values are brought to the nearer end.
  void setPercent(int percent);
  int getPercent() const { return _percent; }

  std::string getDescription() const override { return "Slider"; }
  Node* getVirtualRenderer() override;
  Size getVirtualRendererSize() const override { return _barSize; }
  Sprite* getBarRenderer() const { return _barRenderer; }
  Sprite* getProgressBarRenderer() const { return _progressBarRenderer; }
  Node* getSlidBallRenderer() const { return _slidBallRenderer; }
  Sprite* getSlidBallNormalRenderer() const { return _slidBallNormalRenderer; }
  Sprite* getSlidBallPressedRenderer() const { return _slidBallPressedRenderer; }
  Sprite* getSlidBallDisabledRenderer() const { return _slidBallDisabledRenderer; }

 protected:
  Slider() = default;
  void createRenderers() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void onSizeChanged() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

 private:
  void showBall(Sprite* shown);
  // The progress bar's shown part and the ball's place, from the percent.
  void placeByPercent();

  Sprite* _barRenderer = nullptr;          // protected children, drawn in this order
  Sprite* _progressBarRenderer = nullptr;
  Node* _slidBallRenderer = nullptr;       // holds the ball's three looks
  Sprite* _slidBallNormalRenderer = nullptr;
  Sprite* _slidBallPressedRenderer = nullptr;
  Sprite* _slidBallDisabledRenderer = nullptr;
  Size _barSize;
  Size _progressBarSize;
  int _percent = 0;
  std::string _barFile, _progressBarFile, _ballFiles[3];
  TextureResType _texType = TextureResType::LOCAL;
};

}  // namespace ui
}  // namespace cocos2d
