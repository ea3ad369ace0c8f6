// Result numbers of the audio kit, as its readers return them.
#pragma once

enum FMOD_RESULT {
  FMOD_OK = 0,
  FMOD_ERR_FILE_BAD = 19,            // the file's contents are not valid
  FMOD_ERR_FILE_EOF = 22,            // a read ran past the end of the file
  FMOD_ERR_FILE_NOTFOUND = 23,
  FMOD_ERR_FILE_UNWANTED = 24,       // disk access forbidden by the caller
  FMOD_ERR_FORMAT = 25,              // not this reader's format
  FMOD_ERR_INITIALIZATION = 31,      // event system not initialised
  FMOD_ERR_INTERNAL = 33,
  FMOD_ERR_INVALID_HANDLE = 36,       // a handle already given back
  FMOD_ERR_INVALID_PARAM = 37,
  FMOD_ERR_INVALID_POSITION = 38,
  FMOD_ERR_MEMORY = 43,
  FMOD_ERR_MEMORY_CANTPOINT = 44,    // data cannot be played in place
  FMOD_ERR_NEEDS3D = 47,             // a 3D setting on a sound that is not 3D
  FMOD_ERR_TOOMANYCHANNELS = 77,
  FMOD_ERR_UNSUPPORTED = 80,
  FMOD_ERR_VERSION = 82,             // unsupported file version
  FMOD_ERR_EVENT_FAILED = 83,        // a category refuses a new event
  FMOD_ERR_EVENT_MAXPROJECTS = 85,   // no free project id; also a subsound list over its limit
  FMOD_ERR_EVENT_MISMATCH = 87,      // bank file does not belong to its project
  FMOD_ERR_EVENT_NAMECONFLICT = 88,
  FMOD_ERR_EVENT_NOTFOUND = 89,      // no such event or category
  FMOD_ERR_EVENT_GUIDCONFLICT = 91,  // two events share a GUID
  FMOD_ERR_EVENT_ALREADY_LOADED = 92,
};

namespace FMOD {
// A short English meaning of a result number, for tools and messages.
const char* resultString(int result);
}  // namespace FMOD
