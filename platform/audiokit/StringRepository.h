// The string table of a chunked project ("STRR"): names that the body stores as indices.
// One buffer holds the offset table and the string area; the project keeps it.
#pragma once

#include <cstdint>

#include "platform/audiokit/fmod_result.h"

namespace FMOD {

class StringRepository {
 public:
  StringRepository() = default;
  StringRepository(const StringRepository&) = delete;
  StringRepository& operator=(const StringRepository&) = delete;
  ~StringRepository();

  // Takes buffer (kit memory, length bytes: count u32 offsets, then the string area).
  // Every offset must lie inside the area and every string must end inside it, else 19
  // (the buffer is then freed and the table left as it was).
  FMOD_RESULT adopt(uint8_t* buffer, uint32_t length, uint32_t count);
  void clear();

  uint32_t count() const { return count_; }
  // 37 for an index outside 0 to count - 1 or no out pointer.
  FMOD_RESULT get(int64_t index, const char** text) const;

 private:
  uint8_t* buffer_ = nullptr;
  uint32_t count_ = 0;
  const char* area_ = nullptr;
};

}  // namespace FMOD
