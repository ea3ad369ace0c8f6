// Encoders and direct decoders behind the compressed bank fixtures.
#include "tests/support/BankCodecFixtures.h"

#include <lame/lame.h>
#include <mpg123.h>

#include <algorithm>

namespace banktest {

// Takes interleaved samples, so pcm holds channels values for each frame; a remainder smaller than
// a frame is left out by the division below.
Bytes lameEncode(const std::vector<int16_t>& pcm, int channels, int rate, int kbps) {
  lame_global_flags* g = lame_init();
  lame_set_num_channels(g, channels);
  lame_set_in_samplerate(g, rate);
  lame_set_out_samplerate(g, rate);
  lame_set_brate(g, kbps);
  lame_set_mode(g, channels == 1 ? MONO : JOINT_STEREO);
  // With the tag on, lame would put an info frame in front, and mpegFrames would return it as if
  // it were a frame of the sound.
  lame_set_bWriteVbrTag(g, 0);
  lame_set_quality(g, 5);
  // The settings take effect here, so this call comes after all of them and before any encoding.
  lame_init_params(g);
  const int frames = static_cast<int>(pcm.size()) / channels;
  // Lame's worst case is 1.25 bytes a sample plus 7200, and the second 7200 leaves room for the
  // flush: 1152 frames get 1440 + 14400 = 15840 bytes.
  Bytes out(static_cast<size_t>(frames) * 5 / 4 + 7200 * 2);
  int n;
  if (channels == 1) {
    n = lame_encode_buffer(g, pcm.data(), pcm.data(), frames, out.data(), static_cast<int>(out.size()));
  } else {
    n = lame_encode_buffer_interleaved(g, const_cast<short*>(pcm.data()), frames, out.data(),
                                       static_cast<int>(out.size()));
  }
  // Writes out what the encoder still holds, behind the n bytes already there; without it the end
  // of the sound would be missing.
  n += lame_encode_flush(g, out.data() + n, static_cast<int>(out.size()) - n);
  lame_close(g);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::vector<Bytes> mpegFrames(const Bytes& s) {
  // The rows are MPEG-1 Layer II, MPEG-1 Layer III and the lower versions, in kbit/s, indexed by
  // the header's upper four bits of byte 2.
  static const int kBitrate[3][15] = {{0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
                                      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};
  static const int kRate[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
  std::vector<Bytes> frames;
  size_t at = 0;
  while (at + 4 <= s.size()) {
    const uint8_t* h = &s[at];
    // Version bits of 3 mean MPEG-1, 2 MPEG-2 and otherwise 2.5; layer bits count backwards, so 1
    // is Layer III and 2 is Layer II.
    const int version = (h[1] >> 3) & 3, layer = (h[1] >> 1) & 3;
    const bool mpeg1 = version == 3;
    const int rate = kRate[mpeg1 ? 0 : version == 2 ? 1 : 2][(h[2] >> 2) & 3];
    const int kbps = kBitrate[mpeg1 ? (layer == 2 ? 0 : 1) : 2][h[2] >> 4];
    // A frame of 1152 samples takes 144 × bitrate / rate bytes, rounded down, plus the padding
    // bit: 128 kbit/s at 44100 Hz gives 417 or 418. Layer III of the lower versions has 576
    // samples a frame, so the rate is doubled: 64 kbit/s at 22050 Hz gives 208.
    const int length = 144000 * kbps / (layer == 1 && !mpeg1 ? 2 * rate : rate) + ((h[2] >> 1) & 1);
    // Ends the walk at a lost sync, a zero bitrate or a last frame that is cut short, and drops
    // the rest. Frames that pass are longer than their four-byte header, which the subtractions in
    // padFrames and interleavePairs rely on.
    if (h[0] != 0xFF || length <= 4 || at + static_cast<size_t>(length) > s.size()) break;
    frames.emplace_back(s.begin() + static_cast<long>(at), s.begin() + static_cast<long>(at + length));
    at += static_cast<size_t>(length);
  }
  return frames;
}

std::vector<int16_t> mpg123Decode(const Bytes& stream, int* channelsOut) {
  mpg123_init();
  mpg123_handle* h = mpg123_new(nullptr, nullptr);
  mpg123_param(h, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // Clears the list of output formats, and the loop below then allows 16-bit samples alone at each
  // rate; the cast of the buffer to int16_t depends on that.
  mpg123_format_none(h);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  mpg123_open_feed(h);
  std::vector<int16_t> out;
  std::vector<unsigned char> buffer(1 << 16);
  size_t done = 0;
  // Feeds the whole stream at once; the calls in the loop pass no input and only draw out more
  // sound.
  int r = mpg123_decode(h, stream.data(), stream.size(), buffer.data(), buffer.size(), &done);
  for (;;) {
    const int16_t* p = reinterpret_cast<const int16_t*>(buffer.data());
    // The output is taken before the result is looked at, so that bytes given by the last call are
    // kept. done counts bytes, so half of it is samples.
    out.insert(out.end(), p, p + done / 2);
    if (r != MPG123_OK && r != MPG123_NEW_FORMAT) break;
    r = mpg123_decode(h, nullptr, 0, buffer.data(), buffer.size(), &done);
  }
  long rate = 0;
  int channels = 0, encoding = 0;
  mpg123_getformat(h, &rate, &channels, &encoding);
  if (channelsOut != nullptr) *channelsOut = channels;
  mpg123_delete(h);
  return out;
}

Bytes padFrames(const std::vector<Bytes>& frames, int pad) {
  Bytes out;
  for (const Bytes& f : frames) {
    out.insert(out.end(), f.begin(), f.end());
    if (pad > 1) {
      const size_t body = f.size() - 4;
      // The outer remainder turns a full pad into none. With a pad of 16, a 417-byte frame has a
      // body of 413, which leaves 13 over, so 3 zeros follow; a body of 416 gets none.
      out.resize(out.size() + (pad - body % pad) % pad, 0);
    }
  }
  return out;
}

Bytes interleavePairs(const std::vector<std::vector<Bytes>>& pairs) {
  Bytes out;
  std::vector<size_t> last(pairs.size(), 0);
  size_t count = pairs.empty() ? 0 : pairs[0].size();
  // The shortest stream sets the number of rounds, and further frames of the longer ones are left
  // out.
  for (const auto& p : pairs) count = std::min(count, p.size());
  for (size_t k = 0; k < count; ++k) {
    for (size_t p = 0; p < pairs.size(); ++p) {
      const Bytes& f = pairs[p][k];
      const size_t body = f.size() - 4;
      const size_t longer = std::max(body, last[p]);
      last[p] = body;
      // Header and stored body together fill whole 16-byte units, sized by the longer of this body
      // and the one before it in the same pair. A body of 413 is stored as 428, with 15 zeros; a
      // body of 412 right after it is also stored as 428, though alone it would need no zeros.
      const size_t stored = ((longer + 19) & ~static_cast<size_t>(15)) - 4;
      out.insert(out.end(), f.begin(), f.end());
      out.resize(out.size() + (stored - body), 0);
    }
  }
  return out;
}

}  // namespace banktest

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace banktest {
namespace {

// Copies the bytes, since the packet only points into memory that the encoder uses again.
Bytes bytesOf(const ogg_packet& p) { return Bytes(p.packet, p.packet + p.bytes); }

void appendPage(Bytes& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Borrows the bytes, which must outlive the decoder; at stays within their size.
struct MemoryFile {
  const Bytes* bytes;
  size_t at;
};

size_t memoryRead(void* to, size_t size, size_t count, void* source) {
  MemoryFile* m = static_cast<MemoryFile*>(source);
  size_t n = std::min(size * count, m->bytes->size() - m->at);
  std::memcpy(to, m->bytes->data() + m->at, n);
  m->at += n;
  // Follows fread: the result counts items, not bytes, and is 0 at the end of the data. The test
  // keeps a size of zero from dividing.
  return size == 0 ? 0 : n / size;
}

}  // namespace

VorbisStream vorbisEncode(const std::vector<int16_t>& pcm, int channels, int rate, float quality) {
  VorbisStream s;
  s.channels = channels;
  s.rate = rate;
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_encode_init_vbr(&vi, channels, rate, quality);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  ogg_packet id, comment, setup;
  vorbis_analysis_headerout(&vd, &vc, &id, &comment, &setup);
  // Banks fix the block sizes at 256 and 2048 samples; the encoder picks others for some
  // rates (22050 Hz among them), whose packets a bank cannot carry.
  if (id.bytes < 29 || id.packet[28] != (8 | 11 << 4)) {
    // Byte 28 of the identification header holds both block sizes as powers of two: 8 in the low
    // four bits for 256, 11 in the high four for 2048.
    std::fprintf(stderr, "vorbisEncode: %d Hz gives block sizes other than 256 and 2048\n", rate);
    std::abort();
  }
  s.setup = bytesOf(setup);
  ogg_stream_packetin(&os, &id);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &setup);
  // The headers are flushed to pages of their own, as Vorbis in Ogg wants the first audio packet
  // to begin a fresh page.
  ogg_page page;
  while (ogg_stream_flush(&os, &page)) appendPage(s.ogg, page);
  const int frames = static_cast<int>(pcm.size()) / channels;
  // Runs once more when at equals frames, to signal the end: 2500 frames go in as 1024, 1024, 452
  // and then 0, after which at is 2501 and the loop stops.
  for (int at = 0; at <= frames;) {
    const int n = std::min(1024, frames - at);
    if (n == 0) {
      // A count of zero tells the encoder that the input is over, so that it gives out its last
      // blocks.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, n);
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = pcm[static_cast<size_t>(at + i) * channels + c] / 32768.0f;
      vorbis_analysis_wrote(&vd, n);
    }
    at += n == 0 ? 1 : n;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      // No packet is asked for here, because the bitrate calls below hand them out.
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet p;
      while (vorbis_bitrate_flushpacket(&vd, &p)) {
        s.packets.push_back(bytesOf(p));
        s.samples = p.granulepos;
        ogg_stream_packetin(&os, &p);
        while (ogg_stream_pageout(&os, &page)) appendPage(s.ogg, page);
      }
    }
  }
  while (ogg_stream_flush(&os, &page)) appendPage(s.ogg, page);
  // Taken down in the reverse order of setup: the block and the analysis state refer to vi, so vi
  // goes last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return s;
}

std::vector<int16_t> vorbisfileDecode(const Bytes& ogg) {
  MemoryFile m{&ogg, 0};
  // Without seek, close and tell the decoder reads straight through, and ov_clear leaves the
  // MemoryFile alone.
  ov_callbacks callbacks{memoryRead, nullptr, nullptr, nullptr};
  OggVorbis_File vf;
  std::vector<int16_t> out;
  if (ov_open_callbacks(&m, &vf, nullptr, 0, callbacks) != 0) return out;
  char buffer[8192];
  int section = 0;
  for (;;) {
    // Asks for little-endian, two-byte, signed samples. The result is in bytes; zero is the end
    // and a negative value an error, and both stop the loop.
    long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (n <= 0) break;
    const int16_t* p = reinterpret_cast<const int16_t*>(buffer);
    out.insert(out.end(), p, p + n / 2);
  }
  ov_clear(&vf);
  return out;
}

Bytes vorbisBankData(const VorbisStream& s, bool compact, Bytes* seekTable) {
  // Block sizes from the stream's own headers, to count positions as the bank's table does.
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  Bytes ogg = s.ogg;
  {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* to = ogg_sync_buffer(&sync, static_cast<long>(ogg.size()));
    std::memcpy(to, ogg.data(), ogg.size());
    ogg_sync_wrote(&sync, static_cast<long>(ogg.size()));
    ogg_stream_state os;
    ogg_page page;
    ogg_packet p;
    int headers = 0;
    bool started = false;
    // Only the three header packets are read, since they are enough for vi to know the block
    // sizes.
    while (headers < 3 && ogg_sync_pageout(&sync, &page) == 1) {
      if (!started) {
        // The stream state needs the serial number, which is known from the first page on; started
        // also guards the clearing of os below.
        ogg_stream_init(&os, ogg_page_serialno(&page));
        started = true;
      }
      ogg_stream_pagein(&os, &page);
      while (headers < 3 && ogg_stream_packetout(&os, &p) == 1) {
        vorbis_synthesis_headerin(&vi, &vc, &p);
        ++headers;
      }
    }
    if (started) ogg_stream_clear(&os);
    ogg_sync_clear(&sync);
  }
  Bytes data;
  std::vector<std::pair<int64_t, uint32_t>> counted;  // per packet: its count, its offset
  int64_t count = 0;
  long prev = 0;
  for (const Bytes& packet : s.packets) {
    ogg_packet op{};
    op.packet = const_cast<uint8_t*>(packet.data());
    op.bytes = static_cast<long>(packet.size());
    const long b = vorbis_packet_blocksize(&vi, &op);
    // A packet completes a quarter of its own block and a quarter of the one before, and the first
    // completes nothing: 256 then 2048 adds 576, and 2048 then 2048 adds 1024.
    if (prev != 0) count += (prev + b) / 4;
    prev = b;
    // The offset is taken before the size is written, so it points at the packet's size header and
    // not at its data.
    counted.emplace_back(count, static_cast<uint32_t>(data.size()));
    const uint32_t n = static_cast<uint32_t>(packet.size());
    if (compact) {
      data.push_back(static_cast<uint8_t>(n));
      data.push_back(static_cast<uint8_t>(n >> 8));
    } else {
      Bytes size = u32Bytes(n);
      data.insert(data.end(), size.begin(), size.end());
      data.resize(data.size() + 16, 0xAB);
    }
    data.insert(data.end(), packet.begin(), packet.end());
  }
  Bytes table;
  // Counts the whole seconds that lie before the last sample: at 44100 Hz, 44100 samples give no
  // entry and 44101 give one.
  const int64_t entries = s.samples > 0 ? (s.samples - 1) / s.rate : 0;
  for (int64_t k = 0; k < entries; ++k) {
    std::pair<int64_t, uint32_t> chosen{0, 0};
    for (const auto& c : counted) {
      // Counts never fall, so the last match is the latest packet. With 2048-sample blocks
      // throughout at 44100 Hz, the first entry gets 43 × 1024 = 44032.
      if (c.first <= (k + 1) * s.rate) chosen = c;
    }
    Bytes position = u32Bytes(static_cast<uint32_t>(chosen.first));
    Bytes offset = u32Bytes(chosen.second);
    table.insert(table.end(), position.begin(), position.end());
    table.insert(table.end(), offset.begin(), offset.end());
  }
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  if (seekTable != nullptr) *seekTable = table;
  return data;
}

// The full layout has 16 bytes before the table, the compact one 8 and no sizes. The setup is
// appended in both, so pass it empty for a compact chunk of key and table alone.
Bytes vorbisChunk(uint32_t key, const Bytes& seekTable, const Bytes& setup, bool compact) {
  Bytes c;
  auto put = [&c](uint32_t v) {
    Bytes b = u32Bytes(v);
    c.insert(c.end(), b.begin(), b.end());
  };
  if (compact) {
    put(key);
    put(0);
  } else {
    put(0);
    put(key);
    put(static_cast<uint32_t>(seekTable.size()));
    put(static_cast<uint32_t>(setup.size()));
  }
  c.insert(c.end(), seekTable.begin(), seekTable.end());
  c.insert(c.end(), setup.begin(), setup.end());
  return c;
}

}  // namespace banktest
