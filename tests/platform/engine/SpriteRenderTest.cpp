// Sprites drawn for real by Mesa through the renderer, read back pixel by pixel: placement,
// texture orientation, flips, rotation, rectangles, colour, opacity and both alpha kinds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/2d/Scene.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/platform/Image.h"
#include "platform/engine/renderer/Renderer.h"
#include "platform/engine/renderer/Texture2D.h"
#include "platform/engine/renderer/TextureCache.h"
#include "tests/platform/engine/GLFixture.h"
#include "tests/platform/engine/ImageFixtures.h"
#include "tests/support/TempDirectory.h"

using namespace cocos2d;
using enginetest::pixelAt;

namespace {

const ::testing::Environment* const gGL = ::testing::AddGlobalTestEnvironment(new enginetest::GLEnvironment());

struct RGB {
  int r, g, b;
};
const RGB kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// Linear filtering at a pixel centre mixes in a little of the neighbouring texel.
void expectColour(const Color4B& actual, const RGB& expected, int tolerance = 24) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

class SpriteRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _renderer.setProjection(Mat4::orthographic(0, enginetest::kViewSize, 0, enginetest::kViewSize, -1024, 1024));
    // Top row red, green; bottom row blue, white.
    const unsigned char quadrants[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    _quadrants = new Texture2D();
    ASSERT_TRUE(_quadrants->initWithData(quadrants, sizeof quadrants, 2, 2, Size(2, 2)));
  }
  void TearDown() override {
    _quadrants->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
  }

  void drawAlone(Node* node) {
    enginetest::clearView();
    node->visit(&_renderer, Mat4::IDENTITY, false);
    _renderer.render();
  }

  // A 16 x 16 sprite of the quadrant texture centred on (20, 30).
  Sprite* quadrantSprite() {
    Sprite* sprite = Sprite::createWithTexture(_quadrants);
    sprite->setScale(8);
    sprite->setPosition(20, 30);
    return sprite;
  }

  Renderer _renderer;
  Texture2D* _quadrants = nullptr;
};

TEST_F(SpriteRenderTest, QuadrantsLandWhereTheTransformPutsThem) {
  struct Case {
    const char* name;
    std::function<void(Sprite*)> change;
    RGB topLeft, topRight, bottomLeft, bottomRight;
  };
  const Case cases[] = {
      {"as loaded", [](Sprite*) {}, kRed, kGreen, kBlue, kWhite},
      {"flipped x", [](Sprite* s) { s->setFlippedX(true); }, kGreen, kRed, kWhite, kBlue},
      {"flipped y", [](Sprite* s) { s->setFlippedY(true); }, kBlue, kWhite, kRed, kGreen},
      {"turned a quarter clockwise", [](Sprite* s) { s->setRotation(90); }, kBlue, kRed, kWhite, kGreen},
      {"mirrored by a negative scale", [](Sprite* s) { s->setScaleX(-8); }, kGreen, kRed, kWhite, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* sprite = quadrantSprite();
    c.change(sprite);
    drawAlone(sprite);
    // The sprite covers x 12..27 and y 22..37; the quadrant centres are 4 pixels in.
    expectColour(pixelAt(15, 34), c.topLeft);
    expectColour(pixelAt(24, 34), c.topRight);
    expectColour(pixelAt(15, 25), c.bottomLeft);
    expectColour(pixelAt(24, 25), c.bottomRight);
    // Edges: just inside is drawn, just outside is not.
    EXPECT_NE(pixelAt(12, 22).r + pixelAt(12, 22).g + pixelAt(12, 22).b, 0);
    expectColour(pixelAt(11, 30), kBlack, 0);
    expectColour(pixelAt(28, 30), kBlack, 0);
    expectColour(pixelAt(20, 21), kBlack, 0);
    expectColour(pixelAt(20, 38), kBlack, 0);
  }
}

TEST_F(SpriteRenderTest, SpritesOutsideTheVisibleAreaQueueNothing) {
  struct Case {
    Vec2 centre;
    bool queued;
  };
  // 16 x 16 sprites on the 64 x 64 view: visible while any part of them is.
  const Case cases[] = {{{32, 32}, true},  {{-7.9f, 32}, true}, {{-8.1f, 32}, false}, {{71.9f, 32}, true},
                        {{72.1f, 32}, false}, {{32, -8.1f}, false}, {{32, 71.9f}, true}, {{500, 500}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.centre.x << ", " << c.centre.y);
    Sprite* sprite = quadrantSprite();
    sprite->setPosition(c.centre);
    sprite->visit(&_renderer, Mat4::IDENTITY, false);
    EXPECT_EQ(_renderer.getQueuedCount(), c.queued ? 1u : 0u);
    _renderer.clear();
  }
}

TEST_F(SpriteRenderTest, TextureRectShowsOnlyThatPart) {
  Sprite* sprite = Sprite::createWithTexture(_quadrants, Rect(1, 0, 1, 2));  // the right column
  EXPECT_TRUE(sprite->getContentSize() == Size(1, 2));
  sprite->setScale(8);
  sprite->setPosition(20, 30);
  drawAlone(sprite);  // covers x 16..23, y 22..37
  expectColour(pixelAt(19, 34), kGreen);
  expectColour(pixelAt(19, 25), kWhite);
  expectColour(pixelAt(15, 30), kBlack, 0);
  expectColour(pixelAt(24, 30), kBlack, 0);
}

TEST_F(SpriteRenderTest, ColourOpacityAndAlphaBlendOverTheBackground) {
  enginetest::Bytes whiteHalfPng = enginetest::solidPng(4, 4, 255, 255, 255, 128);
  Image premultiplied;
  ASSERT_TRUE(premultiplied.initWithImageData(whiteHalfPng.data(), ssize_t(whiteHalfPng.size())));
  Texture2D* fromPng = new Texture2D();
  ASSERT_TRUE(fromPng->initWithImage(&premultiplied));
  unsigned char straight[4 * 4 * 4];
  for (size_t i = 0; i < sizeof straight; i += 4) straight[i] = straight[i + 1] = straight[i + 2] = 255, straight[i + 3] = 128;
  Texture2D* fromPixels = new Texture2D();
  ASSERT_TRUE(fromPixels->initWithData(straight, sizeof straight, 4, 4, Size(4, 4)));
  Texture2D* opaque = _quadrants;

  struct Case {
    const char* name;
    Texture2D* texture;
    Color3B color;
    uint8_t opacity;
    RGB expected;
  };
  const Case cases[] = {
      {"premultiplied half alpha", fromPng, Color3B::WHITE, 255, {128, 128, 128}},
      {"straight half alpha", fromPixels, Color3B::WHITE, 255, {128, 128, 128}},
      {"premultiplied half alpha at half opacity", fromPng, Color3B::WHITE, 128, {64, 64, 64}},
      {"straight half alpha at half opacity", fromPixels, Color3B::WHITE, 128, {64, 64, 64}},
      {"tinted", fromPng, Color3B(255, 0, 128), 255, {128, 0, 64}},
      {"opaque texel at opacity 0", opaque, Color3B::WHITE, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* sprite = Sprite::createWithTexture(c.texture);
    sprite->setScale(c.texture == opaque ? 8 : 4);
    sprite->setPosition(32, 32);
    sprite->setColor(c.color);
    sprite->setOpacity(c.opacity);
    drawAlone(sprite);
    expectColour(pixelAt(32, 32), c.expected, 3);
  }
  fromPng->release();
  fromPixels->release();
}

TEST_F(SpriteRenderTest, HigherZOrderDrawsOnTop) {
  Node* root = Node::create();
  unsigned char red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
  Texture2D* redTexture = new Texture2D();
  Texture2D* blueTexture = new Texture2D();
  ASSERT_TRUE(redTexture->initWithData(red, 4, 1, 1, Size(1, 1)));
  ASSERT_TRUE(blueTexture->initWithData(blue, 4, 1, 1, Size(1, 1)));
  Sprite* top = Sprite::createWithTexture(redTexture);
  Sprite* under = Sprite::createWithTexture(blueTexture);
  for (Sprite* s : {top, under}) {
    s->setScale(20);
    s->setPosition(32, 32);
  }
  under->setPositionX(42);  // overlaps the right half of top
  root->addChild(top, 1);
  root->addChild(under, 0);
  drawAlone(root);
  expectColour(pixelAt(38, 32), kRed, 0);
  expectColour(pixelAt(48, 32), kBlue, 0);
  redTexture->release();
  blueTexture->release();
}

TEST(DirectorFrame, DrawsTheRunningSceneWithASpriteFromAFile) {
  testsupport::TempDirectory dir("engine");
  std::string path = dir.write("green.png", enginetest::solidPng(8, 8, 0, 255, 0, 255));
  Director* director = Director::getInstance();
  Scene* scene = Scene::create();
  EXPECT_TRUE(scene->getContentSize() == Size(enginetest::kViewSize, enginetest::kViewSize));
  Sprite* sprite = Sprite::create(path);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(director->getTextureCache()->getTextureForKey(path), sprite->getTexture());
  sprite->setPosition(16, 48);  // covers x 12..19, y 44..51
  scene->addChild(sprite);
  director->runWithScene(scene);
  director->drawScene();
  expectColour(pixelAt(15, 47), kGreen, 0);
  expectColour(pixelAt(11, 47), kBlack, 0);
  expectColour(pixelAt(20, 47), kBlack, 0);
  EXPECT_EQ(Sprite::create(dir.path() + "/absent.png"), nullptr);
  PoolManager::getInstance()->getCurrentPool()->clear();
}

}  // namespace
