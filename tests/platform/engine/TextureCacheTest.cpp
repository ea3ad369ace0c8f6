// TextureCache: synchronous loads and removals, and the loading thread: decoding off the
// main thread, delivery only at a scheduler update, shared loads, and a clean stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine_ext/platform/RC4.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/platform/Image.h"
#include "platform/engine/renderer/Texture2D.h"
#include "platform/engine/renderer/TextureCache.h"
#include "tests/platform/engine/GLFixture.h"
#include "tests/platform/engine/ImageFixtures.h"
#include "tests/support/TempDirectory.h"

using namespace cocos2d;
using enginetest::Bytes;

namespace {

const ::testing::Environment* const gGL = ::testing::AddGlobalTestEnvironment(new enginetest::GLEnvironment());

struct Delivery {
  Texture2D* texture;
  std::thread::id thread;
};

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { _cache = new TextureCache(); }
  void TearDown() override {
    if (_cache != nullptr) _cache->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
  }

  std::function<void(Texture2D*)> recorder() {
    return [this](Texture2D* texture) { _deliveries.push_back({texture, std::this_thread::get_id()}); };
  }
  // Runs frames' scheduler updates until count deliveries have arrived; a bound in place of
  // a hang if they never do.
  bool updateUntilDelivered(size_t count) {
    for (int i = 0; i < 20000 && _deliveries.size() < count; ++i) {
      Director::getInstance()->getScheduler()->update(0);
      if (_deliveries.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return _deliveries.size() >= count;
  }
  static void update() { Director::getInstance()->getScheduler()->update(0); }

  testsupport::TempDirectory _dir{"engine"};
  TextureCache* _cache = nullptr;
  std::vector<Delivery> _deliveries;
};

TEST_F(TextureCacheTest, AddImageLoadsOnceAndCachesByFullPath) {
  std::string path = _dir.write("a.png", enginetest::solidPng(5, 3, 1, 2, 3, 255));
  Texture2D* texture = _cache->addImage(path);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 5);
  EXPECT_EQ(texture->getPixelsHigh(), 3);
  EXPECT_TRUE(texture->hasPremultipliedAlpha());
  EXPECT_EQ(_cache->addImage(path), texture);
  EXPECT_EQ(_cache->getTextureForKey(path), texture);
  EXPECT_EQ(_cache->getTextureCount(), 1u);

  _dir.write("broken.png", Bytes{0x89, 'P', 'N', 'G'});
  EXPECT_EQ(_cache->addImage(_dir.path() + "/broken.png"), nullptr);
  EXPECT_EQ(_cache->addImage(_dir.path() + "/absent.png"), nullptr);
  EXPECT_EQ(_cache->addImage(""), nullptr);
  EXPECT_EQ(_cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, RemovalsReleaseOnlyWhatTheyShould) {
  Texture2D* kept = _cache->addImage(_dir.write("kept.png", enginetest::solidPng(1, 1, 0, 0, 0, 255)));
  Texture2D* unused = _cache->addImage(_dir.write("unused.jpg", enginetest::solidJpeg(8, 8, 0, 0, 0)));
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(unused, nullptr);
  kept->retain();  // as a sprite would
  _cache->removeUnusedTextures();
  EXPECT_EQ(_cache->getTextureCount(), 1u);
  EXPECT_EQ(_cache->getTextureForKey(_dir.path() + "/kept.png"), kept);
  EXPECT_EQ(kept->getReferenceCount(), 2u);

  _cache->removeTextureForKey(_dir.path() + "/kept.png");
  EXPECT_EQ(_cache->getTextureCount(), 0u);
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  kept->release();

  _cache->addImage(_dir.path() + "/unused.jpg");
  _cache->removeAllTextures();
  EXPECT_EQ(_cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadArrivesOnTheMainThreadOnlyAtAnUpdate) {
  std::string path = _dir.write("async.png", enginetest::solidPng(6, 2, 9, 9, 9, 255));
  _cache->addImageAsync(path, recorder());
  // However long the loading thread has had, nothing reaches the cache before an update.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(_deliveries.empty());
  EXPECT_EQ(_cache->getTextureForKey(path), nullptr);

  ASSERT_TRUE(updateUntilDelivered(1));
  ASSERT_NE(_deliveries[0].texture, nullptr);
  EXPECT_EQ(_deliveries[0].thread, std::this_thread::get_id());
  EXPECT_EQ(_deliveries[0].texture->getPixelsWide(), 6);
  EXPECT_EQ(_cache->getTextureForKey(path), _deliveries[0].texture);
  // A later synchronous load finds it.
  EXPECT_EQ(_cache->addImage(path), _deliveries[0].texture);
}

TEST_F(TextureCacheTest, RequestsForOneFileShareItsLoad) {
  std::string path = _dir.write("shared.jpg", enginetest::solidJpeg(4, 4, 200, 0, 0));
  std::vector<int> order;
  _cache->addImageAsync(path, [&](Texture2D* t) { order.push_back(1), recorder()(t); });
  _cache->addImageAsync(path, [&](Texture2D* t) { order.push_back(2), recorder()(t); });
  ASSERT_TRUE(updateUntilDelivered(2));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  ASSERT_NE(_deliveries[0].texture, nullptr);
  EXPECT_EQ(_deliveries[0].texture, _deliveries[1].texture);
  EXPECT_EQ(_cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, CachedFileIsHandedOverAtTheNextUpdate) {
  std::string path = _dir.write("cached.png", enginetest::solidPng(2, 2, 1, 1, 1, 255));
  Texture2D* texture = _cache->addImage(path);
  int widthSeen = 0;
  _cache->addImageAsync(path, [&](Texture2D* t) {
    recorder()(t);
    widthSeen = t->getPixelsWide();
  });
  EXPECT_TRUE(_deliveries.empty());
  // Removed before the update: the callback must still receive a live texture.
  _cache->removeAllTextures();
  update();
  ASSERT_EQ(_deliveries.size(), 1u);
  EXPECT_EQ(_deliveries[0].texture, texture);
  EXPECT_EQ(widthSeen, 2);
}

TEST_F(TextureCacheTest, FilesThatWillNotLoadDeliverNullAndCacheNothing) {
  Bytes png = enginetest::solidPng(8, 8, 0, 0, 0, 0);
  std::string cut = _dir.write("cut.png", Bytes(png.begin(), png.begin() + long(png.size() / 2)));
  _cache->addImageAsync(cut, recorder());
  _cache->addImageAsync(_dir.path() + "/absent.png", recorder());
  ASSERT_TRUE(updateUntilDelivered(2));
  EXPECT_EQ(_deliveries[0].texture, nullptr);
  EXPECT_EQ(_deliveries[1].texture, nullptr);
  EXPECT_EQ(_cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, LoadingThreadDecodesWithinTheContextsBounds) {
  GLint contextSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &contextSide);
  // Kept when the director got its view; the loading thread has no context to ask.
  ASSERT_EQ(Image::getMaxTextureSize(), std::min<int>(contextSide, Image::MAX_SIDE));
  const int side = Image::getMaxTextureSize();
  struct Case {
    const char* name;
    Bytes file;
    bool loads;
  };
  const Case cases[] = {
      {"as wide as the context takes", enginetest::blankPng(side, 1), true},
      {"wider than the context takes", enginetest::blankPng(side + 1, 1), false},
      {"past the pixel budget", enginetest::blankPng(int(Image::MAX_PIXELS / side) + 1, side), false},
  };
  for (const Case& c : cases) _cache->addImageAsync(_dir.write(std::string(c.name) + ".png", c.file), recorder());
  ASSERT_TRUE(updateUntilDelivered(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(_deliveries[i].texture != nullptr, cases[i].loads);
  }
}

TEST_F(TextureCacheTest, ProtectedImageIsDecipheredOnTheLoadingThread) {
  Bytes file = enginetest::solidPng(3, 3, 0, 255, 0, 255);
  const char key[] = "GLIMWAFT8-QUOBNEVIR";
  RC4State state;
  rc4Init(&state, reinterpret_cast<const unsigned char*>(key), sizeof key - 1);
  rc4Crypt(&state, file.data(), file.data(), file.size());
  std::string path = _dir.write("protected.png", file);
  _cache->addImageAsync(path, recorder());
  ASSERT_TRUE(updateUntilDelivered(1));
  ASSERT_NE(_deliveries[0].texture, nullptr);
  EXPECT_EQ(_deliveries[0].texture->getPixelsWide(), 3);
}

TEST_F(TextureCacheTest, DestroyedCacheStopsItsThreadAndDropsItsLoads) {
  // Some of these are still queued when the cache goes, some decoded and waiting for the
  // update; none may call back or touch the dead cache.
  std::string bigger = _dir.write("bigger.png", enginetest::solidPng(512, 512, 1, 2, 3, 4));
  for (int i = 0; i < 40; ++i) {
    std::string path = _dir.write("queued" + std::to_string(i) + ".png", enginetest::solidPng(64, 64, 1, 1, 1, 1));
    _cache->addImageAsync(i % 2 ? path : bigger, recorder());
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  _cache->release();
  _cache = nullptr;
  for (int i = 0; i < 3; ++i) update();
  EXPECT_TRUE(_deliveries.empty());
}

}  // namespace
