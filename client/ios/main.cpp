// The program's entry point: the OS's application loop with AppController as the delegate,
// inside an autorelease pool; exit status 1 when the start-up script failed.
#include "client/AppDelegate.h"
#include "platform/ios/NSObject.h"
#include "platform/ios/UIApplication.h"

int main(int argc, char* argv[]) {
  NSAutoreleasePool* pool = new NSAutoreleasePool();
  int retVal = UIApplicationMain(argc, argv, nil, "AppController");
  pool->release();
  // A script-level check run must see a start-up script that failed, though the run went on.
  if (retVal == 0 && AppDelegate::startScriptFailed()) retVal = 1;
  return retVal;
}
