// Command-line options of the OS stand-in: the defaults, what each option sets, and the
// refusals that name the option.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/ios/LaunchOptions.h"

namespace {

bool parse(std::vector<std::string> words, ios::LaunchOptions& options, std::string& error) {
  std::vector<char*> argv{const_cast<char*>("qorvane")};
  for (std::string& w : words) argv.push_back(w.data());
  return ios::parseLaunchOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(LaunchOptions, DefaultsPlayARetinaPhone) {
  ios::LaunchOptions options;
  std::string error;
  ASSERT_TRUE(parse({}, options, error)) << error;
  EXPECT_EQ(options.screenWidth, 320);
  EXPECT_EQ(options.screenHeight, 480);
  EXPECT_EQ(options.scale, 2);
  EXPECT_EQ(options.osVersion, "7.0");
  EXPECT_EQ(options.model, "iPhone");
  EXPECT_EQ(options.frames, -1);
  EXPECT_FALSE(options.fast);
}

TEST(LaunchOptions, SetsEachSetting) {
  ios::LaunchOptions options;
  std::string error;
  const std::string dir = testing::TempDir();
  const std::string caFile = dir + "/launch-options-ca.pem";
  std::ofstream(caFile) << "certificates\n";
  ASSERT_TRUE(parse({"--resources", dir, "--writable", "/tmp/w", "--frames", "12", "--fast", "--screen", "320x568",
                     "--scale", "1", "--os-version", "5.1", "--model", "iPod touch", "--screenshot", "out.png",
                     "--events", "e.txt", "--mac-interface", "eth0", "--ca-file", caFile},
                    options, error))
      << error;
  EXPECT_EQ(options.resources, dir);
  EXPECT_EQ(options.writable, "/tmp/w");
  EXPECT_EQ(options.frames, 12);
  EXPECT_TRUE(options.fast);
  EXPECT_EQ(options.screenWidth, 320);
  EXPECT_EQ(options.screenHeight, 568);
  EXPECT_EQ(options.scale, 1);
  EXPECT_EQ(options.osVersion, "5.1");
  EXPECT_EQ(options.model, "iPod touch");
  EXPECT_EQ(options.screenshot, "out.png");
  EXPECT_EQ(options.events, "e.txt");
  EXPECT_EQ(options.macInterface, "eth0");
  EXPECT_EQ(options.caFile, caFile);
}

TEST(LaunchOptions, RefusesBadOptionsNamingThem) {
  struct Case {
    std::vector<std::string> words;
    const char* message;
  };
  const Case cases[] = {
      {{"--frame", "3"}, "unknown option '--frame'"},
      {{"app"}, "unknown option 'app'"},
      {{"--frames"}, "option --frames needs a value"},
      {{"--frames", "-1"}, "bad value '-1' for --frames"},
      {{"--frames", "3x"}, "bad value '3x' for --frames"},
      {{"--frames", "99999999999999999999"}, "for --frames"},
      {{"--screen", "320"}, "bad value '320' for --screen"},
      {{"--screen", "0x480"}, "for --screen"},
      {{"--screen", "320x480x2"}, "for --screen"},
      {{"--screen", "4097x10"}, "for --screen"},
      {{"--screen", "4000x4000", "--scale", "3"}, "--screen"},
      {{"--scale", "0"}, "bad value '0' for --scale"},
      {{"--scale", "1.5"}, "for --scale"},
      {{"--os-version", "seven"}, "bad value 'seven' for --os-version"},
      {{"--os-version", "6."}, "for --os-version"},
      {{"--os-version", ".6"}, "for --os-version"},
      {{"--model", ""}, "for --model"},
      {{"--resources", "/nonexistent-dir"}, "bad value '/nonexistent-dir' for --resources: no such directory"},
      {{"--resources", "/dev/null"}, "bad value '/dev/null' for --resources: not a directory"},
      {{"--mac-interface", "../eth0"}, "for --mac-interface"},
      {{"--ca-file", ""}, "for --ca-file"},
      {{"--ca-file", "/nonexistent-dir/ca.pem"}, "bad value '/nonexistent-dir/ca.pem' for --ca-file: no such file"},
      {{"--ca-file", "/"}, "bad value '/' for --ca-file: not a regular file"},
  };
  for (const Case& c : cases) {
    ios::LaunchOptions options;
    std::string error;
    EXPECT_FALSE(parse(c.words, options, error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << "expected '" << c.message << "', got '" << error << "'";
  }
}

// What follows --help is not read: the usage is all that the run does.
TEST(LaunchOptions, HelpEndsTheReading) {
  for (const char* help : {"--help", "-h"}) {
    ios::LaunchOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--frames", "3", help, "--bogus", "--frames", "x"}, options, error)) << error;
    EXPECT_TRUE(options.help) << help;
    EXPECT_EQ(options.frames, 3) << help;
  }
}

}  // namespace
