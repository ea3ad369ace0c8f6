// The HSL colour mode drawn for real by Mesa and read back: the program's arithmetic against
// a double-precision reference, the sprite's own command among batched quads, switching the
// mode, the shader cache's program (built, reloaded, failing to build), the image view, and
// the script methods' refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

extern "C" {
#include <lauxlib.h>
}

#include "engine_ext/2d/ShaderCacheHSL.h"
#include "tests/platform/engine/GLFixture.h"
#include "tests/platform/engine/ImageFixtures.h"
#include "tests/support/TempDirectory.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/lua/LuaEngine.h"
#include "platform/engine/lua/LuaObjects.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"
#include "platform/engine/renderer/Renderer.h"
#include "platform/engine/renderer/Texture2D.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "platform/engine/ui/UIImageView.h"

using namespace cocos2d;
using enginetest::pixelAt;

namespace {

// Draws small one-colour sprites and image views through the engine's renderer, reads pixels back
// and compares them with a reference calculation or with fixed colours. The base fixture supplies
// textures, sprites and a clean draw; two fixtures built on it reach the same mode through the
// image view and through Lua. Visiting a node only queues commands, and rendering then draws them.
// The tests share one renderer and one program cache, so a test that breaks the cached program has
// to restore it.
const ::testing::Environment* const gGL = ::testing::AddGlobalTestEnvironment(new enginetest::GLEnvironment());

// Serves as a colour, as the map of one source channel, or as hue shift, saturation factor and
// lightness factor in that order.
struct Vec3d {
  double x, y, z;
};
struct RGBA8 {
  int r, g, b, a;
};

// The fragment shader's arithmetic in double precision, from c (0 to 1 each) and the uniforms.
Vec3d hslReference(double r, double g, double b, Vec3d rmap, Vec3d gmap, Vec3d bmap, Vec3d hsl) {
  auto clamp01 = [](double v) { return std::min(1.0, std::max(0.0, v)); };
  // Keeps both divisions below defined for greys, where C is 0, and for black and white, where the
  // saturation's divisor would be 0 as well.
  const double eps = 1e-10;
  // The order of these three lines matters: each overwrites its channel, so the green line reads
  // the new red, and the blue line reads the new red and the new green.
  r = clamp01(r * rmap.x + g * gmap.x * 2.0 + b * bmap.x);
  g = clamp01(r * rmap.y * 0.5 + g * gmap.y + b * bmap.y * 0.5);
  b = clamp01(r * rmap.z + g * gmap.z * 2.0 + b * bmap.z);
  double P[4], Q[4];
  // The two branches sort the channels: P[0] is the larger of green and blue, and Q[0] becomes the
  // largest of all three. The constants carried along are the hue offsets of the sector that wins.
  if (g < b) {
    P[0] = b, P[1] = g, P[2] = -1.0, P[3] = 2.0 / 3.0;
  } else {
    P[0] = g, P[1] = b, P[2] = 0.0, P[3] = -1.0 / 3.0;
  }
  if (r < P[0]) {
    Q[0] = P[0], Q[1] = P[1], Q[2] = P[3], Q[3] = r;
  } else {
    Q[0] = r, Q[1] = P[1], Q[2] = P[2], Q[3] = P[0];
  }
  // Q[1] and Q[3] hold the two channels that are not the largest, so this is the largest minus the
  // smallest, and L below is their mean.
  const double C = Q[0] - std::min(Q[3], Q[1]);
  // Pure blue gives Q = (1, 0, 2/3, 0), C = 1 and hue 2/3. The absolute value turns the negative
  // sums of some sectors into a hue from 0 to 1.
  double H = std::fabs((Q[3] - Q[1]) / (6.0 * C + eps) + Q[2]);
  double L = Q[0] - C * 0.5;
  double S = C / (1.0 - std::fabs(L * 2.0 - 1.0) + eps);
  H += hsl.x;
  // The hue wraps by one turn at most. Red shifted by 2.5 stays at 1.5, where the clamps below
  // still give (1, 0, 0).
  if (H > 1.0) H -= 1.0;
  if (H < 0.0) H += 1.0;
  S *= hsl.y;
  L *= hsl.z;
  const double R2 = clamp01(std::fabs(H * 6.0 - 3.0) - 1.0);
  const double G2 = clamp01(2.0 - std::fabs(H * 6.0 - 2.0));
  const double B2 = clamp01(2.0 - std::fabs(H * 6.0 - 4.0));
  // The spread shrinks to 0 as L nears 0 or 1: red has L = 0.5, and doubled to 1 it leaves no
  // spread, so the result is white. S and L are not clamped here; toByte clamps the result.
  const double C2 = (1.0 - std::fabs(2.0 * L - 1.0)) * S;
  return {(R2 - 0.5) * C2 + L, (G2 - 0.5) * C2 + L, (B2 - 0.5) * C2 + L};
}

// Rounds to the nearest byte, halves upwards: 0.5 gives 127.5 and so 128, the grey that several
// tests expect.
int toByte(double v) { return static_cast<int>(std::lround(std::min(1.0, std::max(0.0, v)) * 255.0)); }

// The tolerance of 2 leaves room for the shader's lower precision and for rounding to bytes.
void expectPixel(const Color4B& got, const RGBA8& want, const std::string& what, int tolerance = 2) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
  EXPECT_NEAR(got.a, want.a, tolerance) << what;
}

class HSLRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _renderer = Director::getInstance()->getRenderer();
    // One unit is one pixel of the view, so sprite positions and the coordinates given to pixelAt
    // agree.
    _renderer->setProjection(Mat4::orthographic(0, enginetest::kViewSize, 0, enginetest::kViewSize, -1024, 1024));
  }
  // Releases the autoreleased sprites and textures of the test, whose raw pointers hold until
  // here.
  void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }

  // A 1 x 1 texture, so that every fragment samples exactly its texel.
  Texture2D* texel(RGBA8 c) {
    const unsigned char bytes[4] = {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)};
    auto* texture = new Texture2D();
    EXPECT_TRUE(texture->initWithData(bytes, 4, 1, 1, Size(1, 1)));
    // Hands the reference from new to the pool; a sprite made from the texture keeps its own.
    texture->autorelease();
    return texture;
  }
  // A 16 x 16 sprite of one texel centred on (x, y), drawn without blending so that the
  // fragment's colour and alpha land in the view as they are.
  Sprite* square(RGBA8 c, float x = 32, float y = 32) {
    Sprite* sprite = Sprite::createWithTexture(texel(c));
    // A single texel scaled by 16 spans 24 to 40 around the default centre, so the pixel read at
    // (32, 32) lies well inside.
    sprite->setScale(16);
    sprite->setPosition(x, y);
    sprite->setBlendFunc(BlendFunc::DISABLE);
    return sprite;
  }
  // Clears the view and the counters first, so that pixels and statistics belong to this draw
  // alone.
  void drawAlone(Node* node) {
    enginetest::clearView();
    _renderer->clearDrawStats();
    node->visit(_renderer, Mat4::IDENTITY, true);
    _renderer->render();
  }

  Renderer* _renderer = nullptr;
};

TEST_F(HSLRenderTest, PixelsFollowTheProgramsArithmetic) {
  // These maps leave each channel alone, because the factors 2 and 0.5 of the mix fall only on
  // entries that are 0 here.
  const Vec3d I_R{1, 0, 0}, I_G{0, 1, 0}, I_B{0, 0, 1};
  struct Case {
    const char* name;
    RGBA8 texel;
    Vec3d rmap, gmap, bmap, hsl;
  };
  // Hues by number: blue at 2/3 shifted by 0.6 gives 1.267 and wraps to 0.267; green at 1/3
  // shifted by -0.5 gives -0.167 and wraps to 0.833.
  const Case cases[] = {
      {"identity keeps a colour", {200, 100, 50, 255}, I_R, I_G, I_B, {0, 1, 1}},
      {"identity keeps a grey", {128, 128, 128, 255}, I_R, I_G, I_B, {0, 1, 1}},
      {"red shifted half way is cyan", {255, 0, 0, 255}, I_R, I_G, I_B, {0.5, 1, 1}},
      {"hue 1.5 clamps back to red", {255, 0, 0, 255}, I_R, I_G, I_B, {2.5, 1, 1}},
      {"a negative shift wraps once", {0, 255, 0, 255}, I_R, I_G, I_B, {-0.5, 1, 1}},
      {"blue wraps past 1", {0, 0, 255, 255}, I_R, I_G, I_B, {0.6, 1, 1}},
      {"saturation 0 gives the grey of its lightness", {200, 100, 50, 255}, I_R, I_G, I_B, {0, 0, 1}},
      {"lightness 0 is black", {200, 100, 50, 255}, I_R, I_G, I_B, {0.3, 1, 0}},
      {"lightness doubled to 1 is white", {255, 0, 0, 255}, I_R, I_G, I_B, {0, 1, 2}},
      {"white stays white", {255, 255, 255, 255}, I_R, I_G, I_B, {0.4, 1, 1}},
      {"green reads the new red", {204, 0, 0, 255}, {0.5, 1, 0}, I_G, I_B, {0, 1, 1}},
      {"channels mixed with the factors 2 and 0.5", {60, 90, 120, 255}, {0.3, 0.6, 0.2}, {0.1, 0.5, 0.25},
       {0.4, 0.8, 0.6}, {0.1, 0.9, 1.1}},
      {"mixing saturates at 1", {250, 250, 250, 255}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {0, 1, 1}},
      {"alpha stays whatever the uniforms", {90, 160, 30, 77}, {0.2, 0.4, 0.6}, I_G, I_B, {0.7, 0.5, 1.3}},
      {"transparent texel", {255, 0, 255, 0}, I_R, I_G, I_B, {0.25, 1, 1}},
  };
  for (const Case& c : cases) {
    Sprite* sprite = square(c.texel);
    sprite->setHSLEnabled(true);
    sprite->setColorHSL(float(c.rmap.x), float(c.rmap.y), float(c.rmap.z), float(c.gmap.x), float(c.gmap.y),
                        float(c.gmap.z), float(c.bmap.x), float(c.bmap.y), float(c.bmap.z), float(c.hsl.x),
                        float(c.hsl.y), float(c.hsl.z));
    // The vertex colour plays no part.
    sprite->setColor(Color3B(10, 20, 30));
    // Were the vertex colour used, this opacity would change the alpha read back, which has to
    // equal the texel's own.
    sprite->setOpacity(40);
    drawAlone(sprite);
    const Vec3d want = hslReference(c.texel.r / 255.0, c.texel.g / 255.0, c.texel.b / 255.0, c.rmap, c.gmap, c.bmap,
                                    c.hsl);
    expectPixel(pixelAt(32, 32), {toByte(want.x), toByte(want.y), toByte(want.z), c.texel.a}, c.name);
  }
}

TEST_F(HSLRenderTest, ReferenceMatchesTheWorkedExamples) {
  // The reference itself, on values worked out by hand.
  const Vec3d cyan = hslReference(1, 0, 0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 1, 1});
  // Red has hue 0, L = 0.5 and a spread of 1. At hue 0.5 the three clamps give (0, 1, 1), which is
  // cyan.
  EXPECT_NEAR(cyan.x, 0, 1e-6);
  EXPECT_NEAR(cyan.y, 1, 1e-6);
  EXPECT_NEAR(cyan.z, 1, 1e-6);
  // Red becomes 0.8 * 0.5 = 0.4, and green then takes 0.4 * 1 * 0.5 = 0.2 from that new red; from
  // the old red it would be 0.4. With no shift and factors of 1 the HSL step gives the mix back.
  const Vec3d mixed = hslReference(0.8, 0, 0, {0.5, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1});
  EXPECT_NEAR(mixed.x, 0.4, 1e-6);
  EXPECT_NEAR(mixed.y, 0.2, 1e-6);
  EXPECT_NEAR(mixed.z, 0, 1e-6);
}

TEST_F(HSLRenderTest, TheHSLSpriteDrawsInItsPlaceAmongBatchedQuads) {
  // Three overlapping squares of one texture in this order: plain, HSL, plain.
  Texture2D* red = texel({255, 0, 0, 255});
  Node* root = Node::create();
  Sprite* sprites[3];
  for (int i = 0; i < 3; ++i) {
    sprites[i] = Sprite::createWithTexture(red);
    sprites[i]->setScale(16);
    // The centres 16, 24 and 32 make the squares span 8 to 24, 16 to 32 and 24 to 40, so the
    // pixels read at 10, 22, 30 and 38 each show a different overlap.
    sprites[i]->setPosition(16 + 8 * i, 32);
    // Texture and blending are the same for all three, so only the HSL command between them keeps
    // the plain squares out of one batch.
    sprites[i]->setBlendFunc(BlendFunc::DISABLE);
    root->addChild(sprites[i]);
  }
  sprites[1]->setHSLEnabled(true);
  sprites[1]->setColorHSL(1, 0, 0, 0, 1, 0, 0, 0, 1, 1.0f / 3, 1, 1);  // red turns green
  drawAlone(root);
  expectPixel(pixelAt(10, 32), {255, 0, 0, 255}, "first alone");
  expectPixel(pixelAt(22, 32), {0, 255, 0, 255}, "HSL over the first");
  expectPixel(pixelAt(30, 32), {255, 0, 0, 255}, "third over the HSL one");
  expectPixel(pixelAt(38, 32), {255, 0, 0, 255}, "third alone");
  // Two batches around the HSL command; its draw counts no vertices.
  EXPECT_EQ(_renderer->getDrawnBatches(), 3);
  // Six for each of the two plain quads.
  EXPECT_EQ(_renderer->getDrawnVertices(), 12);

  sprites[0]->setHSLEnabled(true);
  sprites[2]->setHSLEnabled(true);
  drawAlone(root);
  // With all three in the mode each sprite draws itself, which makes three draws and no counted
  // vertices.
  EXPECT_EQ(_renderer->getDrawnBatches(), 3);
  EXPECT_EQ(_renderer->getDrawnVertices(), 0);
}

TEST_F(HSLRenderTest, SwitchingOffDrawsAPlainTintedSpriteAgain) {
  Sprite* sprite = square({255, 255, 255, 255});
  sprite->setColor(Color3B(255, 0, 0));  // tints only a plain sprite
  // White has lightness 1, so a factor of 0.5 gives grey 128 and not a shade of the red tint.
  sprite->setColorHSL(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0.5f);
  GLProgramCache* cache = GLProgramCache::getInstance();
  GLProgram* hsl = cache->getProgram(kShaderPositionTextureColorHSL);
  GLProgram* plain = cache->getProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  ASSERT_NE(hsl, nullptr);

  struct Step {
    bool enabled;
    GLProgram* program;
    RGBA8 pixel;
  };
  // The last step sets no values again, so its grey shows that they outlast switching the mode
  // off.
  const Step steps[] = {
      {true, hsl, {128, 128, 128, 255}},
      {false, plain, {255, 0, 0, 255}},
      {true, hsl, {128, 128, 128, 255}},
  };
  for (const Step& s : steps) {
    sprite->setHSLEnabled(s.enabled);
    EXPECT_EQ(sprite->getShaderProgram(), s.program);
    drawAlone(sprite);
    expectPixel(pixelAt(32, 32), s.pixel, s.enabled ? "on" : "off");
  }

  // Whatever program the sprite had before, switching off gives the default one.
  GLProgram* other = cache->getProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
  sprite->setShaderProgram(other);
  sprite->setHSLEnabled(true);
  sprite->setHSLEnabled(false);
  EXPECT_EQ(sprite->getShaderProgram(), plain);
}

TEST_F(HSLRenderTest, ASpriteOffTheScreenQueuesNothingInEitherMode) {
  for (bool enabled : {false, true}) {
    Sprite* sprite = square({255, 0, 0, 255}, 500, 500);
    sprite->setHSLEnabled(enabled);
    // Visited but not rendered, so the queue still holds whatever the visibility test let through.
    sprite->visit(_renderer, Mat4::IDENTITY, true);
    EXPECT_EQ(_renderer->getQueuedCount(), 0u) << enabled;
    // Empties the queue, so that a failed row leaves no command for the next one.
    _renderer->clear();
  }
}

TEST_F(HSLRenderTest, DrawColorHSLBeforeTheFirstDrawDrawsNothing) {
  Sprite* sprite = square({255, 0, 0, 255});
  enginetest::clearView();
  sprite->drawColorHSL();  // never enabled
  sprite->setHSLEnabled(true);
  sprite->drawColorHSL();  // enabled, but never placed
  expectPixel(pixelAt(32, 32), {0, 0, 0, 255}, "nothing drawn");
  drawAlone(sprite);
  // Wipes what the normal draw left, so the red read below can only come from the direct call.
  enginetest::clearView();
  sprite->drawColorHSL();  // at once, where the last draw placed it
  expectPixel(pixelAt(32, 32), {255, 0, 0, 255}, "drawn at once");
}

TEST_F(HSLRenderTest, ReloadingRebuildsTheSameProgramObject) {
  GLProgramCache* cache = GLProgramCache::getInstance();
  GLProgram* before = cache->getProgram(kShaderPositionTextureColorHSL);
  ASSERT_NE(before, nullptr);
  Sprite* sprite = square({255, 0, 0, 255});
  sprite->setHSLEnabled(true);
  sprite->setColorHSL(1, 0, 0, 0, 1, 0, 0, 0, 1, 0.5f, 1, 1);
  // The sprite took its program before this reload. The rebuild has to happen inside the same
  // object, or the sprite would be left with a program that the cache no longer hands out.
  cache->reloadDefaultShaders();
  EXPECT_EQ(cache->getProgram(kShaderPositionTextureColorHSL), before);
  drawAlone(sprite);
  expectPixel(pixelAt(32, 32), {0, 255, 255, 255}, "drawn by the rebuilt program");
}

TEST_F(HSLRenderTest, AProgramThatFailsToBuildIsReportedOnceAndNeverHandedOut) {
  GLProgramCache* cache = GLProgramCache::getInstance();
  setHSLFragmentSourceForTesting("void main() { this is not GLSL }");
  // Capturing starts before the reload, since the failed build is reported while it runs.
  testing::internal::CaptureStderr();
  cache->reloadDefaultShaders();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(cache->getProgram(kShaderPositionTextureColorHSL), nullptr);
  size_t first = log.find("ShaderPositionTextureColorHSL");
  EXPECT_NE(first, std::string::npos) << log;
  // Searches on from just after the first match, so a second report would be found. If there was
  // no match, first + 1 wraps to 0 and the search simply starts over.
  EXPECT_EQ(log.find("ShaderPositionTextureColorHSL", first + 1), std::string::npos) << log;

  // A sprite switched on meanwhile draws as it would without the mode.
  Sprite* sprite = square({255, 255, 255, 255});
  sprite->setColor(Color3B(0, 0, 255));
  sprite->setHSLEnabled(true);
  EXPECT_NE(sprite->getShaderProgram(), nullptr);
  drawAlone(sprite);
  expectPixel(pixelAt(32, 32), {0, 0, 255, 255}, "a plain blue sprite");

  // The source has to be restored before the load below, or the tests that follow would get no HSL
  // program.
  setHSLFragmentSourceForTesting(nullptr);
  cache->loadDefaultShaders();
  ASSERT_NE(cache->getProgram(kShaderPositionTextureColorHSL), nullptr);
  // The sprite was switched on while no program existed, so it is switched on again to take the
  // new one.
  sprite->setHSLEnabled(true);
  // Saturation 0 leaves white as it is, whereas a plain draw would show the blue tint.
  sprite->setColorHSL(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1);
  drawAlone(sprite);
  expectPixel(pixelAt(32, 32), {255, 255, 255, 255}, "the HSL program is back");
}

// Adds an opaque red PNG of 16 x 16 pixels in a scratch directory; a view of it placed at (32, 32)
// covers the pixel that is read.
class ImageViewHSLTest : public HSLRenderTest {
 protected:
  void SetUp() override {
    HSLRenderTest::SetUp();
    _file = _dir.write("red.png", enginetest::solidPng(16, 16, 255, 0, 0, 255));
  }
  ui::ImageView* view() {
    ui::ImageView* v = ui::ImageView::create(_file);
    v->setPosition(32, 32);
    return v;
  }
  testsupport::TempDirectory _dir;
  std::string _file;
};

TEST_F(ImageViewHSLTest, PassesTheModeAndValuesToItsInnerSprite) {
  ui::ImageView* v = view();
  EXPECT_FALSE(v->isColorHSLEnabled());
  v->setColorHSLEnabled(true);
  v->setColorHSL(1, 0, 0, 0, 1, 0, 0, 0, 1, 0.5f, 1, 1);
  // The inner renderer is a Sprite only while scale-9 is off, hence the checked cast.
  auto* inner = dynamic_cast<Sprite*>(v->getVirtualRenderer());
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(inner->isHSLEnabled());
  drawAlone(v);
  // The PNG's premultiplied red, shifted to cyan, blended over black.
  expectPixel(pixelAt(32, 32), {0, 255, 255, 255}, "cyan");

  v->setColorHSLEnabled(false);
  EXPECT_FALSE(inner->isHSLEnabled());
  drawAlone(v);
  expectPixel(pixelAt(32, 32), {255, 0, 0, 255}, "red again");
}

TEST_F(ImageViewHSLTest, WithScale9TheFlagIsOnlyARecord) {
  ui::ImageView* v = view();
  v->setScale9Enabled(true);
  v->setColorHSLEnabled(true);
  // If these values reached the drawing, the half turn of the hue would show cyan.
  v->setColorHSL(1, 0, 0, 0, 1, 0, 0, 0, 1, 0.5f, 1, 1);
  EXPECT_TRUE(v->isColorHSLEnabled());
  EXPECT_NE(dynamic_cast<extension::Scale9Sprite*>(v->getVirtualRenderer()), nullptr);
  drawAlone(v);
  expectPixel(pixelAt(32, 32), {255, 0, 0, 255}, "unchanged on screen");

  // A new inner sprite starts with the mode off, and the flag is not applied to it again.
  v->setScale9Enabled(false);
  auto* inner = dynamic_cast<Sprite*>(v->getVirtualRenderer());
  ASSERT_NE(inner, nullptr);
  EXPECT_FALSE(inner->isHSLEnabled());
  EXPECT_TRUE(v->isColorHSLEnabled());
  drawAlone(v);
  expectPixel(pixelAt(32, 32), {255, 0, 0, 255}, "still red");
}

TEST_F(ImageViewHSLTest, AClonesStartsWithTheModeOff) {
  ui::ImageView* v = view();
  v->setColorHSLEnabled(true);
  // A clone does not take the mode over. The view's flag and the inner sprite are checked
  // separately, because the two can differ.
  auto* clone = dynamic_cast<ui::ImageView*>(v->clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_FALSE(clone->isColorHSLEnabled());
  EXPECT_FALSE(static_cast<Sprite*>(clone->getVirtualRenderer())->isHSLEnabled());
}

// The script methods through the engine's Lua state, judged by what is drawn.
class HSLBindingsTest : public HSLRenderTest {
 protected:
  void SetUp() override {
    HSLRenderTest::SetUp();
    L = LuaEngine::getInstance()->getLuaStack()->getLuaState();
  }
  // The type name decides which methods the script finds on the object. The Lua state is shared,
  // so such a global outlasts the test, and each test sets its own before using it.
  void setGlobal(const char* name, Ref* object, const char* type) {
    pushRefObject(L, object, type);
    lua_setglobal(L, name);
  }
  // Runs the chunk and gives how many values it returned.
  int run(const std::string& chunk) {
    // Results are counted from this height and then dropped, so each run leaves the stack as it
    // was. An error gives -1, which no expected count equals.
    const int top = lua_gettop(L);
    if (luaL_dostring(L, chunk.c_str()) != 0) {
      ADD_FAILURE() << chunk << ": " << lua_tostring(L, -1);
      lua_settop(L, top);
      return -1;
    }
    const int results = lua_gettop(L) - top;
    lua_settop(L, top);
    return results;
  }
  lua_State* L = nullptr;
};

TEST_F(HSLBindingsTest, SpriteMethodsTakeTheirCountsAndRefuseTheRest) {
  Sprite* sprite = square({255, 0, 0, 255});
  setGlobal("s", sprite, "cc.Sprite");
  setGlobal("n", Node::create(), "cc.Node");
  // The return passes on whatever the method gives back, so 0 shows that it returned nothing.
  ASSERT_EQ(run("return s:setHSLEnabled(true)"), 0);
  ASSERT_TRUE(sprite->isHSLEnabled());

  // Each call follows the setting of hue shift 0.5 (red to cyan); what it draws says
  // whether it took its values, and which defaults it filled in.
  struct Case {
    const char* call;
    RGBA8 pixel;
  };
  // A refused call leaves the earlier setting, which draws cyan. The last three values default to
  // 0, 1 and 1, so nine values alone give red again; saturation 0 turns it to its lightness of
  // 0.5, grey 128.
  const Case cases[] = {
      {"s:setColorHSL(1,0,0, 0,1,0, 0,0,1)", {255, 0, 0, 255}},              // 9: (0, 1, 1)
      {"s:setColorHSL(1,0,0, 0,1,0, 0,0,1, '0.5')", {0, 255, 255, 255}},     // 10: a numeric string
      {"s:setColorHSL(1,0,0, 0,1,0, 0,0,1, 0.5, 0)", {128, 128, 128, 255}},  // 11: grey
      {"s:setColorHSL(1,0,0, 0,1,0, 0,0,1, 0.5, 1, 0)", {0, 0, 0, 255}},     // 12: black
      {"s:setColorHSL(1,0,0, 0,1,0, 0,0)", {0, 255, 255, 255}},              // 8: refused
      {"s:setColorHSL(1,0,0, 0,1,0, 0,0,1, 0.5,1,0, 1)", {0, 255, 255, 255}},// 13: refused
      {"s:setColorHSL(1,0,0, 0,1,0, 0,0,{}, 0.5,0,0)", {0, 255, 255, 255}},  // a table: refused
      {"s:setColorHSL(1,0,0, 0,1,0, 0,0,1, 'x',0,0)", {0, 255, 255, 255}},   // not a number
      {"cc.Sprite.setColorHSL(n, 1,0,0, 0,1,0, 0,0,1, 0.5,0,0)", {0, 255, 255, 255}},  // not a sprite
      {"s:setHSLEnabled(false, 1)", {0, 255, 255, 255}},                     // wrong count
      {"s:setHSLEnabled('yes')", {0, 255, 255, 255}},                        // not a boolean
      {"s:setHSLEnabled(nil)", {255, 0, 0, 255}},                            // nil reads false
  };
  for (const Case& c : cases) {
    run("s:setColorHSL(1,0,0, 0,1,0, 0,0,1, 0.5, 1, 1)");
    // Set from C++ for each row, so that a row which switches the mode off does not affect what
    // follows it.
    sprite->setHSLEnabled(true);
    EXPECT_EQ(run(std::string("return ") + c.call), 0) << c.call;
    drawAlone(sprite);
    expectPixel(pixelAt(32, 32), c.pixel, c.call);
  }

  // drawColorHSL draws at once, outside the renderer's queue.
  sprite->setHSLEnabled(true);
  // The last row left the mode off. This draw also places the sprite, without which drawColorHSL
  // would draw nothing.
  drawAlone(sprite);
  enginetest::clearView();
  EXPECT_EQ(run("return s:drawColorHSL()"), 0);
  expectPixel(pixelAt(32, 32), {0, 255, 255, 255}, "drawColorHSL");
  enginetest::clearView();
  EXPECT_EQ(run("return s:drawColorHSL(1)"), 0);
  expectPixel(pixelAt(32, 32), {0, 0, 0, 255}, "drawColorHSL with an argument draws nothing");
}

TEST_F(HSLBindingsTest, ImageViewMethodsTakeTheirCountsAndRefuseTheRest) {
  // No image is needed, since only the flag and the number of results are checked.
  ui::ImageView* v = ui::ImageView::create();
  setGlobal("v", v, "ccui.ImageView");
  struct Case {
    const char* chunk;
    int results;
    bool enabled;
  };
  // The rows run in order on one view, and the flag is the state after each call: the refused ones
  // keep the true set by the second row. A getter called with an extra argument returns nothing at
  // all.
  const Case cases[] = {
      {"return v:isColorHSLEnabled()", 1, false},
      {"return v:setColorHSLEnabled(true)", 0, true},
      {"return v:isColorHSLEnabled(1)", 0, true},
      {"return v:setColorHSLEnabled(false, 1)", 0, true},
      {"return v:setColorHSLEnabled(3)", 0, true},
      {"return v:setColorHSLEnabled()", 0, true},  // self alone: wrong count
      {"return v:setColorHSL(1,0,0, 0,1,0, 0,0,1)", 0, true},
      {"return v:setColorHSLEnabled(nil)", 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.chunk), c.results) << c.chunk;
    EXPECT_EQ(v->isColorHSLEnabled(), c.enabled) << c.chunk;
  }
  // Since run() drops the results, the value goes through a global to show that it is a real
  // boolean; it is false here, after the last row.
  run("enabled = v:isColorHSLEnabled()");
  lua_getglobal(L, "enabled");
  EXPECT_TRUE(lua_isboolean(L, -1));
  lua_pop(L, 1);
}

}  // namespace
