// One GL context for a whole test program, from a GL view of the director, since the shader
// cache's programs belong to the context that was current when they were built.
#pragma once

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "platform/engine/math/Vec2.h"

namespace enginetest {

const int kViewSize = 64;

// Gives the director a 64 x 64 GL view with its design size equal to it; at the end drops
// the shader cache and the director while the context still lives.
class GLEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
};

// Clears the view to opaque black with the whole view as viewport.
void clearView();
// The pixel at (x, y), origin bottom left.
cocos2d::Color4B pixelAt(int x, int y);

}  // namespace enginetest
