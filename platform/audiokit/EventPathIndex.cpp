// Path index of a project's events: open addressing over the case-blind hash of the path,
// each hit confirmed against the path kept beside the table.
#include "platform/audiokit/EventPathIndex.h"

#include <cstring>

#include "platform/audiokit/AsciiText.h"
#include "platform/audiokit/EventGroupI.h"
#include "platform/audiokit/EventI.h"
#include "platform/audiokit/EventProjectI.h"

namespace FMOD {

namespace {

constexpr size_t MAX_PATH_BYTES = 512;  // a longer path is not one a caller can name

// The path of group below its project with a closing separator, written into buffer;
// false when a name is missing or the path does not fit.
bool writeGroupPath(const EventGroupI* group, char* buffer, size_t* length) {
  const char* names[EventGroupI::MAX_DEPTH + 1];
  size_t count = 0;
  for (const EventGroupI* g = group; g != nullptr; g = g->parent) {
    if (g->name.get() == nullptr || count == sizeof names / sizeof names[0] - 1) return false;
    names[count++] = g->name.get();
  }
  size_t at = 0;
  while (count-- != 0) {
    size_t n = std::strlen(names[count]);
    if (at + n + 1 > MAX_PATH_BYTES) return false;
    std::memcpy(buffer + at, names[count], n);
    at += n;
    buffer[at++] = '/';
  }
  *length = at;
  return true;
}

// The path of event below its project, written into buffer, whose first *prefixOf bytes
// hold the path of the group *prefixGroup once *prefixKnown: events of one group come one after another, so
// that their group's path is written once. False when a name is missing or the path does
// not fit.
bool writePath(const EventI& event, char* buffer, size_t* length, bool* prefixKnown, const EventGroupI** prefixGroup,
               size_t* prefixOf, bool* prefixOk) {
  if (!*prefixKnown || event.group != *prefixGroup) {
    *prefixKnown = true;
    *prefixGroup = event.group;
    *prefixOk = writeGroupPath(event.group, buffer, prefixOf);
  }
  if (!*prefixOk || event.name.get() == nullptr) return false;
  size_t n = std::strlen(event.name.get());
  if (*prefixOf + n + 1 > MAX_PATH_BYTES) return false;
  std::memcpy(buffer + *prefixOf, event.name.get(), n);
  *length = *prefixOf + n;
  return true;
}

}  // namespace

FMOD_RESULT EventPathIndex::build(const EventProjectI& project) {
  const PodArray<EventI*>& all = project.eventTable;
  size_t events = all.count();
  size_t size = 8;
  while (size < events * 2) size *= 2;
  PodArray<Slot> slots;
  PodArray<char> paths;
  FMOD_RESULT r = slots.resize(size);
  if (r != FMOD_OK) return r;
  char path[MAX_PATH_BYTES];
  size_t room = 0;
  bool prefixKnown = false;
  const EventGroupI* prefixGroup = nullptr;
  size_t prefixOf = 0;
  bool prefixOk = false;
  for (size_t i = 0; i < events; ++i) {
    size_t length;
    if (!writePath(*all[i], path, &length, &prefixKnown, &prefixGroup, &prefixOf, &prefixOk)) continue;
    size_t offset = paths.count();
    if (offset > UINT32_MAX - MAX_PATH_BYTES) return FMOD_ERR_MEMORY;
    if (offset + length + 1 > room) {
      room = offset + length + 1 > 2 * room ? offset + length + 1 : 2 * room;
      r = paths.reserve(room);
      if (r != FMOD_OK) return r;
    }
    paths.resize(offset + length + 1);  // within the room reserved
    std::memcpy(&paths[offset], path, length);
    paths[offset + length] = 0;
    uint64_t hash = hashIgnoreCase(path, length);
    size_t at = size_t(hash) & (size - 1);
    while (slots[at].event != nullptr) at = (at + 1) & (size - 1);
    slots[at] = Slot{hash, all[i], uint32_t(offset)};
  }
  slots_.swap(slots);
  paths_.swap(paths);
  return FMOD_OK;
}

EventI* EventPathIndex::find(const char* path, size_t length) const {
  size_t size = slots_.count();
  if (size == 0) return nullptr;
  uint64_t hash = hashIgnoreCase(path, length);
  for (size_t at = size_t(hash) & (size - 1);; at = (at + 1) & (size - 1)) {
    const Slot& slot = slots_[at];
    if (slot.event == nullptr) return nullptr;
    if (slot.hash == hash && equalsIgnoreCase(&paths_[slot.path], path, length)) return slot.event;
  }
}

}  // namespace FMOD
