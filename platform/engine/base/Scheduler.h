// The scheduler: timers run by the frame loop, and functions handed to the main thread by
// other threads (HTTP completions, loaded textures).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace cocos2d {

class Scheduler : public Ref {
 public:
  using Callback = std::function<void(float)>;

  Scheduler() = default;
  ~Scheduler() override = default;

  // Runs callback every interval seconds (every frame when 0) until unscheduled. Returns
  // the entry's id, which scripts use to unschedule it.
  unsigned int schedule(Callback callback, float interval, bool paused = false);
  void unschedule(unsigned int id);
  void setPaused(unsigned int id, bool paused);
  void unscheduleAll();

  // Queues fn to run on the main thread at the next update. Safe from any thread.
  void performFunctionInCocosThread(std::function<void()> fn);

  // Called once per frame by the director with the time since the previous frame.
  void update(float dt);

  float getTimeScale() const { return _timeScale; }
  void setTimeScale(float scale) { _timeScale = scale; }

 private:
  struct Timer {
    unsigned int id;
    Callback callback;
    float interval;
    float elapsed;
    bool paused;
    bool removed;
  };
  std::vector<Timer> _timers;
  unsigned int _nextId = 1;
  float _timeScale = 1.0f;
  std::mutex _performMutex;
  std::vector<std::function<void()>> _functionsToPerform;
};

}  // namespace cocos2d
