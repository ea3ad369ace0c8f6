// URLs as the OS forms them from text (RFC 3986's URI references, nothing escaped), what
// opening one writes to the platform log, and the log's line format read back from disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/ios/NSString.h"
#include "platform/ios/NSURL.h"
#include "platform/ios/PlatformLog.h"
#include "platform/ios/UIApplication.h"

namespace {

TEST(URIReference, AcceptsWhatTheGrammarAccepts) {
  // The scheme is compared for valid rows only; in refused rows it is a filler.
  struct Case {
    const char* text;
    bool valid;
    const char* scheme;
  };
  // The scheme ends at the first colon, and only if no slash, question mark or # comes before it:
  // "a:b:c" gives "a" and "seg:ment/x" gives "seg", while "/absolute/path" is valid with an empty
  // scheme.
  const Case cases[] = {
      {"tel://110", true, "tel"},
      {"tel://123 456", false, ""},  // a blank is never part of a URL
      {"https://example.com/a/b?c=d&e=%20f#g", true, "https"},
      {"http://user:pw@host.example:8080/p", true, "http"},
      {"http://[::1]:80/", true, "http"},
      {"http://[v1.fe80::a+en1]/", true, "http"},
      {"http://[::1/", false, ""},       // an unclosed literal
      {"http://[1.2.3]/", false, ""},    // not an address
      {"http://host:8a/", false, ""},    // a port is digits
      {"http://a@b@c/", false, ""},      // one userinfo at most
      {"itms-apps://itunes.apple.com/app/id1", true, "itms-apps"},
      {"mailto:someone@example.com", true, "mailto"},
      {"urn:isbn:0451450523", true, "urn"},
      {"relative/path?q", true, ""},
      {"/absolute/path", true, ""},
      {"//host.example/p", true, ""},
      {"?only-a-query", true, ""},
      {"#only-a-fragment", true, ""},
      {"1http://x", false, ""},          // a scheme begins with a letter
      {"a:b:c", true, "a"},
      {"seg:ment/x", true, "seg"},
      {"se g:x", false, ""},
      {"100%", false, ""},               // a cut percent escape
      {"100%2", false, ""},
      {"100%zz", false, ""},
      {"100%25", true, ""},
      {"a#b#c", false, ""},              // one fragment
      {"http://x/<tag>", false, ""},
      {"http://x/\"q\"", false, ""},
      {"http://x/a\\b", false, ""},
      {"http://x/{}", false, ""},
      {"http://x/\xc3\xa9", false, ""},  // nothing is escaped for us
  };
  for (const Case& c : cases) {
    // Starts with a wrong value, so that a valid reference without a scheme must overwrite it with
    // an empty string; leaving the caller's string alone would fail.
    std::string scheme = "stale";
    EXPECT_EQ(ios::isURIReference(c.text, &scheme), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(scheme, c.scheme) << c.text;
    }
  }
}

TEST(NSURL, FormsNoURLFromNilEmptyOrInvalidText) {
  // Takes the autoreleased strings and URLs made below, so url must not be used once the pool is
  // released.
  NSAutoreleasePool* pool = new NSAutoreleasePool();
  EXPECT_EQ(NSURL::URLWithString(nil), nil);
  EXPECT_EQ(NSURL::URLWithString(NSString::stringWithUTF8String("")), nil);
  EXPECT_EQ(NSURL::URLWithString(NSString::stringWithUTF8String("no url")), nil);
  NSURL* url = NSURL::URLWithString(NSString::stringWithUTF8String("https://example.com/x"));
  ASSERT_NE(url, nil);
  EXPECT_EQ(url->absoluteString(), "https://example.com/x");
  EXPECT_EQ(url->scheme(), "https");
  pool->release();
}

// A file that cannot be opened reads as an empty string, so the comparison with the expected text
// fails.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PlatformLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time from writing to one file.
    _path = testing::TempDir() + "platform_log." + std::to_string(getpid()) + ".log";
    std::string error;
    // A failed assertion here skips the test body, so no test writes without its log, but TearDown
    // still runs.
    ASSERT_TRUE(ios::openPlatformLog(_path, error)) << error;
  }
  void TearDown() override {
    std::string error;
    EXPECT_TRUE(ios::closePlatformLog(error)) << error;
    unlink(_path.c_str());
  }
  std::string _path;
};

TEST_F(PlatformLogTest, OpensOnlyURLsWithAScheme) {
  NSAutoreleasePool* pool = new NSAutoreleasePool();
  UIApplication* app = UIApplication::sharedApplication();
  // The frame number becomes the first field of each line, hence the 7 expected below.
  ios::setPlatformLogFrame(7);
  EXPECT_TRUE(app->openURL(NSURL::URLWithString(NSString::stringWithUTF8String("tel://110"))));
  // A well-formed reference but one with no scheme, so it must be refused and leave no line.
  EXPECT_FALSE(app->openURL(NSURL::URLWithString(NSString::stringWithUTF8String("relative"))));
  EXPECT_FALSE(app->openURL(nil));
  pool->release();
  // Read while the log is still open, so a line has to reach the file without waiting for the
  // close. The exact match also shows that the two refused calls wrote nothing.
  EXPECT_EQ(readFile(_path), "7 open-url tel://110\n");
}

TEST_F(PlatformLogTest, QuotesFieldsThatWouldNotSplitBack) {
  struct Case {
    const char* field;
    const char* written;
  };
  // Quotes appear only where a bare field would be misread: an empty one would vanish between two
  // blanks, and one with a blank would split in two. Inside quotes, a quote or backslash gets a
  // backslash before it, and a control byte without a short form becomes \x and two hex digits, as
  // 7 becomes \x07.
  const Case cases[] = {
      {"plain", "plain"},
      {"", "\"\""},
      {"two words", "\"two words\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"line\nend\ttab", "\"line\\nend\\ttab\""},
      {"bell\x07", "\"bell\\x07\""},
      {"\xe6\xb8\xb8\xe6\x88\x8f", "\xe6\xb8\xb8\xe6\x88\x8f"},  // UTF-8 text as it is
  };
  ios::setPlatformLogFrame(0);
  // Grows in step with the calls, so that one comparison of the whole file checks the text, the
  // order and that there are no extra lines.
  std::string expected;
  for (const Case& c : cases) {
    ios::platformLog("message-box", {"T", c.field});
    expected += std::string("0 message-box T ") + c.written + "\n";
  }
  ios::platformLog("accelerometer", {"off"});
  expected += "0 accelerometer off\n";
  EXPECT_EQ(readFile(_path), expected);
}

TEST_F(PlatformLogTest, LinesFromManyThreadsStayWhole) {
  const int kThreads = 4, kLines = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The loop's t is copied into the thread, as the variable changes while the thread runs.
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) ios::platformLog("sound", {"thread-" + std::to_string(t), "a somewhat long field"});
    });
  }
  // All writers must have ended before the file is read, or the count would come out short.
  for (std::thread& t : threads) t.join();
  std::istringstream lines(readFile(_path));
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_EQ(line.rfind("0 sound thread-", 0), 0u) << line;
    // The last 23 characters are the field's 21 and its two quotes. A line mixed with another
    // would fail here or at the prefix; a lost one shows in the count of 2000.
    EXPECT_EQ(line.substr(line.size() - 23), "\"a somewhat long field\"") << line;
  }
  EXPECT_EQ(count, kThreads * kLines);
}

}  // namespace
