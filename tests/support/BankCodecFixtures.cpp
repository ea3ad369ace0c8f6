// Encoders and direct decoders behind the compressed bank fixtures.
#include "tests/support/BankCodecFixtures.h"

#include <lame/lame.h>
#include <mpg123.h>

#include <algorithm>

namespace banktest {

Bytes lameEncode(const std::vector<int16_t>& pcm, int channels, int rate, int kbps) {
  lame_global_flags* g = lame_init();
  lame_set_num_channels(g, channels);
  lame_set_in_samplerate(g, rate);
  lame_set_out_samplerate(g, rate);
  lame_set_brate(g, kbps);
  lame_set_mode(g, channels == 1 ? MONO : JOINT_STEREO);
  lame_set_bWriteVbrTag(g, 0);
  lame_set_quality(g, 5);
  lame_init_params(g);
  const int frames = static_cast<int>(pcm.size()) / channels;
  Bytes out(static_cast<size_t>(frames) * 5 / 4 + 7200 * 2);
  int n;
  if (channels == 1) {
    n = lame_encode_buffer(g, pcm.data(), pcm.data(), frames, out.data(), static_cast<int>(out.size()));
  } else {
    n = lame_encode_buffer_interleaved(g, const_cast<short*>(pcm.data()), frames, out.data(),
                                       static_cast<int>(out.size()));
  }
  n += lame_encode_flush(g, out.data() + n, static_cast<int>(out.size()) - n);
  lame_close(g);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::vector<Bytes> mpegFrames(const Bytes& s) {
  static const int kBitrate[3][15] = {{0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
                                      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};
  static const int kRate[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
  std::vector<Bytes> frames;
  size_t at = 0;
  while (at + 4 <= s.size()) {
    const uint8_t* h = &s[at];
    const int version = (h[1] >> 3) & 3, layer = (h[1] >> 1) & 3;
    const bool mpeg1 = version == 3;
    const int rate = kRate[mpeg1 ? 0 : version == 2 ? 1 : 2][(h[2] >> 2) & 3];
    const int kbps = kBitrate[mpeg1 ? (layer == 2 ? 0 : 1) : 2][h[2] >> 4];
    const int length = 144000 * kbps / (layer == 1 && !mpeg1 ? 2 * rate : rate) + ((h[2] >> 1) & 1);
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
  mpg123_format_none(h);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  mpg123_open_feed(h);
  std::vector<int16_t> out;
  std::vector<unsigned char> buffer(1 << 16);
  size_t done = 0;
  int r = mpg123_decode(h, stream.data(), stream.size(), buffer.data(), buffer.size(), &done);
  for (;;) {
    const int16_t* p = reinterpret_cast<const int16_t*>(buffer.data());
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
      out.resize(out.size() + (pad - body % pad) % pad, 0);
    }
  }
  return out;
}

Bytes interleavePairs(const std::vector<std::vector<Bytes>>& pairs) {
  Bytes out;
  std::vector<size_t> last(pairs.size(), 0);
  size_t count = pairs.empty() ? 0 : pairs[0].size();
  for (const auto& p : pairs) count = std::min(count, p.size());
  for (size_t k = 0; k < count; ++k) {
    for (size_t p = 0; p < pairs.size(); ++p) {
      const Bytes& f = pairs[p][k];
      const size_t body = f.size() - 4;
      const size_t longer = std::max(body, last[p]);
      last[p] = body;
      const size_t stored = ((longer + 19) & ~static_cast<size_t>(15)) - 4;
      out.insert(out.end(), f.begin(), f.end());
      out.resize(out.size() + (stored - body), 0);
    }
  }
  return out;
}

}  // namespace banktest
