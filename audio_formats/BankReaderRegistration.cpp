// The sound-bank readers as the audio kit's built-in codecs: the kit's init registers them
// here, so that the kit itself knows no reader but through its registry.
#include "audio_formats/bank/CodecFSB.h"
#include "audio_formats/bank/CodecFSB5.h"
#include "platform/audiokit/System.h"

namespace FMOD {

FMOD_RESULT registerBuiltInCodecs(SystemI& system) {
  FMOD_RESULT r = system.registerCodec(CodecFSB5::getDescriptionEx(), 250);
  if (r != FMOD_OK) return r;
  return system.registerCodec(CodecFSB::getDescriptionEx(), 300);
}

}  // namespace FMOD
