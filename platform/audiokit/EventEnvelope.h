// Envelopes of a complex event's layer: the stored definition (what it drives, its points
// or their indices, its parameter) and the envelope bound to its parameter and parent.
#pragma once

#include <cstdint>

#include "platform/audiokit/EventEnvelopePoint.h"
#include "platform/audiokit/KitList.h"

namespace FMOD {

class EventParameterI;

class EventEnvelopeDef {
 public:
  enum SecondFlags : uint32_t { DRIVES_EFFECT = 0x1, POINTS_AS_INDICES = 0x4 };
  uint32_t flags = 4;        // property bits 0x8 volume ... 0x1000 spawn intensity
  uint32_t secondFlags = 0;  // 0x1 drives an effect setting; 0x4 points stored as indices
  KitText effectName;
  int32_t effectSettingIndex = -1;
  int32_t parentIndex = -1;
  uint32_t parameterOrdinal = 0;
  uint16_t pointCount = 0;
  PodArray<EventEnvelopePoint*> points;  // read inline, or looked up from pointIndices
  PodArray<uint32_t> pointIndices;       // files from 0x410000
  bool flag = false;
  EventEnvelopeDef* parentDef = nullptr;
};

class EventEnvelope : public BlockResident {
 public:
  EventEnvelopeDef def;
  KitText ownName;  // files before 0x270000 name their envelopes to find parents
  EventEnvelope* parent = nullptr;
  EventParameterI* parameter = nullptr;
};

}  // namespace FMOD
