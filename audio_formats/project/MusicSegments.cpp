// The theme, timeline, segment and link chunks of the music data, with the samples a
// segment plays and their file names.
#include <new>

#include "audio_formats/project/MusicChunks.h"
#include "platform/audiokit/EventProjectI.h"
#include "platform/audiokit/Memory.h"

namespace FMOD {

namespace {
// Fills the theme, timeline, segment and link repositories from their chunks, each a header with a
// count followed by that many records. Samples of all segments share one array, and link ids of
// all buckets share another. While these arrays grow, a container or bucket holds just a first
// index and a count; pointers are set after the last record is read, because growth may move the
// array. Sample file names come after that step, since they are written through those pointers.
// The file version decides which fields a record has and where its samples stand.
constexpr uint32_t TAG_THMH = chunkId("thmh");
constexpr uint32_t TAG_THM = chunkId("thm ");
constexpr uint32_t TAG_THMD = chunkId("thmd");
constexpr uint32_t TAG_COND = chunkId("cond");
constexpr uint32_t TAG_TLNH = chunkId("tlnh");
constexpr uint32_t TAG_TLND = chunkId("tlnd");
constexpr uint32_t TAG_SGMH = chunkId("sgmh");
constexpr uint32_t TAG_SGMD = chunkId("sgmd");
constexpr uint32_t TAG_SMPS = chunkId("smps");
constexpr uint32_t TAG_SMPH = chunkId("smph");
constexpr uint32_t TAG_SMP = chunkId("smp ");
constexpr uint32_t TAG_SMPF = chunkId("smpf");
constexpr uint32_t TAG_STR = chunkId("str ");
constexpr uint32_t TAG_SMPM = chunkId("smpm");
constexpr uint32_t TAG_LNKH = chunkId("lnkh");
constexpr uint32_t TAG_LNK = chunkId("lnk ");
constexpr uint32_t TAG_LNKD = chunkId("lnkd");
constexpr uint32_t TAG_LFSH = chunkId("lfsh");
constexpr uint32_t TAG_LFSD = chunkId("lfsd");

constexpr uint64_t HEADER_BYTES = 8;
// The fewest bytes a record can take, so that a count can be checked before allocation.
constexpr uint64_t MIN_THEME_BYTES = 2 * HEADER_BYTES + 4 + 3 + 4 + 2 + 2;
// 30 bytes: header, segment and theme ids, two single-byte fields and three four-byte ones. The
// timeline id and the sample data depend on the version, so they are left out of the minimum.
constexpr uint64_t MIN_SEGMENT_BYTES = HEADER_BYTES + 8 + 2 + 12;
constexpr uint64_t MIN_SAMPLE_BYTES = HEADER_BYTES + 4 + 4;
// 32 bytes: the two nested link headers, two ids, and a condition that is no more than its header.
// The flags are not counted because older versions do not store them.
constexpr uint64_t MIN_LINK_BYTES = 2 * HEADER_BYTES + 8 + HEADER_BYTES;
constexpr uint64_t MIN_BUCKET_BYTES = HEADER_BYTES + 4 + 2;
// Other bits in a stored link's flags are cleared when the link is read.
constexpr uint32_t LINK_FLAG_BITS =
    TransitionType::BEAT_FLAG | TransitionType::BAR_FLAG | TransitionType::END_FLAG;
// Subsound indices are signed in the kit's tables.
constexpr uint32_t FIRST_NEGATIVE_INDEX = 0x80000000u;

// n u32 words into a new array of n.
FMOD_RESULT readIds(ProjectCursor& file, uint16_t n, PodArray<uint32_t>* out) {
  // The count is checked before the array is sized, so a large count in a short file is refused
  // without an allocation. The words are then copied in one piece, in the byte order of the file.
  if (file.checkCount(n, 4) != FMOD_OK) return file.result();
  if (out->resize(n) != FMOD_OK) return refuse(file, FMOD_ERR_MEMORY);
  return file.bytes(out->data(), uint32_t(n) * 4);
}
}  // namespace

// --- themes

FMOD_RESULT CoreThemeRepository::readThmChunk(CoreTheme* theme, ProjectCursor& file, uint32_t fileversion) {
  expectChunk(file, fileversion, TAG_THMD);
  file.u32(&theme->id);
  file.u8(&theme->startMode);
  file.u8(&theme->transitionStyle);
  file.u8(&theme->syncStyle);
  file.u32(&theme->timeout);
  // For an older file nothing is read here and the theme keeps the crossfade it was constructed
  // with.
  if (fileversion >= ProjectVersion::MUSIC_THEME_CROSSFADE) file.u32(&theme->crossfade);
  uint16_t stops, starts;
  file.u16(&stops);
  readIds(file, stops, &theme->stopSegments);
  file.u16(&starts);
  // Each start segment has its id and a condition record of at least a header.
  if (file.checkCount(starts, 4 + HEADER_BYTES) != FMOD_OK) return file.result();
  readIds(file, starts, &theme->startSegments);
  if (!file.ok()) return file.result();
  if (theme->startConditions.create(starts) != FMOD_OK) return refuse(file, FMOD_ERR_MEMORY);
  // The ids are stored together first and the conditions follow in the same order, so
  // startConditions[i] belongs to startSegments[i].
  for (uint32_t i = 0; i < starts && file.ok(); ++i) {
    ChunkHeader cond;
    if (expectChunk(file, fileversion, TAG_COND, &cond) == FMOD_OK) {
      // No slot is passed, so each condition is allocated separately. The result is not looked at
      // here: a failure is kept in the cursor and ends the loop.
      read_condition_chunk(&theme->startConditions[i], cond, file, fileversion);
    }
  }
  return file.result();
}

FMOD_RESULT CoreThemeRepository::readChunk(const ChunkHeader&, ProjectCursor& file, uint32_t fileversion,
                                           const EventSystemI&) {
  uint16_t count;
  expectChunk(file, fileversion, TAG_THMH);
  file.u16(&count);
  if (file.checkCount(count, MIN_THEME_BYTES) != FMOD_OK) return file.result();
  if (records.create(count) != FMOD_OK || lookup.init(count) != FMOD_OK) return refuse(file, FMOD_ERR_MEMORY);
  for (uint32_t i = 0; i < count && file.ok(); ++i) {
    expectChunk(file, fileversion, TAG_THM);
    // A theme enters the lookup after its conditions have been read too, so an id never leads to a
    // partly read theme.
    if (readThmChunk(&records[i], file, fileversion) == FMOD_OK) lookup.insert(records[i].id, i);
  }
  return file.result();
}

// --- timelines

FMOD_RESULT CoreTimelineRepository::readChunk(const ChunkHeader&, ProjectCursor& file, uint32_t fileversion,
                                              const EventSystemI&) {
  uint16_t count;
  expectChunk(file, fileversion, TAG_TLNH);
  file.u16(&count);
  // A timeline record is a header and an id, 12 bytes in all.
  if (file.checkCount(count, HEADER_BYTES + 4) != FMOD_OK) return file.result();
  if (records.create(count) != FMOD_OK || lookup.init(count) != FMOD_OK) return refuse(file, FMOD_ERR_MEMORY);
  for (uint32_t i = 0; i < count && file.ok(); ++i) {
    expectChunk(file, fileversion, TAG_TLND);
    if (file.u32(&records[i].id) == FMOD_OK) lookup.insert(records[i].id, i);
  }
  return file.result();
}

// --- segments

// A sample's bank name and subsound index. The bank is the music project's bank of that
// name, compared without regard to letter case.
FMOD_RESULT CoreSegmentRepository::readSample(CoreMusicSample* sample, ProjectCursor& file,
                                              const EventSystemI& system) {
  uint32_t length;
  if (file.u32(&length) != FMOD_OK) return file.result();
  // The length is held to its limit before the name bytes are asked for.
  if (length > MAX_BANK_NAME_BYTES) return refuse(file, FMOD_ERR_MEMORY);
  if (file.need(length) != FMOD_OK) return file.result();
  // This points into the cursor's own bytes and is used again after the cursor has moved on, so
  // those bytes must stay in place until the bank is found.
  const char* name = reinterpret_cast<const char*>(file.here());
  // The name is compared as zero-terminated text, so its zero must lie inside it.
  if (length != 0 && firstZero(name, length) == length) return refuse(file, FMOD_ERR_FILE_BAD);
  file.skip(length);
  if (file.u32(&sample->subsoundIndex) != FMOD_OK) return file.result();
  // Refusing the upper half of the range keeps the index from turning negative when it is used as
  // a signed number: 0x7fffffff is the largest accepted.
  if (sample->subsoundIndex >= FIRST_NEGATIVE_INDEX) return refuse(file, FMOD_ERR_FILE_BAD);
  // An empty name means the sample has no bank; its index is kept and the bank fields stay as
  // constructed. The test comes after the index is read so that the cursor ends past the whole
  // sample.
  if (length == 0) return FMOD_OK;
  const EventProjectI* project = system.musicProject();
  if (project == nullptr) return refuse(file, FMOD_ERR_INTERNAL);
  FMOD_RESULT r = project->getSoundbank(name, &sample->bank);
  if (r != FMOD_OK) return refuse(file, r);
  // The index is the distance from the first bank, so this needs getSoundbank to return an element
  // of the project's banks array: a pointer to banks[3] gives 3.
  sample->bankIndex = uint32_t(sample->bank - &project->banks[0]);
  projectBankCount = uint32_t(project->banks.count());
  return FMOD_OK;
}

// The container's run of count samples begins at the end of the repository's array; where
// the array lies is known once every segment is read (placeSamples).
FMOD_RESULT CoreSegmentRepository::addSamples(CoreSampleContainer* container, uint32_t count) {
  // Containers of 2 and then 3 samples get firstSample 0 and 2, and the array ends with 5. An
  // index stays right when growTo moves the array, where a pointer would not. A failure is
  // returned without marking the cursor, which is left to the callers.
  const size_t first = samples.count();
  if (growTo(samples, first + count) != FMOD_OK) return FMOD_ERR_MEMORY;
  container->firstSample = uint32_t(first);
  container->samples = MusicRun<CoreMusicSample>(nullptr, count);
  return FMOD_OK;
}

// Turns first indices into pointers, so it must run after the last addSamples: growing the array
// later could leave these runs pointing at released memory.
void CoreSegmentRepository::placeSamples() {
  for (CoreSegment& segment : records) {
    CoreSampleContainer& c = segment.container;
    // An empty container keeps its null run, as its first index may be one past the end of the
    // array.
    if (c.samples.count() != 0) c.samples = MusicRun<CoreMusicSample>(&samples[c.firstSample], c.samples.count());
  }
}

FMOD_RESULT CoreSegmentRepository::readOldSampleData(CoreSegment* segment, ProjectCursor& file,
                                                     const EventSystemI& system) {
  // Before sample containers a segment had exactly one sample, stored as bare fields with no chunk
  // headers and no play mode. It is still put in the shared array, so later code finds both forms
  // in the same place.
  if (addSamples(&segment->container, 1) != FMOD_OK) return refuse(file, FMOD_ERR_MEMORY);
  return readSample(&samples[segment->container.firstSample], file, system);
}

FMOD_RESULT CoreSegmentRepository::readSampleContainerChunk(CoreSegment* segment, ProjectCursor& file,
                                                            uint32_t fileversion, const EventSystemI& system) {
  uint8_t modeId;
  uint32_t count;
  expectChunk(file, fileversion, TAG_SMPS);
  expectChunk(file, fileversion, TAG_SMPH);
  file.u8(&modeId);
  file.u32(&count);
  // The count sizes the shuffle order table, so it is checked before the play mode exists.
  if (file.checkCount(count, MIN_SAMPLE_BYTES) != FMOD_OK) return file.result();
  PlayMode* mode;
  // The new mode is made before the old one is released, so a refused mode id leaves the
  // container's mode as it was.
  if (PlayMode::create(modeId, count, &mode) != FMOD_OK) return refuse(file, FMOD_ERR_FILE_BAD);
  CoreSampleContainer& container = segment->container;
  PlayMode::release(container.playMode);
  container.playMode = mode;
  // A container without samples is valid: it has its play mode and an empty run.
  if (count == 0) return FMOD_OK;
  if (addSamples(&container, count) != FMOD_OK) return refuse(file, FMOD_ERR_MEMORY);
  for (uint32_t i = 0; i < count && file.ok(); ++i) {
    if (expectChunk(file, fileversion, TAG_SMP) == FMOD_OK) {
      // The array was grown for the whole run beforehand and readSample does not grow it, so this
      // reference holds during the read.
      readSample(&samples[container.firstSample + i], file, system);
    }
  }
  return file.result();
}

FMOD_RESULT CoreSegmentRepository::readSampleFilenamesChunk(ProjectCursor& file, uint32_t fileversion,
                                                            const ChunkHeader& header, const EventSystemI& system) {
  // Without this flag the names are not wanted, and the chunk is passed over using its own header.
  if ((system.eventInitFlags() & EVENT_INIT_USE_GUIDS_OFF_KEEP_INDICES) == 0) return skipChunk(file, header);
  uint32_t nameCount, blockBytes;
  expectChunk(file, fileversion, TAG_STR);
  file.u32(&nameCount);
  if (file.checkCount(nameCount, 4) != FMOD_OK) return file.result();
  // The starts are worked out from the zeros in the block instead, which also proves that each
  // name ends inside it.
  file.skip(nameCount * 4);  // the names' offsets, not used
  file.u32(&blockBytes);
  if (file.need(blockBytes) != FMOD_OK) return file.result();
  // Each name needs at least its zero, so more names than bytes cannot be.
  if (nameCount > blockBytes) return refuse(file, FMOD_ERR_FILE_BAD);
  char* block = static_cast<char*>(Memory::alloc(blockBytes));
  PodArray<uint32_t> starts;
  if (block == nullptr || starts.resize(nameCount) != FMOD_OK) {
    Memory::free(block);
    return refuse(file, FMOD_ERR_MEMORY);
  }
  file.bytes(block, blockBytes);
  uint32_t at = 0;
  for (uint32_t i = 0; i < nameCount; ++i) {
    // firstZero gives the length it was handed when there is no zero. For "a.wav\0b.wav\0", 12
    // bytes, the names start at 0 and 6 and the search ends at 12; a third name would find nothing
    // left, and 12 + 0 >= 12 refuses it.
    uint32_t length = firstZero(block + at, blockBytes - at);
    if (at + length >= blockBytes) {
      refuse(file, FMOD_ERR_FILE_BAD);
      break;
    }
    starts[i] = at;
    at += length + 1;
  }
  uint32_t mappings;
  expectChunk(file, fileversion, TAG_SMPM);
  file.u32(&mappings);
  // Each mapping is three words: segment id, sample index, name index. The result is not tested
  // here because the loop condition sees a failure before the first mapping.
  file.checkCount(mappings, 12);
  for (uint32_t i = 0; i < mappings && file.ok(); ++i) {
    uint32_t segmentId, sampleIndex, nameIndex;
    file.u32(&segmentId);
    file.u32(&sampleIndex);
    if (file.u32(&nameIndex) != FMOD_OK) break;
    CoreSegment* segment = getSegment(segmentId);
    // All three values come from the file and are used to reach memory below, so each is checked
    // first. The sample index counts within its segment, not within the shared array.
    if (segment == nullptr || sampleIndex >= segment->container.sampleCount() || nameIndex >= nameCount) {
      refuse(file, FMOD_ERR_FILE_BAD);
      break;
    }
    // The name is not copied: the sample points into the block, so the block must live as long as
    // the samples. A second mapping for the same sample replaces the first.
    segment->container.samples[sampleIndex].fileName = block + starts[nameIndex];
  }
  // On success sampleNames takes the block, and it must not be freed here any more.
  if (!file.ok() || sampleNames.append(block) != FMOD_OK) {
    // Names mapped before the failure point into the block; the load fails, and the
    // repository with them.
    Memory::free(block);
    return refuse(file, FMOD_ERR_MEMORY);
  }
  return FMOD_OK;
}

FMOD_RESULT CoreSegmentRepository::readChunk(const ChunkHeader& header, ProjectCursor& file, uint32_t fileversion,
                                             const EventSystemI& system) {
  // Taken before anything of the body is read, as the position still marks the end of the chunk
  // header.
  const uint64_t end = uint64_t(file.position()) + header.size - 8;
  uint16_t count;
  expectChunk(file, fileversion, TAG_SGMH);
  file.u16(&count);
  if (file.checkCount(count, MIN_SEGMENT_BYTES) != FMOD_OK) return file.result();
  if (records.create(count) != FMOD_OK || lookup.init(count) != FMOD_OK) return refuse(file, FMOD_ERR_MEMORY);
  for (uint32_t i = 0; i < count && file.ok(); ++i) {
    CoreSegment& segment = records[i];
    expectChunk(file, fileversion, TAG_SGMD);
    file.u32(&segment.id);
    file.u32(&segment.themeId);
    if (fileversion >= ProjectVersion::MUSIC_TIMELINES) file.u32(&segment.timelineId);
    // Where the samples stand depends on the version: the old single sample comes between the ids
    // and the beat fields, the container after the step sequence. Moving either call would misread
    // all that follows.
    if (fileversion < ProjectVersion::MUSIC_SAMPLE_CONTAINER && file.ok()) readOldSampleData(&segment, file, system);
    file.u8(&segment.beatsPerBar);
    file.u8(&segment.beatUnit);
    file.f32(&segment.beatsPerMinute);
    file.f32(&segment.length);
    file.u32(&segment.stepSequence);
    if (fileversion >= ProjectVersion::MUSIC_SAMPLE_CONTAINER && file.ok()) {
      readSampleContainerChunk(&segment, file, fileversion, system);
    }
    // The file name mappings further on look segments up by id, so this must be done for the
    // segments before the sub-chunks are read.
    if (file.ok()) lookup.insert(segment.id, i);
  }
  if (!file.ok()) return file.result();
  // The run pointers must be set before the loop below, because readSampleFilenamesChunk writes
  // through them.
  placeSamples();
  while (file.ok() && file.position() < end) {
    ChunkHeader sub;
    if (readChunkHeader(file, fileversion, &sub) != FMOD_OK) break;
    // There is no body to read, and the header is already behind the cursor, so the loop still
    // moves forward.
    if (sub.size == 8) continue;
    if (sub.id == TAG_SMPF) {
      readSampleFilenamesChunk(file, fileversion, sub, system);
    } else {
      skipChunk(file, sub);
    }
  }
  return file.result();
}

// --- links

FMOD_RESULT CoreLinkRepository::readLnkChunk(CoreLink* link, ConditionSlot* slot, ProjectCursor& file,
                                             uint32_t fileversion) {
  expectChunk(file, fileversion, TAG_LNKD);
  file.u32(&link->id);
  file.u32(&link->endSegmentId);
  if (fileversion >= ProjectVersion::MUSIC_LINK_FLAGS) {
    file.u32(&link->flags);
    // Bits other than beat, bar and end are dropped here, so later code need not expect them.
    link->flags &= LINK_FLAG_BITS;
  }
  ChunkHeader cond;
  if (expectChunk(file, fileversion, TAG_COND, &cond) != FMOD_OK) return file.result();
  // The condition is built in the slot given by the caller instead of in an allocation of its own.
  return read_condition_chunk(&link->condition, cond, file, fileversion, slot);
}

// The bucket's link ids go to the end of the repository's bucketLinks; where that lies is
// known once every bucket is read.
FMOD_RESULT CoreLinkRepository::readLfsdChunk(LfsBucket* bucket, ProjectCursor& file, uint32_t fileversion) {
  uint16_t count;
  expectChunk(file, fileversion, TAG_LFSD);
  file.u32(&bucket->segmentId);
  file.u16(&count);
  if (file.checkCount(count, 4) != FMOD_OK) return file.result();
  // Buckets with 2, 0 and 3 links get firstLink 0, 2 and 2, and bucketLinks ends with 5 ids.
  const size_t first = bucketLinks.count();
  if (growTo(bucketLinks, first + count) != FMOD_OK) return refuse(file, FMOD_ERR_MEMORY);
  bucket->firstLink = uint32_t(first);
  bucket->linkIds = MusicRun<uint32_t>(nullptr, count);
  // An empty bucket returns before bucketLinks[first] is formed, as that element may not exist.
  return count == 0 ? FMOD_OK : file.bytes(&bucketLinks[first], uint32_t(count) * 4);
}

FMOD_RESULT CoreLinkRepository::readChunk(const ChunkHeader&, ProjectCursor& file, uint32_t fileversion,
                                          const EventSystemI&) {
  uint16_t count;
  expectChunk(file, fileversion, TAG_LNKH);
  file.u16(&count);
  if (file.checkCount(count, MIN_LINK_BYTES) != FMOD_OK) return file.result();
  // The slots are sized for all links before the first is read. Resizing conditions later could
  // move the objects that the links already point to.
  if (records.create(count) != FMOD_OK || conditions.resize(count) != FMOD_OK || lookup.init(count) != FMOD_OK) {
    return refuse(file, FMOD_ERR_MEMORY);
  }
  for (uint32_t i = 0; i < count && file.ok(); ++i) {
    expectChunk(file, fileversion, TAG_LNK);
    // Link i uses slot i, so no two links share the memory of a condition.
    if (readLnkChunk(&records[i], &conditions[i], file, fileversion) == FMOD_OK) lookup.insert(records[i].id, i);
  }
  uint16_t bucketCount;
  // The buckets follow the last link directly, and their header is expected even when there are
  // none, with a count of zero.
  expectChunk(file, fileversion, TAG_LFSH);
  file.u16(&bucketCount);
  if (file.checkCount(bucketCount, MIN_BUCKET_BYTES) != FMOD_OK) return file.result();
  if (buckets.create(bucketCount) != FMOD_OK || bucketLookup.init(bucketCount) != FMOD_OK) {
    return refuse(file, FMOD_ERR_MEMORY);
  }
  for (uint32_t i = 0; i < bucketCount && file.ok(); ++i) {
    // Buckets are found by the id of their segment, unlike the links, which are found by their
    // own.
    if (readLfsdChunk(&buckets[i], file, fileversion) == FMOD_OK) bucketLookup.insert(buckets[i].segmentId, i);
  }
  if (!file.ok()) return file.result();
  // bucketLinks has stopped growing here, so pointers into it can be set. Empty buckets keep their
  // null run.
  for (LfsBucket& bucket : buckets) {
    const size_t count = bucket.linkIds.count();
    if (count != 0) bucket.linkIds = MusicRun<uint32_t>(&bucketLinks[bucket.firstLink], count);
  }
  return FMOD_OK;
}

}  // namespace FMOD
