// The program's entry point: the OS's application loop with AppController as the delegate,
// inside an autorelease pool.
#include "platform/ios/NSObject.h"
#include "platform/ios/UIApplication.h"

int main(int argc, char* argv[]) {
  NSAutoreleasePool* pool = new NSAutoreleasePool();
  int retVal = UIApplicationMain(argc, argv, nil, "AppController");
  pool->release();
  return retVal;
}
