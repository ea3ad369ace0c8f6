// Where tests find the audio inspector of their own build: the path that the build gives
// (tests/support/AudioTool.cmake), whatever folder the tool is put in.
#pragma once

#include <string>

inline std::string audioTool() { return QORVANE_AUDIO_TOOL; }
