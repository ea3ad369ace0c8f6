// The scheduler's timers and main-thread function queue.
#include "platform/engine/base/Scheduler.h"

#include <algorithm>

namespace cocos2d {

unsigned int Scheduler::schedule(Callback callback, float interval, bool paused) {
  unsigned int id = _nextId++;
  _timers.push_back(Timer{id, std::move(callback), interval < 0 ? 0 : interval, 0, paused, false});
  return id;
}

void Scheduler::setPaused(unsigned int id, bool paused) {
  for (Timer& t : _timers) {
    if (t.id == id) t.paused = paused;
  }
}

void Scheduler::unschedule(unsigned int id) {
  // Marked, not erased: update may be walking the list when a callback unschedules.
  for (Timer& t : _timers) {
    if (t.id == id) t.removed = true;
  }
}

void Scheduler::unscheduleAll() {
  for (Timer& t : _timers) t.removed = true;
}

void Scheduler::performFunctionInCocosThread(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(_performMutex);
  _functionsToPerform.push_back(std::move(fn));
}

void Scheduler::update(float dt) {
  dt *= _timeScale;
  // Timers added by a callback start at the next update.
  size_t count = _timers.size();
  for (size_t i = 0; i < count; ++i) {
    if (_timers[i].removed || _timers[i].paused) continue;
    _timers[i].elapsed += dt;
    if (_timers[i].elapsed < _timers[i].interval) continue;
    float elapsed = _timers[i].interval > 0 ? _timers[i].elapsed : dt;
    _timers[i].elapsed = 0;
    Callback callback = _timers[i].callback;  // the list may grow while it runs
    callback(elapsed);
  }
  _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const Timer& t) { return t.removed; }),
                _timers.end());

  std::vector<std::function<void()>> functions;
  {
    std::lock_guard<std::mutex> lock(_performMutex);
    functions.swap(_functionsToPerform);
  }
  for (auto& fn : functions) fn();
}

}  // namespace cocos2d
