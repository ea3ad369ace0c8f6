// The banks each group's events play from and the subsounds they need of each: gathered
// from the waveforms of the events' sound definitions once the project is resolved.
#include <new>

#include "platform/audiokit/EventGroupI.h"
#include "platform/audiokit/EventImpl.h"
#include "platform/audiokit/EventProjectI.h"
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
    for (size_t at = size_t(mix(key)) & mask;; at = (at + 1) & mask) {
      if (keys_[at] == key) return false;
      if (keys_[at] == EMPTY) {
        keys_[at] = key;
        return true;
      }
    }
  }

 private:
  static constexpr uint64_t EMPTY = ~uint64_t(0);  // bank positions stay below 256
  // Every bit of the key reaches the low bits the table is indexed by: bank and subsound
  // sit in different halves of it.
  static uint64_t mix(uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
  }
  PodArray<uint64_t> keys_;
};

// Where each of the project's banks stands in the list being built (-1: not yet in it),
// by the bank's position in the project, so that finding a bank's list costs the same
// however many banks the group uses.
class BankPositions {
 public:
  FMOD_RESULT init(const EventProjectI& project) {
    base_ = project.banks.count() != 0 ? &project.banks[0] : nullptr;
    FMOD_RESULT r = positions_.resize(project.banks.count());
    if (r != FMOD_OK) return r;
    for (size_t i = 0; i < positions_.count(); ++i) positions_[i] = -1;
    return FMOD_OK;
  }
  int32_t* slot(const SoundBank* bank) {
    if (base_ == nullptr || bank < base_ || bank >= base_ + positions_.count()) return nullptr;
    return &positions_[size_t(bank - base_)];
  }
  // Forgets the banks of lists, for the next group.
  void reset(const OwnedList<EventGroupBankList>& lists) {
    for (const EventGroupBankList* list : lists) {
      if (int32_t* at = slot(list->bank)) *at = -1;
    }
  }

 private:
  const SoundBank* base_ = nullptr;
  PodArray<int32_t> positions_;
};

// The list of bank within lists, appended when the group had none for it yet.
FMOD_RESULT listOf(OwnedList<EventGroupBankList>& lists, BankPositions& positions, SoundBank* bank, size_t* out) {
  int32_t* known = positions.slot(bank);
  if (known != nullptr && *known >= 0) {
    *out = size_t(*known);
    return FMOD_OK;
  }
  if (known == nullptr) {  // a bank of no project's list: looked for one by one
    for (size_t i = 0; i < lists.count(); ++i) {
      if (lists[i]->bank == bank) {
        *out = i;
        return FMOD_OK;
      }
    }
  }
  if (lists.count() == EventGroupI::MAX_BANKS) return FMOD_ERR_MEMORY;
  EventGroupBankList* list = new (nothrow) EventGroupBankList();
  if (list == nullptr) return FMOD_ERR_MEMORY;
  FMOD_RESULT r = lists.append(list);
  if (r != FMOD_OK) {
    destroy(list);
    return r;
  }
  list->bank = bank;
  *out = lists.count() - 1;
  if (known != nullptr) *known = int32_t(*out);
  return FMOD_OK;
}

FMOD_RESULT buildOwnLists(EventGroupI& group, BankPositions& positions) {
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
      FMOD_RESULT found = listOf(lists, positions, bank, &position);
      if (found != FMOD_OK) return found;
      if (!seen.insert(uint32_t(position), index)) return FMOD_OK;
      PodArray<int32_t>& indices = lists[position]->subsoundIndices;
      if (indices.count() + 1 >= EventGroupI::MAX_BANK_SUBSOUNDS) return FMOD_ERR_EVENT_MAXPROJECTS;
      return indices.append(index);
    });
    if (r != FMOD_OK) break;
  }
  positions.reset(lists);
  if (r != FMOD_OK) return r;
  for (EventGroupBankList* list : lists) {
    r = list->subsoundIndices.append(EventGroupBankList::END);
    if (r != FMOD_OK) return r;
  }
  return FMOD_OK;
}

FMOD_RESULT buildTree(EventGroupI& group, BankPositions& positions) {
  FMOD_RESULT r = buildOwnLists(group, positions);
  if (r != FMOD_OK) return r;
  for (EventGroupI* sub : group.subgroups) {
    r = buildTree(*sub, positions);
    if (r != FMOD_OK) return r;
  }
  return FMOD_OK;
}

}  // namespace

FMOD_RESULT EventGroupI::buildSoundBankList() {
  BankPositions positions;
  FMOD_RESULT r = project != nullptr ? positions.init(*project) : FMOD_OK;
  if (r != FMOD_OK) return r;
  return buildTree(*this, positions);
}

}  // namespace FMOD
