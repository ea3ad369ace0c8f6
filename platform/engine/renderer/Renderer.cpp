// The renderer's queue, quad batching and the GL calls that draw a batch.
#include "platform/engine/renderer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/base/Director.h"

#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLStateCache.h"
#include "platform/engine/renderer/RenderCommand.h"

namespace cocos2d {

// Draws what the nodes queued: render takes the queue, sorts it by global order, and either
// collects quads into a batch or runs a custom function. Neighbouring quads with the same texture,
// program and blend function are moved to world space and share one draw call. flush makes that
// call when the material changes, the batch is full, a custom command comes up or the queue ends.
// Commands and their quads are held by pointer, so they must stay alive until render has finished.
const BlendFunc BlendFunc::DISABLE = {GL_ONE, GL_ZERO};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

namespace {

// 16-bit indices reach 65536 vertices: four per quad.
const size_t kMaxQuadsPerBatch = 65536 / 4;

bool sameMaterial(const QuadCommand* a, const QuadCommand* b) {
  return a->getTextureID() == b->getTextureID() && a->getShader() == b->getShader() &&
         a->getBlendType() == b->getBlendType();
}

// Only x and y are transformed; z passes through as the node set it.
void toWorld(V3F_C4B_T2F& vertex, const Mat4& modelView) {
  Vec2 p = modelView.transformPoint(Vec2(vertex.vertices.x, vertex.vertices.y));
  vertex.vertices.x = p.x;
  vertex.vertices.y = p.y;
}

}  // namespace

void QuadCommand::init(float globalOrder, GLuint textureID, GLProgram* shader, BlendFunc blendType,
                       const V3F_C4B_T2F_Quad* quads, ssize_t quadCount, const Mat4& modelView) {
  _globalOrder = globalOrder;
  _textureID = textureID;
  _shader = shader;
  _blendType = blendType;
  _quads = quads;
  _quadCount = quadCount;
  _modelView = modelView;
}

void Renderer::addCommand(RenderCommand* command) {
  if (command != nullptr) _queue.push_back(command);
}

bool Renderer::checkVisibility(const Mat4& transform, const Size& size) const {
  Director* director = Director::getInstance();
  Size visibleSize = director->getVisibleSize();
  // Without a visible area nothing can be judged outside it, so everything counts as visible.
  if (visibleSize.width <= 0 || visibleSize.height <= 0) return true;
  // The content's centre must lie within the visible area grown by the content's
  // half extent in world space.
  float hw = size.width / 2, hh = size.height / 2;
  Vec2 centre = transform.transformPoint(Vec2(hw, hh));
  // The two sums are the x reach of the content's diagonals; the other corners mirror them. Half
  // extents of 50 and 20 turned by 45 degrees give about 21.2 and 49.5, so halfWide is 49.5.
  float halfWide = std::max(std::fabs(hw * transform.m[0] + hh * transform.m[4]),
                            std::fabs(hw * transform.m[0] - hh * transform.m[4]));
  float halfHigh = std::max(std::fabs(hw * transform.m[1] + hh * transform.m[5]),
                            std::fabs(hw * transform.m[1] - hh * transform.m[5]));
  Vec2 origin = director->getVisibleOrigin();
  Rect grown(origin.x - halfWide, origin.y - halfHigh, visibleSize.width + 2 * halfWide,
             visibleSize.height + 2 * halfHigh);
  return grown.containsPoint(centre);
}

void Renderer::render() {
  std::vector<RenderCommand*> queue;
  // The member queue is empty before any command runs, so a command added by a custom function
  // waits for the next render.
  queue.swap(_queue);
  std::stable_sort(queue.begin(), queue.end(), [](const RenderCommand* a, const RenderCommand* b) {
    return a->getGlobalOrder() < b->getGlobalOrder();
  });
  for (RenderCommand* command : queue) {
    if (command->getType() == RenderCommand::Type::QUAD_COMMAND) {
      batch(static_cast<const QuadCommand*>(command));
    } else {
      // Quads collected so far are drawn first, so that the custom function's drawing lands after
      // them.
      flush();
      auto* custom = static_cast<CustomCommand*>(command);
      if (custom->func) custom->func();
    }
  }
  flush();
}

void Renderer::batch(const QuadCommand* command) {
  if (command->getShader() == nullptr || command->getQuads() == nullptr) return;
  if (_batchMaterial != nullptr && !sameMaterial(_batchMaterial, command)) flush();
  _batchMaterial = command;
  for (ssize_t i = 0; i < command->getQuadCount(); ++i) {
    if (_batch.size() == kMaxQuadsPerBatch) flush();
    // flush clears the material, so it is set again for the quads that follow in the new batch.
    _batchMaterial = command;
    // A copy is transformed, leaving the caller's quads in node space for later frames.
    V3F_C4B_T2F_Quad quad = command->getQuads()[i];
    for (V3F_C4B_T2F* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) toWorld(*v, command->getModelView());
    _batch.push_back(quad);
  }
}

void Renderer::flush() {
  // A command with no quads sets a material but adds nothing; it is forgotten here without a draw.
  if (_batch.empty() || _batchMaterial == nullptr) {
    _batchMaterial = nullptr;
    return;
  }
  BlendFunc blend = _batchMaterial->getBlendType();
  if (blend == BlendFunc::DISABLE) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(blend.src, blend.dst);
  }
  GLProgram* shader = _batchMaterial->getShader();
  shader->use();
  // The vertices are already in world space, so the model view is the identity and only the
  // projection remains to be applied.
  shader->setUniformsForBuiltins(_projection, Mat4::IDENTITY);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _batchMaterial->getTextureID());

  // The indices also come from client memory, which needs the element buffer unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
  GL::vertexAttribPointersTo(&_batch.data()->tl);

  // Corners per quad: tl 0, bl 1, tr 2, br 3.
  _indices.resize(_batch.size() * 6);
  for (size_t q = 0; q < _batch.size(); ++q) {
    // The last quad of a full batch is 16383, whose corners run from 65532 to 65535, the largest
    // 16-bit index.
    GLushort first = static_cast<GLushort>(q * 4);
    const GLushort corners[6] = {0, 1, 2, 3, 2, 1};
    // Both triangles share the edge from bl to tr: quad 2 gives 8, 9, 10 and 11, 10, 9.
    for (int k = 0; k < 6; ++k) _indices[q * 6 + k] = static_cast<GLushort>(first + corners[k]);
  }
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_SHORT, _indices.data());
  addDrawnBatches(1);
  // This counts indices, six per quad, not the four stored vertices.
  addDrawnVertices(static_cast<ssize_t>(_indices.size()));
  _batch.clear();
  _batchMaterial = nullptr;
}

}  // namespace cocos2d
