// The real qorvane run as a process: what it tells its user on its output. Prints and error
// messages keep their order in one pipe, a missing start-up script names where it was looked
// for, and images, fonts and files that scripts ask for and do not get are named once each.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/QorvaneRun.h"
#include "tests/support/TempDirectory.h"

namespace {

using std::chrono::milliseconds;
using testsupport::kProcessSlowdown;

class QorvaneRun : public testsupport::QorvaneRun {
 public:
  QorvaneRun(const char* script, std::vector<std::string> options)
      : testsupport::QorvaneRun(QORVANE_PROGRAM, script, std::move(options)) {}
};

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A script's prints go to a file (as to a pipe) in order with the engine's error messages.
TEST(RunMessages, PrintsAndErrorsKeepTheirOrderInOnePipe) {
  QorvaneRun run("print('first')\nio.stderr:write('second\\n')\nprint('third')\nerror('fourth')\n",
                 {"--frames", "2"});
  EXPECT_EQ(run.awaitExit(milliseconds(60000)), 1) << run.output();
  const std::string out = run.output();
  const size_t first = out.find("first\n"), second = out.find("second\n"), third = out.find("third\n"),
               fourth = out.find("[LUA ERROR]");
  ASSERT_NE(fourth, std::string::npos) << out;
  EXPECT_LT(first, second) << out;
  EXPECT_LT(second, third) << out;
  EXPECT_LT(third, fourth) << out;
}

TEST(RunMessages, AMissingStartScriptNamesTheSearchPaths) {
  testsupport::TempDirectory resources("run-messages-resources");
  testsupport::TempDirectory writable("run-messages-writable");
  QorvaneRun run(nullptr, {"--frames", "2", "--resources", resources.path(), "--writable", writable.path()});
  EXPECT_EQ(run.awaitExit(milliseconds(60000)), 1) << run.output();
  const std::string expected = "[LUA ERROR] cannot open Script/InitGame.lua: not found in " +
                               std::filesystem::canonical(writable.path()).string() +
                               "/Patch/, then the resources folder " +
                               std::filesystem::canonical(resources.path()).string() + "/\n";
  EXPECT_NE(run.output().find(expected), std::string::npos) << run.output();
}

// Each name that does not serve says so once, however often and however it is asked for (the
// texture cache's loading thread among them); names that serve, and questions whether a file
// is there, say nothing.
TEST(RunMessages, WhatScriptsAskForAndDoNotGetIsNamedOnce) {
  testsupport::TempDirectory resources("run-messages-resources");
  const std::string root = resources.path();
  for (const char* dir : {"/Script", "/Images", "/fonts", "/data"}) ::mkdir((root + dir).c_str(), 0700);
  std::filesystem::copy_file(std::string(QORVANE_SOURCE_DIR) + "/app/Images/logo.png", root + "/Images/good.png");
  std::ofstream(root + "/Images/bad.png") << "not an image";
  std::ofstream(root + "/fonts/bad.ttf") << "not a font";
  std::ofstream(root + "/fonts/bad.fnt") << "not a font description";
  std::ofstream(root + "/data/there.txt") << "here";
  std::ofstream(root + "/Script/InitGame.lua") <<
      "local function twice(f) f() f() end\n"
      "twice(function() cc.Sprite:create('Images/none.png') end)\n"
      "ccui.ImageView:create('Images/none.png')\n"
      "twice(function() cc.Sprite:create('Images/bad.png') end)\n"
      "cc.Sprite:create('Images/good.png')\n"
      "twice(function() cc.Label:createWithTTF('text', 'fonts/none.ttf', 20) end)\n"
      "cc.Label:createWithTTF('text', 'fonts/bad.ttf', 20)\n"
      "cc.Label:createWithTTF('text', 'fonts/bad.ttf', 0)\n"
      "twice(function() ccui.TextBMFont:create('text', 'fonts/none.fnt') end)\n"
      "ccui.TextBMFont:create('text', 'fonts/bad.fnt')\n"
      "local files = cc.FileUtils:getInstance()\n"
      "twice(function() files:getStringFromFile('data/none.txt') end)\n"
      "files:getStringFromFile('data/there.txt')\n"
      "files:isFileExist('data/probe.txt')\n"
      "files:fullPathForFilename('data/probe.txt')\n"
      "cc.Director:getInstance():getTextureCache():addImageAsync('Images/\\tloading.png', function()\n"
      "  io.open(os.getenv('QORVANE_READY'), 'w'):close()\n"
      "end)\n";
  QorvaneRun run(nullptr, {"--resources", root});
  ASSERT_TRUE(run.awaitReady(milliseconds(20000))) << run.output();
  run.signal(SIGTERM);
  EXPECT_EQ(run.awaitExit(milliseconds(5000 * kProcessSlowdown)), 0) << run.output();
  const std::string out = run.output();
  const char* once[] = {
      "qorvane: image \"Images/none.png\" not found\n",
      "qorvane: image \"Images/bad.png\" does not decode\n",
      "qorvane: image \"Images/\\tloading.png\" not found\n",
      "qorvane: font \"fonts/none.ttf\" not found\n",
      "qorvane: font \"fonts/bad.ttf\" does not decode\n",
      "qorvane: font \"fonts/none.fnt\" not found\n",
      "qorvane: font \"fonts/bad.fnt\" does not decode\n",
      "qorvane: file \"data/none.txt\" not found\n",
  };
  for (const char* line : once) EXPECT_EQ(occurrences(out, line), 1u) << line << "in:\n" << out;
  for (const char* name : {"good.png", "there.txt", "probe.txt"}) {
    EXPECT_EQ(out.find(name), std::string::npos) << name << " in:\n" << out;
  }
  EXPECT_EQ(occurrences(out, "qorvane: "), std::size(once)) << out;
}

}  // namespace
