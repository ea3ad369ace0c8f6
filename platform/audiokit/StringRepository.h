// The string table of a chunked project ("STRR"): names that the body stores as indices.
// The offset table and the string area stay in the project's copy of the file.
#pragma once

#include <cstdint>

#include "platform/audiokit/fmod_result.h"

namespace FMOD {

class StringRepository {
 public:
  StringRepository() = default;
  StringRepository(const StringRepository&) = delete;
  StringRepository& operator=(const StringRepository&) = delete;

  // Uses table (length bytes: count u32 offsets, then the string area), which the caller
  // keeps alive. Every offset must lie inside the area and every string must end inside
  // it, else FMOD_ERR_FILE_BAD and the table stays as it was.
  FMOD_RESULT use(const uint8_t* table, uint32_t length, uint32_t count);
  void clear();

  uint32_t count() const { return count_; }
  // FMOD_ERR_INVALID_PARAM for an index outside 0 to count - 1 or no out pointer.
  FMOD_RESULT get(int64_t index, const char** text) const;

 private:
  const uint8_t* table_ = nullptr;
  uint32_t count_ = 0;
  const char* area_ = nullptr;
};

}  // namespace FMOD
