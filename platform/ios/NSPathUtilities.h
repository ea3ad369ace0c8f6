// The application's directories as the OS gives them: the packaged files of its bundle and its
// documents directory, where it may write. Both end in a slash.
#pragma once

#include <string>

namespace ios {

// --resources, or the repository's app/ folder.
std::string resourceDirectory();
// --writable, or $HOME/.local/share/qorvane/; made (with its parents) when missing.
std::string documentsDirectory();

}  // namespace ios
