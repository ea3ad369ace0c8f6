// The project file versions at which the record layouts change, by what each one brings.
// Readers compare a file's version with these names, never with bare numbers.
#pragma once

#include <cstdint>

namespace FMOD {
namespace ProjectVersion {

// Record file header ("FEV1").
constexpr uint32_t NAME_POOL_SIZE = 0x2e0000;      // the size of the body's name pool
constexpr uint32_t HEADER_SPARE_WORD = 0x320000;   // one word after it, unused
constexpr uint32_t OBJECT_COUNT_TABLE = 0x400000;  // the counts that size the object storage

// The chunked layout ("RIFF"/"FEV "). Its body stores group, event, parameter and
// sound-definition names and bank suffixes as string-table indices, gives each bank a
// slot per language, refers to envelope points by index into the point table, names a
// waveform's bank by index and stores a sound definition's playlist word as it is used.
constexpr uint32_t CHUNKED_LAYOUT = 0x410000;

// Body records (banks, categories, groups, events, layers, sounds, definitions).
constexpr uint32_t ENTRY_LENGTH = 0x80000;                // a waveform entry's length in ms
constexpr uint32_t SPEAKER_LEVELS = 0x90000;              // event speaker levels and cone
constexpr uint32_t EVENT_PRIORITY = 0xa0000;
constexpr uint32_t ROLLOFF = 0xb0000;                     // event rolloff, Doppler scale, reverb wet level
constexpr uint32_t PARAMETER_END_BEHAVIOUR = 0xb0000;     // a word, until the parameter flags replace it
constexpr uint32_t SUSTAIN_POINTS = 0xc0000;
constexpr uint32_t ENVELOPE_CURVE_SHAPES = 0xd0000;
constexpr uint32_t ENTRY_WEIGHT = 0xe0000;
constexpr uint32_t EVENT_FLAGS = 0xf0000;                 // the word once a music flag becomes flags
constexpr uint32_t PARAMETER_FLAGS = 0x100000;
constexpr uint32_t WAVEFORM_WEIGHT_USED = 0x110000;       // before, a waveform weighs 100 whatever it stores
constexpr uint32_t SPEAKER_SPREAD = 0x120000;
constexpr uint32_t PARAMETER_SEEK_SPEED = 0x120000;       // in place of two spare words
constexpr uint32_t FADE_TIMES = 0x130000;
constexpr uint32_t BANK_MAX_STREAMS = 0x140000;
constexpr uint32_t REVERB_DEFINITIONS = 0x150000;
constexpr uint32_t PAN_3D_LEVEL = 0x160000;               // and the event's spawn and position fields
constexpr uint32_t GROUP_USER_PROPERTIES = 0x170000;
constexpr uint32_t SOUND_FADE_CURVES = 0x180000;
constexpr uint32_t PROJECT_NAME = 0x190000;               // before, the name comes from the file name
constexpr uint32_t ENVELOPE_FLAG = 0x1a0000;
constexpr uint32_t RANDOMIZATION = 0x1b0000;              // event pitch, definition volume and pitch methods
constexpr uint32_t REVERB_DRY_LEVEL = 0x1c0000;
constexpr uint32_t LONGER_REVERB_DEFINITIONS = 0x1c0000;  // two more fields
constexpr uint32_t PACKED_LAYER_HEADER = 0x1d0000;        // 16-bit layer flags and counts
constexpr uint32_t SOUND_WAIT_PREVIOUS = 0x1e0000;
constexpr uint32_t SOUND_LOOP_COUNT = 0x1f0000;
constexpr uint32_t VOLUME_RANDOMIZATION = 0x200000;       // stored as one minus the value ...
constexpr uint32_t VOLUME_RANDOMIZATION_UPRIGHT = 0x210000;  // ... until this version
constexpr uint32_t SPAWN_INTENSITY_SETTING = 0x220000;    // replaces the spawn times ...
constexpr uint32_t SPAWN_TIMES_AGAIN = 0x260000;          // ... until this version
constexpr uint32_t INVERSE_TAPERED_ROLLOFF = 0x230000;
constexpr uint32_t SOUND_FOLLOW_AMOUNT = 0x240000;
constexpr uint32_t LAYER_PRIORITY = 0x250000;
constexpr uint32_t ENVELOPE_FLAGS = 0x260000;
// Layers, envelopes and sounds refer to parameters, parent envelopes and definitions by
// index rather than by name; layer names go.
constexpr uint32_t INDEX_REFERENCES = 0x270000;
constexpr uint32_t EVENT_POSITION_RANDOMIZATION_MAX = 0x280000;
constexpr uint32_t CATEGORY_PLAYBACK_LIMITS = 0x290000;   // maximum playbacks and behaviour
constexpr uint32_t DEFINITION_POSITION_RANDOMIZATION_MAX = 0x2a0000;
constexpr uint32_t SPAWN_INTENSITY = 0x2b0000;
constexpr uint32_t SPAWN_INTENSITY_RANDOMIZATION = 0x2d0000;
constexpr uint32_t SOUND_DEF_SETTINGS_TABLE = 0x2e0000;   // definitions share settings by index
constexpr uint32_t SOUND_DEFINITION_FLAG = 0x310000;      // bit 0x200 of the play mode
constexpr uint32_t EVENT_TYPE_WORD = 0x340000;
constexpr uint32_t SOUND_SPARE_WORDS_GONE = 0x340000;
constexpr uint32_t EVENT_STEAL_PRIORITY = 0x380000;
constexpr uint32_t ENVELOPE_SECOND_FLAGS = 0x390000;
constexpr uint32_t EVENT_GUIDS = 0x3a0000;
constexpr uint32_t PITCH_RECALCULATE = 0x3c0000;
constexpr uint32_t BANK_IDS = 0x3d0000;
constexpr uint32_t TRIGGER_DELAY = 0x3e0000;
constexpr uint32_t SPAWN_LIMIT = 0x3f0000;
constexpr uint32_t POSITION_RANDOMIZATION_MIN = 0x440000;  // events and definitions
constexpr uint32_t AUTO_DISTANCE_FILTER = 0x450000;

// Music data.
constexpr uint32_t MUSIC_DATA = 0x2f0000;              // the music chunks end the body
constexpr uint32_t MUSIC_TAGS_IN_ORDER = 0x300000;     // below, every music tag is byte-reversed
constexpr uint32_t MUSIC_SAMPLE_CONTAINER = 0x330000;  // segments hold a sample container, not one sample
constexpr uint32_t MUSIC_TIMELINES = 0x350000;         // segments name their timeline
constexpr uint32_t MUSIC_THEME_CROSSFADE = 0x350000;   // themes store their crossfade length
constexpr uint32_t MUSIC_LINK_FLAGS = 0x3b0000;        // links store their transition flags

}  // namespace ProjectVersion
}  // namespace FMOD
