// The engine's action manager: the running actions of every node, stepped once a frame by the
// director. Each action is retained while it runs; a node's actions stop when it goes.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace cocos2d {

class Action;
class Node;

class ActionManager : public Ref {
 public:
  ActionManager() = default;
  ~ActionManager() override;
  // Retains action and starts it on target.
  void addAction(Action* action, Node* target, bool paused);
  void removeAllActionsFromTarget(Node* target);
  // A paused target's actions keep their place and do not step.
  void pauseTarget(Node* target) { setPaused(target, true); }
  void resumeTarget(Node* target) { setPaused(target, false); }
  void removeAction(Action* action);
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  void update(float dt);

 private:
  void setPaused(Node* target, bool paused);
  struct Entry {
    Action* action;
    Node* target;
    bool paused;
  };
  std::vector<Entry> _entries;
  // While update walks the entries, removals only mark them (action null).
  bool _updating = false;
};

}  // namespace cocos2d
