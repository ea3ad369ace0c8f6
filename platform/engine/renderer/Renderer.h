// The renderer: the frame's queue of render commands, run in order at render(), with
// neighbouring quads of one texture, program and blend function drawn in one call.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <vector>

#include "platform/engine/math/Mat4.h"
#include "platform/engine/renderer/VertexTypes.h"

namespace cocos2d {

class GLProgram;
class QuadCommand;
class RenderCommand;

class Renderer {
 public:
  // Touches no GL until render(), so that it can be made before any context exists.
  Renderer() = default;

  // The command is the caller's and must live until render() has run it.
  void addCommand(RenderCommand* command);
  // Runs and then forgets every queued command.
  void render();
  void clear() { _queue.clear(); }
  size_t getQueuedCount() const { return _queue.size(); }

  // Whether a node of this content size, placed by transform, shows on the director's
  // visible area; always true while there is no GL view to cull against.
  bool checkVisibility(const Mat4& transform, const Size& size) const;

  // What the statistics display shows ("GL calls", "GL verts"): draw calls and vertices
  // drawn since the last clearDrawStats, which the director calls at each frame's start.
  void addDrawnBatches(ssize_t number) { _drawnBatches += number; }
  void addDrawnVertices(ssize_t number) { _drawnVertices += number; }
  ssize_t getDrawnBatches() const { return _drawnBatches; }
  ssize_t getDrawnVertices() const { return _drawnVertices; }
  void clearDrawStats() { _drawnBatches = _drawnVertices = 0; }

  void setProjection(const Mat4& projection) { _projection = projection; }
  const Mat4& getProjection() const { return _projection; }

 private:
  void batch(const QuadCommand* command);
  void flush();

  std::vector<RenderCommand*> _queue;
  Mat4 _projection;
  // The quads gathered for one draw call, in world space, and what they share.
  std::vector<V3F_C4B_T2F_Quad> _batch;
  std::vector<GLushort> _indices;
  const QuadCommand* _batchMaterial = nullptr;
  ssize_t _drawnBatches = 0;
  ssize_t _drawnVertices = 0;
};

}  // namespace cocos2d
