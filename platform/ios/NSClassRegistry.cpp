// The class table of the OS stand-in: class names and the makers of their objects, filled
// during static initialisation.
#include "platform/ios/NSClassRegistry.h"

#include <map>

namespace ios {

namespace {
// Built on first use, since registrations run during static initialisation.
std::map<std::string, ClassMaker>& classes() {
  static std::map<std::string, ClassMaker> table;
  return table;
}
}  // namespace

void registerClass(const std::string& name, ClassMaker maker) { classes()[name] = maker; }

NSObject* makeObjectOfClass(const std::string& name) {
  auto found = classes().find(name);
  return found == classes().end() ? nullptr : found->second();
}

}  // namespace ios
