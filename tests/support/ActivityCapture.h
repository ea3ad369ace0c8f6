// Collects what the audio kit hands to its activity hook, one "KIND FIELD..." line an act,
// from any thread, so that tests can see which banks opened and which events started; and
// can hold the thread of one act inside the kit's call, so that a test acts while, say, a
// project load is under way.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audiokit/ActivityLog.h"

namespace soundtest {

class ActivityCapture {
 public:
  ActivityCapture() {
    clear();
    FMOD::setActivityHook(&record);
  }
  ~ActivityCapture() {
    let();
    FMOD::setActivityHook(nullptr);
  }
  ActivityCapture(const ActivityCapture&) = delete;
  ActivityCapture& operator=(const ActivityCapture&) = delete;

  std::vector<std::string> lines() const {
    std::lock_guard<std::mutex> hold(mutex());
    return store();
  }
  // The lines that begin with prefix.
  std::vector<std::string> linesStarting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : lines()) {
      if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    }
    return out;
  }
  size_t count(const std::string& line) const {
    size_t n = 0;
    for (const std::string& l : lines()) n += l == line;
    return n;
  }
  void clear() {
    std::lock_guard<std::mutex> hold(mutex());
    store().clear();
  }

  // The next act whose line begins with prefix waits, once recorded, on the thread that
  // acts until let().
  void holdAt(std::string prefix) {
    std::lock_guard<std::mutex> hold(mutex());
    gate().prefix = std::move(prefix);
    gate().armed = true;
  }
  // Whether that act came, and now waits, within timeout.
  bool waitUntilHeld(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    std::unique_lock<std::mutex> hold(mutex());
    return gate().changed.wait_for(hold, timeout, [] { return gate().held; });
  }
  // Lets a held act go on, and holds no further one.
  void let() {
    std::lock_guard<std::mutex> hold(mutex());
    gate().armed = false;
    gate().held = false;
    gate().changed.notify_all();
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<std::string>& store() {
    static std::vector<std::string> s;
    return s;
  }
  struct Gate {
    std::string prefix;
    bool armed = false;
    bool held = false;
    std::condition_variable changed;
  };
  static Gate& gate() {
    static Gate g;
    return g;
  }
  static void record(std::string_view kind, std::initializer_list<std::string_view> fields) {
    std::string line(kind);
    for (std::string_view f : fields) {
      line += ' ';
      line += f;
    }
    std::unique_lock<std::mutex> hold(mutex());
    store().push_back(line);
    Gate& g = gate();
    if (!g.armed || line.compare(0, g.prefix.size(), g.prefix) != 0) return;
    g.armed = false;
    g.held = true;
    g.changed.notify_all();
    g.changed.wait(hold, [&g] { return !g.held; });
  }
};

}  // namespace soundtest
