// The action manager: stepping, stopping and releasing the running actions.
#include "platform/engine/2d/ActionManager.h"

#include <algorithm>

#include "platform/engine/2d/Action.h"

namespace cocos2d {

// Keeps a list of entries, one for each added action, and drives each from start to stop.
// addAction retains an action and starts it; update steps those that are not paused, then stops
// and releases the ones that are done. Removal clears the entry's action pointer first and leaves
// the empty entry in the list until a sweep erases it, so every walk must expect null actions.
ActionManager::~ActionManager() {
  for (Entry& e : _entries) {
    if (e.action == nullptr) continue;
    e.action->stop();
    e.action->release();
  }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (action == nullptr || target == nullptr) return;
  action->retain();
  _entries.push_back(Entry{action, target, paused});
  action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  for (Entry& e : _entries) {
    if (e.target != target || e.action == nullptr) continue;
    Action* action = e.action;
    // Cleared before stop, so a call back into the manager from stop no longer finds this action
    // and cannot release it a second time.
    e.action = nullptr;
    action->stop();
    action->release();
  }
  // Erasing shifts later entries down, which would break the index and count that update is
  // walking with; update does its own sweep at the end.
  if (!_updating) {
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.action; }),
                   _entries.end());
  }
}

void ActionManager::setPaused(Node* target, bool paused) {
  for (Entry& e : _entries) {
    if (e.target == target) e.paused = paused;
  }
}

void ActionManager::removeAction(Action* action) {
  for (Entry& e : _entries) {
    if (e.action != action) continue;
    e.action = nullptr;
    action->stop();
    action->release();
    break;
  }
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  return size_t(std::count_if(_entries.begin(), _entries.end(),
                              [target](const Entry& e) { return e.target == target && e.action != nullptr; }));
}

void ActionManager::update(float dt) {
  _updating = true;
  // Actions added by a step start next frame: walk only the entries there now.
  const size_t count = _entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = _entries[i];
    if (e.action == nullptr || e.paused) continue;
    e.action->step(dt);
    // Looked up again by index because a push_back during step can reallocate the vector and leave
    // e dangling. The action is null here if step removed it.
    Entry& after = _entries[i];  // step may have added entries
    if (after.action != nullptr && after.action->isDone()) {
      Action* action = after.action;
      after.action = nullptr;
      action->stop();
      action->release();
    }
  }
  _updating = false;
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.action; }),
                 _entries.end());
}

}  // namespace cocos2d
