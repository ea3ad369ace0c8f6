// The scripts' byte hash and RC4: C_RC4Hash over the client's own hash, C_RC4Init and
// C_RC4Crypt over the engine library's RC4 with one shared script state.
#include <algorithm>
#include <cstring>
#include <string>

#include "client/ScriptArgs.h"
#include "client/ScriptFunctions.h"
#include "engine_ext/platform/RC4.h"

namespace {

using cocos2d::RC4State;

RC4State scriptRC4State;

// The work buffer is 128 bytes and its result is read up to a zero byte, so at most 127
// bytes are hashed and a zero always stays behind them.
constexpr int32_t kHashBufferSize = 128;

// Each byte becomes the low byte of a running signed 32-bit value mixed with it. Left
// shifts are done unsigned so that bits leave the word without undefined behaviour.
void hashBytes(unsigned char* bytes, int32_t length) {
  int32_t h = 0;
  for (int32_t n = 0; n < length; ++n) {
    const int32_t b = bytes[n];
    const auto shl = [h](int count) { return static_cast<int32_t>(static_cast<uint32_t>(h) << count); };
    const int32_t t = (n % 2 == 0) ? ((h >> 3) ^ shl(5) ^ b) : ~((b | shl(11)) ^ (h >> 7));
    h ^= t;
    bytes[n] = static_cast<unsigned char>(h & 0xFF);
  }
}

// The key argument pair (key, keyLength) when keyLength lies within 1..the key's length.
bool readKey(lua_State* L, int keyIndex, const unsigned char** key, size_t* keyLength) {
  size_t available = 0;
  const char* bytes = qorvane::argBytes(L, keyIndex, &available);
  const int32_t length = qorvane::argInt(L, keyIndex + 1);
  if (bytes == nullptr || length < 1 || static_cast<size_t>(length) > available) return false;
  *key = reinterpret_cast<const unsigned char*>(bytes);
  *keyLength = static_cast<size_t>(length);
  return true;
}

}  // namespace

int C_RC4Hash(lua_State* L) {
  size_t available = 0;
  const char* text = qorvane::argBytes(L, 1, &available);
  const int32_t length = qorvane::argInt(L, 2);
  if (text == nullptr || length < 0 || length >= kHashBufferSize) return 0;
  unsigned char work[kHashBufferSize] = {};
  // The text ends at its first zero byte; the rest of the hashed bytes stay zero.
  std::memcpy(work, text, strnlen(text, std::min(available, static_cast<size_t>(length))));
  hashBytes(work, length);
  lua_pushstring(L, reinterpret_cast<const char*>(work));
  return 1;
}

int C_RC4Init(lua_State* L) {
  const unsigned char* key = nullptr;
  size_t keyLength = 0;
  if (readKey(L, 1, &key, &keyLength)) cocos2d::rc4Init(&scriptRC4State, key, keyLength);
  return 0;
}

int C_RC4Crypt(lua_State* L) {
  size_t available = 0;
  const char* data = qorvane::argBytes(L, 1, &available);
  const int32_t length = qorvane::argInt(L, 2);
  const unsigned char* key = nullptr;
  size_t keyLength = 0;
  if (!readKey(L, 3, &key, &keyLength)) return 0;
  if (data == nullptr || length < 0 || static_cast<size_t>(length) > available) return 0;
  // Keyed afresh on every call, so the result depends on this call's arguments alone.
  cocos2d::rc4Init(&scriptRC4State, key, keyLength);
  std::string output(static_cast<size_t>(length), '\0');
  cocos2d::rc4Crypt(&scriptRC4State, reinterpret_cast<const unsigned char*>(data),
                    reinterpret_cast<unsigned char*>(&output[0]), output.size());
  lua_pushlstring(L, output.data(), output.size());
  return 1;
}
