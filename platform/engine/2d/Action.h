// The engine's actions, as far as the client uses them: an action changes its target node
// over time while the action manager steps it each frame; Blink, MoveTo and RepeatForever.
#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/math/Vec2.h"

namespace cocos2d {

class Node;

class Action : public Ref {
 public:
  virtual void startWithTarget(Node* target) { _target = target; }
  // Called when the action ends or is stopped; the target is forgotten.
  virtual void stop() { _target = nullptr; }
  virtual bool isDone() const { return true; }
  // dt: the seconds since the last step.
  virtual void step(float dt) {}
  Node* getTarget() const { return _target; }

 protected:
  Node* _target = nullptr;
};

// An action of a fixed duration; update gets the fraction of it done, 0 to 1.
class ActionInterval : public Action {
 public:
  void startWithTarget(Node* target) override;
  bool isDone() const override { return _elapsed >= _duration; }
  void step(float dt) override;
  virtual void update(float fraction) {}
  float getDuration() const { return _duration; }
  float getElapsed() const { return _elapsed; }

 protected:
  bool initWithDuration(float duration);
  float _duration = 0;
  float _elapsed = 0;
  bool _firstTick = true;
};

// Switches the target's visibility: times blinks (off, then on) in duration seconds; the
// target gets its visibility from before the start back when the blink ends or is stopped.
class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, int blinks);
  void startWithTarget(Node* target) override;
  void update(float fraction) override;
  void stop() override;

 private:
  int _times = 0;
  bool _originalState = true;
};

// Moves the target's position to a point in duration seconds, in a straight line.
class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float fraction) override;

 private:
  Vec2 _startPosition;
  Vec2 _endPosition;
};

// Runs its inner action again each time it ends, without end; retains it.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* action);
  ~RepeatForever() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return false; }
  void step(float dt) override;
  ActionInterval* getInnerAction() const { return _inner; }

 private:
  ActionInterval* _inner = nullptr;
};

}  // namespace cocos2d
