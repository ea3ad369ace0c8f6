// Post-load fix-up of a project, run once its body and its indices are resolved.
#include "audio_formats/project/PostLoadFixupVisitor.h"

#include <cstring>

#include "platform/audiokit/EventProjectI.h"
#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/SoundBank.h"

namespace FMOD {

// Finds the load directory on construction, then applies it while walking a resolved project. The
// project visit builds the bank name prefixes that each bank visit passes on, so it has to run
// before them. A constructor cannot return an error, so a directory that does not fit is kept in
// status_ and ends the project visit.
PostLoadFixupVisitor::PostLoadFixupVisitor(EventSystemI& system, const char* name, const FMOD_EVENT_LOADINFO* loadinfo)
    : system_(system) {
  // With a memory length set, name points at the file's bytes, which need not hold a zero for
  // strlen to find.
  if (name == nullptr || loadInfoMemoryLength(loadinfo) != 0) return;
  size_t length = std::strlen(name);
  size_t end = 0;  // one past the separator
  // For "a/b.fev" the scan stops at index 1 and end becomes 2, keeping "a/".
  for (size_t i = length; i-- > 1;) {
    if (name[i] == '/' || name[i] == '\\') {
      end = i + 1;
      break;
    }
  }
  if (end == 0) return;
  const char* media = system.mediaPath() != nullptr ? system.mediaPath() : "";
  size_t mediaLength = std::strlen(media);
  // A sum of 511 still fits, with the zero at index 511.
  if (mediaLength + end >= sizeof directory_) {
    status_ = FMOD_ERR_INVALID_PARAM;
    return;
  }
  std::memcpy(directory_, media, mediaLength);
  std::memcpy(directory_ + mediaLength, name, end);
  directory_[mediaLength + end] = 0;
  hasDirectory_ = true;
}

FMOD_RESULT PostLoadFixupVisitor::visitEventProjectIInternal(EventProjectI& project) {
  if (status_ != FMOD_OK) return status_;
  prefixes_ = SoundBank::NamePrefixes(system_.mediaPath(), directory_, hasDirectory_, system_.eventInitFlags());
  FMOD_RESULT r = EventGroupI::buildSoundBankLists(project);
  if (r != FMOD_OK) return r;
  r = project.selectLanguage(system_.language());
  if (r != FMOD_OK) return r;
  // The segments belong to the system, so only its current music project may fix them up.
  if (project.hasMusicData && system_.musicProject() == &project) {
    CoreSegmentRepository* segments = system_.musicRepositories().segments();
    if (segments != nullptr) return segments->postLoadFixup();
  }
  return FMOD_OK;
}

FMOD_RESULT PostLoadFixupVisitor::visitSoundBankInternal(SoundBank& bank) {
  return bank.init(prefixes_);
}

FMOD_RESULT PostLoadFixupVisitor::visitEventParameterDefInternal(EventParameterDef& def) {
  const char* name = def.name.get();
  // strcmp needs a non-null name.
  if (name == nullptr) return FMOD_OK;
  if (std::strcmp(name, EVENTPARAMETER_AUTONAME_DISTANCE) == 0) {
    def.flags |= EventParameterDef::DISTANCE;
  } else if (std::strcmp(name, EVENTPARAMETER_AUTONAME_LISTENER_ANGLE) == 0) {
    def.flags |= EventParameterDef::LISTENER_ANGLE;
  } else if (std::strcmp(name, EVENTPARAMETER_AUTONAME_EVENT_ANGLE) == 0) {
    def.flags |= EventParameterDef::EVENT_ANGLE;
  }
  return FMOD_OK;
}

}  // namespace FMOD
