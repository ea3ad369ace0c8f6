// The music repositories' lookups, conditions, play modes, and the per-bank subsound
// lists worked out once the music is loaded.
#include "platform/audiokit/MusicRepositories.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/audiokit/Memory.h"
#include "platform/audiokit/SoundBank.h"

namespace FMOD {

// --- lookup by id

FMOD_RESULT MusicIdTable::init(size_t n) {
  // At most two thirds full: probes stay short and the table small.
  size_t capacity = 8;
  while (capacity < n + n / 2) capacity *= 2;
  // mask_ and the stored positions are 32 bits wide, which bounds the slot count. For n = 5 the
  // loop stops at 8 slots (7 needed), for n = 6 at 16 (9 needed).
  if (capacity > (size_t(1) << 31)) return FMOD_ERR_MEMORY;
  // Zero fill matters: position 0 marks a slot as empty, so a fresh table needs no further set-up.
  Slot* slots = static_cast<Slot*>(Memory::calloc(capacity * sizeof(Slot)));
  if (slots == nullptr) return FMOD_ERR_MEMORY;
  // The old slots go only once the new block is in hand, so a failure leaves the table usable.
  // Their entries are not carried over; the caller inserts again.
  Memory::free(slots_);
  slots_ = slots;
  mask_ = uint32_t(capacity - 1);
  return FMOD_OK;
}

namespace {
// The caller's mask keeps only low bits, and the low bits of the product depend only on the low
// bits of the id. Folding in id >> 16 lets ids that differ only in their upper half start at
// different slots.
inline uint32_t hashId(uint32_t id) { return (id * 0x9E3779B1u) ^ (id >> 16); }
}  // namespace

// Needs a successful init with room for every id inserted. The probe has no other end than a free
// slot or the same id, so it relies on the table never being full.
void MusicIdTable::insert(uint32_t id, uint32_t position) {
  for (uint32_t i = hashId(id) & mask_;; i = (i + 1) & mask_) {
    Slot& s = slots_[i];
    if (s.position == 0) {
      s.id = id;
      // Stored one higher so that position 0 differs from an empty slot: record 0 is kept as 1,
      // and find takes the 1 off again.
      s.position = position + 1;
      return;
    }
    if (s.id == id) return;
  }
}

int64_t MusicIdTable::find(uint32_t id) const {
  if (slots_ == nullptr) return -1;
  for (uint32_t i = hashId(id) & mask_;; i = (i + 1) & mask_) {
    const Slot& s = slots_[i];
    // An empty slot ends the search because entries are never removed one by one, so no gap can
    // open in a probe run. Testing it before the id also keeps id 0 from matching a zero-filled
    // slot.
    if (s.position == 0) return -1;
    if (s.id == id) return int64_t(s.position) - 1;
  }
}

void MusicIdTable::swap(MusicIdTable& other) {
  std::swap(slots_, other.slots_);
  std::swap(mask_, other.mask_);
}

// --- name listings

const char* MusicEntityListing::nameOf(uint32_t id) const {
  for (uint32_t i = 0; i < count_; ++i) {
    if (entries_[i].id == id) return entries_[i].name;
  }
  return nullptr;
}

// Takes ownership of both blocks. They must come from Memory, since reset frees them there, and
// must not be the ones already held, which are freed first.
void MusicEntityListing::adopt(FMOD_MUSIC_ENTITY* entries, uint32_t count, char* names) {
  reset();
  entries_ = entries;
  count_ = count;
  names_ = names;
}

void MusicEntityListing::reset() {
  Memory::free(entries_);
  Memory::free(names_);
  entries_ = nullptr;
  names_ = nullptr;
  count_ = 0;
}

void MusicEntityListing::swap(MusicEntityListing& other) {
  std::swap(entries_, other.entries_);
  std::swap(count_, other.count_);
  std::swap(names_, other.names_);
}

// --- conditions

void ConditionObject::release() {
  // The count starts at 1 for the creator. For an object placed in a ConditionSlot with inBlock
  // set, destroy runs the destructor only and the block stays with its owner. The count is a plain
  // integer, so sharing threads need their own locking.
  if (--refs_ == 0) destroy(this);
}

FMOD_RESULT ConstantCondition::evaluate(const MusicConditionContext&, bool* holds) const {
  *holds = value;
  return FMOD_OK;
}

FMOD_RESULT MusicStateCondition::evaluate(const MusicConditionContext& context, bool* holds) const {
  switch (test) {
    case THEME_ON_TOP:
      *holds = context.topTheme == themeId;
      break;
    // With no active cues the range is empty and the cue counts as inactive.
    case CUE_ACTIVE:
      *holds = std::find(context.activeCues, context.activeCues + context.activeCueCount, cueId) !=
               context.activeCues + context.activeCueCount;
      break;
    case NO_THEME:
      *holds = context.topTheme == 0;
      break;
    default:
      *holds = false;  // the engine sets no outcome for other tests
      break;
  }
  return FMOD_OK;
}

bool ParameterCondition::holdsFor(float value) const {
  // Compared as doubles, so the tolerance is not rounded to float. With a = 1 and b = 2, v = 1
  // fails BETWEEN but passes BETWEEN_OR_AT_BOUND.
  const double v = value, a = firstValue, b = secondValue;
  const bool nearA = std::fabs(v - a) < EQUAL_TOLERANCE;
  bool holds;
  switch (comparison) {
    case EQUAL: holds = nearA; break;
    case GREATER: holds = v > a; break;
    case GREATER_OR_EQUAL: holds = v > a || nearA; break;
    case LESS: holds = v < a; break;
    case LESS_OR_EQUAL: holds = v < a || nearA; break;
    case BETWEEN: holds = a < v && v < b; break;
    case BETWEEN_OR_AT_BOUND: holds = (a < v && v < b) || nearA || std::fabs(v - b) < EQUAL_TOLERANCE; break;
    default: holds = false; break;  // the engine sets no outcome for other comparisons
  }
  // Negation also covers the cases that fell through to false: an unknown comparison, or a NaN
  // value, holds when negate is set.
  return negate ? !holds : holds;
}

FMOD_RESULT ParameterCondition::evaluate(const MusicConditionContext& context, bool* holds) const {
  *holds = false;
  // A context without parameters is treated like a missing parameter: an error, with holds left
  // false whatever negate says.
  const CoreParameter* p = context.parameters != nullptr ? context.parameters->getParameter(parameterId) : nullptr;
  if (p == nullptr) return FMOD_ERR_INTERNAL;
  *holds = holdsFor(p->value);
  return FMOD_OK;
}

// No reference is added, the caller's moves in. The old one is dropped first, so passing the
// object already held works only if the caller brings a second reference.
void Condition::reset(ConditionObject* object) {
  if (object_ != nullptr) object_->release();
  object_ = object;
}

FMOD_RESULT Condition::evaluate(const MusicConditionContext& context, bool* holds) const {
  if (object_ == nullptr) {
    *holds = true;
    return FMOD_OK;
  }
  return object_->evaluate(context, holds);
}

// --- play modes

namespace {
// Indexed by id, so the order must follow the enum values 0 to 3. These modes carry no position,
// which lets all containers use the same four; the shared flag keeps release from freeing them.
PlayMode sharedModes[4] = {PlayMode(PlayMode::SEQUENTIAL, true), PlayMode(PlayMode::RANDOM, true),
                           PlayMode(PlayMode::RANDOM_NO_REPEAT, true), PlayMode(PlayMode::SHUFFLED, true)};
}  // namespace

PlayMode* PlayMode::sequential() { return &sharedModes[SEQUENTIAL]; }

FMOD_RESULT PlayMode::create(uint8_t id, uint32_t sampleCount, PlayMode** out) {
  *out = nullptr;
  if (id <= SHUFFLED) {
    *out = &sharedModes[id];
    return FMOD_OK;
  }
  if (id == SEQUENTIAL_GLOBAL || id == RANDOM_NO_REPEAT_GLOBAL) {
    PlayMode* mode = new (nothrow) PlayModeGlobalPosition(Id(id), sampleCount);
    if (mode == nullptr) return FMOD_ERR_MEMORY;
    *out = mode;
    return FMOD_OK;
  }
  if (id != SHUFFLE_GLOBAL) return FMOD_ERR_INTERNAL;
  PlayModeShuffleGlobal* mode = new (nothrow) PlayModeShuffleGlobal();
  if (mode == nullptr) return FMOD_ERR_MEMORY;
  if (mode->order.resize(sampleCount) != FMOD_OK) {
    // The mode has not been handed out yet, so it is freed here and the caller sees nullptr.
    destroy(mode);
    return FMOD_ERR_MEMORY;
  }
  drawOrder(mode->order.data(), sampleCount);
  *out = mode;
  return FMOD_OK;
}

void PlayMode::release(PlayMode* mode) {
  if (mode != nullptr && !mode->shared) destroy(mode);
}

void PlayMode::drawOrder(uint32_t* order, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) order[i] = i;
  // For n = 0 the start value wraps around, and the n > 1 test stops the loop before it is used.
  // The modulus is p, not p + 1, so a position never swaps with itself and no index ends in its
  // own place: n = 3 gives only 1,2,0 or 2,0,1.
  for (uint32_t p = n - 1; n > 1 && p >= 1; --p) std::swap(order[p], order[uint32_t(std::rand()) % p]);
}

// --- lookups

uint32_t CoreScene::getThemeForCue(uint32_t cueId) const {
  for (size_t i = 0; i < pairs.count(); ++i) {
    if (pairs[i].cueId == cueId) return pairs[i].themeId;
  }
  return 0;
}

namespace {
// The lookup must hold positions in this same records array. The pointer returned points into that
// array and lasts no longer than it does. A later record with a repeated id is stored but cannot
// be reached this way.
template <typename T>
T* lookUp(const ObjectArray<T>& records, const MusicIdTable& lookup, uint32_t id) {
  int64_t at = lookup.find(id);
  return at < 0 ? nullptr : &records[size_t(at)];
}
}  // namespace

CoreParameter* CoreParameterRepository::getParameter(uint32_t id) const { return lookUp(records, lookup, id); }
CoreScene* CoreSceneRepository::getScene(uint32_t id) const { return lookUp(records, lookup, id); }
CoreTheme* CoreThemeRepository::getTheme(uint32_t id) const { return lookUp(records, lookup, id); }
CoreTimeline* CoreTimelineRepository::getTimeline(uint32_t id) const { return lookUp(records, lookup, id); }
CoreSegment* CoreSegmentRepository::getSegment(uint32_t id) const { return lookUp(records, lookup, id); }
CoreLink* CoreLinkRepository::getLink(uint32_t id) const { return lookUp(records, lookup, id); }

FMOD_RESULT CoreLinkRepository::getLinksFromSegment(uint32_t segmentId, const uint32_t** linkIds,
                                                    uint32_t* count) const {
  *linkIds = nullptr;
  *count = 0;
  if (!bucketLookup.exists()) return FMOD_OK;
  int64_t at = bucketLookup.find(segmentId);
  if (at < 0) return FMOD_ERR_INTERNAL;
  LfsBucket& bucket = buckets[size_t(at)];
  // Exactly 32 links pass, 33 fail with the outputs still null and 0. The ids handed out stay the
  // repository's; the caller must not free them.
  if (bucket.linkIds.count() > MAX_LINKS_FROM_SEGMENT) return FMOD_ERR_INTERNAL;
  *linkIds = bucket.linkIds.data();
  *count = uint32_t(bucket.linkIds.count());
  return FMOD_OK;
}

// --- segments after loading

FMOD_RESULT CoreSegmentRepository::postLoadFixup() { return calcSoundBankUsage(); }

FMOD_RESULT CoreSegmentRepository::calcSoundBankUsage() {
  // Existing lists mean the work is done, so a repeated call changes nothing.
  if (bankLists.count() != 0) return FMOD_OK;
  // The banks in the order of their first use, then every use as one word (bank position
  // above, subsound below) sorted: each run of one bank is its list, ascending. Only the
  // samples that name a bank enter its list.
  PodArray<SoundBank*> banks;
  // Zero means the bank has not been met yet. Each sample's bankIndex must be below
  // projectBankCount, as it indexes this array unchecked.
  PodArray<uint32_t> orderOfBank;  // by the bank's position in its project, + 1
  PodArray<uint64_t> uses;
  if (orderOfBank.resize(projectBankCount) != FMOD_OK || uses.reserve(samples.count()) != FMOD_OK) {
    return FMOD_ERR_MEMORY;
  }
  for (const CoreSegment& segment : records) {
    for (const CoreMusicSample& sample : segment.container.samples) {
      if (sample.bank == nullptr) continue;
      uint32_t& order = orderOfBank[sample.bankIndex];
      if (order == 0) {
        if (banks.append(sample.bank) != FMOD_OK) return FMOD_ERR_MEMORY;
        order = uint32_t(banks.count());
      }
      // Subsound 7 of the second bank met becomes 0x0000000100000007, so sorting the plain numbers
      // orders by bank first, then by subsound.
      if (uses.append(uint64_t(order - 1) << 32 | sample.subsoundIndex) != FMOD_OK) return FMOD_ERR_MEMORY;
    }
  }
  if (banks.count() == 0) return FMOD_OK;
  uint64_t* u = uses.data();
  std::sort(u, u + uses.count());
  if (bankLists.create(banks.count()) != FMOD_OK) return FMOD_ERR_MEMORY;
  for (size_t k = 0; k < banks.count(); ++k) bankLists[k].bank = banks[k];
  for (size_t i = 0; i < uses.count(); ++i) {
    // Sorting puts repeats side by side. Uses A5, B2, A5, A1 give bank A the list 1, 5 and bank B
    // the list 2.
    if (i != 0 && u[i] == u[i - 1]) continue;
    if (bankLists[size_t(u[i] >> 32)].indices.append(uint32_t(u[i])) != FMOD_OK) {
      // Half-filled lists must go, or the check at the top would take them for a finished result
      // on the next call.
      bankLists.clear();
      return FMOD_ERR_MEMORY;
    }
  }
  return FMOD_OK;
}

FMOD_RESULT CoreSegmentRepository::loadSoundData() {
  for (SoundBankEntryList& list : bankLists) list.loaded = true;
  return FMOD_OK;
}

FMOD_RESULT CoreSegmentRepository::freeSoundData() {
  for (SoundBankEntryList& list : bankLists) list.loaded = false;
  return FMOD_OK;
}

void CoreSegmentRepository::reset() {
  for (CoreSegment& segment : records) {
    // Read without a null test: a container must keep a play mode at all times, which its
    // sequential default provides.
    PlayMode* mode = segment.container.playMode;
    if (mode->id == PlayMode::SEQUENTIAL_GLOBAL || mode->id == PlayMode::RANDOM_NO_REPEAT_GLOBAL) {
      static_cast<PlayModeGlobalPosition*>(mode)->position = -1;
    } else if (mode->id == PlayMode::SHUFFLE_GLOBAL) {
      // Only the position goes back; the order drawn at creation stays as it is.
      static_cast<PlayModeShuffleGlobal*>(mode)->position = -1;
    }
  }
}

void CoreSegmentRepository::getInfo(uint32_t* segmentCount, uint32_t* sampleCount, uint32_t* bankCount) const {
  // This local hides the member array of the same name. The bank count below stays 0 until
  // calcSoundBankUsage has built the lists.
  uint32_t samples = 0;
  for (const CoreSegment& segment : records) samples += segment.container.sampleCount();
  *segmentCount = uint32_t(records.count());
  *sampleCount = samples;
  *bankCount = uint32_t(bankLists.count());
}

// --- the seven together

MusicRepository* MusicRepository::create(Kind kind) {
  switch (kind) {
    case CUES: return new (nothrow) CoreCueRepository();
    case PARAMETERS: return new (nothrow) CoreParameterRepository();
    case SCENES: return new (nothrow) CoreSceneRepository();
    case THEMES: return new (nothrow) CoreThemeRepository();
    case TIMELINES: return new (nothrow) CoreTimelineRepository();
    case SEGMENTS: return new (nothrow) CoreSegmentRepository();
    case LINKS: return new (nothrow) CoreLinkRepository();
    default: return nullptr;
  }
}

void MusicRepositories::reset() {
  for (MusicRepository*& slot : slots_) {
    // Pointers obtained earlier through get or the typed accessors dangle after this.
    destroy(slot);
    slot = nullptr;
  }
}

FMOD_RESULT MusicRepositories::create() {
  // All seven or none, so that a failure leaves nothing half made.
  MusicRepository* made[MusicRepository::KIND_COUNT] = {};
  for (int k = 0; k < MusicRepository::KIND_COUNT; ++k) {
    made[k] = slots_[k] != nullptr ? nullptr : MusicRepository::create(MusicRepository::Kind(k));
    if (slots_[k] == nullptr && made[k] == nullptr) {
      // Only repositories made in this call are destroyed; those already in slots_ were left as
      // nullptr in made, which destroy skips.
      for (MusicRepository* m : made) destroy(m);
      return FMOD_ERR_MEMORY;
    }
  }
  // Nothing can fail from here on, so the slots are filled only when every missing kind was made.
  for (int k = 0; k < MusicRepository::KIND_COUNT; ++k) {
    if (made[k] != nullptr) slots_[k] = made[k];
  }
  return FMOD_OK;
}

// Ownership crosses both ways: the slot now owns repository, which must not be null, and the
// caller must destroy the returned one, nullptr if the slot was empty.
MusicRepository* MusicRepositories::replace(MusicRepository* repository) {
  MusicRepository* old = slots_[repository->kind];
  slots_[repository->kind] = repository;
  return old;
}

MusicRepository* MusicRepositories::forTag(uint32_t tag) const {
  MusicRepository::Kind kind = MusicRepository::kindOfTag(tag);
  // KIND_COUNT would index one past the end of slots_. A known tag also gives nullptr while its
  // slot is empty.
  return kind == MusicRepository::KIND_COUNT ? nullptr : slots_[kind];
}

}  // namespace FMOD
