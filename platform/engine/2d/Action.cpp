// Actions: their stepping, the blink's visibility, the move's line and the repeat.
#include "platform/engine/2d/Action.h"

#include <cmath>

#include "platform/engine/2d/Node.h"

namespace cocos2d {

bool ActionInterval::initWithDuration(float duration) {
  // A zero duration would divide by zero; the engine takes a tiny one instead.
  _duration = duration > 0 ? duration : 1.1920929e-7f;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  _elapsed = 0;
  _firstTick = true;
}

void ActionInterval::step(float dt) {
  // The first step only starts the clock: the frame that runs the action has not lasted yet.
  if (_firstTick) {
    _firstTick = false;
    _elapsed = 0;
  } else {
    _elapsed += dt;
  }
  float fraction = _elapsed / _duration;
  update(fraction < 0 ? 0 : fraction > 1 ? 1 : fraction);
}

Blink* Blink::create(float duration, int blinks) {
  Blink* blink = new Blink();
  blink->initWithDuration(duration);
  blink->_times = blinks;
  blink->autorelease();
  return blink;
}

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _originalState = target->isVisible();
}

void Blink::update(float fraction) {
  if (_target == nullptr || isDone()) return;
  const float slice = 1.0f / float(_times);
  const float m = std::fmod(fraction, slice);
  _target->setVisible(m > slice / 2);
}

void Blink::stop() {
  if (_target != nullptr) _target->setVisible(_originalState);
  ActionInterval::stop();
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  MoveTo* move = new MoveTo();
  move->initWithDuration(duration);
  move->_endPosition = position;
  move->autorelease();
  return move;
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _startPosition = target->getPosition();
}

void MoveTo::update(float fraction) {
  if (_target == nullptr) return;
  _target->setPosition(_startPosition + (_endPosition - _startPosition) * fraction);
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (action == nullptr) return nullptr;
  RepeatForever* repeat = new RepeatForever();
  repeat->_inner = action;
  action->retain();
  repeat->autorelease();
  return repeat;
}

RepeatForever::~RepeatForever() { _inner->release(); }

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  _inner->startWithTarget(target);
}

void RepeatForever::stop() {
  _inner->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  _inner->step(dt);
  if (_inner->isDone()) {
    // The time beyond the end goes into the next round.
    const float over = _inner->getElapsed() - _inner->getDuration();
    _inner->startWithTarget(_target);
    _inner->step(0);
    _inner->step(over);
  }
}

}  // namespace cocos2d
