// The screenshot of --screenshot: the GL view's drawable as a PNG file, top row first, as an
// image viewer shows the screen.
#pragma once

#include <string>

#include "platform/ios/FileReplacement.h"

class UIView;

namespace ios {

// Writes the last presented frame of the first view at or under root (depth first) that
// draws with OpenGL ES to path, in place of a regular file there (FileReplacement.h); with
// Refused or Failed, error says why.
Replacement writeScreenshot(UIView* root, const std::string& path, std::string& error);

}  // namespace ios
