// Creation and release of the music repositories.
#include "platform/audiokit/MusicRepositories.h"

#include "platform/audiokit/Memory.h"

namespace FMOD {

namespace {
// Creates, looks up and releases a project's music repositories, each held in its own pointer.
// make leaves a filled slot alone, so create() can be called again after a failure and adds only
// what is still absent. reset() sets the slots back to nullptr, which lets a later create() fill
// them anew.
template <typename T>
bool make(T*& slot) {
  if (slot == nullptr) slot = new (nothrow) T();
  return slot != nullptr;
}
}  // namespace

void MusicRepositories::reset() {
  destroy(cues);
  destroy(parameters);
  destroy(scenes);
  destroy(themes);
  destroy(timelines);
  destroy(segments);
  destroy(links);
  cues = nullptr;
  parameters = nullptr;
  scenes = nullptr;
  themes = nullptr;
  timelines = nullptr;
  segments = nullptr;
  links = nullptr;
}

FMOD_RESULT MusicRepositories::create() {
  // The chain stops at the first failure; repositories made before it stay until reset().
  bool ok = make(cues) && make(parameters) && make(scenes) && make(themes) && make(timelines) && make(segments) &&
            make(links);
  return ok ? FMOD_OK : FMOD_ERR_MEMORY;
}

MusicRepository* MusicRepositories::forTag(uint32_t tag) const {
  MusicRepository* all[] = {cues, parameters, scenes, themes, timelines, segments, links};
  for (MusicRepository* r : all) {
    if (r != nullptr && r->getSupportedTag() == tag) return r;
  }
  return nullptr;
}

}  // namespace FMOD
