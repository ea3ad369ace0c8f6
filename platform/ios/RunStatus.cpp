// The count of script errors that a run's exit status looks at.
#include "platform/ios/RunStatus.h"

#include <atomic>

#include "platform/ios/StopRequest.h"

namespace ios {

namespace {
std::atomic<long> gScriptErrors{0};
}  // namespace

void scriptErrorReported() {
  if (!interruptingScripts()) ++gScriptErrors;
}

long scriptErrorCount() { return gScriptErrors; }

void forgetScriptErrors() { gScriptErrors = 0; }

}  // namespace ios
