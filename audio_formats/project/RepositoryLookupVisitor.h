// The pass that turns the indices a chunked project stores (names, envelope points,
// waveform banks, bank file-name suffixes) into the texts and objects they stand for.
#pragma once

#include <cstdint>

#include "audio_formats/project/EventDataVisitor.h"

namespace FMOD {

class StringRepository;
class KitText;
class EventEnvelopePointRepository;

// The three tables the pass looks indices up in. A get that finds no object and returns
// FMOD_OK clears the reference.
class StringLookup {
 public:
  virtual ~StringLookup() = default;
  virtual FMOD_RESULT get(int64_t index, const char** text) const = 0;
};
class EnvelopePointLookup {
 public:
  virtual ~EnvelopePointLookup() = default;
  virtual FMOD_RESULT get(int64_t index, EventEnvelopePoint** point) const = 0;
};
class BankLookup {
 public:
  virtual ~BankLookup() = default;
  virtual FMOD_RESULT get(int64_t index, SoundBank** bank) const = 0;
};

// Answers every index with no object: a pass over these clears every reference, so that
// a project that failed to load holds no index mistaken for an object.
class NullLookup : public StringLookup, public EnvelopePointLookup, public BankLookup {
 public:
  FMOD_RESULT get(int64_t, const char** text) const override;
  FMOD_RESULT get(int64_t, EventEnvelopePoint** point) const override;
  FMOD_RESULT get(int64_t, SoundBank** bank) const override;
};

// The project's own tables: its string table, its envelope point table, its banks.
class ProjectStrings : public StringLookup {
 public:
  explicit ProjectStrings(const StringRepository& strings) : strings_(strings) {}
  FMOD_RESULT get(int64_t index, const char** text) const override;

 private:
  const StringRepository& strings_;
};
class ProjectEnvelopePoints : public EnvelopePointLookup {
 public:
  explicit ProjectEnvelopePoints(const EventEnvelopePointRepository& points) : points_(points) {}
  FMOD_RESULT get(int64_t index, EventEnvelopePoint** point) const override;

 private:
  const EventEnvelopePointRepository& points_;
};
class ProjectBanks : public BankLookup {
 public:
  explicit ProjectBanks(const EventProjectI& project) : project_(project) {}
  FMOD_RESULT get(int64_t index, SoundBank** bank) const override;

 private:
  const EventProjectI& project_;
};

class RepositoryLookupVisitor : public EventDataVisitor {
 public:
  RepositoryLookupVisitor(const EnvelopePointLookup& points, const StringLookup& strings, const BankLookup& banks)
      : points_(points), strings_(strings), banks_(banks) {}

 protected:
  FMOD_RESULT visitEventGroupIInternal(EventGroupI& group) override;
  FMOD_RESULT visitEventIInternal(EventI& event) override;
  FMOD_RESULT visitEventParameterDefInternal(EventParameterDef& def) override;
  FMOD_RESULT visitEventEnvelopeDefInternal(EventEnvelopeDef& def) override;
  FMOD_RESULT visitSoundDefInternal(SoundDef& def) override;
  FMOD_RESULT visitSoundDefWaveformInternal(SoundDefEntry& entry) override;
  FMOD_RESULT visitSoundBankInternal(SoundBank& bank) override;

 private:
  FMOD_RESULT lookUpName(bool stored, uint32_t index, KitText* name) const;

  const EnvelopePointLookup& points_;
  const StringLookup& strings_;
  const BankLookup& banks_;
};

}  // namespace FMOD
