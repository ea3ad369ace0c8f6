// UIApplicationMain end to end: the command line and events file it refuses, and how it hands
// the life cycle, touches, rotations, signals, the screenshot and the platform log to a
// recording application.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/engine/platform/CCEAGLView.h"
#include "platform/ios/CADisplayLink.h"
#include "platform/ios/NSClassRegistry.h"
#include "platform/ios/PlatformLog.h"
#include "platform/ios/StopRequest.h"
#include "platform/ios/UIApplication.h"
#include "platform/ios/UIDevice.h"
#include "platform/ios/UIScreen.h"
#include "platform/ios/UIViewController.h"
#include "platform/ios/UIWindow.h"
#include "tests/support/NonRegularFiles.h"

namespace {

// What the recording application saw, one entry a line, each with the ticks drawn so far.
std::vector<std::string> gLog;
// draw() raises this at each tick, so an entry marked @3 was noted after three ticks had been
// drawn. run() resets it together with the log, but not the switches below: a test that changes
// one must put it back.
long gTicks = 0;
// The count starts at 0, so -1 matches no tick and no signal is sent.
long gSignalAtTick = -1;
bool gLogEachTick = false;
// The delegate reads this and gMultipleTouch while launching, so they have to be set before run().
bool gWithGLView = false;
bool gMultipleTouch = true;

void note(const std::string& what) { gLog.push_back(what + " @" + std::to_string(gTicks)); }

// Polls for a condition that another thread makes true.
bool becomesTrue(const std::function<bool()>& condition) {
  // The deadline turns a condition that never comes true into a failed test instead of a hang. The
  // steady clock keeps it unaffected by changes to the system time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A SIGTERM as another process sends it (to the process, not to this thread), once it has
// been taken.
void sendSigtermAndAwaitTheStop() {
  // A signal sent to the process may be taken by another thread, so kill() can return before it
  // has been handled; hence the wait. The ASSERT leaves just this function, and the caller goes
  // on.
  kill(getpid(), SIGTERM);
  ASSERT_TRUE(becomesTrue(ios::stopRequested)) << "the SIGTERM was not taken";
}

std::string describe(const UITouchList& touches, const UIView* view) {
  std::ostringstream out;
  for (const UITouch* t : touches) {
    // Coordinates are those of the given view, not of the screen: a finger at (110,120) is (10,20)
    // for the corner view, whose origin is (100,100). Each touch adds a leading space, so the text
    // can follow the event's name directly.
    const CGPoint p = t->locationInView(view);
    out << " (" << p.x << "," << p.y << ")";
  }
  return out.str();
}

class RecordingView : public UIView {
 public:
  explicit RecordingView(const char* name) : _name(name) {}
  void touchesBegan(const UITouchList& t, UIEvent*) override { note(_name + " began" + describe(t, this)); }
  void touchesMoved(const UITouchList& t, UIEvent*) override { note(_name + " moved" + describe(t, this)); }
  void touchesEnded(const UITouchList& t, UIEvent*) override { note(_name + " ended" + describe(t, this)); }
  void touchesCancelled(const UITouchList& t, UIEvent*) override { note(_name + " cancelled" + describe(t, this)); }

 private:
  std::string _name;
};

// Portrait and upside down only, in both forms of the question.
class RecordingController : public UIViewController {
 public:
  // This form is heard under version 5.1 in the rotation test, the mask and shouldAutorotate under
  // 6.0 and 7.0. The number noted is the enum's value: 1 portrait, 2 upside down, 4 landscape
  // left.
  BOOL shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation o) override {
    note("asked " + std::to_string(o));
    return o == UIInterfaceOrientationPortrait || o == UIInterfaceOrientationPortraitUpsideDown;
  }
  NSUInteger supportedInterfaceOrientations() override {
    note("asked mask");
    return UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskPortraitUpsideDown;
  }
  // YES lets the question go on to the mask, which is why the test expects both entries in this
  // order.
  BOOL shouldAutorotate() override {
    note("asked autorotate");
    return YES;
  }
  void didRotateFromInterfaceOrientation(UIInterfaceOrientation from) override {
    // interfaceOrientation() must already give the new orientation when this is called; the former
    // one comes only as the argument.
    note("rotated from " + std::to_string(from) + " to " + std::to_string(interfaceOrientation()));
  }
  void didReceiveMemoryWarning() override { note("controller memory warning"); }
};

// The delegate owns the window, the controller and the display link from launch until its
// destructor. UIApplicationMain makes it by its registered name, and run() releases it afterwards,
// so each launch records with a fresh one.
class RecordingDelegate : public NSObject, public UIApplicationDelegate {
 public:
  BOOL applicationDidFinishLaunchingWithOptions(UIApplication* app, NSDictionary*) override {
    note("launch");
    const CGRect bounds = UIScreen::mainScreen()->bounds();
    _window = (new UIWindow())->initWithFrame(bounds);
    // The two branches differ in ownership: viewWithFrame hands back an autoreleased view, while
    // new with initWithFrame leaves a reference to give up. Hence the autorelease below for the
    // recording view alone; the controller and the window keep the view alive.
    UIView* content = gWithGLView ? static_cast<UIView*>(CCEAGLView::viewWithFrame(bounds, kEAGLColorFormatRGBA8,
                                                                                   GL_DEPTH24_STENCIL8_OES, NO, nil, NO, 0))
                                  : (new RecordingView("main"))->initWithFrame(bounds);
    if (!gWithGLView) content->autorelease();
    content->setMultipleTouchEnabled(gMultipleTouch);
    // This view overlaps the main one, to show which of them a finger reaches. Once added it is
    // held by its superview, so the reference from new is released.
    auto* corner = (new RecordingView("corner"))->initWithFrame(CGRectMake(100, 100, 50, 50));
    content->addSubview(corner);
    corner->release();
    _controller = new RecordingController();
    _controller->initWithNibName(nil, nil);
    _controller->setView(content);
    // strtof reads the leading number, so "5.1" gives 5.1 and takes the first branch. Before 6 the
    // view goes straight into the window; from 6 on the window gets it through its root
    // controller.
    if (std::strtof(UIDevice::currentDevice()->systemVersion().c_str(), nullptr) < 6.0f) {
      _window->addSubview(content);
    } else {
      _window->setRootViewController(_controller);
    }
    _window->makeKeyAndVisible();
    _link = CADisplayLink::displayLinkWithTarget([this] { draw(); });
    // The factory returns an autoreleased link, so it is retained here to last until the
    // destructor. Its callback captures this, and no tick arrives before it is added to the run
    // loop.
    _link->retain();
    _link->addToRunLoop();
    return YES;
  }
  void applicationWillResignActive(UIApplication*) override { note("resign-active"); }
  void applicationDidBecomeActive(UIApplication*) override { note("become-active"); }
  void applicationDidEnterBackground(UIApplication*) override { note("background"); }
  void applicationWillEnterForeground(UIApplication*) override { note("foreground"); }
  void applicationWillTerminate(UIApplication*) override { note("terminate"); }
  void applicationDidReceiveMemoryWarning(UIApplication*) override { note("memory warning"); }

 protected:
  ~RecordingDelegate() override {
    // Invalidating comes first: the callback uses this and _controller, and must not fire once
    // they are being given up.
    _link->invalidate();
    _link->release();
    _controller->release();
    _window->release();
  }

 private:
  void draw() {
    // The signal goes out before the tick is counted, and the tick is still finished. A signal at
    // tick 3 therefore leaves gTicks at 4.
    if (gTicks == gSignalAtTick) sendSigtermAndAwaitTheStop();
    // The number is written before the increment, so the logged ticks run from 0.
    if (gLogEachTick) ios::platformLog("tick", {std::to_string(gTicks)});
    ++gTicks;
    // The plain recording view is no GL view: the cast gives null, and the tick is only counted.
    auto* gl = dynamic_cast<CCEAGLView*>(_controller->view());
    if (gl == nullptr) return;
    // Red above, green below, so that the screenshot shows which way up it is.
    const int w = gl->context()->width(), h = gl->context()->height();
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so starting at h / 2 selects the upper half. The height h -
    // h / 2 takes in the middle row when h is odd; the lower half is then exactly h / 2 rows.
    glScissor(0, h / 2, w, h - h / 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, w, h / 2);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear respects the scissor box, which is how two clears paint two halves. The test is
    // switched off again so that it does not restrict later drawing in this context.
    glDisable(GL_SCISSOR_TEST);
    gl->swapBuffers();
  }

  UIWindow* _window = nullptr;
  RecordingController* _controller = nullptr;
  CADisplayLink* _link = nullptr;
};

// Registered during static initialisation, so the name can be looked up when UIApplicationMain
// receives it as a string.
ios::ClassRegistration<RecordingDelegate> registration("RecordingDelegate");

// The status starts at -1, which no test expects, so an outcome that was never filled in cannot
// pass for a real one.
struct Outcome {
  int status = -1;
  std::string errors;
};

// Runs the loop with words on the command line and events as the events file, fast.
Outcome run(std::vector<std::string> words, const std::string& events = "", const char* delegate = "RecordingDelegate") {
  // The log and the count are cleared at the start, not at the end, so that a test can read them
  // after run() returns.
  gLog.clear();
  gTicks = 0;
  // Test cases run as processes side by side: each needs a file of its own.
  const std::string eventsPath = testing::TempDir() + "application_main_events." + std::to_string(getpid()) + ".txt";
  // With no events the option is left out altogether, so the loop needs another way to end, such
  // as --frames, a signal or a refusal.
  if (!events.empty()) {
    std::ofstream(eventsPath, std::ios::trunc) << events;
    words.insert(words.begin(), {"--events", eventsPath});
  }
  words.insert(words.begin(), {"--fast", "--writable", testing::TempDir() + "application_main_writable"});
  std::vector<char*> argv{const_cast<char*>("qorvane")};
  // argv points into the strings of words, so words must not be changed after this. The closing
  // null is not counted in argc, hence the size less one below.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  Outcome result;
  testing::internal::CaptureStderr();
  result.status = UIApplicationMain(static_cast<int>(argv.size() - 1), argv.data(), nil, delegate);
  result.errors = testing::internal::GetCapturedStderr();
  // The application object outlives the run. Releasing the delegate ends its display link, and
  // clearing the pointer keeps the next run from meeting a dead one. The cast goes across from the
  // delegate interface to NSObject, which has release(), and gives null when there is no delegate.
  UIApplication* app = UIApplication::sharedApplication();
  // A run that launched and then failed (a screenshot not written) made its delegate too.
  if (auto* made = dynamic_cast<NSObject*>(app->delegate()); made != nullptr) made->release();
  app->setDelegate(nullptr);
  return result;
}

TEST(ApplicationMain, RefusesABadCommandLineOrEventsFileWithStatus2) {
  struct Case {
    std::vector<std::string> words;
    const char* events;
    const char* message;
  };
  const Case cases[] = {
      {{"--bogus"}, "", "unknown option '--bogus'"},
      {{"--frames", "many"}, "", "bad value 'many' for --frames"},
      {{"--mac-interface", "no-such-interface0"}, "", "--mac-interface"},
      {{"--platform-log", "/nonexistent-directory/platform.log"}, "", "cannot write the platform log"},
      {{"--frames", "1", "--screenshot", "/nonexistent-directory/shot.png"}, "",
       "--screenshot: cannot write /nonexistent-directory/shot.png"},
      {{"--frames", "1", "--resources", "/nonexistent-directory"}, "", "for --resources: no such directory"},
      {{}, "0 quit\n1 jump\n", "line 2: unknown event kind 'jump'"},
  };
  for (const Case& c : cases) {
    Outcome r = run(c.words, c.events);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    EXPECT_TRUE(gLog.empty()) << "launched anyway";
  }
}

// The usage on stdout names every option and every kind of the events file, and nothing runs.
TEST(ApplicationMain, HelpPrintsTheUsageWithStatus0) {
  testing::internal::CaptureStdout();
  Outcome r = run({"--help"});
  const std::string usage = testing::internal::GetCapturedStdout();
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(gLog.empty()) << "launched anyway";
  // rfind from position 0 can match only at the very start, so this checks that the usage begins
  // with that line.
  EXPECT_EQ(usage.rfind("usage: qorvane [options]\n", 0), 0u) << usage;
  const char* named[] = {
      "--resources DIR", "--writable DIR", "--frames N", "--fast", "--screen WxH", "--scale S", "--os-version V",
      "--model NAME", "--mac-interface NAME", "--ca-file FILE", "--screenshot FILE", "--events FILE",
      "--platform-log FILE", "--help", "touch-began ID X Y", "touch-moved", "touch-ended", "touch-cancelled",
      "resign-active", "become-active", "background", "foreground", "memory-warning", "rotate ORIENTATION",
      "text-input TEXT", "text-delete", "quit", "exit status: 0",
  };
  for (const char* name : named) EXPECT_NE(usage.find(name), std::string::npos) << name;
}

TEST(ApplicationMain, NeedsAKnownDelegateClass) {
  // A missing class is a failure to start, with status 1, and not a bad command line, which gives
  // 2.
  Outcome r = run({"--frames", "1"}, "", "NoSuchDelegate");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("NoSuchDelegate"), std::string::npos);
}

TEST(ApplicationMain, DeliversTheLifeCycleAndSkipsDrawingInTheBackground) {
  // The numbers in the events file go on counting in the background, while the drawn ticks stand
  // still. So foreground at 6 is noted @4, memory-warning at 7 is @5 and quit at 8 is @6. Going to
  // the background also brings resign-active, and coming back become-active, without their own
  // lines in the file. The event at 9 lies after the quit and is not heard.
  Outcome r = run({}, "2 resign-active\n3 become-active\n4 background\n6 foreground\n7 memory-warning\n8 quit\n9 background\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::vector<std::string> expected = {
      "launch @0",       "become-active @0",  "resign-active @2", "become-active @3",
      "resign-active @4", "background @4",    "foreground @4",    "become-active @4",
      "memory warning @5", "controller memory warning @5", "terminate @6",
  };
  EXPECT_EQ(gLog, expected);
}

TEST(ApplicationMain, FramesEndsTheLoopAfterThatManyTicks) {
  // The warning at 7 lies beyond the five frames, so it is not delivered and the last entry is the
  // termination.
  Outcome r = run({"--frames", "5"}, "7 memory-warning\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(gTicks, 5);
  EXPECT_EQ(gLog.back(), "terminate @5");
}

TEST(ApplicationMain, SigtermEndsTheLoopCleanly) {
  // The limit of 100 frames is there only to end the loop should the signal fail to; the count of
  // 4 below shows that the signal did it.
  gSignalAtTick = 3;
  Outcome r = run({"--frames", "100"});
  gSignalAtTick = -1;
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(gTicks, 4);
  EXPECT_EQ(gLog.back(), "terminate @4");
}

// What follows the loop (the process's exit, which may wait for the sound service's threads) is
// not cut short by a SIGTERM either.
TEST(ApplicationMain, ASigtermAfterTheRunDoesNotKillTheProcess) {
  Outcome r = run({"--frames", "2"});
  ASSERT_EQ(r.status, 0) << r.errors;
  // The process surviving this is the check: under the signal's default action it would end here.
  sendSigtermAndAwaitTheStop();
}

TEST(ApplicationMain, TouchesGoToTheViewUnderTheFinger) {
  // One line of the file can carry several fingers. The two that begin at 1 lie in different
  // views, so each view gets a call with just its own finger. Finger 2 does not move at 2, so the
  // corner hears nothing then.
  Outcome r = run({}, "1 touch-began 1 10 20 2 110 120\n2 touch-moved 1 11 21\n3 touch-ended 1 12 22 2 111 121\n4 quit\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::vector<std::string> expected = {
      "launch @0",  "become-active @0", "main began (10,20) @1", "corner began (10,20) @1", "main moved (11,21) @2",
      "main ended (12,22) @3", "corner ended (11,21) @3", "terminate @4",
  };
  EXPECT_EQ(gLog, expected);
}

TEST(ApplicationMain, AViewWithoutMultipleTouchHearsOfOneFingerAtATime) {
  gMultipleTouch = false;
  // Finger 2 is left out when it begins and also when it ends. Once finger 1 is up, finger 3 is
  // heard as a new first finger.
  Outcome r = run({}, "1 touch-began 1 10 20 2 30 40\n2 touch-ended 1 10 20 2 30 40\n"
                      "3 touch-began 3 50 60\n4 touch-ended 3 50 60\n5 quit\n");
  gMultipleTouch = true;
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::vector<std::string> expected = {
      "launch @0", "become-active @0", "main began (10,20) @1", "main ended (10,20) @2",
      "main began (50,60) @3", "main ended (50,60) @4", "terminate @5",
  };
  EXPECT_EQ(gLog, expected);
}

TEST(ApplicationMain, AsksTheControllerAboutRotationAsEachVersionDoes) {
  struct Case {
    const char* version;
    const char* orientation;
    std::vector<std::string> heard;
  };
  // A refused orientation shows as questions with no "rotated" entry after them. Landscape left
  // under 5.1 is asked as 4 and ends there, while upside down is allowed and goes from 1 to 2.
  const Case cases[] = {
      {"5.1", "landscape-left", {"asked 4 @0"}},
      {"5.1", "portrait-upside-down", {"asked 2 @0", "rotated from 1 to 2 @0"}},
      {"5.1", "portrait", {"asked 1 @0"}},  // already there: nothing rotates
      {"6.0", "landscape-right", {"asked autorotate @0", "asked mask @0"}},
      {"7.0", "portrait-upside-down", {"asked autorotate @0", "asked mask @0", "rotated from 1 to 2 @0"}},
  };
  for (const Case& c : cases) {
    // Both events stand at 0 and are taken in the order of the file, so the rotation is dealt with
    // before the quit and every entry is marked @0.
    Outcome r = run({"--os-version", c.version}, std::string("0 rotate ") + c.orientation + "\n0 quit\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // Cuts off launch and become-active at the front and terminate at the end, which are the same
    // in each case.
    std::vector<std::string> heard(gLog.begin() + 2, gLog.end() - 1);
    EXPECT_EQ(heard, c.heard) << c.version << " " << c.orientation;
  }
}

TEST(ApplicationMain, ScreenshotIsTheLastFrameTopRowFirst) {
  const std::string path = testing::TempDir() + "application_main_shot.png";
  // A file left from an earlier run must not pass for this one's screenshot.
  std::remove(path.c_str());
  gWithGLView = true;
  // 20 x 10 points at scale 2 make the 40 x 20 pixels expected below.
  Outcome r = run({"--frames", "2", "--screen", "20x10", "--scale", "2", "--screenshot", path});
  gWithGLView = false;
  ASSERT_EQ(r.status, 0) << r.errors;

  png_image image{};
  // libpng's simplified reader wants the structure zeroed and the version set before the first
  // call.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  image.format = PNG_FORMAT_RGBA;
  // The size depends on the format, so the format has to be set first. Four bytes a pixel make 40
  // * 20 * 4 = 3200.
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
  EXPECT_EQ(image.width, 40u);
  EXPECT_EQ(image.height, 20u);
  auto pixel = [&](int x, int y) {
    // Rows lie one after another without padding, the top one first. Pixel (39,19) starts at (19 *
    // 40 + 39) * 4 = 3196, the last four bytes.
    const unsigned char* p = &pixels[(static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 4];
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  // Red was drawn in the upper half, so an image written upside down would have these two colours
  // exchanged.
  EXPECT_EQ(pixel(0, 0), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(pixel(39, 19), (std::vector<int>{0, 255, 0, 255}));
  std::remove(path.c_str());
}

// A disk that fills up while the screenshot is written (a file-size limit stands for it)
// leaves the former file as it was and nothing of the new one.
TEST(ApplicationMain, AScreenshotThatCannotBeWrittenWholeLeavesTheFormerFile) {
  const std::string dir = testing::TempDir() + "application_main_full_" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/shot.png";
  std::ofstream(path) << "former";
  gWithGLView = true;
  rlimit former{};
  getrlimit(RLIMIT_FSIZE, &former);
  // Only the soft limit is lowered; with the hard limit unchanged the process may raise it again
  // afterwards.
  rlimit small = former;
  small.rlim_cur = 40;  // less than a PNG's first chunks
  // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error that the code under test can handle.
  sighandler_t formerHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  // The limit holds for any file the process writes, the captured stderr included, so the message
  // may be cut short. The checks below rest on the status and the directory instead.
  Outcome r = run({"--frames", "2", "--screen", "20x10", "--scale", "2", "--screenshot", path});
  // Restored before the first check, so that the small limit does not touch the test's own output.
  setrlimit(RLIMIT_FSIZE, &former);
  std::signal(SIGXFSZ, formerHandler);
  gWithGLView = false;
  EXPECT_EQ(r.status, 1);
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  EXPECT_EQ(text.str(), "former");
  size_t files = 0;
  // Counts the entries other than the screenshot itself; each comparison adds 0 or 1.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files += entry.path() != path;
  EXPECT_EQ(files, 0u) << "a temporary file was left";
  std::filesystem::remove_all(dir);
}

// A screenshot path at which something other than a regular file stands is refused with 2:
// renaming the PNG over it would put a regular file in place of a FIFO, a symlink or a
// device. It stands as it was, and nothing is left beside it.
TEST(ApplicationMain, RefusesAScreenshotPathThatIsNotARegularFile) {
  testsupport::expectEachNonRegularFileLeft("shot.png", [](const char* kind, const std::string& path) {
    gWithGLView = true;
    Outcome r = run({"--frames", "2", "--screen", "20x10", "--scale", "2", "--screenshot", path});
    gWithGLView = false;
    // The path is refused with 2, as a bad option is, whereas a write that fails on a regular file
    // gives 1.
    EXPECT_EQ(r.status, 2) << kind;
    EXPECT_NE(r.errors.find("--screenshot: " + path + " is not a regular file"), std::string::npos)
        << kind << ": " << r.errors;
  });
}

// A log that lost lines (a full device, or a file-size limit reached part way) is reported
// and makes the status 1.
TEST(ApplicationMain, APlatformLogThatCannotBeWrittenWholeMakesTheStatus1) {
  const std::string dir = testing::TempDir() + "application_main_log_" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const struct {
    const char* name;
    std::string path;
    rlim_t sizeLimit;  // 0 for none; it holds the message on the captured stderr
    int status;
  } cases[] = {
      {"room for every line", dir + "/whole.log", 0, 0},
      {"a full device", "/dev/full", 0, 1},
      {"a file-size limit reached part way", dir + "/cut.log", 1000, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each drawn tick now writes one line, so the 200 frames give a log of known length.
    gLogEachTick = true;
    rlimit former{};
    getrlimit(RLIMIT_FSIZE, &former);
    sighandler_t formerHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (c.sizeLimit != 0) {
      rlimit small = former;
      small.rlim_cur = c.sizeLimit;
      setrlimit(RLIMIT_FSIZE, &small);
    }
    Outcome r = run({"--frames", "200", "--platform-log", c.path});
    // The limit and the signal handler are put back in each round, so that one case's limit does
    // not carry over into the next.
    setrlimit(RLIMIT_FSIZE, &former);
    std::signal(SIGXFSZ, formerHandler);
    gLogEachTick = false;
    EXPECT_EQ(r.status, c.status) << r.errors;
    if (c.status == 0) {
      std::ifstream log(c.path);
      long lines = 0;
      for (std::string line; std::getline(log, line); ++lines) {
        // The number at the head of the line and the tick in the message must both equal the
        // line's index, so a line lost or out of order shows at once, and the count of 200 shows a
        // missing end.
        EXPECT_EQ(line, std::to_string(lines) + " tick " + std::to_string(lines));
      }
      EXPECT_EQ(lines, 200);
    } else {
      EXPECT_NE(r.errors.find("the platform log " + c.path + " could not be written whole"), std::string::npos)
          << r.errors;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
