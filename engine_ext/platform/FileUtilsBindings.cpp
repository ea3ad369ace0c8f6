// Script methods that the client adds to cc.FileUtils: the protected-image tests and
// deciphering, isDirExist and createDir.
#include <cstring>
#include <string>
#include <vector>

#include <tolua++.h>

#include "platform/engine/lua/LuaBindingHelpers.h"
#include "platform/engine/platform/FileUtils.h"

namespace cocos2d {
namespace {

FileUtils* selfFileUtils(lua_State* L) {
  tolua_Error e;
  if (!tolua_isusertype(L, 1, "cc.FileUtils", 0, &e)) return nullptr;
  return static_cast<FileUtils*>(tolua_tousertype(L, 1, nullptr));
}

// (self, data, length): the data's first length bytes, the length bounded by the bytes of
// the Lua string and by 0. False when the length does not convert.
bool readData(lua_State* L, std::vector<unsigned char>* bytes) {
  int length = 0;
  if (lua::argc(L) != 3 || !lua::toInt(L, 3, &length)) return false;
  size_t available = 0;
  const char* data = lua_type(L, 2) == LUA_TSTRING ? lua_tolstring(L, 2, &available) : nullptr;
  size_t used = length <= 0 ? 0 : static_cast<size_t>(length) < available ? static_cast<size_t>(length) : available;
  bytes->assign(data, data + used);
  return true;
}

int isImageFileName(lua_State* L) {
  FileUtils* fu = selfFileUtils(L);
  std::string name;
  if (fu == nullptr || lua::argc(L) != 2 || !lua::toString(L, 2, &name)) return 0;
  lua_pushboolean(L, fu->isImageFileName(name));
  return 1;
}

int isPngFileData(lua_State* L) {
  FileUtils* fu = selfFileUtils(L);
  std::vector<unsigned char> bytes;
  if (fu == nullptr || !readData(L, &bytes)) return 0;
  lua_pushboolean(L, fu->isPngFileData(bytes.data(), static_cast<ssize_t>(bytes.size())));
  return 1;
}

int isJpgFileData(lua_State* L) {
  FileUtils* fu = selfFileUtils(L);
  std::vector<unsigned char> bytes;
  if (fu == nullptr || !readData(L, &bytes)) return 0;
  lua_pushboolean(L, fu->isJpgFileData(bytes.data(), static_cast<ssize_t>(bytes.size())));
  return 1;
}

// Lua strings cannot be changed in place, so the deciphered bytes come back as a new string.
int decodeImageFileData(lua_State* L) {
  FileUtils* fu = selfFileUtils(L);
  std::vector<unsigned char> bytes;
  if (fu == nullptr || !readData(L, &bytes)) return 0;
  fu->decodeImageFileData(bytes.data(), static_cast<ssize_t>(bytes.size()));
  lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return 1;
}

int isDirExist(lua_State* L) {
  FileUtils* fu = selfFileUtils(L);
  std::string path;
  if (fu == nullptr || lua::argc(L) != 2 || !lua::toString(L, 2, &path)) return 0;
  lua_pushboolean(L, fu->isDirExist(path));
  return 1;
}

int createDir(lua_State* L) {
  FileUtils* fu = selfFileUtils(L);
  std::string path;
  if (fu == nullptr || lua::argc(L) != 2 || !lua::toString(L, 2, &path)) return 0;
  lua_pushboolean(L, fu->createDir(path));
  return 1;
}

}  // namespace

void registerFileUtilsAdditions(lua_State* L) {
  tolua_beginmodule(L, "cc");
  tolua_beginmodule(L, "FileUtils");
  lua::method(L, "isImageFileName", isImageFileName);
  lua::method(L, "isPngFileData", isPngFileData);
  lua::method(L, "isJpgFileData", isJpgFileData);
  lua::method(L, "decodeImageFileData", decodeImageFileData);
  lua::method(L, "isDirExist", isDirExist);
  lua::method(L, "createDir", createDir);
  tolua_endmodule(L);
  tolua_endmodule(L);
}

}  // namespace cocos2d
