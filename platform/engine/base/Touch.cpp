// Touch locations in view and GL coordinates.
#include "platform/engine/base/Touch.h"

#include "platform/engine/base/Director.h"

namespace cocos2d {

// Records a touch's points in view coordinates and converts them on each read through the
// director.
Vec2 Touch::getLocation() const { return Director::getInstance()->convertToGL(_point); }
Vec2 Touch::getPreviousLocation() const { return Director::getInstance()->convertToGL(_prevPoint); }
Vec2 Touch::getStartLocation() const { return Director::getInstance()->convertToGL(_startPoint); }

void Touch::setTouchInfo(int id, float x, float y) {
  _id = id;
  _prevPoint = _point;
  _point = Vec2(x, y);
  // The first call sets all three points alike, so getDelta starts at zero instead of measuring
  // from the default point.
  if (!_startPointCaptured) {
    _startPoint = _point;
    _startPointCaptured = true;
    _prevPoint = _point;
  }
}

}  // namespace cocos2d
