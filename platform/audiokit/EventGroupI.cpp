// Event group: subgroups numbered by their position.
#include "platform/audiokit/EventGroupI.h"

namespace FMOD {

FMOD_RESULT EventGroupI::addGroup(EventGroupI* subgroup) {
  FMOD_RESULT r = subgroups.append(subgroup);
  if (r != FMOD_OK) return r;
  subgroup->parent = this;
  subgroup->project = project;
  subgroup->index = uint32_t(subgroups.count() - 1);
  return FMOD_OK;
}

}  // namespace FMOD
