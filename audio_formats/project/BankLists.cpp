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

// The (bank position, subsound index) pairs seen so far in one group, so that each enters
// its list once however many events play it. One table serves every group of a build: a
// new round forgets the last group's pairs without touching the table, which grows as
// pairs arrive and stays at most half full.
class SeenPairs {
 public:
  void nextRound() {
    ++round_;
    used_ = 0;
  }
  // *isNew tells whether the pair was not there before (it is now); FMOD_ERR_MEMORY when
  // the table cannot grow.
  FMOD_RESULT insert(uint32_t bankPosition, int32_t index, bool* isNew) {
    if ((used_ + 1) * 2 > slots_.count()) {
      FMOD_RESULT r = grow();
      if (r != FMOD_OK) return r;
    }
    uint64_t key = uint64_t(bankPosition) << 32 | uint32_t(index);
    Slot* at = find(slots_, key);
    *isNew = at->round != round_;
    if (*isNew) {
      *at = Slot{key, round_};
      ++used_;
    }
    return FMOD_OK;
  }

 private:
  struct Slot {
    uint64_t key;
    uint32_t round;  // the round that filled it; older rounds count as empty
  };
  // Every bit of the key reaches the low bits the table is indexed by: bank and subsound
  // sit in different halves of it.
  static uint64_t mix(uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
  }
  // The slot holding key in this round, or the empty one where it belongs.
  Slot* find(PodArray<Slot>& slots, uint64_t key) const {
    size_t mask = slots.count() - 1;
    for (size_t at = size_t(mix(key)) & mask;; at = (at + 1) & mask) {
      if (slots[at].round != round_ || slots[at].key == key) return &slots[at];
    }
  }
  FMOD_RESULT grow() {
    PodArray<Slot> grown;
    size_t size = slots_.count() < 64 ? 64 : slots_.count() * 2;
    FMOD_RESULT r = grown.resize(size);  // zero-filled: round 0 is no round
    if (r != FMOD_OK) return r;
    for (size_t i = 0; i < slots_.count(); ++i) {
      if (slots_[i].round == round_) *find(grown, slots_[i].key) = slots_[i];
    }
    slots_.swap(grown);
    return FMOD_OK;
  }
  PodArray<Slot> slots_;
  size_t used_ = 0;
  uint32_t round_ = 0;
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
  // Forgets banks, for the next group.
  void reset(PodArray<SoundBank*>& banks) {
    for (size_t i = 0; i < banks.count(); ++i) {
      if (int32_t* at = slot(banks[i])) *at = -1;
    }
  }

 private:
  const SoundBank* base_ = nullptr;
  PodArray<int32_t> positions_;
};

// What one group's waveforms ask for, gathered before its lists are made, so that each
// list and its indices get their room at once. Kept from group to group.
struct Gathered {
  PodArray<SoundBank*> banks;    // in first-seen order: a list's position
  PodArray<uint32_t> counts;     // distinct indices of each bank
  PodArray<uint64_t> pairs;      // position << 32 | index, each once, in first-seen order
  SeenPairs seen;
  BankPositions positions;
};

// The position of bank in the group's banks, appended when it is not there yet.
FMOD_RESULT positionOf(Gathered& g, SoundBank* bank, uint32_t* out) {
  int32_t* known = g.positions.slot(bank);
  if (known != nullptr && *known >= 0) {
    *out = uint32_t(*known);
    return FMOD_OK;
  }
  if (known == nullptr) {  // a bank of no project's list: looked for one by one
    for (size_t i = 0; i < g.banks.count(); ++i) {
      if (g.banks[i] == bank) {
        *out = uint32_t(i);
        return FMOD_OK;
      }
    }
  }
  if (g.banks.count() == EventGroupI::MAX_BANKS) return FMOD_ERR_MEMORY;
  FMOD_RESULT r = g.banks.append(bank);
  if (r == FMOD_OK) r = g.counts.append(0);
  if (r != FMOD_OK) return r;
  *out = uint32_t(g.banks.count() - 1);
  if (known != nullptr) *known = int32_t(*out);
  return FMOD_OK;
}

FMOD_RESULT gather(const EventGroupI& group, Gathered& g) {
  g.banks.resize(0);
  g.counts.resize(0);
  g.pairs.resize(0);
  g.seen.nextRound();
  FMOD_RESULT r = FMOD_OK;
  for (const EventI* event : group.events) {
    r = forEachWaveform(*event, [&g](SoundBank* bank, int32_t index) -> FMOD_RESULT {
      uint32_t position = 0;
      FMOD_RESULT found = positionOf(g, bank, &position);
      if (found != FMOD_OK) return found;
      bool isNew = false;
      FMOD_RESULT inserted = g.seen.insert(position, index, &isNew);
      if (inserted != FMOD_OK || !isNew) return inserted;
      if (g.counts[position] + 1 >= EventGroupI::MAX_BANK_SUBSOUNDS) return FMOD_ERR_EVENT_MAXPROJECTS;
      ++g.counts[position];
      return g.pairs.append(uint64_t(position) << 32 | uint32_t(index));
    });
    if (r != FMOD_OK) break;
  }
  g.positions.reset(g.banks);
  return r;
}

// The group's lists from what gather found: the lists and their indices lie in the
// project's object storage (a rebuild leaves the old room there until the project goes).
FMOD_RESULT buildOwnLists(EventGroupI& group, Gathered& g) {
  group.bankLists.clear();
  FMOD_RESULT r = gather(group, g);
  if (r != FMOD_OK) return r;
  size_t n = g.banks.count();
  if (n == 0) return FMOD_OK;
  TypedMemPool* storage = group.project != nullptr ? &group.project->objects : nullptr;
  OwnedList<EventGroupBankList>& lists = group.bankLists;
  r = storage != nullptr ? storage->reserveList(lists, n) : lists.reserveMore(n);
  if (r != FMOD_OK) return r;
  char* objects = nullptr;
  int32_t* indices = nullptr;
  if (storage != nullptr) {
    objects = static_cast<char*>(storage->carve(n * sizeof(EventGroupBankList)));
    indices = static_cast<int32_t*>(storage->carve((g.pairs.count() + n) * sizeof(int32_t)));
    if (objects == nullptr || indices == nullptr) return FMOD_ERR_MEMORY;
  }
  for (size_t i = 0; i < n; ++i) {
    EventGroupBankList* list = nullptr;
    if (objects != nullptr) {
      list = new (objects + i * sizeof(EventGroupBankList)) EventGroupBankList();
      list->inBlock = true;
      list->subsoundIndices.useRoom(indices, g.counts[i] + 1);
      indices += g.counts[i] + 1;
    } else {
      list = new (nothrow) EventGroupBankList();
      if (list == nullptr) return FMOD_ERR_MEMORY;
      r = list->subsoundIndices.reserve(g.counts[i] + 1);
      if (r != FMOD_OK) {
        destroy(list);
        return r;
      }
    }
    list->bank = g.banks[i];
    lists.append(list);  // room reserved above
  }
  // Every append below stays within the room each list was given.
  for (size_t i = 0; i < g.pairs.count(); ++i) {
    lists[size_t(g.pairs[i] >> 32)]->subsoundIndices.append(int32_t(uint32_t(g.pairs[i])));
  }
  for (EventGroupBankList* list : lists) list->subsoundIndices.append(EventGroupBankList::END);
  return FMOD_OK;
}

FMOD_RESULT buildTree(EventGroupI& group, Gathered& g) {
  FMOD_RESULT r = buildOwnLists(group, g);
  if (r != FMOD_OK) return r;
  for (EventGroupI* sub : group.subgroups) {
    r = buildTree(*sub, g);
    if (r != FMOD_OK) return r;
  }
  return FMOD_OK;
}

}  // namespace

FMOD_RESULT EventGroupI::buildSoundBankList() {
  Gathered g;
  FMOD_RESULT r = project != nullptr ? g.positions.init(*project) : FMOD_OK;
  if (r != FMOD_OK) return r;
  return buildTree(*this, g);
}

FMOD_RESULT EventGroupI::buildSoundBankLists(EventProjectI& project) {
  Gathered g;
  FMOD_RESULT r = g.positions.init(project);
  for (size_t i = 0; r == FMOD_OK && i < project.groups.count(); ++i) r = buildTree(*project.groups[i], g);
  return r;
}

}  // namespace FMOD
