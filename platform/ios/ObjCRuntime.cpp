// Class-method registry of the Objective-C runtime stand-in.
#include "platform/ios/ObjCRuntime.h"

namespace objc {
namespace {
// Keeps class methods in one table, from class name to selector to function pointer, which
// registerClassMethod fills and the lookups read. It is made on first use, so registration may run
// during another file's static initialisation.
std::map<std::string, std::map<std::string, ClassMethod>>& classes() {
  static std::map<std::string, std::map<std::string, ClassMethod>> table;
  return table;
}
}  // namespace

void registerClassMethod(const std::string& className, const std::string& selector, ClassMethod method) {
  // Creates the class on its first method; registering the same selector again replaces the
  // earlier function.
  classes()[className][selector] = method;
}

bool classExists(const std::string& className) { return classes().count(className) != 0; }

ClassMethod findClassMethod(const std::string& className, const std::string& selector) {
  // Uses find because operator[] would add the missing class, and classExists would then report
  // it.
  auto c = classes().find(className);
  if (c == classes().end()) return nullptr;
  auto m = c->second.find(selector);
  return m == c->second.end() ? nullptr : m->second;
}

}  // namespace objc
