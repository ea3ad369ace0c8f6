// The events file: what each line reads as, and the malformed lines and impossible sequences
// it refuses with the line's number.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/ios/EventsFile.h"

namespace {

using ios::EventKind;

struct Accepted {
  const char* text;
  long frame;
  EventKind kind;
  size_t touches;
  int orientation;
};

TEST(EventsFile, ReadsEachKind) {
  const Accepted cases[] = {
      {"0 touch-began 1 10 20", 0, EventKind::TouchBegan, 1, 0},
      {"3 touch-began 1 10.5 -2 2 0 0", 3, EventKind::TouchBegan, 2, 0},
      {"5 resign-active", 5, EventKind::ResignActive, 0, 0},
      {"0 background", 0, EventKind::Background, 0, 0},
      {"0 memory-warning   # trailing comment", 0, EventKind::MemoryWarning, 0, 0},
      {"7 rotate landscape-left", 7, EventKind::Rotate, 0, 4},
      {"7 rotate landscape-right", 7, EventKind::Rotate, 0, 3},
      {"7 rotate portrait-upside-down", 7, EventKind::Rotate, 0, 2},
      {"7 rotate 6", 7, EventKind::Rotate, 0, 6},
      {"\t9\tquit\r", 9, EventKind::Quit, 0, 0},
  };
  for (const Accepted& c : cases) {
    std::vector<ios::Event> events;
    std::string error;
    ASSERT_TRUE(ios::parseEvents(c.text, events, error)) << c.text << ": " << error;
    ASSERT_EQ(events.size(), 1u) << c.text;
    EXPECT_EQ(events[0].frame, c.frame) << c.text;
    EXPECT_EQ(events[0].kind, c.kind) << c.text;
    EXPECT_EQ(events[0].touches.size(), c.touches) << c.text;
    EXPECT_EQ(events[0].orientation, c.orientation) << c.text;
  }
}

TEST(EventsFile, KeepsTouchTriplesInOrder) {
  std::vector<ios::Event> events;
  std::string error;
  ASSERT_TRUE(ios::parseEvents("# a two-finger tap\n\n2 touch-began 7 1.5 2 3 30 40\n4 touch-ended 3 31 41 7 2 3\n",
                               events, error))
      << error;
  ASSERT_EQ(events.size(), 2u);
  ASSERT_EQ(events[0].touches.size(), 2u);
  EXPECT_EQ(events[0].touches[0].id, 7);
  EXPECT_DOUBLE_EQ(events[0].touches[0].x, 1.5);
  EXPECT_DOUBLE_EQ(events[0].touches[0].y, 2);
  EXPECT_EQ(events[0].touches[1].id, 3);
  EXPECT_DOUBLE_EQ(events[0].touches[1].y, 40);
  EXPECT_EQ(events[1].touches[0].id, 3);
}

// A text-input line types the rest of its line after one blank, blanks and '#' included.
TEST(EventsFile, TypedTextIsTheRestOfTheLine) {
  const struct {
    std::string line, text;
    EventKind kind;
  } cases[] = {
      {"3 text-input hello", "hello", EventKind::TextInput},
      {"3 text-input  two  blanks ", " two  blanks ", EventKind::TextInput},
      {"3 text-input #1 of 2 # not a comment", "#1 of 2 # not a comment", EventKind::TextInput},
      {"3 text-input caf\xc3\xa9 \xe6\xb8\xb8 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe6\xb8\xb8 \xf0\x9f\x98\x80",
       EventKind::TextInput},
      {"3 text-input a\xef\xbf\xbc", "a\xef\xbf\xbc", EventKind::TextInput},
      {"3 text-input crlf\r", "crlf", EventKind::TextInput},
      {"3\ttext-input\ttab", "tab", EventKind::TextInput},
      {"3 text-delete", "", EventKind::TextDelete},
      {"3 text-delete # one back", "", EventKind::TextDelete},
  };
  for (const auto& c : cases) {
    std::vector<ios::Event> events;
    std::string error;
    ASSERT_TRUE(ios::parseEvents(c.line + "\n4 quit\n", events, error)) << c.line << ": " << error;
    ASSERT_EQ(events.size(), 2u) << c.line;
    EXPECT_EQ(events[0].kind, c.kind) << c.line;
    EXPECT_EQ(events[0].frame, 3) << c.line;
    EXPECT_EQ(events[0].text, c.text) << c.line;
  }
}

struct Refused {
  std::string text;
  const char* message;  // a part of the error
};

template <size_t N>
void expectRefused(const Refused (&cases)[N]) {
  for (const Refused& c : cases) {
    std::vector<ios::Event> events;
    std::string error;
    EXPECT_FALSE(ios::parseEvents(c.text, events, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(EventsFile, RefusesMalformedLinesNamingThem) {
  const Refused cases[] = {
      {"x quit", "line 1: bad frame 'x'"},
      {"-1 quit", "bad frame '-1'"},
      {"1.5 quit", "bad frame '1.5'"},
      {"4", "no event kind"},
      {"0 tap 1 2 3", "unknown event kind 'tap'"},
      {"0 touch-began", "touch-began needs one or more 'ID X Y' triples"},
      {"0 touch-began 1 2", "needs one or more"},
      {"0 touch-began 1 2 3 4", "needs one or more"},
      {"0 touch-began a 2 3", "bad touch ID 'a'"},
      {"0 touch-began -1 2 3", "bad touch ID '-1'"},
      {"0 touch-began 1 2 y", "bad position '2 y' of touch 1"},
      {"0 touch-began 1 nan 3", "bad position"},
      {"0 touch-began 1 inf 3", "bad position"},
      {"0 touch-began 1 2 3 1 4 5", "touch 1 given twice"},
      {"0 quit now", "quit takes no arguments"},
      {"0 rotate", "rotate needs one orientation"},
      {"0 rotate sideways", "rotate needs one orientation"},
      {"0 rotate 7", "rotate needs one orientation"},
      {"0 rotate portrait portrait", "rotate needs one orientation"},
      {"\n\n# comment\n0 quit\n0 bogus", "line 5: unknown event kind 'bogus'"},
      {"0 text-input", "text-input needs the text to type after it"},
      {"0 text-input ", "text-input needs the text to type after it"},
      {"0 text-input \xff", "text-input text is not UTF-8"},
      {"0 text-input \xc0\xaf", "not UTF-8"},           // an overlong slash
      {"0 text-input \xed\xa0\x80", "not UTF-8"},      // a surrogate
      {"0 text-input \xf4\x90\x80\x80", "not UTF-8"},  // beyond U+10FFFF
      {"0 text-input ab\xe6\xb8", "not UTF-8"},        // cut short
      {"0 text-delete 2", "text-delete takes no arguments"},
  };
  expectRefused(cases);
}

// The words of a refused line go into the message as \xHH where they are not printable, so
// that a file's bytes cannot drive the terminal that shows it.
TEST(EventsFile, MessagesEscapeBytesThatAreNotPrintable) {
  const Refused cases[] = {
      {"0 t\x1b[2Jap", "unknown event kind 't\\x1b[2Jap'"},
      {"\x07 quit", "line 1: bad frame '\\x07'"},
      {std::string("0 a\0b", 5), "unknown event kind 'a\\x00b'"},
      {"0 touch-began 1 2 \xff\xfe", "bad position '2 \\xff\\xfe' of touch 1"},
      {"0 caf\xc3\xa9 ~", "unknown event kind 'caf\\xc3\\xa9'"},
  };
  expectRefused(cases);
}

TEST(EventsFile, RefusesWhatTheDeviceCouldNotDo) {
  const Refused cases[] = {
      {"5 quit\n4 quit", "line 2: frame 4 comes after frame 5"},
      {"0 touch-moved 1 2 3", "touch 1 is not down"},
      {"0 touch-ended 1 2 3", "touch 1 is not down"},
      {"0 touch-began 1 2 3\n1 touch-began 1 2 3", "line 2: touch 1 is already down"},
      {"0 touch-began 1 2 3\n1 touch-cancelled 1 2 3\n2 touch-moved 1 2 3", "line 3: touch 1 is not down"},
      {"0 become-active", "become-active while the application is active"},
      {"0 foreground", "foreground while the application is active"},
      {"0 resign-active\n1 resign-active", "resign-active while the application is inactive"},
      {"0 background\n1 background", "background while the application is in the background"},
      {"0 background\n1 become-active", "become-active while the application is in the background"},
      {"0 resign-active\n1 touch-began 1 2 3", "touch-began while the application is inactive"},
      {"0 touch-began 4 2 3\n1 background", "background while touch 4 is down"},
      {"0 background\n1 rotate portrait", "line 2: rotate while the application is in the background"},
      {"0 background\n1 text-input a", "line 2: text-input while the application is in the background"},
      {"0 resign-active\n1 text-delete", "text-delete while the application is inactive"},
  };
  expectRefused(cases);
}

TEST(EventsFile, AcceptsTheOSsOwnSequences) {
  std::vector<ios::Event> events;
  std::string error;
  EXPECT_TRUE(ios::parseEvents("0 resign-active\n0 background\n3 foreground\n4 resign-active\n5 become-active\n"
                               "6 touch-began 1 0 0\n6 touch-moved 1 1 1\n7 touch-ended 1 1 1\n7 background\n",
                               events, error))
      << error;
  EXPECT_EQ(events.size(), 9u);
}

TEST(EventsFile, FileErrorsNameTheFile) {
  std::vector<ios::Event> events;
  std::string error;
  EXPECT_FALSE(ios::loadEventsFile("/nonexistent/events.txt", events, error));
  EXPECT_NE(error.find("/nonexistent/events.txt"), std::string::npos) << error;

  const std::string path = testing::TempDir() + "events_file_test.txt";
  std::ofstream(path) << "0 touch-began 1 2 3\n1 touch-wiggle 1\n";
  error.clear();
  EXPECT_FALSE(ios::loadEventsFile(path, events, error));
  EXPECT_NE(error.find(path + ", line 2: unknown event kind 'touch-wiggle'"), std::string::npos) << error;

  std::ofstream(path, std::ios::trunc).flush();
  events.clear();
  EXPECT_TRUE(ios::loadEventsFile(path, events, error)) << error;
  EXPECT_TRUE(events.empty());
  std::remove(path.c_str());
}

}  // namespace
