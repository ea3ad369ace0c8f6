// The image view's HSL colour mode: a record of the last switch, and the switch and the values
// passed on to the inner sprite while scale-9 rendering is off.
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/ui/UIImageView.h"

namespace cocos2d {
namespace ui {

void ImageView::setColorHSLEnabled(bool enabled) {
  _colorHSLEnabled = enabled;
  if (!_scale9Enabled) static_cast<Sprite*>(_imageRenderer)->setHSLEnabled(enabled);
}

bool ImageView::isColorHSLEnabled() const { return _colorHSLEnabled; }

void ImageView::setColorHSL(float rmapR, float rmapG, float rmapB, float gmapR, float gmapG, float gmapB, float bmapR,
                            float bmapG, float bmapB, float hue, float saturation, float lightness) {
  if (_scale9Enabled) return;
  static_cast<Sprite*>(_imageRenderer)
      ->setColorHSL(rmapR, rmapG, rmapB, gmapR, gmapG, gmapB, bmapR, bmapG, bmapB, hue, saturation, lightness);
}

}  // namespace ui
}  // namespace cocos2d
