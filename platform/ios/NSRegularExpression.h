// The OS's regular expressions, served by ICU as on the device: ICU's pattern syntax and
// options, searches over the UTF-16 units of an NSString.
#pragma once

#include <unicode/uregex.h>

#include "platform/ios/NSError.h"
#include "platform/ios/NSString.h"

using NSRegularExpressionOptions = NSUInteger;
enum : NSRegularExpressionOptions {
  NSRegularExpressionCaseInsensitive = 1 << 0,
  NSRegularExpressionAllowCommentsAndWhitespace = 1 << 1,
  NSRegularExpressionIgnoreMetacharacters = 1 << 2,
  NSRegularExpressionDotMatchesLineSeparators = 1 << 3,
  NSRegularExpressionAnchorsMatchLines = 1 << 4,
  NSRegularExpressionUseUnixLineSeparators = 1 << 5,
  NSRegularExpressionUseUnicodeWordBoundaries = 1 << 6,
};

using NSMatchingOptions = NSUInteger;
enum : NSMatchingOptions {
  NSMatchingReportProgress = 1 << 0,  // progress blocks do not exist here: ignored
  NSMatchingReportCompletion = 1 << 1,
  NSMatchingAnchored = 1 << 2,
  NSMatchingWithTransparentBounds = 1 << 3,
  NSMatchingWithoutAnchoringBounds = 1 << 4,
};

// The error domain and code that the device gives a pattern that does not compile.
constexpr const char* NSCocoaErrorDomain = "NSCocoaErrorDomain";
constexpr long NSFormattingError = 2048;

class NSRegularExpression : public NSObject {
 public:
  // nil when the pattern does not compile, the receiver released and *error (when asked
  // for) an autoreleased NSError.
  NSRegularExpression* initWithPatternOptionsError(NSString* pattern, NSRegularExpressionOptions options,
                                                   NSError** error);
  // The same, autoreleased.
  static NSRegularExpression* regularExpressionWithPatternOptionsError(NSString* pattern,
                                                                       NSRegularExpressionOptions options,
                                                                       NSError** error);

  // The first match within range of string; {NSNotFound, 0} when there is none, when the
  // range does not lie inside the string, or when the search runs past about a second's work.
  NSRange rangeOfFirstMatchInStringOptionsRange(NSString* string, NSMatchingOptions options, NSRange range);

  NSRegularExpressionOptions options() const { return _options; }

 protected:
  ~NSRegularExpression() override;

 private:
  // Matching sets this matcher's text and region, so one expression serves one thread at a
  // time; the client matches on the main thread only.
  URegularExpression* _regex = nullptr;
  NSRegularExpressionOptions _options = 0;
  bool _transparentBounds = false;  // ICU's defaults
  bool _anchoringBounds = true;
};
