// Reading of whole decimal numbers for the command line and the events file, stricter than
// strtol alone.
#include "platform/ios/DecimalText.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace ios {

bool readDecimal(const std::string& text, long low, long high, long& out) {
  // strtol would also take leading blanks and a plus sign.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) return false;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < low || value > high) return false;
  out = value;
  return true;
}

}  // namespace ios
