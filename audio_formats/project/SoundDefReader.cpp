// Sound-definition settings, sound definitions with their entries, and reverb
// definitions of a project body.
#include <cstring>
#include <new>

#include "audio_formats/project/ProjectCursor.h"
#include "audio_formats/project/SoundDefReader.h"
#include "platform/audiokit/EventSystemI.h"

namespace FMOD {

namespace {

// Parses sound definitions and reverb definitions from one cursor that moves forward through the
// project body. The fields carry no tags, so the file version alone decides which are present, and
// a wrong version test shifts everything read after it. readSoundDefSections fills the project's
// settings table first, because readSoundDef points newer definitions into it by index before
// readEntry fills their entries. Settings and sound definitions join the project's lists before
// they are read, whereas a reverb definition enters the system's list after its read succeeds. The
// first failure ends the reading and is returned.
constexpr uint32_t NAME_BYTES = 256;

// The kept share of a definition's entries: f x C + 0.5, at least 1, never above C.
uint32_t keptEntryCount(uint32_t stored, const FMOD_EVENT_LOADINFO* loadinfo) {
  float f = loadInfoEntryFraction(loadinfo);
  // The negated range test also keeps all entries for a fraction of 0, of 1 or more, or NaN.
  if (!FMOD_LOADINFO_HAS(loadinfo, sounddefEntryFraction) || stored == 0 || !(f > 0.0f && f < 1.0f)) return stored;
  // With 10 stored and f = 0.25 this is 3.0, so 3 are kept; 4 stored at 0.1 gives 0.9, which
  // truncates to 0 and is raised to 1; 3 stored at 0.9 gives 3.2 and is held at 3.
  double kept = double(f) * stored + 0.5;
  uint32_t n = kept >= double(stored) ? stored : uint32_t(kept);
  return n < 1 ? 1 : n;
}

FMOD_RESULT readEntry(ProjectCursor& file, uint32_t v, EventProjectI& project, SoundDefEntry* e) {
  EventSystemI& system = *project.system;
  FMOD_RESULT r = file.u32(&e->type);
  // Files before 0xe0000 store no weight, so their entries all get 100.
  e->weight = 100;
  if (r == FMOD_OK && v >= 0xe0000) r = file.u32(&e->weight);
  if (r != FMOD_OK) return r;
  switch (e->type) {
    case SoundDefEntry::WAVEFORM: {
      const char* text;
      uint32_t length;
      r = file.inlineStringView(NAME_BYTES, &text, &length);
      // The name has to be read in either case to move the cursor; it is kept when at least one of
      // these flags is set.
      if (r == FMOD_OK && (system.eventInitFlags() & (EVENT_INIT_USE_GUIDS_OFF_KEEP_INDICES | EVENT_INIT_KEEP_WAVEFORM_NAMES))) {
        r = e->fileName.assign(text, length);
      }
      if (r == FMOD_OK && v < 0x410000) {
        r = file.inlineStringView(NAME_BYTES, &text, &length);
        // With the indices flag set, the bank name is consumed but no bank is looked up.
        if (r == FMOD_OK && !(system.eventInitFlags() & EVENT_INIT_USE_GUIDS_OFF_KEEP_INDICES)) {
          char bankName[NAME_BYTES];
          std::memcpy(bankName, text, length);
          bankName[length] = 0;
          r = project.getSoundbank(bankName, &e->bank);
        }
      } else if (r == FMOD_OK) {
        // From 0x410000 the file gives a bank number instead of a name; it is recorded here
        // without being resolved to a bank.
        e->hasBankIndex = true;
        r = file.u32(&e->bankIndex);
      }
      if (r == FMOD_OK) r = file.u32(&e->indexInBank);
      if (r == FMOD_OK && v >= 0x80000) r = file.u32(&e->lengthMs);
      // Versions 0xe0000 to 0x10ffff do store a weight, which was read above to stay in step, but
      // for waveforms it is replaced by 100.
      if (v < 0x110000) e->weight = 100;
      return r;
    }
    case SoundDefEntry::OSCILLATOR:
      r = file.u32(&e->waveKind);
      if (r == FMOD_OK) r = file.f32(&e->rate);
      return r;
    case SoundDefEntry::NULL_ENTRY:
    case SoundDefEntry::PROGRAMMER:
      return FMOD_OK;
    default:
      // Kept as an empty entry: no bank, no weight.
      e->type = SoundDefEntry::WAVEFORM;
      // Replaces the weight set above. Nothing beyond type and weight is consumed for an unknown
      // type, and the load goes on.
      e->weight = 0;
      return FMOD_OK;
  }
}

FMOD_RESULT readSoundDef(ProjectCursor& file, uint32_t v, const FMOD_EVENT_LOADINFO* loadinfo, EventProjectI& project,
                         SoundDef* def) {
  FMOD_RESULT r = FMOD_OK;
  if (v >= 0x410000) {
    def->hasNameIndex = true;
    r = file.u32(&def->nameIndex);
  } else {
    const char* text;
    uint32_t length;
    r = file.inlineStringView(NAME_BYTES, &text, &length);
    // A project without a pool, or a null copy, is no error: the name then goes into the
    // definition's own string.
    char* pooled = (r == FMOD_OK && project.namePool != nullptr) ? project.namePool->copy(text, length) : nullptr;
    if (pooled != nullptr) {
      def->name.borrow(pooled);
    } else if (r == FMOD_OK) {
      r = def->name.assign(text, length);
    }
  }
  if (r == FMOD_OK && v < 0x2e0000) {
    def->settings = new (nothrow) SoundDefDef();
    if (def->settings == nullptr) return FMOD_ERR_MEMORY;
    // Set before the read, so that settings whose read fails are still marked as owned by the
    // definition.
    def->ownsSettings = true;
    r = EventSystemI::readSoundDefDef(file, v, def->settings);
  } else if (r == FMOD_OK) {
    uint32_t index = 0;
    r = file.u32(&index);
    // The index refers to the table filled before the definitions. Several definitions may point
    // at one record, so ownsSettings is not set on this path.
    if (r == FMOD_OK && index >= project.soundDefSettings.count()) return FMOD_ERR_FILE_BAD;
    if (r == FMOD_OK) def->settings = project.soundDefSettings[index];
  }
  uint32_t count = 0;
  if (r == FMOD_OK) r = file.u32(&count);
  // An entry takes at least 4 bytes, its type word.
  if (r == FMOD_OK) r = file.checkCount(count, 4);
  if (r != FMOD_OK) return r;
  def->storedEntryCount = count;
  uint32_t kept = keptEntryCount(count, loadinfo);
  r = def->entries.create(kept);
  for (uint32_t k = 0; r == FMOD_OK && k < count; ++k) {
    SoundDefEntry dropped;
    // Entries differ in length, so those past the kept share are still parsed to reach the next
    // definition. With 10 stored and 3 kept, k = 3 to 9 go into dropped.
    r = readEntry(file, v, project, k < kept ? &def->entries[k] : &dropped);
  }
  // Bits 0x40 and 0x10 must be set and 0x80 clear: 0x50 passes, 0xd0 does not. The table starts in
  // plain order 0, 1, 2 and so on.
  if (r == FMOD_OK && (def->settings->settings & 0xd0) == 0x50 && kept >= 2) {
    r = def->shuffleTable.resize(kept);
    for (uint32_t i = 0; r == FMOD_OK && i < kept; ++i) def->shuffleTable[i] = i;
  }
  def->project = &project;
  return r;
}

FMOD_RESULT readReverbDef(ProjectCursor& file, uint32_t v, ReverbDef* reverb) {
  // Where each stored field goes, -1 for a field that is read and dropped.
  static const int8_t kFirst[12] = {3, 4, -1, 6, 7, 9, 10, 11, 12, 17, 18, 15};
  // Slots 5 and 16 come again in kNext and kLast; the runs are read in order, so the later word
  // stands.
  static const int8_t kFrom1c[2] = {5, 16};
  static const int8_t kNext[6] = {0, 1, -1, 2, 5, 8};
  static const int8_t kSkipped[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  static const int8_t kLast[5] = {13, 14, -1, 16, 19};
  struct Run {
    const int8_t* members;
    int count;
    bool present;
  } runs[] = {{kFirst, 12, true}, {kFrom1c, 2, v >= 0x1c0000}, {kNext, 6, true}, {kSkipped, 8, true}, {kLast, 5, true}};
  FMOD_RESULT r = file.inlineString(NAME_BYTES, &reverb->name);
  for (const Run& run : runs) {
    // The third word of kFirst is read and dropped, and the fourth lands in slot 6. A run that is
    // not present consumes nothing.
    for (int i = 0; r == FMOD_OK && run.present && i < run.count; ++i) {
      uint32_t word = 0;
      r = file.u32(&word);
      if (run.members[i] >= 0) reverb->properties.members[run.members[i]] = word;
    }
  }
  return r;
}

}  // namespace

FMOD_RESULT EventSystemI::readSoundDefDef(ProjectCursor& file, uint32_t v, SoundDefDef* s) {
  uint32_t word = 0;
  FMOD_RESULT r = file.u32(&word);
  if (r != FMOD_OK) return r;
  if (v >= 0x410000) {
    r = s->setPlaylist(word);
  } else {
    // Before 0x410000 the word holds the older playlist mode, which is converted to the present
    // binary form so that setPlaylist sees one encoding.
    SoundDefPlaylistSettings playlist;
    playlist.setOldPlaylistMode(word);
    r = s->setPlaylist(playlist.binary());
  }
  // Only versions 0x220000 to 0x25ffff store one float here; both older and newer files store a
  // minimum and a maximum time.
  if (r == FMOD_OK && v >= 0x220000 && v <= 0x25ffff) {
    float intensity = 0.0f;
    r = file.f32(&intensity);
    s->setSpawnIntensity(intensity);
  } else if (r == FMOD_OK) {
    r = file.i32(&s->spawnTimeMin);
    if (r == FMOD_OK) r = file.i32(&s->spawnTimeMax);
    s->validateSpawntimes();
  }
  if (r == FMOD_OK) r = file.u32(&s->maxSpawned);
  if (r == FMOD_OK) r = file.f32(&s->volume);
  if (r == FMOD_OK && v >= 0x1b0000) {
    r = file.u32(&word);
    if (r == FMOD_OK) r = s->setVolumeRandMethod(word);
  }
  if (r == FMOD_OK) r = file.f32(&s->volumeRandMin);
  if (r == FMOD_OK) r = file.f32(&s->volumeRandMax);
  if (r == FMOD_OK && v >= 0x1b0000) r = file.f32(&s->volumeRandomization);
  if (r == FMOD_OK) r = file.f32(&s->pitch);
  if (r == FMOD_OK && v >= 0x1b0000) {
    r = file.u32(&word);
    if (r == FMOD_OK) r = s->setPitchRandMethod(word);
  }
  if (r == FMOD_OK) r = file.f32(&s->pitchRandMin);
  if (r == FMOD_OK) r = file.f32(&s->pitchRandMax);
  if (r == FMOD_OK && v >= 0x1b0000) r = file.f32(&s->pitchRandomization);
  if (r == FMOD_OK && v >= 0x3c0000) {
    r = file.u32(&word);
    if (r == FMOD_OK) r = s->setPitchRecalculateMode(word);
  }
  // The minimum came later than the maximum (0x440000 against 0x2a0000) but stands before it in
  // the file, so these reads cannot be sorted by version.
  if (r == FMOD_OK && v >= 0x440000) r = file.f32(&s->positionRandMin);
  if (r == FMOD_OK && v >= 0x2a0000) r = file.f32(&s->positionRandMax);
  if (r == FMOD_OK && v >= 0x3e0000) r = file.u16(&s->triggerDelayMin);
  if (r == FMOD_OK && v >= 0x3e0000) r = file.u16(&s->triggerDelayMax);
  if (r == FMOD_OK && v >= 0x3f0000) r = file.u16(&s->spawnLimit);
  return r;
}

FMOD_RESULT readSoundDefSections(ProjectCursor& file, uint32_t v, const FMOD_EVENT_LOADINFO* loadinfo,
                                 EventProjectI& project) {
  uint32_t count = 0;
  FMOD_RESULT r = FMOD_OK;
  if (v >= 0x2e0000) {
    r = file.u32(&count);
    // A lower bound: at 0x2e0000 a settings record already takes 60 bytes.
    if (r == FMOD_OK) r = file.checkCount(count, 20);
    if (r == FMOD_OK) r = project.soundDefSettings.reserveMore(count);
    for (uint32_t i = 0; r == FMOD_OK && i < count; ++i) {
      SoundDefDef* s = new (nothrow) SoundDefDef();
      if (s == nullptr) return FMOD_ERR_MEMORY;
      project.soundDefSettings.append(s);  // room reserved above
      r = EventSystemI::readSoundDefDef(file, v, s);
    }
  }
  if (r == FMOD_OK) r = file.u32(&count);
  // The smallest definition is 12 bytes: name index, settings index and an entry count of 0.
  if (r == FMOD_OK) r = file.checkCount(count, 12);
  if (r == FMOD_OK) r = project.soundDefs.reserveMore(count);
  for (uint32_t i = 0; r == FMOD_OK && i < count; ++i) {
    SoundDef* def = new (nothrow) SoundDef();
    if (def == nullptr) return FMOD_ERR_MEMORY;
    project.soundDefs.append(def);  // room reserved above
    r = readSoundDef(file, v, loadinfo, project, def);
  }
  return r;
}

FMOD_RESULT readReverbSection(ProjectCursor& file, uint32_t v, EventProjectI& project,
                              EventSystemI::LoadTransaction& transaction) {
  int32_t count = 0;
  FMOD_RESULT r = file.i32(&count);
  // The count is signed; zero or a negative number means no reverb definitions and is not an
  // error.
  if (r != FMOD_OK || count <= 0) return r;
  // 31 words are the runs of 12, 6, 8 and 5 that all versions have; the two words from 0x1c0000
  // come on top.
  r = file.checkCount(uint32_t(count), 4 + 31 * 4);
  for (int32_t i = 0; r == FMOD_OK && i < count; ++i) {
    ReverbDef* reverb = new (nothrow) ReverbDef();
    if (reverb == nullptr) return FMOD_ERR_MEMORY;
    reverb->project = &project;
    r = readReverbDef(file, v, reverb);
    if (r == FMOD_OK) r = project.system->addReverbDef(reverb, transaction);
    // Covers a failed read and a refused add alike, so addReverbDef must not keep a definition it
    // refuses.
    if (r != FMOD_OK) destroy(reverb);
  }
  return r;
}

}  // namespace FMOD
