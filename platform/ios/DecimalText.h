// Whole decimal numbers as the command line and the events file write them: digits with an
// optional minus sign, nothing before or after.
#pragma once

#include <string>

namespace ios {

// False when text is not such a number or lies outside [low, high].
bool readDecimal(const std::string& text, long low, long high, long& out);

}  // namespace ios
