// The OS's regular expressions over ICU's uregex, the engine behind the device's own.
#include "platform/ios/NSRegularExpression.h"

#include <climits>

namespace {

// Compiles a pattern once into an ICU matcher and reuses it for each search, giving the first
// match as a range of UTF-16 units. A search sets the text, then the region, then the bounds, and
// only then matches, since setting the text resets the region. One status runs through these
// calls: ICU functions do nothing once it holds an error, so a failed step ends in kNoMatch.
uint32_t icuFlags(NSRegularExpressionOptions options) {
  static const struct {
    NSRegularExpressionOptions option;
    uint32_t flag;
  } kFlags[] = {
      {NSRegularExpressionCaseInsensitive, UREGEX_CASE_INSENSITIVE},
      {NSRegularExpressionAllowCommentsAndWhitespace, UREGEX_COMMENTS},
      {NSRegularExpressionIgnoreMetacharacters, UREGEX_LITERAL},
      {NSRegularExpressionDotMatchesLineSeparators, UREGEX_DOTALL},
      {NSRegularExpressionAnchorsMatchLines, UREGEX_MULTILINE},
      {NSRegularExpressionUseUnixLineSeparators, UREGEX_UNIX_LINES},
      {NSRegularExpressionUseUnicodeWordBoundaries, UREGEX_UWORD},
  };
  uint32_t flags = 0;
  // The bits differ between the two sides, so they can't be passed through: case-insensitive is 1
  // here and 2 in ICU. Bits without an entry are ignored.
  for (const auto& entry : kFlags) {
    if (options & entry.option) flags |= entry.flag;
  }
  return flags;
}

constexpr NSRange kNoMatch{static_cast<NSUInteger>(NSNotFound), 0};

// ICU counts a match's work in steps of ten thousand engine operations, about a quarter of a
// millisecond each here: this bound stops a catastrophically backtracking search after about
// a second, where it would otherwise hold the main thread for minutes.
constexpr int32_t kMatchStepLimit = 4000;

}  // namespace

NSRegularExpression* NSRegularExpression::initWithPatternOptionsError(NSString* pattern,
                                                                      NSRegularExpressionOptions options,
                                                                      NSError** error) {
  UErrorCode status = U_ZERO_ERROR;
  if (pattern != nil && pattern->length() <= static_cast<NSUInteger>(INT32_MAX)) {
    _regex = uregex_open(pattern->characters(), static_cast<int32_t>(pattern->length()), icuFlags(options),
                         nullptr, &status);
    if (_regex != nullptr) uregex_setTimeLimit(_regex, kMatchStepLimit, &status);
  }
  if (_regex == nullptr || U_FAILURE(status)) {
    if (error != nullptr) *error = NSError::errorWithDomainCode(NSCocoaErrorDomain, NSFormattingError);
    release();
    return nil;
  }
  _options = options;
  return this;
}

NSRegularExpression* NSRegularExpression::regularExpressionWithPatternOptionsError(
    NSString* pattern, NSRegularExpressionOptions options, NSError** error) {
  NSRegularExpression* expression = (new NSRegularExpression())->initWithPatternOptionsError(pattern, options, error);
  // On nil the initialiser has already released the object, so there is nothing to autorelease.
  if (expression != nil) expression->autorelease();
  return expression;
}

NSRegularExpression::~NSRegularExpression() {
  if (_regex != nullptr) uregex_close(_regex);
}

NSRange NSRegularExpression::rangeOfFirstMatchInStringOptionsRange(NSString* string, NSMatchingOptions options,
                                                                   NSRange range) {
  if (string == nil || string->length() > static_cast<NSUInteger>(INT32_MAX) || range.location > string->length() ||
      range.length > string->length() - range.location) {
    return kNoMatch;
  }
  UErrorCode status = U_ZERO_ERROR;
  uregex_setText(_regex, string->characters(), static_cast<int32_t>(string->length()), &status);
  if (range.location != 0 || range.length != string->length()) {  // setText already chose the whole text
    uregex_setRegion64(_regex, static_cast<int64_t>(range.location),
                       static_cast<int64_t>(range.location + range.length), &status);
  }
  // The matcher keeps its bounds between searches; most searches use the defaults, so
  // they are set only when they change.
  const bool transparent = (options & NSMatchingWithTransparentBounds) != 0;
  const bool anchoring = (options & NSMatchingWithoutAnchoringBounds) == 0;
  if (transparent != _transparentBounds) uregex_useTransparentBounds(_regex, transparent, &status);
  if (anchoring != _anchoringBounds) uregex_useAnchoringBounds(_regex, anchoring, &status);
  _transparentBounds = transparent;
  _anchoringBounds = anchoring;
  const UBool found = (options & NSMatchingAnchored) ? uregex_lookingAt(_regex, -1, &status)
                                                      : uregex_findNext(_regex, &status);
  NSRange result = kNoMatch;
  if (found && U_SUCCESS(status)) {
    const int64_t start = uregex_start64(_regex, 0, &status);
    const int64_t end = uregex_end64(_regex, 0, &status);
    if (U_SUCCESS(status)) result = NSMakeRange(static_cast<NSUInteger>(start), static_cast<NSUInteger>(end - start));
  }
  // The matcher keeps pointing at the string's units; every search sets its text afresh.
  return result;
}
