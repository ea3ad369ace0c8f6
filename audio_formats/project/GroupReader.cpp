// Groups and events of a project body: the group tree, user properties, and the event
// records with their version-gated property run, body and category reference.
#include <cstring>
#include <new>

#include "audio_formats/project/ProjectCursor.h"
#include "audio_formats/project/ProjectVersions.h"
#include "platform/audiokit/EventGroupI.h"
#include "platform/audiokit/EventSystemI.h"

namespace FMOD {

namespace {

// Fills a group tree from the cursor: EventGroupI::load reads a group's name, properties and
// counts, calls itself for the subgroups, then has readEvent read the events. The file version
// decides which fields a record holds, so the order of the reads is the file format and a missed
// or extra read shifts everything after it. Failures are kept in the cursor, which is why several
// reads may go unchecked until the next ok() or result(). Events take their storage from the
// project's object pool and their numbers from one counter shared by the whole tree.
constexpr uint32_t NAME_BYTES = 256;
constexpr uint32_t CATEGORY_PATH_BYTES = 4096;  // a reference's count must stay below it

// A group or event name: inline before the chunked layout (skipped under EVENT_INIT_DONTUSENAMES),
// a string index from then on.
FMOD_RESULT readName(ProjectCursor& file, uint32_t fileversion, uint32_t initFlags, KitText* name, uint32_t* index,
                     bool* hasIndex) {
  // In these files the text stays unset and hasIndex marks the index as the name's source. The
  // init flags play no part here.
  if (fileversion >= ProjectVersion::CHUNKED_LAYOUT) {
    *hasIndex = true;
    return file.u32(index);
  }
  if (initFlags & EVENT_INIT_DONTUSENAMES) {
    // The name is still read, to bring the cursor to the next field, but the text is dropped.
    const char* text;
    uint32_t length;
    return file.inlineStringView(NAME_BYTES, &text, &length);
  }
  return file.inlineStringKept(NAME_BYTES, name);
}

uint32_t rolloffFlag(uint32_t kind, uint32_t fileversion) {
  // Kind 5 falls back to logarithmic in older files. Higher kinds end there in any version,
  // through the default case.
  if (fileversion < ProjectVersion::INVERSE_TAPERED_ROLLOFF && kind >= 5) kind = 0;
  switch (kind) {
    case 2: return EventI::ROLLOFF_LINEAR;
    case 3: return EventI::ROLLOFF_CUSTOM;
    case 4: return EventI::ROLLOFF_UNSPECIFIED;
    case 5: return EventI::ROLLOFF_INVERSE_TAPERED;
    default: return EventI::ROLLOFF_LOGARITHMIC;
  }
}

// The property run after the name and the GUID; ends early in old files.
FMOD_RESULT readProperties(ProjectCursor& file, uint32_t v, EventSystemI& system, EventI* e) {
  file.f32(&e->volume);
  file.f32(&e->pitch);
  if (v >= ProjectVersion::RANDOMIZATION) file.f32(&e->pitchRandomization);
  if (v >= ProjectVersion::VOLUME_RANDOMIZATION) {
    file.f32(&e->volumeRandomization);
    // Stored inverted at first.
    if (v < ProjectVersion::VOLUME_RANDOMIZATION_UPRIGHT) e->volumeRandomization = 1.0f - e->volumeRandomization;
  }
  if (v >= ProjectVersion::EVENT_PRIORITY) file.u32(&e->priority);
  int32_t instances = 0;
  file.i32(&instances);
  // Checked here so that a failed read does not reach setNumInstances as a count.
  if (!file.ok()) return file.result();
  if (file.fail(e->setNumInstances(instances, &e->group->project->objects)) != FMOD_OK) return file.result();
  if (v >= ProjectVersion::EVENT_STEAL_PRIORITY) file.u32(&e->stealPriority);
  file.u32(&e->mode);
  file.f32(&e->minDistance);
  file.f32(&e->maxDistance);
  if (v >= ProjectVersion::AUTO_DISTANCE_FILTER) {
    uint32_t on = 0;
    file.u32(&on);
    e->autoDistanceFilter = on != 0;
    file.f32(&e->distanceFilterCentre);
  }
  uint32_t word = 0;
  file.u32(&word);
  if (!file.ok()) return file.result();
  // The same word has two meanings by version: flag bits, which are added to those already set, or
  // a plain mark that chooses a category.
  if (v >= ProjectVersion::EVENT_FLAGS) {
    e->flags |= word;
  } else if (word != 0) {
    // Old files flag music events; without a music category they stay in "master".
    e->category = system.musicCategory() != nullptr ? system.musicCategory() : system.masterCategory();
  }
  if (v < ProjectVersion::SPEAKER_LEVELS) return FMOD_OK;
  for (float& level : e->speakerLevels) file.f32(&level);
  file.f32(&e->coneInsideAngle);
  file.f32(&e->coneOutsideAngle);
  file.f32(&e->coneOutsideVolume);
  if (!file.ok()) return file.result();
  if (e->mode & 0x8) {
    static const float initial[8] = {1.0f, 1.0f, 0, 0, 0, 0, 0, 0};
    if (std::memcmp(e->speakerLevels, initial, sizeof initial) != 0) {
      e->flags |= EventI::LEVELS_DIFFER;
    } else {
      // The flags word read above may have set this bit, so equal levels must clear it.
      e->flags &= ~uint32_t(EventI::LEVELS_DIFFER);
    }
  }
  // Older records end here, without a rolloff word or any later field.
  if (v < ProjectVersion::ROLLOFF) {
    e->flags |= EventI::ROLLOFF_LOGARITHMIC;
    return FMOD_OK;
  }
  uint32_t rolloff = 0;
  file.u32(&rolloff);
  if (!file.ok()) return file.result();
  e->flags |= rolloffFlag(rolloff, v);
  file.f32(&e->dopplerScale);
  if (!(e->dopplerScale >= 0.0f)) e->dopplerScale = 0.0f;  // NaN too
  // Together with the test above this keeps the scale within 0 to 5: -1 becomes 0 and 7 becomes 5.
  if (e->dopplerScale > 5.0f) e->dopplerScale = 5.0f;
  if (v >= ProjectVersion::REVERB_DRY_LEVEL) file.f32(&e->reverbDryLevel);
  file.f32(&e->reverbWetLevel);
  if (v < ProjectVersion::SPEAKER_SPREAD) return file.result();
  file.f32(&e->speakerSpread);
  if (v < ProjectVersion::FADE_TIMES) return file.result();
  uint32_t fadeIn = 0, fadeOut = 0;
  file.u32(&fadeIn);
  file.u32(&fadeOut);
  e->fadeInTime = uint16_t(fadeIn);
  e->fadeOutTime = uint16_t(fadeOut);
  if (v < ProjectVersion::PAN_3D_LEVEL) return file.result();
  // The spawn fields stand before the pan level in the record, so they must be read first.
  if (v >= ProjectVersion::SPAWN_INTENSITY) file.f32(&e->spawnIntensity);
  if (v >= ProjectVersion::SPAWN_INTENSITY_RANDOMIZATION) file.f32(&e->spawnIntensityRandomization);
  file.f32(&e->pan3DLevel);
  if (v >= ProjectVersion::POSITION_RANDOMIZATION_MIN) file.u32(&e->positionRandomizationMin);
  if (v >= ProjectVersion::EVENT_POSITION_RANDOMIZATION_MAX) file.u32(&e->positionRandomizationMax);
  return file.result();
}

FMOD_RESULT readCategoryReferences(ProjectCursor& file, EventSystemI& system, EventI* e) {
  uint32_t count;
  file.u32(&count);
  if (file.checkCount(count, 4) != FMOD_OK) return file.result();
  for (uint32_t i = 0; i < count && file.ok(); ++i) {
    const char* text;
    uint32_t length;
    // The limit of 4095 leaves room in path for the closing zero.
    file.inlineStringView(CATEGORY_PATH_BYTES - 1, &text, &length);
    // Later references are still read, since the next record starts after the last one. Of three
    // references, the first sets the category and two are only passed over.
    if (!file.ok() || e->category != nullptr) continue;  // an event belongs to one category
    char path[CATEGORY_PATH_BYTES];
    std::memcpy(path, text, length);
    path[length] = 0;
    file.fail(system.getCategory(path, &e->category));
  }
  // An event with no references goes to the master category.
  if (file.ok() && e->category == nullptr) e->category = system.masterCategory();
  return file.result();
}

// Creates an event with the body its type word asks for: 8 complex, anything else simple.
// The body shares the event's slot of the project's object storage.
FMOD_RESULT buildEvent(TypedMemPool& objects, uint32_t typeWord, EventI** out) {
  bool complex = typeWord == EventI::COMPLEX_TYPE_WORD;
  bool inBlock;
  char* at = static_cast<char*>(objects.allocate(complex ? OBJECT_EVENT_COMPLEX : OBJECT_EVENT_SIMPLE, &inBlock));
  if (at == nullptr) return FMOD_ERR_MEMORY;
  EventI* e = new (at) EventI();
  // The allocator reports where the slot came from, so the event's mark can vary. The body's mark
  // is set to true in both cases, because the body lies inside the event's slot.
  e->inBlock = inBlock;
  void* body = at + TypedMemPool::eventBodyOffset();
  if (complex) {
    e->complex = new (body) EventImplComplex();
    e->complex->inBlock = true;
  } else {
    e->simple = new (body) EventImplSimple();
    e->simple->inBlock = true;
  }
  *out = e;
  return FMOD_OK;
}

FMOD_RESULT readEvent(EventGroupI* group, ProjectCursor& file, uint32_t v, const FMOD_EVENT_LOADINFO* loadinfo,
                      uint32_t* eventCounter) {
  EventProjectI& project = *group->project;
  EventSystemI& system = *project.system;
  // Files without a type word hold complex events, so this default stands for them.
  uint32_t typeWord = EventI::COMPLEX_TYPE_WORD;
  if (v >= ProjectVersion::EVENT_TYPE_WORD && file.u32(&typeWord) != FMOD_OK) return file.result();
  bool complex = typeWord == EventI::COMPLEX_TYPE_WORD;
  EventI* e = nullptr;
  if (file.fail(buildEvent(project.objects, typeWord, &e)) != FMOD_OK) return file.result();
  if (file.fail(group->events.append(e)) != FMOD_OK) {
    // Until the append succeeds no list holds the event, so it is destroyed here. After that a
    // failed read leaves it in the group.
    destroy(e);
    return file.result();
  }
  // Must be set before readProperties, which reaches the object pool through e->group.
  e->group = group;
  e->typeFlags = uint16_t(typeWord);
  if (loadInfoInstancePoolSize(loadinfo) != 0 && (typeWord & 0x10)) e->typeFlags |= 0x20;
  // Numbers follow reading order, subgroups first: from 10, a subgroup's two events get 10 and 11,
  // and the parent's own event gets 12.
  e->eventNumber = (*eventCounter)++;
  ++project.eventsRead;

  readName(file, v, system.eventInitFlags(), &e->name, &e->nameIndex, &e->hasNameIndex);
  if (v >= ProjectVersion::EVENT_GUIDS) {
    FMOD_GUID g;
    file.u32(&g.data1);
    file.u16(&g.data2);
    file.u16(&g.data3);
    file.bytes(g.data4, 8);
    // The 16 bytes are read in any case, but kept only when the flag asks for them.
    if (file.ok() && (system.eventInitFlags() & EVENT_INIT_USE_GUIDS)) {
      e->guid = g;
      e->hasGuid = true;
    }
  }
  if (readProperties(file, v, system, e) != FMOD_OK) return file.result();
  if (complex) {
    e->complex->load(file, v, project, *e);
  } else {
    e->simple->load(file, v, project);
  }
  if (!file.ok()) return file.result();
  return readCategoryReferences(file, system, e);
}

}  // namespace

FMOD_RESULT EventGroupI::load(EventGroupI* group, ProjectCursor& file, uint32_t v, const FMOD_EVENT_LOADINFO* loadinfo,
                              uint32_t* eventCounter, int depth) {
  // The top groups start at depth 1, so MAX_DEPTH levels are accepted. The limit bounds the
  // recursion.
  if (depth > MAX_DEPTH) return file.fail(FMOD_ERR_FILE_BAD);
  EventSystemI& system = *group->project->system;
  readName(file, v, system.eventInitFlags(), &group->name, &group->nameIndex, &group->hasNameIndex);
  if (file.ok() && v >= ProjectVersion::GROUP_USER_PROPERTIES) UserProperty::loadList(group->userProperties, file, v);
  uint32_t subgroupCount = 0, eventCount = 0;
  // Both counts are checked together before any room is reserved: 2 subgroups and 3 events need 72
  // bytes. The 64-bit sum cannot wrap.
  file.u32(&subgroupCount);
  file.u32(&eventCount);
  // A group record takes at least 12 bytes and an event record at least 16.
  if (file.checkCount(uint64_t(subgroupCount) * 12 + uint64_t(eventCount) * 16, 1) != FMOD_OK) return file.result();
  TypedMemPool& objects = group->project->objects;
  if (file.fail(objects.reserveList(group->subgroups, subgroupCount)) != FMOD_OK) return file.result();
  if (file.fail(objects.reserveList(group->events, eventCount)) != FMOD_OK) return file.result();
  for (uint32_t i = 0; i < subgroupCount && file.ok(); ++i) {
    EventGroupI* sub = new (nothrow) EventGroupI();
    if (sub == nullptr) return file.fail(FMOD_ERR_MEMORY);
    // Attached before it is loaded, because load reads the subgroup's project pointer at once.
    group->addGroup(sub);  // room reserved above
    load(sub, file, v, loadinfo, eventCounter, depth + 1);
  }
  for (uint32_t i = 0; i < eventCount && file.ok(); ++i) readEvent(group, file, v, loadinfo, eventCounter);
  return file.result();
}

FMOD_RESULT UserProperty::load(UserProperty* p, ProjectCursor& file, uint32_t) {
  file.inlineStringKept(UINT32_MAX, &p->name);
  if (file.u32(&p->type) != FMOD_OK) return file.result();
  if (p->type == INTEGER || p->type == FLOAT) return file.bytes(p->value, 4);
  if (p->type == STRING) return file.inlineStringKept(UINT32_MAX, &p->text);
  // Any other type carries no value, and the next property follows directly.
  return FMOD_OK;
}

FMOD_RESULT UserProperty::loadList(OwnedList<UserProperty>& list, ProjectCursor& file, uint32_t fileversion) {
  uint32_t count;
  file.u32(&count);
  // A property takes at least 8 bytes: the name's length word and the type word.
  if (file.checkCount(count, 8) != FMOD_OK) return file.result();
  if (file.fail(list.reserveMore(count)) != FMOD_OK) return file.result();
  for (uint32_t i = 0; i < count && file.ok(); ++i) {
    UserProperty* p = new (nothrow) UserProperty();
    if (p == nullptr) return file.fail(FMOD_ERR_MEMORY);
    list.append(p);  // room reserved above
    load(p, file, fileversion);
  }
  return file.result();
}

}  // namespace FMOD
