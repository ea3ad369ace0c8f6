// Parent envelopes of a layer, bound by their stored index.
#include "platform/audiokit/EventLayer.h"

namespace FMOD {

FMOD_RESULT EventLayer::dereferenceParentEnvelopes() {
  for (EventEnvelope* envelope : envelopes) {
    int32_t index = envelope->def.parentIndex;
    if (index == -1) continue;
    if (index >= 0 && size_t(index) >= envelopes.count()) return FMOD_ERR_FILE_BAD;
    EventEnvelope* parent = envelopes[index < 0 ? 0 : size_t(index)];
    envelope->parent = parent;
    envelope->def.parentDef = &parent->def;
  }
  return FMOD_OK;
}

}  // namespace FMOD
