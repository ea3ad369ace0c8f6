// The screenshot of --screenshot: the GL view's drawable as a PNG file, top row first, as an
// image viewer shows the screen.
#pragma once

#include <string>

class UIView;

namespace ios {

// Writes the last presented frame of the first view at or under root (depth first) that
// draws with OpenGL ES to path; false with a message when it cannot.
bool writeScreenshot(UIView* root, const std::string& path, std::string& error);

}  // namespace ios
