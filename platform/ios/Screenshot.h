// The screenshot of --screenshot: the GL view's drawable as a PNG file, top row first, as an
// image viewer shows the screen.
#pragma once

#include <string>

class CCEAGLView;

namespace ios {

// Writes view's last presented frame to path; false with a message when it cannot.
bool writeScreenshot(CCEAGLView* view, const std::string& path, std::string& error);

}  // namespace ios
