// The device-identifier store: a random identifier made once per domain and key and kept in a
// file under the documents directory, so that the same device gives it back on every run.
#pragma once

#include <string>

namespace ios {

class DeviceIdentifierStore {
 public:
  // The identifier kept for domain and key, made on first use: 32 random hexadecimal digits
  // in the 8-4-4-4-12 form of a version 4 UUID, upper case. Domain and key name a file, so
  // they are letters, digits, '.', '-' and '_'. Empty when the store cannot be used or no
  // random bytes can be had; a message then says why (never the identifier itself).
  static std::string identifierFor(const std::string& domain, const std::string& key);
};

}  // namespace ios
