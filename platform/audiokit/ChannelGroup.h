// The stand-in's channel group: it names the category whose events it would mix. Nothing
// is mixed or heard; the music engine is started on one and keeps it.
#pragma once

namespace FMOD {

class EventCategoryI;

class ChannelGroup {
 public:
  const EventCategoryI* category = nullptr;
};

}  // namespace FMOD
