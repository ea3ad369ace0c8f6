// The kit's activity hook, read and written atomically so that loading threads may log.
#include "platform/audiokit/ActivityLog.h"

#include <atomic>

namespace FMOD {

namespace {
std::atomic<ActivityHook> gHook{nullptr};
}  // namespace

void setActivityHook(ActivityHook hook) { gHook.store(hook); }

void logActivity(std::string_view kind, std::initializer_list<std::string_view> fields) {
  ActivityHook hook = gHook.load();
  if (hook != nullptr) hook(kind, fields);
}

}  // namespace FMOD
