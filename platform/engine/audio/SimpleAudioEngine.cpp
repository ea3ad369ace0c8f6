// The engine's simple audio player (state only).
#include "platform/engine/audio/SimpleAudioEngine.h"

namespace CocosDenshion {

namespace {
// Records background music requests in one lazily created player, without producing sound.
SimpleAudioEngine* gEngine = nullptr;
int gEnds = 0;
}  // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
  if (gEngine == nullptr) gEngine = new SimpleAudioEngine();
  return gEngine;
}

void SimpleAudioEngine::end() {
  // The count lives outside the player, so it survives the deletion; the next getInstance() starts
  // a new player with its own counts at zero.
  ++gEnds;
  delete gEngine;
  gEngine = nullptr;
}

int SimpleAudioEngine::endCount() { return gEnds; }

void SimpleAudioEngine::playBackgroundMusic(const char* filePath, bool) {
  _music = filePath != nullptr ? filePath : "";
  _playing = true;
  _paused = false;
}

void SimpleAudioEngine::stopBackgroundMusic(bool) {
  _playing = false;
  _paused = false;
}

void SimpleAudioEngine::pauseBackgroundMusic() {
  // Counts calls, not changes of state: pausing twice, or with nothing playing, still adds each
  // time.
  ++_pauseCount;
  _paused = true;
}

void SimpleAudioEngine::resumeBackgroundMusic() {
  ++_resumeCount;
  _paused = false;
}

}  // namespace CocosDenshion
