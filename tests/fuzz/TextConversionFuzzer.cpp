// Fuzz target of the text conversions: both GBK converters into outputs of exactly their
// worst-case size, and the platform string's UTF-8 decoding against ICU's own converter.
#include <unicode/ustring.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "client/GbkTables.h"
#include "platform/ios/NSString.h"

namespace {

void convertIntoExactCapacity(const std::string& text, bool fromGbk) {
  const size_t n = text.size();
  // Two GBK bytes give at most three UTF-8 bytes and an odd last byte one, plus the terminator: 5
  // bytes need 3 * 2 + 1 + 1 = 8. The other way the text never grows, so 5 bytes need 6.
  const size_t capacity = fromGbk ? 3 * (n / 2) + n % 2 + 1 : n + 1;
  std::unique_ptr<char[]> output(new char[capacity]);
  // Goes in as the room available and comes back as the bytes written, terminator not counted.
  int length = static_cast<int>(capacity);
  const int result = fromGbk ? qorvane::gbkToUtf8(text.data(), static_cast<int>(n), output.get(), &length)
                             : qorvane::utf8ToGbk(text.data(), static_cast<int>(n), output.get(), &length);
  // Empty input must be refused, and its output is left unread because the buffer starts
  // uninitialised.
  if (n == 0) {
    if (result != -1) std::abort();
    return;
  }
  // Malformed bytes must convert too: any non-empty input has to return 0.
  if (result != 0 || length < 0 || static_cast<size_t>(length) >= capacity || output[length] != '\0') std::abort();
  // The string forms end at the first zero byte of what the whole conversion writes.
  const std::string whole(output.get(), strnlen(output.get(), static_cast<size_t>(length)));
  const std::string string = fromGbk ? qorvane::gbkToUtf8String(text.data(), static_cast<int>(n))
                                     : qorvane::utf8ToGbkString(text.data(), static_cast<int>(n));
  if (string != whole) std::abort();
}

void decodeLikeIcu(const std::string& text) {
  // The string reads up to the first zero byte, so ICU gets the same cut.
  const std::string zeroTerminated = text.substr(0, text.find('\0'));
  // UTF-16 never needs more units than UTF-8 has bytes (4 bytes give 2 units), so ICU cannot fail
  // for lack of room.
  std::u16string expected(zeroTerminated.size(), u'\0');
  int32_t units = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(expected.data(), static_cast<int32_t>(expected.size()), &units, zeroTerminated.data(),
                static_cast<int32_t>(zeroTerminated.size()), &status);
  NSString* string = (new NSString())->initWithUTF8String(zeroTerminated.c_str());
  // Both must refuse the same malformed texts.
  if ((string == nil) != U_FAILURE(status)) std::abort();
  if (string == nil) return;
  if (string->length() != static_cast<NSUInteger>(units) ||
      std::u16string(string->characters(), string->length()) != expected.substr(0, static_cast<size_t>(units))) {
    std::abort();
  }
  string->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  convertIntoExactCapacity(text, true);
  convertIntoExactCapacity(text, false);
  decodeLikeIcu(text);
  return 0;
}
