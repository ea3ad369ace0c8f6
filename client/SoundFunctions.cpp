// The sound service's script functions: C_Sound_init and the eight that play, stop, pause
// and resume events through SoundManager.
#include "client/ScriptArgs.h"
#include "client/ScriptFunctions.h"
#include "client/SoundManager.h"

using qorvane::argText;

namespace {

// 1 for the script when the service gave 1, else no values.
int successOrNothing(lua_State* L, int result) {
  if (result != 1) return 0;
  lua_pushnumber(L, 1);
  return 1;
}

}  // namespace

// Argument 1 is a table that the game passes and the service never reads.
int C_Sound_init(lua_State* L) {
  return successOrNothing(L, SoundManager::getInstance()->init(argText(L, 2), argText(L, 3), argText(L, 4)));
}

int C_Sound_exit(lua_State* L) { return successOrNothing(L, SoundManager::getInstance()->exit()); }

int C_Sound_playSound(lua_State* L) {
  return successOrNothing(L, SoundManager::getInstance()->playSound(argText(L, 1)));
}

int C_Sound_playMusic(lua_State* L) {
  return successOrNothing(L, SoundManager::getInstance()->playMusic(argText(L, 1)));
}

int C_Sound_stopMusic(lua_State* L) {
  SoundManager::getInstance()->stopMusic();
  lua_pushnumber(L, 1);
  return 1;
}

int C_Sound_stopSound(lua_State* L) {
  SoundManager::getInstance()->stopSound();
  lua_pushnumber(L, 1);
  return 1;
}

int C_Sound_pause(lua_State* L) {
  SoundManager::getInstance()->pause();
  return 0;
}

// "resue" is the scripts' own spelling of resume: the games call the global by this name.
int C_Sound_resue(lua_State* L) {
  SoundManager::getInstance()->resume();
  return 0;
}

int C_Sound_stop(lua_State* L) {
  SoundManager::getInstance()->stopAll();
  return 0;
}
