// Compressed payloads for bank tests, made at test time by real encoders, and the direct
// decodes that serve as their oracle.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/support/BankWriter.h"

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
