// The binary buffer codec of the scripts: little-endian numbers and byte runs read out of
// Lua strings at 1-based positions, and packed into new Lua strings.
#include <cstring>

#include "client/ScriptArgs.h"
#include "client/ScriptFunctions.h"

namespace {

using qorvane::argBytes;
using qorvane::argInt;

// The bytes [position, position + width) of the buffer argument, 1-based; nullptr when the
// argument is no string or number, or when any of those bytes lies outside it.
const unsigned char* bytesAt(lua_State* L, int bufferIndex, int32_t position, int64_t width) {
  size_t length = 0;
  const char* buffer = argBytes(L, bufferIndex, &length);
  if (buffer == nullptr || position < 1 || width > static_cast<int64_t>(length) ||
      position - 1 > static_cast<int64_t>(length) - width) {
    return nullptr;
  }
  return reinterpret_cast<const unsigned char*>(buffer) + (position - 1);
}

// The value of type T stored little-endian at bytes; integers and IEEE formats alike.
template <typename T, typename Bits>
T readLittleEndian(const unsigned char* bytes) {
  static_assert(sizeof(T) == sizeof(Bits), "T is read through an unsigned type of its width");
  Bits bits = 0;
  for (int k = sizeof(Bits) - 1; k >= 0; --k) bits = static_cast<Bits>((bits << 8) | bytes[k]);
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

int pushBytes(lua_State* L, const void* bytes, size_t length, double second) {
  lua_pushlstring(L, static_cast<const char*>(bytes), length);
  lua_pushnumber(L, second);
  return 2;
}

template <typename T, typename Bits>
int getValue(lua_State* L) {
  const unsigned char* bytes = bytesAt(L, 1, argInt(L, 2), sizeof(T));
  if (bytes == nullptr) return 0;
  lua_pushnumber(L, static_cast<double>(readLittleEndian<T, Bits>(bytes)));  // float widens exactly
  lua_pushnumber(L, sizeof(T));
  return 2;
}

int getBytes(lua_State* L) {
  const int32_t position = argInt(L, 2);
  const int32_t length = argInt(L, 3);
  if (length <= 0) return pushBytes(L, "", 0, length);  // buffer and position unread
  const unsigned char* bytes = bytesAt(L, 1, position, length);
  if (bytes == nullptr) return 0;
  return pushBytes(L, bytes, static_cast<size_t>(length), length);
}

template <int Width>
int packLowBits(lua_State* L, uint64_t value) {
  unsigned char bytes[Width];
  for (int k = 0; k < Width; ++k) bytes[k] = static_cast<unsigned char>(value >> (8 * k));
  return pushBytes(L, bytes, Width, Width);
}

// Both widths' signed and unsigned packers give the same bytes: the low bits of the
// saturated signed integer.
template <int Width>
int packInt(lua_State* L) {
  return packLowBits<Width>(L, static_cast<uint32_t>(argInt(L, 1)));
}

}  // namespace

int C_BufferGetInt8(lua_State* L) { return getValue<int8_t, uint8_t>(L); }
int C_BufferGetInt16(lua_State* L) { return getValue<int16_t, uint16_t>(L); }
int C_BufferGetInt32(lua_State* L) { return getValue<int32_t, uint32_t>(L); }
int C_BufferGetUint8(lua_State* L) { return getValue<uint8_t, uint8_t>(L); }
int C_BufferGetUint16(lua_State* L) { return getValue<uint16_t, uint16_t>(L); }
int C_BufferGetUint32(lua_State* L) { return getValue<uint32_t, uint32_t>(L); }
int C_BufferGetFloat(lua_State* L) { return getValue<float, uint32_t>(L); }
int C_BufferGetDouble(lua_State* L) { return getValue<double, uint64_t>(L); }
int C_BufferGetString(lua_State* L) { return getBytes(L); }
int C_BufferGetBuffer(lua_State* L) { return getBytes(L); }

int C_BufferPackInt8(lua_State* L) { return packInt<1>(L); }
int C_BufferPackInt16(lua_State* L) { return packInt<2>(L); }
int C_BufferPackInt32(lua_State* L) { return packInt<4>(L); }
int C_BufferPackUint8(lua_State* L) { return packInt<1>(L); }
int C_BufferPackUint16(lua_State* L) { return packInt<2>(L); }
int C_BufferPackUint32(lua_State* L) { return packLowBits<4>(L, qorvane::argUint32(L, 1)); }

int C_BufferPackFloat(lua_State* L) {
  const float value = static_cast<float>(lua_tonumber(L, 1));  // nearest, ties to even
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return packLowBits<4>(L, bits);
}

int C_BufferPackDouble(lua_State* L) {
  const double value = lua_tonumber(L, 1);
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return packLowBits<8>(L, bits);
}

int C_BufferPackString(lua_State* L) {
  const std::string text = qorvane::argText(L, 1);
  return pushBytes(L, text.data(), text.size(), static_cast<double>(text.size()));
}

int C_BufferPackBuffer(lua_State* L) {
  size_t available = 0;
  const char* bytes = argBytes(L, 1, &available);
  const int32_t length = argInt(L, 2);
  if (bytes == nullptr || length < 0 || static_cast<size_t>(length) > available) return 0;
  return pushBytes(L, bytes, static_cast<size_t>(length), length);
}
