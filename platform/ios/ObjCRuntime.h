// The little of the Objective-C runtime that the engine's script bridge needs: class methods
// looked up by class and method name, taking an optional dictionary and returning a value.
#pragma once

#include <map>
#include <string>

namespace objc {

struct Value {
  enum class Type { Nil, Boolean, Number, String };
  Type type = Type::Nil;
  bool boolean = false;
  double number = 0;
  std::string string;

  static Value nil() { return {}; }
  static Value fromBool(bool b) { Value v; v.type = Type::Boolean; v.boolean = b; return v; }
  static Value fromNumber(double n) { Value v; v.type = Type::Number; v.number = n; return v; }
  static Value fromString(std::string s) { Value v; v.type = Type::String; v.string = std::move(s); return v; }
};

using Dictionary = std::map<std::string, Value>;
// args is null when the method takes no arguments.
using ClassMethod = Value (*)(const Dictionary* args);

// Registers className's method; the method name is the selector, with its colon when it
// takes the dictionary ("getPhoneState", "share:").
void registerClassMethod(const std::string& className, const std::string& selector, ClassMethod method);
bool classExists(const std::string& className);
// nullptr when the class has no such method.
ClassMethod findClassMethod(const std::string& className, const std::string& selector);

}  // namespace objc
