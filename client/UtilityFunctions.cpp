// The small script utilities: the live-object test, the message box, the image preload,
// directory creation and the empty test function.
#include <tolua++.h>

#include "client/ScriptArgs.h"
#include "client/ScriptFunctions.h"
#include "engine_ext/platform/PathHelpers.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/platform/Device.h"
#include "platform/engine/platform/FileUtils.h"
#include "platform/engine/renderer/TextureCache.h"

using qorvane::argInt;
using qorvane::argText;

int C_IsUINode(lua_State* L) {
  // Only what can hold an engine object is read: a light userdata is no object's userdata.
  int type = lua_type(L, 1);
  bool live = (type == LUA_TUSERDATA || type == LUA_TTABLE) && tolua_tousertype(L, 1, nullptr) != nullptr;
  if (live) {
    lua_pushnumber(L, 1);
  } else {
    lua_pushnil(L);
  }
  return 1;
}

int C_MessageBox(lua_State* L) {
  std::string message = argText(L, 1), title = argText(L, 2);
  cocos2d::MessageBox(message.c_str(), title.c_str());
  return 0;
}

int C_AddImageAsync(lua_State* L) {
  std::string path = argText(L, 1);
  if (cocos2d::TextureCache* cache = cocos2d::Director::getInstance()->getTextureCache()) {
    cache->addImageAsync(path, [](cocos2d::Texture2D*) {});
  }
  lua_pushnumber(L, 1);
  return 1;
}

int C_CreateDir(lua_State* L) {
  std::string path = argText(L, 1);
  if (argInt(L, 2) != 0) path = cocos2d::getDirectoryName(path);
  if (!cocos2d::FileUtils::getInstance()->createDir(path)) return 0;
  lua_pushnumber(L, 1);
  return 1;
}

int C_Test(lua_State* L) { return 0; }
