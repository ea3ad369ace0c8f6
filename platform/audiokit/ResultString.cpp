// Meanings of the audio kit's result numbers.
#include "platform/audiokit/fmod_result.h"

namespace FMOD {

// Maps a result number to a short fixed text through one switch. The texts are string literals, so
// they stay valid for the whole run, need no buffer and must not be freed by the caller. The
// parameter is a plain int, so a number that matches no named result can be passed as well and
// still gets a text.
const char* resultString(int result) {
  switch (result) {
    case FMOD_OK: return "ok";
    case FMOD_ERR_FILE_BAD: return "bad file";
    case FMOD_ERR_FILE_EOF: return "end of file";
    case FMOD_ERR_FILE_NOTFOUND: return "file not found";
    case FMOD_ERR_FILE_UNWANTED: return "disk access forbidden by the caller";
    case FMOD_ERR_FORMAT: return "not this format";
    case FMOD_ERR_INITIALIZATION: return "event system not initialised";
    case FMOD_ERR_INTERNAL: return "internal error";
    case FMOD_ERR_INVALID_HANDLE: return "handle already given back";
    case FMOD_ERR_INVALID_PARAM: return "invalid parameter";
    case FMOD_ERR_INVALID_POSITION: return "invalid position";
    case FMOD_ERR_MEMORY: return "out of memory";
    case FMOD_ERR_MEMORY_CANTPOINT: return "data cannot be played in place";
    case FMOD_ERR_TOOMANYCHANNELS: return "too many channels";
    case FMOD_ERR_UNSUPPORTED: return "unsupported";
    case FMOD_ERR_VERSION: return "unsupported file version";
    case FMOD_ERR_EVENT_FAILED: return "a category refuses a new event";
    case FMOD_ERR_EVENT_MAXPROJECTS: return "no free project id";
    case FMOD_ERR_EVENT_MISMATCH: return "bank file does not belong to its project";
    case FMOD_ERR_EVENT_NAMECONFLICT: return "name conflict";
    case FMOD_ERR_EVENT_NOTFOUND: return "no such event or category";
    case FMOD_ERR_EVENT_GUIDCONFLICT: return "two events share a GUID";
    case FMOD_ERR_EVENT_ALREADY_LOADED: return "project already loaded";
    // The result is therefore never null. A result code added without a case of its own also ends
    // up here.
    default: return "unknown result";
  }
}

}  // namespace FMOD
