// The bank writer and payload encoders.
#include "tools/sound-writers/BankWriter.h"

#include <cmath>
#include <cstring>

#include "tools/sound-writers/ByteWriter.h"

namespace banktest {
namespace {

// Pads with zeros up to the next multiple of 32, so 33 bytes become 64, while 64 or 0 bytes stay
// as they are. The FSB5 writer stores data offsets in units of 32 bytes, so without this padding
// the samples after an odd-sized one would not start where their headers say.
void padTo32(Bytes& b) {
  while (b.size() % 32 != 0) b.push_back(0);
}

const int16_t kStep[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Added to the step index after each code. The sign bit (8) makes no difference, so both halves
// match: small magnitudes shrink the step slowly and large ones grow it fast.
const int kIndex[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// Holds one channel's predictor and step index. encode() updates both the way a decoder does from
// the code alone, so encoder and decoder stay in step and quantization errors don't pile up.
struct Encoder {
  int predicted = 0;
  int index = 0;
  int encode(int sample) {
    int step = kStep[index];
    int diff = sample - predicted;
    int code = 0;
    if (diff < 0) {
      code = 8;
      diff = -diff;
    }
    // delta adds up the step fractions that the chosen bits stand for, starting from step/8. With
    // step 7, predicted 0 and sample 100, the three tests set code 7 and delta 0+7+3+1 = 11, so
    // predicted becomes 11 and the index rises from 0 to 8.
    int delta = step >> 3;
    if (diff >= step) { code |= 4; diff -= step; delta += step; }
    if (diff >= step >> 1) { code |= 2; diff -= step >> 1; delta += step >> 1; }
    if (diff >= step >> 2) { code |= 1; delta += step >> 2; }
    predicted += (code & 8) ? -delta : delta;
    // The clamps belong to the shared predictor arithmetic; the index clamp also keeps the next
    // kStep lookup inside its 89 entries.
    if (predicted > 32767) predicted = 32767;
    if (predicted < -32768) predicted = -32768;
    index += kIndex[code];
    if (index < 0) index = 0;
    if (index > 88) index = 88;
    return code;
  }
};

// One channel's 36-byte block of 64 samples (the 64th code is written as 0).
Bytes encodeBlock(const int16_t* samples, int stride, Encoder& e, std::vector<int>* codes) {
  // 4 header bytes plus 64 four-bit codes in 32 bytes. The caller must supply 64 samples at the
  // given stride.
  Bytes block(36, 0);
  // The predictor restarts from the first sample, which the header stores exactly, while the step
  // index carries over from the previous block. The index must go into the header before the loop
  // below changes it.
  e.predicted = samples[0];
  block[0] = static_cast<uint8_t>(samples[0] & 0xFF);
  block[1] = static_cast<uint8_t>((samples[0] >> 8) & 0xFF);
  block[2] = static_cast<uint8_t>(e.index);
  codes->assign(64, 0);
  for (int k = 1; k < 64; ++k) (*codes)[k - 1] = e.encode(samples[k * stride]);
  // Two codes share a byte, the earlier one in the low half: codes 3 and 9 give 0x93.
  for (int n = 0; n < 64; ++n) block[4 + n / 2] |= static_cast<uint8_t>((*codes)[n] << ((n & 1) * 4));
  return block;
}

}  // namespace

// Shifts out the low byte first, so the result doesn't depend on the host's byte order.
Bytes u32Bytes(uint32_t v) { return Bytes{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// Puts a tag and a point count before the same point records that an FSB5 sync chunk holds.
Bytes fsb4SyncBlock(const std::vector<std::pair<uint32_t, std::string>>& points, bool named) {
  testsupport::ByteWriter w;
  w.tag("SYNC").u32(static_cast<uint32_t>(points.size())).bytes(fsb5SyncChunk(points, named));
  return w.take();
}

Bytes Fsb4BankFixture::build() const {
  testsupport::ByteWriter headers;
  Bytes data;
  const bool basic = (flags & 0x02) != 0;
  for (size_t k = 0; k < samples.size(); ++k) {
    const Fsb4SampleFixture& s = samples[k];
    // A stored length can differ from the real payload, which lets a fixture describe an
    // inconsistent bank.
    uint32_t length = s.dataLength >= 0 ? static_cast<uint32_t>(s.dataLength) : static_cast<uint32_t>(s.data.size());
    // With the basic flag, samples after the first get just 8 bytes of header; their other fields,
    // the name included, are not written.
    if (k > 0 && basic) {
      headers.u32(s.sampleCount).u32(length);
    } else {
      Bytes extra = s.extra;
      uint32_t size = 80 + static_cast<uint32_t>(extra.size());
      // Extra data is zero-filled until the header reaches 0x10000 bytes, a size that no longer
      // fits the 16-bit field. That field then holds 0xFFFF and the real size goes into the 32-bit
      // field after maxDistance.
      if (s.extendedSize && size < 0x10000) {
        extra.resize(0x10000 - 80, 0);
        size = 0x10000;
      }
      headers.u16(s.extendedSize ? 0xFFFF : static_cast<uint16_t>(s.headerSize >= 0 ? s.headerSize : size));
      // A name of 30 bytes or more fills the field without a terminating zero; a shorter one is
      // zero-padded.
      Bytes name(30, 0);
      std::memcpy(name.data(), s.name.data(), s.name.size() < 30 ? s.name.size() : 30);
      headers.bytes(name);
      headers.u32(s.sampleCount).u32(length).u32(s.loopStart).u32(s.loopEnd).u32(s.mode).i32(s.frequency);
      headers.u16(s.volume).u16(static_cast<uint16_t>(s.pan)).u16(s.priority).u16(s.channels);
      headers.f32(s.minDistance).f32(s.maxDistance).u32(s.extendedSize ? size : 0).u16(0).u16(0);
      headers.bytes(extra);
    }
    // An unnamed sample with a full header adds no data, though its length is still stored. Under
    // basic headers the name isn't stored, so it doesn't hold the data back.
    if (!s.name.empty() || (k > 0 && basic)) {
      Bytes d = s.data;
      padTo32(d);
      data.insert(data.end(), d.begin(), d.end());
    }
  }
  testsupport::ByteWriter w;
  w.tag("FSB4").u32(static_cast<uint32_t>(samples.size())).u32(static_cast<uint32_t>(headers.size()));
  w.u32(static_cast<uint32_t>(data.size())).u32(version).u32(flags).raw(bankId, 8).raw(hash, 16);
  w.bytes(headers.data()).bytes(data);
  return w.take();
}

Bytes fsb5SyncChunk(const std::vector<std::pair<uint32_t, std::string>>& points, bool named) {
  testsupport::ByteWriter w;
  for (const auto& p : points) {
    w.u32(p.first);
    if (named) {
      // Each label takes 256 bytes whatever its length, so a named point is 260 bytes and an
      // unnamed one 4.
      Bytes label(256, 0);
      std::memcpy(label.data(), p.second.data(), p.second.size() < 256 ? p.second.size() : 256);
      w.bytes(label);
    }
  }
  return w.take();
}

Bytes Fsb5BankFixture::build() const {
  testsupport::ByteWriter headers;
  Bytes data;
  for (const Fsb5SampleFixture& s : samples) {
    // The offset is taken before this sample's data is appended, and the division is exact because
    // earlier samples were padded. After 64 bytes of data it is 2.
    uint64_t offsetUnits = data.size() / 32;
    // Packs 64 bits from the bottom: chunk flag (1), frequency code (4), channel code (2), offset
    // (27) and sample count (30). The masks keep a large value from spilling into its neighbour.
    uint64_t word = (s.chunks.empty() ? 0 : 1) | (uint64_t(s.frequencyCode & 0xF) << 1) |
                    (uint64_t(s.channelCode & 3) << 5) | ((offsetUnits & 0x7FFFFFF) << 7) |
                    (uint64_t(s.sampleCount & 0x3FFFFFFF) << 34);
    headers.u64(word);
    for (size_t c = 0; c < s.chunks.size(); ++c) {
      const Fsb5ChunkFixture& ch = s.chunks[c];
      // Bit 0 says that another chunk follows, the size starts at bit 1 and the type at bit 25, so
      // a chunk's data must stay below 0x1000000 bytes.
      uint32_t more = c + 1 < s.chunks.size() ? 1 : 0;
      headers.u32(more | (static_cast<uint32_t>(ch.data.size()) << 1) | (ch.type << 25));
      headers.bytes(ch.data);
    }
    Bytes d = s.data;
    padTo32(d);
    data.insert(data.end(), d.begin(), d.end());
  }
  Bytes names;
  if (withNames) {
    testsupport::ByteWriter table;
    // Offsets count from the start of the table, and the strings follow the offset array. For the
    // names "a" and "bc" they are 8 and 10.
    uint32_t at = static_cast<uint32_t>(4 * samples.size());
    for (const Fsb5SampleFixture& s : samples) {
      table.u32(at);
      at += static_cast<uint32_t>(s.name.size()) + 1;
    }
    for (const Fsb5SampleFixture& s : samples) table.text(s.name).u8(0);
    names = table.take();
  }
  testsupport::ByteWriter w;
  w.tag("FSB5").u32(version).u32(static_cast<uint32_t>(samples.size())).u32(static_cast<uint32_t>(headers.size()));
  w.u32(static_cast<uint32_t>(names.size())).u32(static_cast<uint32_t>(data.size())).u32(format);
  w.u32(codecVersion).u32(flags);
  // This word brings the header from 60 to 64 bytes.
  if (longHeader) w.u32(0);
  w.raw(bankId, 8).raw(hash, 16);
  w.bytes(headers.data()).bytes(names).bytes(data);
  return w.take();
}

Bytes pcm16(const std::vector<int16_t>& samples) {
  Bytes b(samples.size() * 2);
  std::memcpy(b.data(), samples.data(), b.size());
  return b;
}

// Channel c runs 7 frames ahead per channel and sits on an offset of 0, 1000 or 2000, so swapped
// channels show up in a comparison. Amplitude plus offset must fit 16 bits, and period must not be
// 0.
std::vector<int16_t> sine(int frames, int channels, int period, int amplitude) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * channels);
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      out[static_cast<size_t>(f) * channels + c] = static_cast<int16_t>(
          amplitude * std::sin(6.283185307 * (f + 7 * c) / period) + (c * 1000 % 3000));
  return out;
}

Bytes imaEncodeBank(const std::vector<int16_t>& in, int channels, bool stereoLayout) {
  Bytes out;
  std::vector<Encoder> enc(static_cast<size_t>(channels));
  const size_t frames = in.size() / channels;
  // Frames beyond the last full group of 64 are dropped: 100 frames give one group. Each channel
  // keeps its Encoder across groups, so its step index continues.
  for (size_t g = 0; g + 64 <= frames; g += 64) {
    std::vector<Bytes> blocks;
    std::vector<std::vector<int>> codes(static_cast<size_t>(channels));
    for (int c = 0; c < channels; ++c) {
      blocks.push_back(encodeBlock(&in[g * channels + c], channels, enc[c], &codes[c]));
    }
    if (channels == 1) {
      out.insert(out.end(), blocks[0].begin(), blocks[0].end());
    } else if (channels == 2 && stereoLayout) {
      out.insert(out.end(), blocks[0].begin(), blocks[0].begin() + 4);
      out.insert(out.end(), blocks[1].begin(), blocks[1].begin() + 4);
      // After both 4-byte headers the code bytes alternate in 4-byte words, channel 0 first.
      for (int wd = 0; wd < 8; ++wd)
        for (int c = 0; c < 2; ++c) out.insert(out.end(), blocks[c].begin() + 4 + 4 * wd, blocks[c].begin() + 8 + 4 * wd);
    } else {
      // Headers and codes alike are interleaved in 2-byte units. With 3 channels, unit 2 of
      // channel 1 lands at byte 2 * (1 + 2 * 3) = 14.
      Bytes group(36 * static_cast<size_t>(channels));
      for (int c = 0; c < channels; ++c)
        for (int k = 0; k < 18; ++k) std::memcpy(&group[2 * (c + k * channels)], &blocks[c][2 * k], 2);
      out.insert(out.end(), group.begin(), group.end());
    }
  }
  return out;
}

Bytes imaWav(const Bytes& blocks, int channels, int rate, bool stereoLayout) {
  (void)stereoLayout;  // mono and the word layout are the WAV layouts as they stand
  const uint16_t blockAlign = static_cast<uint16_t>(36 * channels);
  const uint32_t groups = static_cast<uint32_t>(blocks.size() / blockAlign);
  testsupport::ByteWriter w;
  w.tag("RIFF").u32(0).tag("WAVE");
  w.tag("fmt ").u32(20).u16(0x11).u16(static_cast<uint16_t>(channels)).u32(static_cast<uint32_t>(rate));
  // 65 counts the header sample plus 64 codes, so a decoder yields one sample per block more than
  // the 64 frames encoded; the extra one comes from the zero code at the end.
  w.u32(static_cast<uint32_t>(rate) * blockAlign / 65).u16(blockAlign).u16(4).u16(2).u16(65);
  w.tag("fact").u32(4).u32(groups * 65);
  w.tag("data").u32(static_cast<uint32_t>(blocks.size())).bytes(blocks);
  // The RIFF size leaves out the tag and the size field itself, 8 bytes.
  w.patchU32(4, static_cast<uint32_t>(w.size() - 8));
  return w.take();
}

}  // namespace banktest
