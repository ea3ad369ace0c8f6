// Index resolution of chunked projects. Stored indices are the file's 32-bit words taken
// as signed, as the kit reads them; the tables refuse negative ones and ones past their
// end, so no index reaches outside a table.
#include "audio_formats/project/RepositoryLookupVisitor.h"

#include "platform/audiokit/EventProjectI.h"
#include "platform/audiokit/EventSystemI.h"

namespace FMOD {

namespace {
int64_t storedIndex(uint32_t word) { return int64_t(int32_t(word)); }
}  // namespace

FMOD_RESULT NullLookup::get(int64_t, const char** text) const {
  if (text != nullptr) *text = nullptr;
  return FMOD_OK;
}
FMOD_RESULT NullLookup::get(int64_t, EventEnvelopePoint** point) const {
  if (point != nullptr) *point = nullptr;
  return FMOD_OK;
}
FMOD_RESULT NullLookup::get(int64_t, SoundBank** bank) const {
  if (bank != nullptr) *bank = nullptr;
  return FMOD_OK;
}

FMOD_RESULT ProjectStrings::get(int64_t index, const char** text) const { return strings_.get(index, text); }
FMOD_RESULT ProjectEnvelopePoints::get(int64_t index, EventEnvelopePoint** point) const {
  return points_.get(index, point);
}
FMOD_RESULT ProjectBanks::get(int64_t index, SoundBank** bank) const { return project_.get(index, bank); }

// The text stays in the project's copy of the file, which outlives every name.
FMOD_RESULT RepositoryLookupVisitor::lookUpName(bool stored, uint32_t index, KitText* name) const {
  if (!stored) return FMOD_OK;
  const char* text = nullptr;
  FMOD_RESULT r = strings_.get(storedIndex(index), &text);
  if (r != FMOD_OK) return r;
  name->borrow(text);
  return FMOD_OK;
}

FMOD_RESULT RepositoryLookupVisitor::visitEventGroupIInternal(EventGroupI& group) {
  return lookUpName(group.hasNameIndex, group.nameIndex, &group.name);
}

FMOD_RESULT RepositoryLookupVisitor::visitEventIInternal(EventI& event) {
  return lookUpName(event.hasNameIndex, event.nameIndex, &event.name);
}

FMOD_RESULT RepositoryLookupVisitor::visitEventParameterDefInternal(EventParameterDef& def) {
  return lookUpName(def.hasNameIndex, def.nameIndex, &def.name);
}

FMOD_RESULT RepositoryLookupVisitor::visitSoundDefInternal(SoundDef& def) {
  return lookUpName(def.hasNameIndex, def.nameIndex, &def.name);
}

FMOD_RESULT RepositoryLookupVisitor::visitEventEnvelopeDefInternal(EventEnvelopeDef& def) {
  if (!(def.secondFlags & EventEnvelopeDef::POINTS_AS_INDICES)) return FMOD_OK;
  size_t count = def.pointIndices.count();
  if (def.points.count() != count) {
    FMOD_RESULT r = def.points.resize(count);
    if (r != FMOD_OK) return r;
  }
  for (size_t i = 0; i < count; ++i) {
    FMOD_RESULT r = points_.get(storedIndex(def.pointIndices[i]), &def.points[i]);
    if (r != FMOD_OK) return r;
  }
  return FMOD_OK;
}

FMOD_RESULT RepositoryLookupVisitor::visitSoundDefWaveformInternal(SoundDefEntry& entry) {
  if (!entry.hasBankIndex) return FMOD_OK;
  // The application supplies the samples itself and wants the indices.
  if (project()->system->eventInitFlags() & EVENT_INIT_USE_GUIDS_OFF_KEEP_INDICES) return FMOD_OK;
  return banks_.get(storedIndex(entry.bankIndex), &entry.bank);
}

FMOD_RESULT RepositoryLookupVisitor::visitSoundBankInternal(SoundBank& bank) {
  if (!bank.hasSuffixIndex) return FMOD_OK;
  for (uint32_t i = 0; i < project()->languageCount; ++i) {
    FMOD_RESULT r = strings_.get(storedIndex(bank.languages[i].suffixIndex), &bank.languages[i].suffix);
    if (r != FMOD_OK) return r;
  }
  return FMOD_OK;
}

}  // namespace FMOD
