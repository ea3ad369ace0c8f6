// The banks each group's events play from and the subsounds they need of each: gathered
// from the waveforms of the events' sound definitions once the project is resolved.
#include <new>

#include "platform/audiokit/EventGroupI.h"
#include "platform/audiokit/EventImpl.h"
#include "platform/audiokit/SoundDef.h"

namespace FMOD {

namespace {

// Every bank subsound that a sound's definition plays, in entry order.
template <typename Visit>
FMOD_RESULT forEachWaveform(const EventSound& sound, Visit&& visit) {
  if (sound.soundDef == nullptr) return FMOD_OK;
  for (const SoundDefEntry& entry : sound.soundDef->entries) {
    if (entry.type != SoundDefEntry::WAVEFORM || entry.bank == nullptr) continue;
    FMOD_RESULT r = visit(entry.bank, int32_t(entry.indexInBank));
    if (r != FMOD_OK) return r;
  }
  return FMOD_OK;
}

template <typename Visit>
FMOD_RESULT forEachWaveform(const EventI& event, Visit&& visit) {
  if (event.simple != nullptr && event.simple->sound != nullptr) return forEachWaveform(*event.simple->sound, visit);
  if (event.complex == nullptr) return FMOD_OK;
  for (const EventLayer* layer : event.complex->layers) {
    for (const EventSound* sound : layer->sounds) {
      FMOD_RESULT r = forEachWaveform(*sound, visit);
      if (r != FMOD_OK) return r;
    }
  }
  return FMOD_OK;
}

// The (bank position, subsound index) pairs seen so far, so that each enters its list once
// however many events play it.
class SeenPairs {
 public:
  FMOD_RESULT init(size_t expected) {
    size_t size = 16;
    while (size < expected * 2) size *= 2;
    FMOD_RESULT r = keys_.resize(size);
    if (r != FMOD_OK) return r;
    for (size_t i = 0; i < size; ++i) keys_[i] = EMPTY;
    return FMOD_OK;
  }
  // True when the pair is new (and now recorded).
  bool insert(uint32_t bankPosition, int32_t index) {
    uint64_t key = uint64_t(bankPosition) << 32 | uint32_t(index);
    size_t mask = keys_.count() - 1;
    for (size_t at = size_t((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;; at = (at + 1) & mask) {
      if (keys_[at] == key) return false;
      if (keys_[at] == EMPTY) {
        keys_[at] = key;
        return true;
      }
    }
  }

 private:
  static constexpr uint64_t EMPTY = ~uint64_t(0);  // bank positions stay below 256
  PodArray<uint64_t> keys_;
};

FMOD_RESULT buildOwnLists(EventGroupI& group) {
  group.bankLists.clear();
  size_t waveforms = 0;
  for (const EventI* event : group.events) {
    forEachWaveform(*event, [&](SoundBank*, int32_t) {
      ++waveforms;
      return FMOD_OK;
    });
  }
  if (waveforms == 0) return FMOD_OK;
  SeenPairs seen;
  FMOD_RESULT r = seen.init(waveforms);
  if (r != FMOD_OK) return r;
  OwnedList<EventGroupBankList>& lists = group.bankLists;
  for (const EventI* event : group.events) {
    r = forEachWaveform(*event, [&](SoundBank* bank, int32_t index) -> FMOD_RESULT {
      size_t position = 0;
      while (position < lists.count() && lists[position]->bank != bank) ++position;
      if (position == lists.count()) {
        if (lists.count() == EventGroupI::MAX_BANKS) return FMOD_ERR_MEMORY;
        EventGroupBankList* list = new (nothrow) EventGroupBankList();
        if (list == nullptr) return FMOD_ERR_MEMORY;
        FMOD_RESULT appended = lists.append(list);
        if (appended != FMOD_OK) {
          destroy(list);
          return appended;
        }
        list->bank = bank;
      }
      if (!seen.insert(uint32_t(position), index)) return FMOD_OK;
      PodArray<int32_t>& indices = lists[position]->subsoundIndices;
      if (indices.count() + 1 >= EventGroupI::MAX_BANK_SUBSOUNDS) return FMOD_ERR_EVENT_MAXPROJECTS;
      return indices.append(index);
    });
    if (r != FMOD_OK) return r;
  }
  for (EventGroupBankList* list : lists) {
    r = list->subsoundIndices.append(EventGroupBankList::END);
    if (r != FMOD_OK) return r;
  }
  return FMOD_OK;
}

}  // namespace

FMOD_RESULT EventGroupI::buildSoundBankList() {
  FMOD_RESULT r = buildOwnLists(*this);
  if (r != FMOD_OK) return r;
  for (EventGroupI* sub : subgroups) {
    r = sub->buildSoundBankList();
    if (r != FMOD_OK) return r;
  }
  return FMOD_OK;
}

}  // namespace FMOD
