// String table of chunked projects: checked once when read, so that lookups need no scan.
#include "platform/audiokit/StringRepository.h"

#include <cstring>

namespace FMOD {

namespace {

// Whether any of count u32 offsets at table exceeds limit: one pass, sixteen offsets a step
// in four vector lanes of flags that are only ever ORed, so that no offset waits on the
// comparison before it (tables run to a hundred thousand names). GCC's vector types keep it
// portable and vectorised at every optimisation level.
using Lanes = uint32_t __attribute__((vector_size(16)));
using Flags = int32_t __attribute__((vector_size(16)));  // what comparing Lanes gives: all ones where true

bool anyOffsetAbove(const uint8_t* table, uint32_t count, uint32_t limit) {
  const Lanes bound = {limit, limit, limit, limit};
  Flags above0 = {}, above1 = {}, above2 = {}, above3 = {};  // named, not an array: kept in registers
  uint32_t i = 0;
  for (; i + 16 <= count; i += 16) {
    Lanes a, b, c, d;
    const uint8_t* at = table + uint64_t(i) * 4;
    std::memcpy(&a, at, sizeof a);
    std::memcpy(&b, at + 16, sizeof b);
    std::memcpy(&c, at + 32, sizeof c);
    std::memcpy(&d, at + 48, sizeof d);
    above0 |= a > bound;
    above1 |= b > bound;
    above2 |= c > bound;
    above3 |= d > bound;
  }
  const Flags any = above0 | above1 | above2 | above3;
  bool found = (any[0] | any[1] | any[2] | any[3]) != 0;
  for (; i < count; ++i) {
    uint32_t offset;
    std::memcpy(&offset, table + uint64_t(i) * 4, 4);
    found = found || offset > limit;
  }
  return found;
}

}  // namespace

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
  if (anyOffsetAbove(table, count, lastStart)) return FMOD_ERR_FILE_BAD;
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
