// The scroll view's drag: a move is resisted on an axis where the container already stands
// beyond its limits, and the container follows the finger wherever it goes, in the view or not.
#include <algorithm>
#include <cmath>

#include "platform/engine/base/Touch.h"
#include "platform/engine/extensions/ScrollView.h"

namespace cocos2d {
namespace extension {

namespace {

// The part of a move that a container beyond its limits follows.
const float kBeyondLimitsResistance = 0.35f;
// The distance a first move must reach before a drag moves anything: 7/160 inch.
const float kDragStartInches = 7.0f / 160.0f;

// A move along an axis is resisted unless the container stands within [limit, 0] there;
// standing exactly at a limit is within.
float resisted(float move, float position, float limit) {
  return limit <= position && position <= 0 ? move : move * kBeyondLimitsResistance;
}

}  // namespace

void ScrollView::onTouchMoved(Touch* touch, Event*) {
  if (!isVisible()) return;
  if (std::find(_touches.begin(), _touches.end(), touch) == _touches.end()) return;

  if (_touches.size() == 2) {
    if (_dragging) return;
    const Vec2 a = _container->convertTouchToNodeSpace(_touches[0]);
    const Vec2 b = _container->convertTouchToNodeSpace(_touches[1]);
    setZoomScale(std::hypot(a.x - b.x, a.y - b.y) * _container->getScale() / _touchLength);
    return;
  }
  if (_touches.size() != 1 || !_dragging) return;

  const Vec2 newPoint = convertTouchToNodeSpace(touch);
  Vec2 move = newPoint - _touchPoint;
  const Vec2 position = _container->getPosition();
  const Vec2 limit = minContainerOffset();
  float distance = 0;
  switch (_direction) {
    case Direction::VERTICAL:
      distance = move.y;
      move.y = resisted(move.y, position.y, limit.y);
      break;
    case Direction::HORIZONTAL:
      distance = move.x;
      move.x = resisted(move.x, position.x, limit.x);
      break;
    default:
      distance = std::sqrt(move.x * move.x + move.y * move.y);
      move.y = resisted(move.y, position.y, limit.y);
      move.x = resisted(move.x, position.x, limit.x);
      break;
  }

  if (!_touchMoved) {
    if (std::fabs(convertDistanceFromPointToInch(distance)) < kDragStartInches) return;
    // The move that starts a drag moves nothing.
    move = Vec2::ZERO;
  }
  _touchPoint = newPoint;
  _touchMoved = true;

  if (!_dragging) return;
  switch (_direction) {
    case Direction::VERTICAL: move = Vec2(0, move.y); break;
    case Direction::HORIZONTAL: move = Vec2(move.x, 0); break;
    default: break;
  }
  _scrollDistance = move;
  setContentOffset(_container->getPosition() + move);
}

}  // namespace extension
}  // namespace cocos2d
