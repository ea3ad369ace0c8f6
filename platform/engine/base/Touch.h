// A touch as the engine's listeners see it: its id and its locations in design-resolution
// space, the point where it started and where it was before the last move.
#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/math/Vec2.h"

namespace cocos2d {

class Touch : public Ref {
 public:
  Touch() = default;

  // Locations in GL coordinates (origin bottom left of the design area).
  Vec2 getLocation() const;
  Vec2 getPreviousLocation() const;
  Vec2 getStartLocation() const;
  Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }
  // Locations in view coordinates (design units, origin top left).
  Vec2 getLocationInView() const { return _point; }
  Vec2 getPreviousLocationInView() const { return _prevPoint; }
  Vec2 getStartLocationInView() const { return _startPoint; }
  int getId() const { return _id; }

  void setTouchInfo(int id, float x, float y);

 private:
  int _id = 0;
  bool _startPointCaptured = false;
  Vec2 _startPoint, _point, _prevPoint;
};

}  // namespace cocos2d
