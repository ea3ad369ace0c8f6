// The OS stand-in's application loop: reads the command line, launches the delegate, then ticks
// at 60 Hz, each tick's events before its display links, until --frames, quit or a stop
// (StopRequest.h).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ios/EventDelivery.h"
#include "platform/ios/FileReplacement.h"
#include "platform/ios/LaunchOptions.h"
#include "platform/ios/NSClassRegistry.h"
#include "platform/ios/NSPathUtilities.h"
#include "platform/ios/NetworkInterfaces.h"
#include "platform/ios/PlatformLog.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/RunStatus.h"
#include "platform/ios/Screenshot.h"
#include "platform/ios/StopRequest.h"
#include "platform/ios/UIApplication.h"
#include "platform/ios/UIWindow.h"

namespace {

int refuse(const std::string& message) {
  std::fprintf(stderr, "qorvane: %s\n", message.c_str());
  return ios::kExitRefused;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "qorvane: %s\n", message.c_str());
  return ios::kExitFailed;
}

// The checks that need the machine: the directories and the interface must be there.
bool checkMachine(const ios::LaunchOptions& options, std::string& error) {
  // Filled only to learn whether the read succeeds; the values are dropped.
  ios::NetworkInterface interface;
  if (!options.macInterface.empty() && !ios::readLinuxInterface(options.macInterface, interface)) {
    error = "bad value '" + options.macInterface + "' for --mac-interface: no network interface of that name " +
            "with an Ethernet address";
    return false;
  }
  const std::string documents = ios::documentsDirectory();
  struct stat st;
  // A plain file at that path fails the directory test, and a directory must also be writable by
  // this process.
  if (stat(documents.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(documents.c_str(), W_OK) == 0) return true;
  error = "bad value for --writable: cannot make or write the directory " + documents;
  return false;
}

// A screenshot that cannot be put in place is refused before the run, not after it: the
// temporary file beside the path is made and removed again.
bool checkScreenshotPath(const std::string& path, std::string& error) {
  if (path.empty()) return true;
  ios::FileReplacement probe;
  if (probe.open(path, error) == ios::Replacement::Done) return true;
  error = "--screenshot: " + error;
  return false;
}

// The status of a run that went its course, from what went wrong during it; the outputs'
// own failures come on top.
int statusOfTheRun() {
  if (ios::stopCutTheRunOff()) return ios::kExitCutOff;
  if (const long errors = ios::scriptErrorCount()) {
    std::fprintf(stderr, "qorvane: %ld script error%s reported\n", errors, errors == 1 ? "" : "s");
    return ios::kExitFailed;
  }
  return ios::kExitClean;
}

}  // namespace

int UIApplicationMain(int argc, char* argv[], const char* principalClassName, const char* delegateClassName) {
  // First, while this is the only thread: every thread started later inherits the block of
  // the stop signals, and they are taken until the process ends.
  ios::StopSignals stopSignals;
  ios::forgetScriptErrors();
  // Prints and error messages keep their order when both go to one pipe or file.
  std::fflush(stdout);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  ios::LaunchOptions options;
  std::string error;
  if (!ios::parseLaunchOptions(argc, argv, options, error)) return refuse(error);
  if (options.help) {
    ios::printUsage(stdout);
    return ios::kExitClean;
  }
  ios::setLaunchOptions(options);
  if (!checkMachine(options, error)) return refuse(error);
  std::vector<ios::Event> events;
  if (!options.events.empty() && !ios::loadEventsFile(options.events, events, error)) return refuse(error);
  if (!checkScreenshotPath(options.screenshot, error)) return refuse(error);
  if (!options.platformLog.empty() && !ios::openPlatformLog(options.platformLog, error)) return refuse(error);
  // A run that fails before its end has its status already.
  struct ClosePlatformLog {
    ~ClosePlatformLog() {
      std::string ignored;
      ios::closePlatformLog(ignored);
    }
  } platformLogFile;

  if (principalClassName != nullptr && std::string(principalClassName) != "UIApplication") {
    return fail(std::string("no principal class ") + principalClassName + " (only UIApplication)");
  }
  NSObject* made = delegateClassName != nullptr ? ios::makeObjectOfClass(delegateClassName) : nullptr;
  auto* delegate = dynamic_cast<UIApplicationDelegate*>(made);
  if (delegate == nullptr) {
    if (made != nullptr) made->release();
    return fail(std::string("no application delegate class named ") + (delegateClassName ? delegateClassName : "nil"));
  }
  UIApplication* application = UIApplication::sharedApplication();
  application->setDelegate(delegate);

  stopSignals.loopBegan(options.frames >= 0);
  ios::EventDelivery delivery(application);
  NSAutoreleasePool* launchPool = new NSAutoreleasePool();
  delivery.launch();
  launchPool->release();

  ios::FramePacer pacer(options.fast);
  size_t next = 0;
  for (long tick = 0; options.frames < 0 || tick < options.frames; ++tick) {
    pacer.waitForTick(tick);
    if (ios::stopRequested()) break;
    stopSignals.frameCame(tick);
    ios::setPlatformLogFrame(tick);
    NSAutoreleasePool* pool = new NSAutoreleasePool();
    bool quit = false;
    for (; next < events.size() && events[next].frame == tick && !quit; ++next) {
      quit = events[next].kind == ios::EventKind::Quit;
      if (!quit) delivery.deliver(events[next]);
    }
    // A suspended application is not drawn; its display links wait for the foreground.
    if (!quit && application->applicationState() != UIApplicationStateBackground) {
      ios::RunLoop::main()->fireDisplayLinks();
    }
    pool->release();
    if (quit) break;
  }
  stopSignals.loopEnded();

  delivery.terminate();
  // Where more than one thing went wrong, the higher status stands.
  int status = statusOfTheRun();
  if (!options.screenshot.empty()) {
    const ios::Replacement shot = ios::writeScreenshot(application->keyWindow(), options.screenshot, error);
    if (shot == ios::Replacement::Refused) status = std::max(status, refuse("--screenshot: " + error));
    else if (shot != ios::Replacement::Done) status = std::max(status, fail("--screenshot: " + error));
  }
  if (!ios::closePlatformLog(error)) status = std::max(status, fail(error));
  return status;
}
