// The regular-expression service as scripts call it (numbering, matching, refusals) and
// the stand-in NSRegularExpression's options and UTF-16 ranges beneath it.
#include <gtest/gtest.h>

#include "platform/ios/NSRegularExpression.h"
#include "tests/support/LuaScript.h"

namespace {

class RegexFunctions : public ::testing::Test {
 protected:
  // The service is process-wide, so numbers are checked relative to a fresh compile.
  int compile(const std::string& patternLua) { return std::stoi(script.eval("C_CompileRegex(" + patternLua + ")")); }
  std::string match(int number, const std::string& textLua) {
    return script.eval("C_MatchRegex(" + std::to_string(number) + ", " + textLua + ")");
  }
  LuaScript script;
};

TEST_F(RegexFunctions, PatternsAreNumberedInCompileOrder) {
  const int first = compile("'a'");
  ASSERT_GE(first, 0);
  EXPECT_EQ(compile("'a'"), first + 1);  // the same pattern again gets a number of its own
  EXPECT_EQ(compile("'(unbalanced'"), -1);
  EXPECT_EQ(compile("'b'"), first + 2);  // a failure uses up no number
  EXPECT_EQ(match(first + 2, "'abc'"), "true");
  EXPECT_EQ(match(first + 3, "'b'"), "false");  // not given out yet
}

TEST_F(RegexFunctions, MatchesFollowTheDevicesDefaults) {
  const struct {
    const char* pattern;
    const char* text;
    const char* expected;
  } cases[] = {
      {"'b'", "'abc'", "true"},        // a match anywhere counts
      {"'^b$'", "'abc'", "false"},
      {"'A'", "'a'", "false"},         // case-sensitive
      {"'x*'", "''", "true"},          // empty text, pattern that matches empty
      {"'^.$'", "'\\240\\159\\152\\128'", "true"},  // one code point, two UTF-16 units
      {"'caf\\195\\169'", "'un caf\\195\\169'", "true"},
      {"'a.b'", "'a\\nb'", "false"},   // the dot stops at line ends
      {"'^b'", "'a\\nb'", "false"},    // anchors hold at the text's ends only
      {"'\\\\d{3}'", "'ab1234'", "true"},
      {"12", "'a12'", "true"},         // a number pattern is its text
      {"'b'", "'a\\0b'", "false"},     // the text ends at its first zero byte
  };
  for (const auto& c : cases) {
    const int number = compile(c.pattern);
    ASSERT_GE(number, 0) << c.pattern;
    EXPECT_EQ(match(number, c.text), c.expected) << c.pattern << " on " << c.text;
  }
}

TEST_F(RegexFunctions, BadArgumentsAreRefused) {
  const int good = compile("'.'");
  lua_pushinteger(script.state(), good);
  lua_setfield(script.state(), LUA_GLOBALSINDEX, "GOOD");
  expectEvals(script, {
      {"C_CompileRegex('\\255')", "-1"},          // not UTF-8
      {"C_CompileRegex('\\237\\160\\128')", "-1"},  // an encoded surrogate is not UTF-8 either
      {"C_CompileRegex()", "-1"},
      {"C_CompileRegex({})", "-1"},
      {"C_CompileRegex('')", "-1"},               // ICU refuses the empty pattern, as the device does
      {"C_MatchRegex(-1, 'a')", "false"},
      {"C_MatchRegex(2147483648, 'a')", "false"},
      {"C_MatchRegex(4294967296 + GOOD, 'a')", "false"},  // must not wrap onto GOOD
      {"C_MatchRegex(GOOD, '\\255')", "false"},
      {"C_MatchRegex(GOOD, nil)", "false"},
      {"C_MatchRegex(GOOD + 0.9, 'a')", "true"},  // Lua's integer conversion truncates
      {"C_MatchRegex(tostring(GOOD), 'a')", "true"},
  });
}

// (a+)+$ against a run of a's ending in b backtracks through every way of splitting the run:
// 4 s at 26 a's, three times longer with every two more. Such a search ends as no match,
// and the expression keeps serving later searches.
TEST_F(RegexFunctions, RunawaySearchEndsAsNoMatch) {
  const int number = compile("'(a+)+$'");
  ASSERT_GE(number, 0);
  const struct {
    std::string text;
    const char* expected;
  } cases[] = {
      {std::string(26, 'a') + "b", "false"},
      {std::string(36, 'a') + "b", "false"},  // hours of work without the bound
      {std::string(36, 'a'), "true"},
      {"aab", "false"},                       // fails quickly, as any text without a match
  };
  for (const auto& c : cases) EXPECT_EQ(match(number, "'" + c.text + "'"), c.expected) << c.text.size();
}

NSRange firstMatch(const char* pattern, NSRegularExpressionOptions options, const char* text,
                   NSMatchingOptions matching = 0, NSRange* range = nullptr) {
  NSAutoreleasePool* pool = new NSAutoreleasePool();
  NSRegularExpression* expression = NSRegularExpression::regularExpressionWithPatternOptionsError(
      NSString::stringWithUTF8String(pattern), options, nullptr);
  NSString* string = NSString::stringWithUTF8String(text);
  const NSRange result = expression->rangeOfFirstMatchInStringOptionsRange(
      string, matching, range ? *range : NSMakeRange(0, string->length()));
  pool->release();
  return result;
}

TEST(NSRegularExpressionStandIn, OptionsAndRangesFollowTheDevice) {
  const NSUInteger none = static_cast<NSUInteger>(NSNotFound);
  const struct {
    const char* pattern;
    NSRegularExpressionOptions options;
    const char* text;
    NSUInteger location;
  } cases[] = {
      {"A", NSRegularExpressionCaseInsensitive, "xa", 1},
      {"^b", NSRegularExpressionAnchorsMatchLines, "a\nb", 2},
      {"a.b", NSRegularExpressionDotMatchesLineSeparators, "a\nb", 0},
      {"a.c", NSRegularExpressionIgnoreMetacharacters, "abc", none},
      {"a.c", NSRegularExpressionIgnoreMetacharacters, "xa.c", 1},
      {"a b # comment", NSRegularExpressionAllowCommentsAndWhitespace, "zab", 1},
      {"b", 0, "\xF0\x9F\x98\x80" "b", 2},  // locations count UTF-16 units
  };
  for (const auto& c : cases) EXPECT_EQ(firstMatch(c.pattern, c.options, c.text).location, c.location) << c.pattern;

  EXPECT_EQ(firstMatch("b", 0, "ab", NSMatchingAnchored).location, none);
  NSRange tail = NSMakeRange(2, 2);
  EXPECT_EQ(firstMatch("^c", 0, "abcd", 0, &tail).location, 2u);  // anchoring bounds by default
  EXPECT_EQ(firstMatch("^c", 0, "abcd", NSMatchingWithoutAnchoringBounds, &tail).location, none);
  NSRange beyond = NSMakeRange(3, 5);
  EXPECT_EQ(firstMatch("a", 0, "abcd", 0, &beyond).location, none);  // range outside the text
}

TEST(NSRegularExpressionStandIn, OneExpressionServesSearchesWithDifferentOptions) {
  NSAutoreleasePool* pool = new NSAutoreleasePool();
  NSRegularExpression* expression =
      NSRegularExpression::regularExpressionWithPatternOptionsError(NSString::stringWithUTF8String("^c"), 0, nullptr);
  NSString* text = NSString::stringWithUTF8String("abcd");
  const NSUInteger none = static_cast<NSUInteger>(NSNotFound);
  const struct {
    NSMatchingOptions options;
    NSRange range;
    NSUInteger location;
  } searches[] = {
      {0, NSMakeRange(2, 2), 2},
      {NSMatchingWithoutAnchoringBounds, NSMakeRange(2, 2), none},
      {0, NSMakeRange(2, 2), 2},  // the bounds return to the defaults
      {0, NSMakeRange(0, 4), none},
  };
  for (const auto& search : searches) {
    EXPECT_EQ(expression->rangeOfFirstMatchInStringOptionsRange(text, search.options, search.range).location,
              search.location)
        << search.options;
  }
  pool->release();
}

TEST(NSRegularExpressionStandIn, FailedCompileGivesNilAndAnError) {
  NSAutoreleasePool* pool = new NSAutoreleasePool();
  NSError* error = nil;
  EXPECT_EQ(NSRegularExpression::regularExpressionWithPatternOptionsError(NSString::stringWithUTF8String("[a"), 0,
                                                                          &error),
            nil);
  ASSERT_NE(error, nil);
  EXPECT_EQ(error->domain(), NSCocoaErrorDomain);
  EXPECT_EQ(error->code(), NSFormattingError);
  EXPECT_EQ(NSString::stringWithUTF8String("\xC0\x80"), nil);  // overlong zero
  pool->release();
}

}  // namespace
