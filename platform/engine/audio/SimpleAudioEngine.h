// The engine's simple audio player. Nothing is played on this platform: the player keeps
// its state and counts its calls so that tests can see what the game asked of it.
#pragma once

#include <string>

namespace CocosDenshion {

class SimpleAudioEngine {
 public:
  static SimpleAudioEngine* getInstance();
  static void end();

  void playBackgroundMusic(const char* filePath, bool loop = false);
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const { return _playing && !_paused; }

  int pauseCount() const { return _pauseCount; }
  int resumeCount() const { return _resumeCount; }
  static int endCount();

 private:
  SimpleAudioEngine() = default;
  std::string _music;
  bool _playing = false;
  bool _paused = false;
  int _pauseCount = 0;
  int _resumeCount = 0;
};

}  // namespace CocosDenshion
