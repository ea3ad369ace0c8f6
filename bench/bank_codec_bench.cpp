// Decoding compressed bank samples through the kit against decoding the same stream
// directly with the codec library: MPEG (libmpg123 on the plain MP3) and Vorbis (libvorbis
// through Ogg, by libvorbisfile, on the same packets).
#include <benchmark/benchmark.h>

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

#include <algorithm>
#include <vector>

#include "bench/BankStreamBench.h"
#include "bench/PeerRatio.h"
#include "tests/support/BankCodecFixtures.h"
#include "tests/support/BankTestSupport.h"
#include "tools/sound-writers/BankWriter.h"

using namespace banktest;

namespace {

const int kFrames = 1152 * 400;  // about 10 s of stereo at 44.1 kHz
const uint32_t kChunk = 65536;

struct Mpeg {
  Bytes mp3;
  Bytes bank;
  uint64_t decodedBytes;
};

const Mpeg& mpeg() {
  static const Mpeg m = [] {
    Mpeg s;
    s.mp3 = lameEncode(sine(kFrames, 2, 441, 12000), 2, 44100, 128);
    const std::vector<int16_t> decoded = mpg123Decode(s.mp3);
    s.decodedBytes = decoded.size() * 2;
    s.bank = oneSampleFsb5Bank(FMOD_SOUND_FORMAT_MPEG, 1, static_cast<uint32_t>(decoded.size() / 2),
                               padFrames(mpegFrames(s.mp3), 4));
    return s;
  }();
  return m;
}

struct Vorbis {
  VorbisStream stream;
  Bytes bank;
  uint64_t decodedBytes;
};

const Vorbis& vorbis() {
  static const Vorbis v = [] {
    Vorbis s;
    s.stream = vorbisEncode(sine(kFrames, 2, 441, 12000), 2, 44100, 0.4f);
    s.decodedBytes = static_cast<uint64_t>(s.stream.samples) * 4;
    Bytes table;
    Bytes data = vorbisBankData(s.stream, false, &table);
    s.bank = oneSampleFsb5Bank(FMOD_SOUND_FORMAT_VORBIS, 1, static_cast<uint32_t>(s.stream.samples), std::move(data), 0,
                               0, {Fsb5ChunkFixture{11, vorbisChunk(0xBE7C, table, s.stream.setup, false)}});
    return s;
  }();
  return v;
}

void BM_VorbisThroughTheKit(benchmark::State& state) {
  readBankStream(state, vorbis().bank, kChunk, vorbis().decodedBytes);
}
BENCHMARK(BM_VorbisThroughTheKit);

struct MemoryOgg {
  const Bytes* bytes;
  size_t at;
};
size_t readOgg(void* to, size_t size, size_t count, void* source) {
  MemoryOgg* m = static_cast<MemoryOgg*>(source);
  const size_t n = std::min(size * count, m->bytes->size() - m->at);
  std::memcpy(to, m->bytes->data() + m->at, n);
  m->at += n;
  return size == 0 ? 0 : n / size;
}
int seekOgg(void* source, ogg_int64_t offset, int whence) {
  MemoryOgg* m = static_cast<MemoryOgg*>(source);
  const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(m->at)
                                                                   : static_cast<int64_t>(m->bytes->size());
  const int64_t to = base + offset;
  if (to < 0 || to > static_cast<int64_t>(m->bytes->size())) return -1;
  m->at = static_cast<size_t>(to);
  return 0;
}
long tellOgg(void* source) { return static_cast<long>(static_cast<MemoryOgg*>(source)->at); }

// The peer: libvorbisfile over the Ogg file of the same packets, opened once and taken back
// to the start per pass as the bank's stream is, 16-bit output in the same chunks.
void BM_VorbisfilePeer(benchmark::State& state) {
  std::vector<char> buffer(kChunk);
  uint64_t bytes = 0;
  MemoryOgg m{&vorbis().stream.ogg, 0};
  OggVorbis_File vf;
  const ov_callbacks callbacks{readOgg, seekOgg, nullptr, tellOgg};
  if (ov_open_callbacks(&m, &vf, nullptr, 0, callbacks) != 0) {
    state.SkipWithError("open failed");
    return;
  }
  for (auto _ : state) {
    ov_pcm_seek(&vf, 0);
    int section = 0;
    for (;;) {
      const long n = ov_read(&vf, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1, &section);
      if (n <= 0) break;
      bytes += static_cast<uint64_t>(n);
    }
  }
  ov_clear(&vf);
  if (bytes / state.iterations() != vorbis().decodedBytes) state.SkipWithError("short decode");
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_VorbisfilePeer);

void BM_MpegThroughTheKit(benchmark::State& state) { readBankStream(state, mpeg().bank, kChunk, mpeg().decodedBytes); }
BENCHMARK(BM_MpegThroughTheKit);

// The peer: one handle, the whole stream fed at once, output drained in the same chunks.
void BM_Mpg123Peer(benchmark::State& state) {
  const Bytes& mp3 = mpeg().mp3;
  mpg123_init();
  mpg123_handle* h = mpg123_new(nullptr, nullptr);
  mpg123_param(h, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  mpg123_format_none(h);
  mpg123_format(h, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
  std::vector<unsigned char> buffer(kChunk);
  uint64_t bytes = 0;
  for (auto _ : state) {
    mpg123_open_feed(h);
    size_t done = 0;
    int r = mpg123_decode(h, mp3.data(), mp3.size(), buffer.data(), buffer.size(), &done);
    bytes += done;
    while (r == MPG123_OK || r == MPG123_NEW_FORMAT) {
      r = mpg123_decode(h, nullptr, 0, buffer.data(), buffer.size(), &done);
      bytes += done;
    }
    mpg123_close(h);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  mpg123_delete(h);
}
BENCHMARK(BM_Mpg123Peer);

}  // namespace

// Bank decoding keeps at least 0.9 of the direct decoder's throughput.
BENCHRATIO_MAIN({"BM_MpegThroughTheKit", "BM_Mpg123Peer", 1 / 0.9},
                {"BM_VorbisThroughTheKit", "BM_VorbisfilePeer", 1 / 0.9})
