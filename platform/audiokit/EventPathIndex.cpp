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

// The path of event below its project, written into buffer; false when a name is missing
// or the path does not fit.
bool writePath(const EventI& event, char* buffer, size_t* length) {
  const char* names[EventGroupI::MAX_DEPTH + 1];
  size_t count = 0;
  if (event.name.get() == nullptr) return false;
  names[count++] = event.name.get();
  for (const EventGroupI* g = event.group; g != nullptr; g = g->parent) {
    if (g->name.get() == nullptr || count == sizeof names / sizeof names[0]) return false;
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
  *length = at - 1;  // without the last separator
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
  for (size_t i = 0; i < events; ++i) {
    size_t length;
    if (!writePath(*all[i], path, &length)) continue;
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
