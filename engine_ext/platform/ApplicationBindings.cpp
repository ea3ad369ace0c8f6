// Script methods that the client adds to cc.Application: openURL and dial.
#include <string>

#include <tolua++.h>

#include "platform/engine/lua/LuaBindingHelpers.h"
#include "platform/engine/platform/Application.h"

namespace cocos2d {
namespace {

// (self, text): the application and the text, or null when the call is not that.
Application* readCall(lua_State* L, std::string* text) {
  tolua_Error e;
  if (lua::argc(L) != 2 || !tolua_isusertype(L, 1, "cc.Application", 0, &e)) return nullptr;
  auto* application = static_cast<Application*>(tolua_tousertype(L, 1, nullptr));
  if (application == nullptr || !lua::toString(L, 2, text)) return nullptr;
  return application;
}

int openURL(lua_State* L) {
  std::string url;
  if (Application* application = readCall(L, &url)) application->openURL(url.c_str());
  return 0;
}

int dial(lua_State* L) {
  std::string number;
  if (Application* application = readCall(L, &number)) application->dial(number.c_str());
  return 0;
}

}  // namespace

void registerApplicationAdditions(lua_State* L) {
  lua::addMethods(L, "cc", "Application", {{"openURL", openURL}, {"dial", dial}});
}

}  // namespace cocos2d
