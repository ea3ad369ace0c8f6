// Sections 6 to 8 of the project body: sound-definition settings and definitions, and
// reverb definitions.
#pragma once

#include <cstdint>

#include "platform/audiokit/EventSystemI.h"

namespace FMOD {

class ProjectCursor;

// The settings table (from 0x2e0000) and the sound definitions.
FMOD_RESULT readSoundDefSections(ProjectCursor& file, uint32_t fileversion, const FMOD_EVENT_LOADINFO* loadinfo,
                                 EventProjectI& project);
// The reverb definitions (from 0x150000), entered in the system's list.
FMOD_RESULT readReverbSection(ProjectCursor& file, uint32_t fileversion, EventProjectI& project,
                              EventSystemI::LoadTransaction& transaction);

}  // namespace FMOD
