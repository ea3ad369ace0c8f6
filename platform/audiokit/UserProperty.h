// A user property of a group or an event: a name, a type, and a 4-byte number (types 0
// and 1) or a text (type 2); other types carry no value.
#pragma once

#include <cstdint>

#include "platform/audiokit/KitList.h"

namespace FMOD {

class ProjectCursor;

class UserProperty {
 public:
  enum Type : uint32_t { INTEGER = 0, FLOAT = 1, STRING = 2 };

  // Reads one user property record (audio_formats/project/GroupReader.cpp, as loadList).
  static FMOD_RESULT load(UserProperty* property, ProjectCursor& file, uint32_t fileversion);
  // Reads a u32 count and that many records into list.
  static FMOD_RESULT loadList(OwnedList<UserProperty>& list, ProjectCursor& file, uint32_t fileversion);

  KitText name;
  uint32_t type = 0;
  uint8_t value[4] = {};  // types 0 and 1, as stored
  KitText text;           // type 2
};

}  // namespace FMOD
