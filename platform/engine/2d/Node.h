// The scene graph's node: children ordered by local z, a transform from position, anchor,
// scale and rotation, and the visit that queues the drawing of a subtree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/math/Mat4.h"
#include "platform/engine/math/Vec2.h"

namespace cocos2d {

class Action;
class ActionManager;
class EventDispatcher;
class Scheduler;
class Touch;
class GLProgram;
class Renderer;

class Node : public Ref {
 public:
  static const int INVALID_TAG = -1;

  static Node* create();
  ~Node() override;
  virtual bool init() { return true; }

  // Children are retained; a child that has a parent already is refused.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void removeChild(Node* child, bool cleanup = true);
  virtual void removeFromParent();
  virtual void removeAllChildren();
  const std::vector<Node*>& getChildren() const { return _children; }
  ssize_t getChildrenCount() const { return static_cast<ssize_t>(_children.size()); }
  Node* getParent() const { return _parent; }
  Node* getChildByTag(int tag) const;
  // Sorts the children for drawing: by local z order, equal orders as they arrived.
  void sortAllChildren();

  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return _position; }
  void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
  void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
  float getPositionX() const { return _position.x; }
  float getPositionY() const { return _position.y; }
  // The anchor, as a fraction of the content size, is the point that sits at the position
  // and about which the node scales and turns.
  virtual void setAnchorPoint(const Vec2& anchorPoint);
  const Vec2& getAnchorPoint() const { return _anchorPoint; }
  const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
  // When set, the node's origin (not its anchor) sits at the position; scenes do this.
  void ignoreAnchorPointForPosition(bool ignore);
  virtual void setContentSize(const Size& contentSize);
  const Size& getContentSize() const { return _contentSize; }
  virtual void setScale(float scale);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  float getScale() const { return _scaleX; }
  float getScaleX() const { return _scaleX; }
  float getScaleY() const { return _scaleY; }
  // Degrees, clockwise on screen.
  virtual void setRotation(float rotation);
  float getRotation() const { return _rotation; }

  virtual void setVisible(bool visible) { _visible = visible; }
  bool isVisible() const { return _visible; }
  void setLocalZOrder(int localZOrder);
  int getLocalZOrder() const { return _localZOrder; }
  void setGlobalZOrder(float globalZOrder) { _globalZOrder = globalZOrder; }
  float getGlobalZOrder() const { return _globalZOrder; }
  void setTag(int tag) { _tag = tag; }
  int getTag() const { return _tag; }
  void setName(const std::string& name) { _name = name; }
  const std::string& getName() const { return _name; }
  virtual void setOpacity(uint8_t opacity) { _opacity = opacity; }
  uint8_t getOpacity() const { return _opacity; }
  virtual void setColor(const Color3B& color) { _color = color; }
  const Color3B& getColor() const { return _color; }

  // The program that draw() uses; retained.
  void setShaderProgram(GLProgram* program);
  GLProgram* getShaderProgram() const { return _shaderProgram; }

  bool isRunning() const { return _running; }
  // Called when the node enters or leaves a running scene; they recurse into the children.
  virtual void onEnter();
  virtual void onExit();
  // Stops the node's activity when it is removed: its actions and its per-frame update.
  virtual void cleanup();

  // Actions run by the director's action manager until they end or are stopped.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  size_t getNumberOfRunningActions() const;
  // Runs update(dt) every frame from the scheduler until unscheduled or the node goes.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) {}

  // Draws children below z 0, then the node itself, then the other children.
  virtual void visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformUpdated);
  // Queues the node's own drawing; transform takes node space to world space.
  virtual void draw(Renderer* renderer, const Mat4& transform, bool transformUpdated) {}

  virtual const Mat4& getNodeToParentTransform() const;
  Mat4 getParentToNodeTransform() const { return getNodeToParentTransform().getInversed(); }
  Mat4 getNodeToWorldTransform() const;
  Mat4 getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  // The touch's location in this node's space.
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The content rectangle's bounds in the parent's space.
  Rect getBoundingBox() const;

 protected:
  Node();
  // The engine's create pattern: init the new node, then autorelease it; nullptr (and the
  // node deleted) when init fails.
  template <typename T, typename Init>
  static T* autoreleasedIfInit(T* node, Init init) {
    if (!init(node)) {
      delete node;
      return nullptr;
    }
    node->autorelease();
    return node;
  }

  // The first step of a visit: false for a hidden node; otherwise sets the model-view
  // transform and dirty, whether it changed since the last visit.
  bool placeForVisit(const Mat4& parentTransform, bool parentTransformUpdated, bool* dirty);

  Node* _parent = nullptr;
  std::vector<Node*> _children;
  bool _reorderChildDirty = false;
  unsigned long _orderOfArrival = 0;

  Vec2 _position;
  Vec2 _anchorPoint;
  Vec2 _anchorPointInPoints;
  bool _ignoreAnchorPointForPosition = false;
  Size _contentSize;
  float _scaleX = 1;
  float _scaleY = 1;
  float _rotation = 0;
  mutable Mat4 _transform;
  mutable bool _transformDirty = true;
  bool _transformUpdated = true;  // since the last visit
  Mat4 _modelViewTransform;

  bool _visible = true;
  int _localZOrder = 0;
  float _globalZOrder = 0;
  int _tag = INVALID_TAG;
  std::string _name;
  uint8_t _opacity = 255;
  Color3B _color;
  GLProgram* _shaderProgram = nullptr;
  bool _running = false;
  EventDispatcher* _eventDispatcher = nullptr;
  ActionManager* _actionManager = nullptr;
  Scheduler* _scheduler = nullptr;
  unsigned int _updateScheduleId = 0;  // 0: no per-frame update

 private:
  // The actions and the update run while the node is in a running scene.
  void resumeActivity(bool resume);
  // Protected children are children of a list of their own.
  friend class ProtectedNode;
  void markTransformDirty();
  void insertChild(Node* child, int localZOrder, int tag);
  void detachChild(Node* child, bool cleanup);
};

}  // namespace cocos2d
