// The renderer's queue order, batching that never crosses a custom command, shader
// programs and their cache, and textures refusing pixel data that do not fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/2d/Sprite.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"
#include "platform/engine/renderer/RenderCommand.h"
#include "platform/engine/renderer/Renderer.h"
#include "platform/engine/renderer/Texture2D.h"
#include "tests/platform/engine/GLFixture.h"

using namespace cocos2d;
using enginetest::pixelAt;

namespace {

const ::testing::Environment* const gGL = ::testing::AddGlobalTestEnvironment(new enginetest::GLEnvironment());

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _renderer.setProjection(Mat4::orthographic(0, enginetest::kViewSize, 0, enginetest::kViewSize, -1024, 1024));
    const unsigned char white[4] = {255, 255, 255, 255};
    _white = new Texture2D();
    ASSERT_TRUE(_white->initWithData(white, 4, 1, 1, Size(1, 1)));
  }
  void TearDown() override {
    _white->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
  }
  // A 10 x 10 white square centred on (x, 32).
  Sprite* square(float x) {
    Sprite* s = Sprite::createWithTexture(_white);
    s->setScale(10);
    s->setPosition(x, 32);
    return s;
  }

  Renderer _renderer;
  Texture2D* _white = nullptr;
};

TEST_F(RendererTest, CommandsRunByGlobalOrderThenAsAdded) {
  std::vector<std::string> ran;
  struct Entry {
    float order;
    const char* name;
  };
  const Entry entries[] = {{0, "a"}, {-1, "b"}, {0, "c"}, {2, "d"}, {-1, "e"}, {1, "f"}};
  std::vector<CustomCommand> commands(std::size(entries));
  for (size_t i = 0; i < commands.size(); ++i) {
    commands[i].init(entries[i].order);
    commands[i].func = [&ran, name = entries[i].name] { ran.push_back(name); };
    _renderer.addCommand(&commands[i]);
  }
  _renderer.render();
  EXPECT_EQ(ran, (std::vector<std::string>{"b", "e", "a", "c", "f", "d"}));
  EXPECT_EQ(_renderer.getQueuedCount(), 0u);
  ran.clear();
  _renderer.render();  // the queue is spent
  EXPECT_TRUE(ran.empty());
}

TEST_F(RendererTest, QuadsBeforeACustomCommandAreDrawnBeforeItRuns) {
  Sprite* left = square(16);
  Sprite* right = square(48);
  CustomCommand wipe;
  wipe.func = [] { glClear(GL_COLOR_BUFFER_BIT); };
  enginetest::clearView();
  left->visit(&_renderer, Mat4::IDENTITY, false);
  _renderer.addCommand(&wipe);
  right->visit(&_renderer, Mat4::IDENTITY, false);
  _renderer.render();
  EXPECT_EQ(pixelAt(16, 32).r, 0);  // drawn, then wiped
  EXPECT_EQ(pixelAt(48, 32).r, 255);
}

TEST_F(RendererTest, ProgramThatFailsToCompileIsRefusedWithItsLog) {
  GLProgram* program = GLProgram::createWithByteArrays("void main() { gl_Position = undeclared; }",
                                                       "void main() { gl_FragColor = vec4(1.0); }");
  EXPECT_EQ(program, nullptr);
  GLProgram broken;
  EXPECT_FALSE(broken.initWithByteArrays("void main() { gl_Position = vec4(0.0); }", "this is not GLSL"));
  EXPECT_FALSE(broken.getLog().empty());
  EXPECT_EQ(broken.getProgram(), 0u);
}

TEST_F(RendererTest, ProgramsOfTheirOwnDrawWithTheBuiltinUniforms) {
  // Paints everything the sprite covers pure blue, ignoring texture and vertex colour:
  // proves a program added under a key replaces the sprite's own and gets CC_PMatrix.
  GLProgram* blue = GLProgram::createWithByteArrays(
      "attribute vec4 a_position; void main() { gl_Position = CC_PMatrix * a_position; }",
      "void main() { gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0); }");
  ASSERT_NE(blue, nullptr);
  blue->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
  ASSERT_TRUE(blue->link());
  blue->updateUniforms();
  GLProgramCache::getInstance()->addGLProgram(blue, "TestBlue");
  EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram("TestBlue"), blue);
  EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram("NoSuchProgram"), nullptr);

  Sprite* sprite = square(32);
  sprite->setShaderProgram(blue);
  enginetest::clearView();
  sprite->visit(&_renderer, Mat4::IDENTITY, false);
  _renderer.render();
  Color4B p = pixelAt(32, 32);
  EXPECT_EQ(p.r, 0);
  EXPECT_EQ(p.b, 255);
  EXPECT_EQ(pixelAt(20, 32).b, 0);
}

TEST_F(RendererTest, ReloadedDefaultProgramsKeepTheirObjectsAndStillDraw) {
  GLProgramCache* cache = GLProgramCache::getInstance();
  GLProgram* before = cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  ASSERT_NE(before, nullptr);
  cache->reloadDefaultGLPrograms();
  cache->loadDefaultGLPrograms();  // holds every key already: changes nothing
  EXPECT_EQ(cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP), before);
  EXPECT_NE(before->getProgram(), 0u);

  Sprite* sprite = square(32);
  enginetest::clearView();
  sprite->visit(&_renderer, Mat4::IDENTITY, false);
  _renderer.render();
  EXPECT_EQ(pixelAt(32, 32).g, 255);
}

TEST_F(RendererTest, TextureRefusesPixelsThatDoNotFit) {
  const unsigned char pixels[16] = {};
  struct Case {
    const char* name;
    const void* data;
    ssize_t len;
    int wide, high;
  };
  const Case cases[] = {
      {"no data", nullptr, 16, 2, 2},    {"too few bytes", pixels, 15, 2, 2},
      {"zero width", pixels, 16, 0, 2},  {"negative height", pixels, 16, 2, -2},
      {"beyond GL's largest texture", pixels, 16, 1 << 20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture2D texture;
    EXPECT_FALSE(texture.initWithData(c.data, c.len, c.wide, c.high, Size(1, 1)));
  }
}

}  // namespace
