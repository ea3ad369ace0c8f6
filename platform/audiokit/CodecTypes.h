// The records that the audio kit and its codec readers hand each other: wave format,
// creation options, codec state and the codec description with its callbacks.
#pragma once

#include <cstdint>

#include "platform/audiokit/fmod_result.h"

namespace FMOD {
class File;
class SoundI;
}  // namespace FMOD

// Open-mode bits of the kit that its readers look at.
enum : uint32_t {
  FMOD_LOOP_OFF = 0x00000001,
  FMOD_LOOP_NORMAL = 0x00000002,
  FMOD_LOOP_BIDI = 0x00000004,
  FMOD_HARDWARE = 0x00000020,
  FMOD_SOFTWARE = 0x00000040,
  FMOD_CREATESTREAM = 0x00000080,
  FMOD_CREATESAMPLE = 0x00000100,
  FMOD_CREATECOMPRESSEDSAMPLE = 0x00000200,
  FMOD_OPENMEMORY = 0x00000800,
  FMOD_LOWMEM = 0x08000000,
  FMOD_OPENMEMORY_POINT = 0x10000000,
};

// Sample formats (FMOD_SOUND_FORMAT numbers).
enum FMOD_SOUND_FORMAT {
  FMOD_SOUND_FORMAT_NONE = 0,
  FMOD_SOUND_FORMAT_PCM8 = 1,
  FMOD_SOUND_FORMAT_PCM16 = 2,
  FMOD_SOUND_FORMAT_PCMFLOAT = 5,
  FMOD_SOUND_FORMAT_IMAADPCM = 7,
  FMOD_SOUND_FORMAT_VAG = 8,
  FMOD_SOUND_FORMAT_MPEG = 11,
  FMOD_SOUND_FORMAT_CELT = 12,
  FMOD_SOUND_FORMAT_VORBIS = 15,
};

// The numbers the kit knows as sample formats: 0 to 12, and Vorbis.
inline bool isKitSoundFormat(int format) {
  return (format >= FMOD_SOUND_FORMAT_NONE && format <= FMOD_SOUND_FORMAT_CELT) || format == FMOD_SOUND_FORMAT_VORBIS;
}

enum : uint32_t {
  FMOD_TIMEUNIT_PCM = 2,
  FMOD_TIMEUNIT_RAWBYTES = 8,
};

enum { FMOD_SOUND_TYPE_FSB = 7 };

// A subsound as a reader describes it. Loop end is inclusive.
struct FMOD_CODEC_WAVEFORMAT {
  char name[256];
  int format;
  int channels;
  int frequency;
  uint32_t lengthbytes;
  uint32_t lengthpcm;
  int blockalign;
  int loopstart;
  int loopend;
  uint32_t mode;
  uint32_t channelmask;
};

// The caller's options for creating a sound. Zero means "not given" throughout.
struct FMOD_CREATESOUNDEXINFO {
  int cbsize;
  uint32_t length;        // bytes of the memory block with FMOD_OPENMEMORY
  int numsubsounds;
  int* inclusionlist;     // subsound indices to set up
  int inclusionlistnum;
  const char* encryptionkey;
  int suggestedsoundtype;
  int speakermap;         // 1, 2 or 3 select a channel layout for every sample
  void* userdata;
};

struct FMOD_CODEC_STATE {
  int numsubsounds;
  void* plugindata;  // the reader object
  FMOD::File* file;
};

// What a reader's memory report adds up.
struct FMOD_MEMORY_TRACKER {
  uint64_t bytes;
};

typedef FMOD_RESULT (*FMOD_CODEC_OPENCALLBACK)(FMOD_CODEC_STATE* state, uint32_t mode, FMOD_CREATESOUNDEXINFO* exinfo);
typedef FMOD_RESULT (*FMOD_CODEC_CLOSECALLBACK)(FMOD_CODEC_STATE* state);
typedef FMOD_RESULT (*FMOD_CODEC_READCALLBACK)(FMOD_CODEC_STATE* state, void* buffer, uint32_t size, uint32_t* read);
typedef FMOD_RESULT (*FMOD_CODEC_SETPOSITIONCALLBACK)(FMOD_CODEC_STATE* state, int subsound, uint32_t position, uint32_t timeunit);
typedef FMOD_RESULT (*FMOD_CODEC_GETPOSITIONCALLBACK)(FMOD_CODEC_STATE* state, uint32_t* position, uint32_t timeunit);
typedef FMOD_RESULT (*FMOD_CODEC_SOUNDCREATECALLBACK)(FMOD_CODEC_STATE* state, int subsound, FMOD::SoundI* sound);
typedef FMOD_RESULT (*FMOD_CODEC_GETWAVEFORMATCALLBACK)(FMOD_CODEC_STATE* state, int index, FMOD_CODEC_WAVEFORMAT* waveformat);
typedef FMOD_RESULT (*FMOD_CODEC_RESETCALLBACK)(FMOD_CODEC_STATE* state);
typedef FMOD_RESULT (*FMOD_CODEC_CANPOINTCALLBACK)(FMOD_CODEC_STATE* state);
typedef FMOD_RESULT (*FMOD_CODEC_GETMEMORYUSEDCALLBACK)(FMOD_CODEC_STATE* state, FMOD_MEMORY_TRACKER* tracker);
typedef uint64_t (*FMOD_CODEC_GETHEADERIDCALLBACK)(FMOD_CODEC_STATE* state);
typedef FMOD_RESULT (*FMOD_CODEC_GETSAMPLECHUNKCALLBACK)(FMOD_CODEC_STATE* state, int subsound, const void** data, uint32_t* size);
// Makes the reader object whose state the other callbacks receive; nullptr when out of memory.
typedef FMOD_CODEC_STATE* (*FMOD_CODEC_CREATECALLBACK)();
typedef void (*FMOD_CODEC_DESTROYCALLBACK)(FMOD_CODEC_STATE* state);

struct FMOD_CODEC_DESCRIPTION {
  const char* name;
  uint32_t version;
  int defaultasstream;
  uint32_t timeunits;
  int soundtype;
  FMOD_CODEC_OPENCALLBACK open;
  FMOD_CODEC_CLOSECALLBACK close;
  FMOD_CODEC_READCALLBACK read;
  void* getlength;  // no reader of the kit has one
  FMOD_CODEC_SETPOSITIONCALLBACK setposition;
  FMOD_CODEC_GETPOSITIONCALLBACK getposition;
  FMOD_CODEC_SOUNDCREATECALLBACK soundcreate;
  FMOD_CODEC_GETWAVEFORMATCALLBACK getwaveformat;
  FMOD_CODEC_RESETCALLBACK reset;
  FMOD_CODEC_CANPOINTCALLBACK canpoint;
  FMOD_CODEC_GETMEMORYUSEDCALLBACK getmemoryused;
  FMOD_CODEC_GETHEADERIDCALLBACK getheaderid;
  FMOD_CODEC_GETSAMPLECHUNKCALLBACK getsamplechunk;  // FSB5 only
  FMOD_CODEC_CREATECALLBACK create;
  FMOD_CODEC_DESTROYCALLBACK destroy;
};
