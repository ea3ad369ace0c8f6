// String table of chunked projects: checked once when read, so that lookups need no scan.
#include "platform/audiokit/StringRepository.h"

#include <cstring>

namespace FMOD {

void StringRepository::clear() {
  table_ = nullptr;
  count_ = 0;
  area_ = nullptr;
}

FMOD_RESULT StringRepository::use(const uint8_t* table, uint32_t length, uint32_t count) {
  uint64_t tableBytes = uint64_t(count) * 4;
  if (tableBytes >= length) return FMOD_ERR_FILE_BAD;  // the area must hold at least its last zero
  const char* area = reinterpret_cast<const char*>(table + tableBytes);
  uint32_t areaSize = length - static_cast<uint32_t>(tableBytes);
  // Every string ends inside the area exactly when its offset is at or before the last zero.
  const void* lastZero = memrchr(area, 0, areaSize);
  if (lastZero == nullptr) return FMOD_ERR_FILE_BAD;
  uint32_t lastStart = static_cast<uint32_t>(static_cast<const char*>(lastZero) - area);
  // One pass for the largest offset rather than a test per offset: tables run to
  // thousands of names.
  // Four running maxima, so that no offset waits for the comparison before it.
  uint32_t largest[4] = {};
  uint32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    uint32_t offsets[4];
    std::memcpy(offsets, table + uint64_t(i) * 4, 16);
    for (int k = 0; k < 4; ++k) largest[k] = offsets[k] > largest[k] ? offsets[k] : largest[k];
  }
  for (; i < count; ++i) {
    uint32_t offset;
    std::memcpy(&offset, table + uint64_t(i) * 4, 4);
    largest[0] = offset > largest[0] ? offset : largest[0];
  }
  for (uint32_t m : largest) {
    if (m > lastStart) return FMOD_ERR_FILE_BAD;
  }
  table_ = table;
  count_ = count;
  area_ = area;
  return FMOD_OK;
}

FMOD_RESULT StringRepository::get(int64_t index, const char** text) const {
  if (text == nullptr || index < 0 || index >= int64_t(count_)) return FMOD_ERR_INVALID_PARAM;
  uint32_t offset;
  std::memcpy(&offset, table_ + index * 4, 4);
  *text = area_ + offset;
  return FMOD_OK;
}

}  // namespace FMOD
