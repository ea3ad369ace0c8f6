// The music records shared by several chunks (name listings, conditions) and the cue,
// parameter and scene chunks.
#include <cstring>
#include <new>

#include "audio_formats/project/MusicChunks.h"
#include "platform/audiokit/NameCopy.h"
#include "platform/audiokit/Memory.h"

namespace FMOD {

namespace {
// Reads name listings and conditions on behalf of the other music chunks, and fills the cue,
// parameter and scene repositories. A listing or condition is built in full before its owner
// adopts it, so a failed read does not leave a half-filled one behind. Stored counts are checked
// against the file before memory is taken for them, and record ids then go into a lookup beside
// their index. Several reads in a row often go unchecked: the code relies on the cursor keeping a
// failure until ok() or result() is asked.
constexpr uint32_t TAG_ENTL = chunkId("entl");
constexpr uint32_t TAG_PRMH = chunkId("prmh");
constexpr uint32_t TAG_PRMD = chunkId("prmd");
constexpr uint32_t TAG_SCNH = chunkId("scnh");
constexpr uint32_t TAG_SCND = chunkId("scnd");
constexpr uint32_t TAG_CC = chunkId("cc  ");
constexpr uint32_t TAG_CMS = chunkId("cms ");
constexpr uint32_t TAG_CPRM = chunkId("cprm");

// The size stored in a chunk header counts these bytes too, so a chunk with no body has size 8.
constexpr uint64_t HEADER_BYTES = 8;
// A stored flag byte (a constant condition's value, a parameter condition's negate) is
// true only when it is exactly this.
constexpr uint8_t STORED_TRUE = 1;

// With this flag set the cue repository keeps bare ids in place of its listing, and the parameter
// repository skips its listing chunk.
bool dropsNames(const EventSystemI& system) { return (system.eventInitFlags() & EVENT_INIT_DONTUSENAMES) != 0; }

// Points the count entries at the names of the block; false when it holds fewer zeros.
bool splitNames(char* names, uint32_t bytes, FMOD_MUSIC_ENTITY* entries, uint32_t count) {
  // With no entries there is no entries[0] to fill below, and a block of any length is accepted.
  if (count == 0) return true;
  uint32_t named = 0;
  entries[0].name = names;
  // Takes "a\0bc\0" with count 2: the zero at byte 1 puts name 1 at byte 2, and the zero at byte 4
  // is the second, which ends the search with true. With count 3 the block runs out after two
  // zeros and the result is false. Bytes after the last needed zero are ignored.
  for (uint32_t at = 0; at < bytes; at += 8) {
    uint64_t w = ~uint64_t(0);  // bytes past the block count as non-zero
    std::memcpy(&w, names + at, bytes - at < 8 ? bytes - at : 8);
    // Clearing the lowest set bit moves on to the next zero byte of the same word, so several
    // short names in one word are all found.
    for (uint64_t zeros = zeroByteFlags(w); zeros != 0; zeros &= zeros - 1) {
      if (++named == count) return true;
      entries[named].name = names + at + firstFlaggedByte(zeros) + 1;
    }
  }
  return false;
}
}  // namespace

FMOD_RESULT read_entity_listing_chunk(MusicEntityListing* listing, ProjectCursor& file) {
  uint16_t count, namesBytes;
  file.u16(&count);
  file.u16(&namesBytes);
  // One check covers both arrays: 3 ids and 20 bytes of names ask for 3 * 4 + 20 = 32 bytes. The
  // sum is made in 64 bits and checked before either allocation.
  FMOD_RESULT r = file.checkCount(uint64_t(count) * 4 + namesBytes, 1);
  if (r != FMOD_OK) return r;
  auto* entries = static_cast<FMOD_MUSIC_ENTITY*>(Memory::calloc(size_t(count) * sizeof(FMOD_MUSIC_ENTITY)));
  char* names = static_cast<char*>(Memory::calloc(namesBytes));
  if (entries == nullptr || names == nullptr) {
    Memory::free(entries);
    Memory::free(names);
    return refuse(file, FMOD_ERR_MEMORY);
  }
  // The ids lie side by side, the entries hold them beside their names.
  const uint8_t* ids = file.here();
  for (uint32_t i = 0; i < count; ++i) std::memcpy(&entries[i].id, ids + 4 * i, 4);
  file.skip(uint32_t(count) * 4);
  file.bytes(names, namesBytes);
  // Each of the N names must end at a zero inside the block: name i starts after the
  // block's i-th zero. Names are short and come by the thousand, so the zeros are found a
  // word at a time rather than by a search per name.
  if (file.ok() && !splitNames(names, namesBytes, entries, count)) refuse(file, FMOD_ERR_FILE_BAD);
  if (!file.ok()) {
    Memory::free(entries);
    Memory::free(names);
    return file.result();
  }
  // The listing takes over both blocks here, which is why the failure paths above free them and
  // this one does not.
  listing->adopt(entries, count, names);
  return FMOD_OK;
}

namespace {
template <typename C, typename... Args>
C* makeCondition(ConditionSlot* slot, Args... args) {
  // Without a slot the condition is allocated on its own, and this is the one path that can give
  // null. With a slot it is built inside the caller's memory, which must stay in place while the
  // condition is used; inBlock records the difference.
  if (slot == nullptr) return new (nothrow) C(args...);
  C* c = new (static_cast<void*>(slot)) C(args...);
  c->inBlock = true;
  return c;
}
}  // namespace

FMOD_RESULT read_condition_chunk(Condition* condition, const ChunkHeader& header, ProjectCursor& file,
                                 uint32_t fileversion, ConditionSlot* slot) {
  // A header with no body stands for "no condition" and clears whatever was held.
  if (header.size == 8) {
    condition->reset(nullptr);
    return FMOD_OK;
  }
  ChunkHeader type;
  FMOD_RESULT r = readChunkHeader(file, fileversion, &type);
  if (r != FMOD_OK) return r;
  ConditionObject* object = nullptr;
  if (type.id == TAG_CC) {
    uint8_t value;
    // The stored values are read into locals before an object is made, so a file that ends early
    // leaves the condition as it was.
    if (file.u8(&value) != FMOD_OK) return file.result();
    object = makeCondition<ConstantCondition>(slot, value == STORED_TRUE);
  } else if (type.id == TAG_CMS) {
    uint8_t test;
    uint32_t themeId, cueId;
    file.u8(&test);
    file.u32(&themeId);
    if (file.u32(&cueId) != FMOD_OK) return file.result();
    auto* c = makeCondition<MusicStateCondition>(slot);
    if (c != nullptr) {
      c->test = test;
      c->themeId = themeId;
      c->cueId = cueId;
    }
    object = c;
  } else if (type.id == TAG_CPRM) {
    uint8_t comparison, negate;
    uint32_t parameterId;
    float first, second;
    file.u8(&comparison);
    file.u8(&negate);
    file.u32(&parameterId);
    file.f32(&first);
    if (file.f32(&second) != FMOD_OK) return file.result();
    auto* c = makeCondition<ParameterCondition>(slot);
    if (c != nullptr) {
      c->comparison = comparison;
      c->negate = negate == STORED_TRUE;
      c->parameterId = parameterId;
      c->firstValue = first;
      c->secondValue = second;
    }
    object = c;
  } else {
    // The type cannot be skipped as an unknown sub-chunk would be, since the caller would be left
    // without the condition it asked for.
    return refuse(file, FMOD_ERR_INTERNAL);
  }
  if (object == nullptr) return refuse(file, FMOD_ERR_MEMORY);
  condition->reset(object);
  return FMOD_OK;
}

FMOD_RESULT CoreCueRepository::readChunk(const ChunkHeader& header, ProjectCursor& file, uint32_t fileversion,
                                         const EventSystemI& system) {
  // The header is already behind the cursor but is counted in its size: at position 108 with size
  // 40 the chunk ends at 108 + 40 - 8 = 140.
  const uint64_t end = uint64_t(file.position()) + header.size - 8;
  while (file.ok() && file.position() < end) {
    ChunkHeader sub;
    if (readChunkHeader(file, fileversion, &sub) != FMOD_OK) break;
    if (sub.id != TAG_ENTL) {
      skipChunk(file, sub);
      continue;
    }
    MusicEntityListing read;
    if (read_entity_listing_chunk(&read, file) != FMOD_OK) break;
    // Without names the ids stay known: in the table, and in stored order beside it.
    const bool keepIds = dropsNames(system);
    // When names are kept idList is sized to zero, so the second loop below does nothing.
    if (ids.init(read.count()) != FMOD_OK || idList.resize(keepIds ? read.count() : 0) != FMOD_OK) {
      refuse(file, FMOD_ERR_MEMORY);
      break;
    }
    for (uint32_t i = 0; i < read.count(); ++i) ids.insert(read.entry(i).id, i);
    for (uint32_t i = 0; i < idList.count(); ++i) idList[i] = read.entry(i).id;
    // The ids must be copied out before this swap, because afterwards read holds the previous
    // listing and frees the new one's place in this scope. A further listing in the chunk replaces
    // this one.
    listing.swap(read);
    if (keepIds) listing.reset();
  }
  return file.result();
}

FMOD_RESULT CoreParameterRepository::readChunk(const ChunkHeader& header, ProjectCursor& file, uint32_t fileversion,
                                               const EventSystemI& system) {
  const uint64_t end = uint64_t(file.position()) + header.size - 8;
  uint16_t count;
  expectChunk(file, fileversion, TAG_PRMH);
  file.u16(&count);
  // A parameter record is a header and an id, 12 bytes, so a count of 100 needs 1200 bytes in the
  // file.
  if (file.checkCount(count, HEADER_BYTES + 4) != FMOD_OK) return file.result();
  if (records.create(count) != FMOD_OK || lookup.init(count) != FMOD_OK) return refuse(file, FMOD_ERR_MEMORY);
  for (uint32_t i = 0; i < count && file.ok(); ++i) {
    expectChunk(file, fileversion, TAG_PRMD);
    // The lookup stores the index into records, so the records must keep their order once their
    // ids are entered.
    if (file.u32(&records[i].id) == FMOD_OK) lookup.insert(records[i].id, i);
  }
  while (file.ok() && file.position() < end) {
    ChunkHeader sub;
    if (readChunkHeader(file, fileversion, &sub) != FMOD_OK) break;
    if (sub.id == TAG_ENTL && !dropsNames(system)) {
      read_entity_listing_chunk(&listing, file);
    } else {
      skipChunk(file, sub);
    }
  }
  return file.result();
}

FMOD_RESULT CoreSceneRepository::readChunk(const ChunkHeader&, ProjectCursor& file, uint32_t fileversion,
                                           const EventSystemI&) {
  uint16_t count;
  expectChunk(file, fileversion, TAG_SCNH);
  file.u16(&count);
  // The least a scene takes is 14 bytes: header, id and a pair count of zero.
  if (file.checkCount(count, HEADER_BYTES + 4 + 2) != FMOD_OK) return file.result();
  if (records.create(count) != FMOD_OK || lookup.init(count) != FMOD_OK) return refuse(file, FMOD_ERR_MEMORY);
  for (uint32_t i = 0; i < count && file.ok(); ++i) {
    CoreScene& scene = records[i];
    uint16_t pairs;
    expectChunk(file, fileversion, TAG_SCND);
    file.u32(&scene.id);
    file.u16(&pairs);
    if (file.checkCount(pairs, sizeof(CueThemePair)) != FMOD_OK) break;
    if (scene.pairs.resize(pairs) != FMOD_OK) return refuse(file, FMOD_ERR_MEMORY);
    // The pairs are copied as stored, so the memory layout of CueThemePair is also the file layout
    // and cannot change alone. The scene becomes findable by id once its pairs are in.
    if (file.bytes(scene.pairs.data(), uint32_t(pairs) * sizeof(CueThemePair)) == FMOD_OK) {
      lookup.insert(scene.id, i);
    }
  }
  return file.result();
}

}  // namespace FMOD
