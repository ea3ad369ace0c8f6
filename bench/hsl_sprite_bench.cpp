// A frame of 1,000 sprites of one texture in the HSL colour mode against the same frame of
// plain sprites, drawn by Mesa (llvmpipe) into a 640 x 960 view and finished. The plain frame
// is one batched draw call; each HSL sprite is a draw call of its own (its own uniforms), so
// the ratio is bounded by the per-call cost of the GL driver and the heavier fragment shader.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <vector>

#include "platform/engine/2d/Node.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/platform/GLView.h"
#include "platform/engine/renderer/Renderer.h"
#include "platform/engine/renderer/Texture2D.h"

using namespace cocos2d;

namespace {

const int kWidth = 640, kHeight = 960, kSprites = 1000;

struct Scene {
  Node* root = nullptr;
  Texture2D* texture = nullptr;

  Scene() {
    GLView* view = GLView::createWithRect("bench", Rect(0, 0, kWidth, kHeight));
    Director::getInstance()->setOpenGLView(view);
    std::vector<unsigned char> texels(32 * 32 * 4);
    for (size_t i = 0; i < texels.size(); i += 4) {
      texels[i] = static_cast<unsigned char>(i * 7);
      texels[i + 1] = static_cast<unsigned char>(i * 3);
      texels[i + 2] = 200;
      texels[i + 3] = 255;
    }
    texture = new Texture2D();
    texture->initWithData(texels.data(), static_cast<ssize_t>(texels.size()), 32, 32, Size(32, 32));
    root = Node::create();
    root->retain();
    for (int i = 0; i < kSprites; ++i) {
      Sprite* sprite = Sprite::createWithTexture(texture);
      sprite->setPosition(float(16 + (i * 37) % (kWidth - 32)), float(16 + (i * 53) % (kHeight - 32)));
      sprite->setColorHSL(1, 0, 0, 0, 1, 0, 0, 0, 1, float(i % 10) / 10, 0.8f, 1.1f);
      root->addChild(sprite);
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
    Director::getInstance()->getRenderer()->setProjection(Mat4::orthographic(0, kWidth, 0, kHeight, -1024, 1024));
  }

  void set(bool hsl, float side) {
    for (Node* child : root->getChildren()) {
      static_cast<Sprite*>(child)->setHSLEnabled(hsl);
      child->setScale(side / 32);
    }
  }
};

Scene& scene() {
  static Scene s;
  return s;
}

// range(0): the sprites' side in pixels; at 2 the fragments cost next to nothing and what is
// left is the cost of the draw calls.
void drawFrames(benchmark::State& state, bool hsl) {
  Scene& s = scene();
  s.set(hsl, float(state.range(0)));
  Renderer* renderer = Director::getInstance()->getRenderer();
  for (auto _ : state) {
    glViewport(0, 0, kWidth, kHeight);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->clearDrawStats();
    s.root->visit(renderer, Mat4::IDENTITY, true);
    renderer->render();
    glFinish();
  }
  state.counters["draw_calls"] = double(renderer->getDrawnBatches());
  state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_FramePlainSprites(benchmark::State& state) { drawFrames(state, false); }
void BM_FrameHSLSprites(benchmark::State& state) { drawFrames(state, true); }

BENCHMARK(BM_FramePlainSprites)->Arg(32)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameHSLSprites)->Arg(32)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
