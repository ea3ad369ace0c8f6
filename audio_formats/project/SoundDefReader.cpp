// Sound-definition settings, sound definitions with their entries, and reverb
// definitions of a project body.
#include <cstring>
#include <new>

#include "audio_formats/project/ProjectCursor.h"
#include "audio_formats/project/ProjectVersions.h"
#include "audio_formats/project/SoundDefReader.h"
#include "platform/audiokit/EventSystemI.h"

namespace FMOD {

namespace {

// Also the size of the bankName buffer in readEntry, so a name's length must stay below it to
// leave room for the terminator.
constexpr uint32_t NAME_BYTES = 256;

// The kept share of a definition's entries: f x C + 0.5, at least 1, never above C.
uint32_t keptEntryCount(uint32_t stored, const FMOD_EVENT_LOADINFO* loadinfo) {
  float f = loadInfoEntryFraction(loadinfo);
  // All entries are kept when the load info lacks the field or the fraction lies outside the open
  // range 0 to 1. Writing the test as a negated range sends NaN this way too.
  if (!FMOD_LOADINFO_HAS(loadinfo, sounddefEntryFraction) || stored == 0 || !(f > 0.0f && f < 1.0f)) return stored;
  // With f = 0.5 and 5 stored, 2.5 + 0.5 gives 3. With f = 0.1 and 3 stored, 0.8 truncates to 0
  // and is raised to 1, so a definition that has entries never loses them all.
  double kept = double(f) * stored + 0.5;
  uint32_t n = kept >= double(stored) ? stored : uint32_t(kept);
  return n < 1 ? 1 : n;
}

// Reads one entry: type, weight where stored, then the fields of that type. Errors stay in the
// cursor, so callers may test file.ok() instead of the return value.
FMOD_RESULT readEntry(ProjectCursor& file, uint32_t v, EventProjectI& project, SoundDefEntry* e) {
  EventSystemI& system = *project.system;
  file.u32(&e->type);
  e->weight = 100;
  if (v >= ProjectVersion::ENTRY_WEIGHT) file.u32(&e->weight);
  if (!file.ok()) return file.result();
  switch (e->type) {
    case SoundDefEntry::WAVEFORM: {
      const char* text;
      uint32_t length;
      // The name must be read even when it is not kept, to bring the cursor to the next field. A
      // view avoids a copy in that case.
      file.inlineStringView(NAME_BYTES, &text, &length);
      uint32_t keepNames = EVENT_INIT_USE_GUIDS_OFF_KEEP_INDICES | EVENT_INIT_KEEP_WAVEFORM_NAMES;
      if (file.ok() && (system.eventInitFlags() & keepNames)) file.fail(e->fileName.assign(text, length));
      if (v < ProjectVersion::CHUNKED_LAYOUT) {
        file.inlineStringView(NAME_BYTES, &text, &length);
        if (file.ok() && !(system.eventInitFlags() & EVENT_INIT_USE_GUIDS_OFF_KEEP_INDICES)) {
          char bankName[NAME_BYTES];
          // The view comes with a length, so the copy adds the terminator for the lookup by name.
          std::memcpy(bankName, text, length);
          bankName[length] = 0;
          file.fail(project.getSoundbank(bankName, &e->bank));
        }
      } else {
        // Marks the index for RepositoryLookupVisitor, which later turns it into the bank pointer.
        e->hasBankIndex = true;
        file.u32(&e->bankIndex);
      }
      file.u32(&e->indexInBank);
      if (v >= ProjectVersion::ENTRY_LENGTH) file.u32(&e->lengthMs);
      // Overrides the weight read above, which still had to be consumed. Oscillator, null and
      // programmer entries keep their stored weight.
      if (v < ProjectVersion::WAVEFORM_WEIGHT_USED) e->weight = 100;
      return file.result();
    }
    case SoundDefEntry::OSCILLATOR:
      file.u32(&e->waveKind);
      return file.f32(&e->rate);
    case SoundDefEntry::NULL_ENTRY:
    case SoundDefEntry::PROGRAMMER:
      return FMOD_OK;
    default:
      // Kept as an empty entry: no bank, no weight.
      e->type = SoundDefEntry::WAVEFORM;
      // No further bytes are read for an unknown type, so the next entry is taken to start right
      // after this one's weight.
      e->weight = 0;
      return FMOD_OK;
  }
}

FMOD_RESULT readSoundDef(ProjectCursor& file, uint32_t v, const FMOD_EVENT_LOADINFO* loadinfo, EventProjectI& project,
                         SoundDef* def) {
  if (v >= ProjectVersion::CHUNKED_LAYOUT) {
    def->hasNameIndex = true;
    file.u32(&def->nameIndex);
  } else {
    const char* text;
    uint32_t length;
    if (file.inlineStringView(NAME_BYTES, &text, &length) != FMOD_OK) return file.result();
    // The name is borrowed from the project's pool where possible. Without a pool, or when the
    // pool returns null, the definition holds its own copy.
    char* pooled = project.namePool != nullptr ? project.namePool->copy(text, length) : nullptr;
    if (pooled != nullptr) {
      def->name.borrow(pooled);
    } else {
      file.fail(def->name.assign(text, length));
    }
  }
  if (!file.ok()) return file.result();
  if (v < ProjectVersion::SOUND_DEF_SETTINGS_TABLE) {
    def->settings = new (nothrow) SoundDefDef();
    if (def->settings == nullptr) return file.fail(FMOD_ERR_MEMORY);
    // Tells settings made for this definition from those in the project's table, which several
    // definitions may share.
    def->ownsSettings = true;
    EventSystemI::readSoundDefDef(file, v, def->settings);
  } else {
    uint32_t index = 0;
    if (file.u32(&index) != FMOD_OK) return file.result();
    if (index >= project.soundDefSettings.count()) return file.fail(FMOD_ERR_FILE_BAD);
    def->settings = project.soundDefSettings[index];
  }
  uint32_t count = 0;
  file.u32(&count);
  // The smallest entry is a lone type word of 4 bytes. The check comes before the count sizes any
  // storage.
  if (file.checkCount(count, 4) != FMOD_OK) return file.result();
  def->storedEntryCount = count;
  uint32_t kept = keptEntryCount(count, loadinfo);
  file.fail(def->entries.create(kept));
  // Every stored entry is read, kept or not, because the next record starts after the last one.
  // With 5 stored and 3 kept, entries 3 and 4 go into the temporary.
  for (uint32_t k = 0; k < count && file.ok(); ++k) {
    SoundDefEntry dropped;
    readEntry(file, v, project, k < kept ? &def->entries[k] : &dropped);
  }
  // True when bits 0x40 and 0x10 are set and 0x80 is clear. The table starts in entry order, 0, 1,
  // 2 for three entries, and is sized by the kept count so that its indices stay inside entries.
  if (file.ok() && (def->settings->settings & 0xd0) == 0x50 && kept >= 2 &&
      file.fail(def->shuffleTable.resize(kept)) == FMOD_OK) {
    for (uint32_t i = 0; i < kept; ++i) def->shuffleTable[i] = i;
  }
  def->project = &project;
  return file.result();
}

FMOD_RESULT readReverbDef(ProjectCursor& file, uint32_t v, ReverbDef* reverb) {
  // Where each stored field goes, -1 for a field that is read and dropped.
  static const int8_t kFirst[12] = {3, 4, -1, 6, 7, 9, 10, 11, 12, 17, 18, 15};
  static const int8_t kAdded[2] = {5, 16};
  static const int8_t kNext[6] = {0, 1, -1, 2, 5, 8};
  static const int8_t kSkipped[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  static const int8_t kLast[5] = {13, 14, -1, 16, 19};
  // The runs stand in file order, and a word's place in them alone decides its member, so
  // reordering would misplace the words that follow. They cover 31 words, or 33 with kAdded.
  struct Run {
    const int8_t* members;
    int count;
    bool present;
  } runs[] = {{kFirst, 12, true},
              {kAdded, 2, v >= ProjectVersion::LONGER_REVERB_DEFINITIONS},
              {kNext, 6, true},
              {kSkipped, 8, true},
              {kLast, 5, true}};
  if (file.inlineString(NAME_BYTES, &reverb->name) != FMOD_OK) return file.result();
  for (const Run& run : runs) {
    for (int i = 0; run.present && i < run.count; ++i) {
      uint32_t word = 0;
      if (file.u32(&word) != FMOD_OK) return file.result();
      if (run.members[i] >= 0) reverb->properties.members[run.members[i]] = word;
    }
  }
  return FMOD_OK;
}

}  // namespace

// Fields are read strictly in file order, each version test adding or leaving out words at its
// place. A field the version does not store keeps the value the object was constructed with.
FMOD_RESULT EventSystemI::readSoundDefDef(ProjectCursor& file, uint32_t v, SoundDefDef* s) {
  uint32_t word = 0;
  if (file.u32(&word) != FMOD_OK) return file.result();
  if (v >= ProjectVersion::CHUNKED_LAYOUT) {
    file.fail(s->setPlaylist(word));
  } else {
    SoundDefPlaylistSettings playlist;
    // Older files store the playlist mode in another form, converted here to the word that
    // setPlaylist takes.
    playlist.setOldPlaylistMode(word);
    file.fail(s->setPlaylist(playlist.binary()));
  }
  if (!file.ok()) return file.result();
  // Version 0x240000 falls in this window and stores one float, while 0x210000 and 0x260000 store
  // two times.
  if (v >= ProjectVersion::SPAWN_INTENSITY_SETTING && v < ProjectVersion::SPAWN_TIMES_AGAIN) {
    float intensity = 0.0f;
    file.f32(&intensity);
    s->setSpawnIntensity(intensity);
  } else {
    file.i32(&s->spawnTimeMin);
    file.i32(&s->spawnTimeMax);
    s->validateSpawntimes();
  }
  file.u32(&s->maxSpawned);
  file.f32(&s->volume);
  // The method is set only if its word was read; otherwise word would still hold an earlier field.
  if (v >= ProjectVersion::RANDOMIZATION && file.u32(&word) == FMOD_OK) file.fail(s->setVolumeRandMethod(word));
  file.f32(&s->volumeRandMin);
  file.f32(&s->volumeRandMax);
  if (v >= ProjectVersion::RANDOMIZATION) file.f32(&s->volumeRandomization);
  file.f32(&s->pitch);
  if (v >= ProjectVersion::RANDOMIZATION && file.u32(&word) == FMOD_OK) file.fail(s->setPitchRandMethod(word));
  file.f32(&s->pitchRandMin);
  file.f32(&s->pitchRandMax);
  if (v >= ProjectVersion::RANDOMIZATION) file.f32(&s->pitchRandomization);
  if (v >= ProjectVersion::PITCH_RECALCULATE && file.u32(&word) == FMOD_OK) file.fail(s->setPitchRecalculateMode(word));
  // The minimum precedes the maximum in the file although it came in later, so version 0x300000
  // stores the maximum alone.
  if (v >= ProjectVersion::POSITION_RANDOMIZATION_MIN) file.f32(&s->positionRandMin);
  if (v >= ProjectVersion::DEFINITION_POSITION_RANDOMIZATION_MAX) file.f32(&s->positionRandMax);
  if (v >= ProjectVersion::TRIGGER_DELAY) {
    file.u16(&s->triggerDelayMin);
    file.u16(&s->triggerDelayMax);
  }
  if (v >= ProjectVersion::SPAWN_LIMIT) file.u16(&s->spawnLimit);
  return file.result();
}

// The settings table must be read before the definitions, which look their settings up in it by
// index as they are read.
FMOD_RESULT readSoundDefSections(ProjectCursor& file, uint32_t v, const FMOD_EVENT_LOADINFO* loadinfo,
                                 EventProjectI& project) {
  uint32_t count = 0;
  if (v >= ProjectVersion::SOUND_DEF_SETTINGS_TABLE) {
    file.u32(&count);
    if (file.checkCount(count, 20) != FMOD_OK) return file.result();
    if (file.fail(project.soundDefSettings.reserveMore(count)) != FMOD_OK) return file.result();
    for (uint32_t i = 0; i < count && file.ok(); ++i) {
      SoundDefDef* s = new (nothrow) SoundDefDef();
      if (s == nullptr) return file.fail(FMOD_ERR_MEMORY);
      // The project holds the object before its fields are read, so a failed read does not leak
      // it.
      project.soundDefSettings.append(s);  // room reserved above
      EventSystemI::readSoundDefDef(file, v, s);
    }
  }
  file.u32(&count);
  // At chunked versions the smallest definition is a name index, a settings index and an entry
  // count, 12 bytes in all.
  if (file.checkCount(count, 12) != FMOD_OK) return file.result();
  if (file.fail(project.soundDefs.reserveMore(count)) != FMOD_OK) return file.result();
  for (uint32_t i = 0; i < count && file.ok(); ++i) {
    SoundDef* def = new (nothrow) SoundDef();
    if (def == nullptr) return file.fail(FMOD_ERR_MEMORY);
    project.soundDefs.append(def);  // room reserved above
    readSoundDef(file, v, loadinfo, project, def);
  }
  return file.result();
}

FMOD_RESULT readReverbSection(ProjectCursor& file, uint32_t v, EventProjectI& project,
                              EventSystemI::LoadTransaction& transaction) {
  int32_t count = 0;
  // A zero or negative count means no reverb definitions and is not an error.
  if (file.i32(&count) != FMOD_OK || count <= 0) return file.result();
  // The smallest record is the name's length word and 31 property words, 128 bytes.
  if (file.checkCount(uint32_t(count), 4 + 31 * 4) != FMOD_OK) return file.result();
  for (int32_t i = 0; i < count && file.ok(); ++i) {
    ReverbDef* reverb = new (nothrow) ReverbDef();
    if (reverb == nullptr) return file.fail(FMOD_ERR_MEMORY);
    reverb->project = &project;
    readReverbDef(file, v, reverb);
    if (file.ok()) file.fail(project.system->addReverbDef(reverb, transaction));
    // A definition that could not be read or added is destroyed here, so addReverbDef must not
    // keep the pointer when it fails.
    if (!file.ok()) destroy(reverb);
  }
  return file.result();
}

}  // namespace FMOD
