// The program's entry point: the OS's application loop with AppController as the delegate,
// inside an autorelease pool.
#include "platform/audiokit/ActivityLog.h"
#include "platform/ios/NSObject.h"
#include "platform/ios/PlatformLog.h"
#include "platform/ios/UIApplication.h"

int main(int argc, char* argv[]) {
  // What the audio kit would let a person hear is written to the platform log here; the kit
  // and the OS know nothing of each other.
  FMOD::setActivityHook(&ios::platformLog);
  NSAutoreleasePool* pool = new NSAutoreleasePool();
  int retVal = UIApplicationMain(argc, argv, nil, "AppController");
  pool->release();
  FMOD::setActivityHook(nullptr);
  return retVal;
}
