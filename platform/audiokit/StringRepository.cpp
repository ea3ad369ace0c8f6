// String table of chunked projects: checked once when read, so that lookups need no scan.
#include "platform/audiokit/StringRepository.h"

#include <cstring>

#include "platform/audiokit/Memory.h"

namespace FMOD {

StringRepository::~StringRepository() { clear(); }

void StringRepository::clear() {
  Memory::free(buffer_);
  buffer_ = nullptr;
  count_ = 0;
  area_ = nullptr;
}

FMOD_RESULT StringRepository::adopt(uint8_t* buffer, uint32_t length, uint32_t count) {
  uint64_t tableBytes = uint64_t(count) * 4;
  if (tableBytes >= length) {  // the area must hold at least one byte, its last zero
    Memory::free(buffer);
    return FMOD_ERR_FILE_BAD;
  }
  const char* area = reinterpret_cast<const char*>(buffer + tableBytes);
  uint32_t areaSize = length - static_cast<uint32_t>(tableBytes);
  // Every string ends inside the area exactly when its offset is at or before the last zero.
  const void* lastZero = memrchr(area, 0, areaSize);
  if (lastZero == nullptr) {
    Memory::free(buffer);
    return FMOD_ERR_FILE_BAD;
  }
  uint32_t lastStart = static_cast<uint32_t>(static_cast<const char*>(lastZero) - area);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t offset;
    std::memcpy(&offset, buffer + uint64_t(i) * 4, 4);
    if (offset > lastStart) {
      Memory::free(buffer);
      return FMOD_ERR_FILE_BAD;
    }
  }
  clear();
  buffer_ = buffer;
  count_ = count;
  area_ = area;
  return FMOD_OK;
}

FMOD_RESULT StringRepository::get(int64_t index, const char** text) const {
  if (text == nullptr || index < 0 || index >= int64_t(count_)) return FMOD_ERR_INVALID_PARAM;
  uint32_t offset;
  std::memcpy(&offset, buffer_ + index * 4, 4);
  *text = area_ + offset;
  return FMOD_OK;
}

}  // namespace FMOD
