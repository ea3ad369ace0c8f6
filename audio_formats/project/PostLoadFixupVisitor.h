// The last pass of every project load: the groups' bank lists, the project's language,
// the music's per-bank subsound lists, the banks' file names and the parameters whose
// values the kit sets itself.
#pragma once

#include <cstddef>

#include "audio_formats/project/EventDataVisitor.h"
#include "platform/audiokit/EventLoadInfo.h"
#include "platform/audiokit/SoundBank.h"

namespace FMOD {

class EventSystemI;

class PostLoadFixupVisitor : public EventDataVisitor {
 public:
  static constexpr size_t MAX_DIRECTORY_BYTES = 512;  // zero included
  static constexpr const char* EVENTPARAMETER_AUTONAME_DISTANCE = "(distance)";
  static constexpr const char* EVENTPARAMETER_AUTONAME_LISTENER_ANGLE = "(listener angle)";
  static constexpr const char* EVENTPARAMETER_AUTONAME_EVENT_ANGLE = "(event angle)";

  // The directory of the load name: up to and including its last '/' or '\' (its first
  // character never counts), after the media path; none for a project read from memory.
  PostLoadFixupVisitor(EventSystemI& system, const char* name, const FMOD_EVENT_LOADINFO* loadinfo);

  const char* directory() const { return directory_; }
  bool hasDirectory() const { return hasDirectory_; }
  // FMOD_ERR_INVALID_PARAM when the directory does not fit the kit's buffer; the walk
  // then fails with it.
  FMOD_RESULT status() const { return status_; }

 protected:
  FMOD_RESULT visitEventProjectIInternal(EventProjectI& project) override;
  FMOD_RESULT visitSoundBankInternal(SoundBank& bank) override;
  FMOD_RESULT visitEventParameterDefInternal(EventParameterDef& def) override;

 private:
  EventSystemI& system_;
  char directory_[MAX_DIRECTORY_BYTES] = {};
  bool hasDirectory_ = false;
  FMOD_RESULT status_ = FMOD_OK;
  // The banks' name prefixes, worked out once the walk begins.
  SoundBank::NamePrefixes prefixes_{nullptr, nullptr, false, 0};
};

}  // namespace FMOD
