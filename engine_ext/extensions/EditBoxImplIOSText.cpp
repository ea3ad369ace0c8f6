// The iOS edit box's text as its readers get it: the native field's text without the
// object-replacement characters (U+FFFC) that the keyboard puts in for attachments.
#include <string>

#include "platform/engine/extensions/EditBoxImplIOS.h"

namespace cocos2d {
namespace extension {

namespace {
const char kObjectReplacement[] = "\xEF\xBF\xBC";  // U+FFFC in UTF-8
const size_t kObjectReplacementBytes = sizeof(kObjectReplacement) - 1;
}  // namespace

const char* EditBoxImplIOS::getText() {
  _text.clear();
  if (_systemControl == nullptr) return _text.c_str();
  const std::string& native = _systemControl->text();
  size_t from = 0;
  for (size_t at = native.find(kObjectReplacement); at != std::string::npos;
       at = native.find(kObjectReplacement, from)) {
    _text.append(native, from, at - from);
    from = at + kObjectReplacementBytes;
  }
  _text.append(native, from, std::string::npos);
  return _text.c_str();
}

}  // namespace extension
}  // namespace cocos2d
