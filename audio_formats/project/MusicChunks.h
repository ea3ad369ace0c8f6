// The framing shared by every music chunk reader: chunk headers with the tag rule of the
// file's version, expected sub-chunks, name listings and condition records.
#pragma once

#include <cstdint>

#include "audio_formats/project/ProjectCursor.h"
#include "audio_formats/project/ProjectVersions.h"
#include "audio_formats/project/RiffChunks.h"
#include "platform/audiokit/EventSystemI.h"
#include "platform/audiokit/MusicRepositories.h"

namespace FMOD {

class EventProjectI;

// The 8-byte header of a music chunk or sub-chunk: size first (the 8 bytes included),
// then the tag, the other way round from the container's chunks.
struct ChunkHeader {
  uint32_t size;
  uint32_t id;
};

// Files before MUSIC_TAGS_IN_ORDER store every music tag with its letters reversed; size
// words are stored as they are.
inline uint32_t musicTagOfVersion(uint32_t word, uint32_t fileversion) {
  return fileversion < ProjectVersion::MUSIC_TAGS_IN_ORDER ? __builtin_bswap32(word) : word;
}

// Reads a chunk or sub-chunk header. A size below the header's own 8 bytes, or an end
// past the cursor's limit (the container's end) or the file's, gives FMOD_ERR_FILE_BAD.
inline FMOD_RESULT readChunkHeader(ProjectCursor& file, uint32_t fileversion, ChunkHeader* header) {
  file.u32(&header->size);
  FMOD_RESULT r = file.u32(&header->id);
  header->id = musicTagOfVersion(header->id, fileversion);
  if (r != FMOD_OK) return r;
  if (header->size < 8 || header->size - 8 > file.remaining()) return file.fail(FMOD_ERR_FILE_BAD);
  return FMOD_OK;
}

// A sub-chunk header whose tag must be tag (else FMOD_ERR_INTERNAL).
inline FMOD_RESULT expectChunk(ProjectCursor& file, uint32_t fileversion, uint32_t tag, ChunkHeader* header) {
  FMOD_RESULT r = readChunkHeader(file, fileversion, header);
  if (r != FMOD_OK) return r;
  return header->id == tag ? FMOD_OK : file.fail(FMOD_ERR_INTERNAL);
}
inline FMOD_RESULT expectChunk(ProjectCursor& file, uint32_t fileversion, uint32_t tag) {
  ChunkHeader header;
  return expectChunk(file, fileversion, tag, &header);
}

// Passes over a chunk whose header was just read (its size was checked by the header).
inline FMOD_RESULT skipChunk(ProjectCursor& file, const ChunkHeader& header) { return file.skip(header.size - 8); }

// Records a failure found by a reader (a refused value, an allocation) in the cursor.
inline FMOD_RESULT refuse(ProjectCursor& file, FMOD_RESULT r) { return file.fail(r); }

// The content of an "entl" sub-chunk: N ids, then a block of N zero-terminated names.
FMOD_RESULT read_entity_listing_chunk(MusicEntityListing* listing, ProjectCursor& file);

// The rest of a condition record whose "cond" header was read. The condition object is
// made in slot when one is given, else in a block of its own.
FMOD_RESULT read_condition_chunk(Condition* condition, const ChunkHeader& header, ProjectCursor& file,
                                 uint32_t fileversion, ConditionSlot* slot = nullptr);

// The music chunk loop at the end of the project body, then the start of the music engine
// and the segments' fix-up for a project that holds music data.
FMOD_RESULT readMusicData(ProjectCursor& file, uint32_t fileversion, EventProjectI& project, EventSystemI& system,
                          EventSystemI::LoadTransaction& transaction);

}  // namespace FMOD
