// Path index of a project's events: open addressing over the case-blind hash of the path,
// each hit confirmed against the event's own names, so no path text is stored.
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

// Whether path (length bytes) names event: its last part the event, the parts before it
// the groups above it up to a top group.
bool namesEvent(const EventI& event, const char* path, size_t length) {
  size_t end = length;
  const char* name = event.name.get();
  for (const EventGroupI* g = event.group;; g = g->parent) {
    size_t start = end;
    while (start != 0 && path[start - 1] != '/') --start;
    if (name == nullptr || !equalsIgnoreCase(name, path + start, end - start)) return false;
    if (g == nullptr) return start == 0;
    if (start == 0) return false;
    end = start - 1;
    name = g->name.get();
  }
}

}  // namespace

FMOD_RESULT EventPathIndex::build(const EventProjectI& project) {
  const PodArray<EventI*>& all = project.eventTable;
  size_t events = all.count();
  size_t size = 8;
  while (size < events * 2) size *= 2;
  PodArray<Slot> slots;
  FMOD_RESULT r = slots.resize(size);
  if (r != FMOD_OK) return r;
  char path[MAX_PATH_BYTES];
  for (size_t i = 0; i < events; ++i) {
    size_t length;
    if (!writePath(*all[i], path, &length)) continue;
    uint64_t hash = hashIgnoreCase(path, length);
    size_t at = size_t(hash) & (size - 1);
    while (slots[at].event != nullptr) at = (at + 1) & (size - 1);
    slots[at] = Slot{hash, all[i]};
  }
  slots_.swap(slots);
  return FMOD_OK;
}

EventI* EventPathIndex::find(const char* path, size_t length) const {
  size_t size = slots_.count();
  if (size == 0) return nullptr;
  uint64_t hash = hashIgnoreCase(path, length);
  for (size_t at = size_t(hash) & (size - 1);; at = (at + 1) & (size - 1)) {
    const Slot& slot = slots_[at];
    if (slot.event == nullptr) return nullptr;
    if (slot.hash == hash && namesEvent(*slot.event, path, length)) return slot.event;
  }
}

}  // namespace FMOD
