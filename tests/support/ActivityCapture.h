// Collects what the audio kit hands to its activity hook, one "KIND FIELD..." line an act,
// from any thread, so that tests can see which banks opened and which events started.
#pragma once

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
  ~ActivityCapture() { FMOD::setActivityHook(nullptr); }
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

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<std::string>& store() {
    static std::vector<std::string> s;
    return s;
  }
  static void record(std::string_view kind, std::initializer_list<std::string_view> fields) {
    std::string line(kind);
    for (std::string_view f : fields) {
      line += ' ';
      line += f;
    }
    std::lock_guard<std::mutex> hold(mutex());
    store().push_back(line);
  }
};

}  // namespace soundtest
