// The HSL program that the client adds to the engine's shader cache: its key, and the test
// seam that makes its build fail.
#pragma once

namespace cocos2d {

// The cache's key of the HSL program, the default program of type 16.
extern const char* const kShaderPositionTextureColorHSL;

// Tests only: the fragment source that the next builds of the HSL program use instead of
// the real one; nullptr restores the real one.
void setHSLFragmentSourceForTesting(const char* source);

}  // namespace cocos2d
