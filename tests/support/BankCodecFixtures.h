// Compressed payloads for bank tests, made at test time by real encoders, and the direct
// decodes that serve as their oracle.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sound-writers/BankWriter.h"

namespace banktest {

// An MP3 stream by libmp3lame at a constant bitrate, without the Xing/Info frame. mono
// selects single-channel frames.
Bytes lameEncode(const std::vector<int16_t>& interleaved, int channels, int rate, int kbps);

// The frames of a stream of MPEG audio, split by their headers (header and body each).
std::vector<Bytes> mpegFrames(const Bytes& stream);

// The whole stream decoded by libmpg123 directly, as 16-bit samples interleaved by the
// stream's channels; gapless trimming off, as the bank decoder has it.
std::vector<int16_t> mpg123Decode(const Bytes& stream, int* channels = nullptr);

// Frames as a bank stores them for 1 or 2 channels: each frame followed by zeros up to a
// body of a multiple of pad (0 or 1: as it is).
Bytes padFrames(const std::vector<Bytes>& frames, int pad);

// The frames of several streams, one frame per stream in turn, each padded as samples of
// more than two channels store them (16-byte units of the pair's longer body).
Bytes interleavePairs(const std::vector<std::vector<Bytes>>& pairs);

}  // namespace banktest

namespace banktest {

// A Vorbis stream by libvorbisenc: its three header packets, its audio packets with their
// granule positions, and the same packets as an Ogg file for the direct decoder.
struct VorbisStream {
  int channels = 0;
  int rate = 0;
  Bytes setup;
  std::vector<Bytes> packets;
  Bytes ogg;
  int64_t samples = 0;  // the last granule position
};
VorbisStream vorbisEncode(const std::vector<int16_t>& interleaved, int channels, int rate, float quality);

// The Ogg file decoded by libvorbisfile, as 16-bit samples interleaved by channel.
std::vector<int16_t> vorbisfileDecode(const Bytes& ogg);

// The packets as an FSB5 sample stores them: behind 2-byte sizes (compact) or 4-byte sizes
// in 20-byte headers; and the seek table of one entry per whole second, each naming the last
// packet whose counted position is at or before that second, with that count.
Bytes vorbisBankData(const VorbisStream& stream, bool compact, Bytes* seekTable);

// The type-11 chunk data: full layout with the seek table and the setup stored (setup may be
// empty: none stored), or the compact layout of key and table.
Bytes vorbisChunk(uint32_t key, const Bytes& seekTable, const Bytes& setup, bool compact);

}  // namespace banktest
