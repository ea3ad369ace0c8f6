// GBK to UTF-8 and back on 1 MiB of mixed Chinese and ASCII text: the client's table
// converters against glibc's iconv with CP936.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>

#include "bench/PeerRatio.h"
#include "client/GbkTables.h"

namespace {

constexpr size_t kTextSize = 1 << 20;

// Sentences of common hanzi (GB2312 level 1) between ASCII words,
// about two thirds of the bytes Chinese.
const std::string& gbkText() {
  static const std::string text = [] {
    std::string out;
    unsigned seed = 12345;
    while (out.size() < kTextSize) {
      for (int k = 0; k < 12; ++k) {
        // Unsigned arithmetic wraps, and the seed is fixed, so every run converts the same text.
        seed = seed * 1103515245 + 12345;
        out += static_cast<char>(0xB0 + (seed >> 16) % 39);  // rows 0xB0 to 0xD6 are full
        // Trail bytes run from 0xA1 to 0xA1 + 93 = 0xFE.
        out += static_cast<char>(0xA1 + (seed >> 8) % 94);
      }
      out += " level 42, ok. ";
    }
    // A round is 24 bytes of hanzi and 15 of ASCII. The cut at 1,048,576 falls 22 bytes into a
    // round, after 11 whole hanzi; a change to the round's length could split a character and
    // upset the comparisons below.
    out.resize(kTextSize & ~size_t{1});
    return out;
  }();
  return text;
}

const std::string& utf8Text() {
  // Made by the converter under test, so the iconv benchmarks compare their own results with it
  // before timing.
  static const std::string text = qorvane::gbkToUtf8String(gbkText().data(), static_cast<int>(gbkText().size()));
  return text;
}

std::string iconvConvert(iconv_t cd, const std::string& in, size_t capacity) {
  std::string out(capacity, '\0');
  char* inPointer = const_cast<char*>(in.data());
  char* outPointer = &out[0];
  size_t inLeft = in.size(), outLeft = out.size();
  // Null arguments put the descriptor back in its initial state, as it is reused for every pass.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft);
  // outLeft is the space not written, so this trims the string to the converted bytes. A
  // conversion that stops early gives a shorter string, which the callers' comparison catches.
  out.resize(out.size() - outLeft);
  return out;
}

void BM_GbkToUtf8_Qorvane(benchmark::State& state) {
  const std::string& in = gbkText();
  for (auto _ : state) benchmark::DoNotOptimize(qorvane::gbkToUtf8String(in.data(), static_cast<int>(in.size())));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void BM_GbkToUtf8_Iconv(benchmark::State& state) {
  const std::string& in = gbkText();
  iconv_t cd = iconv_open("UTF-8", "CP936");
  // Twice the input is room enough: a two-byte hanzi becomes three bytes and ASCII stays at one.
  // The check runs once, outside the timing.
  if (iconvConvert(cd, in, 2 * in.size()) != utf8Text()) state.SkipWithError("iconv disagrees");
  for (auto _ : state) benchmark::DoNotOptimize(iconvConvert(cd, in, 2 * in.size()));
  iconv_close(cd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void BM_Utf8ToGbk_Qorvane(benchmark::State& state) {
  const std::string& in = utf8Text();
  if (qorvane::utf8ToGbkString(in.data(), static_cast<int>(in.size())) != gbkText()) state.SkipWithError("no round trip");
  for (auto _ : state) benchmark::DoNotOptimize(qorvane::utf8ToGbkString(in.data(), static_cast<int>(in.size())));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void BM_Utf8ToGbk_Iconv(benchmark::State& state) {
  const std::string& in = utf8Text();
  iconv_t cd = iconv_open("CP936", "UTF-8");
  // Going back to GBK the text never grows, so the input's own size is enough capacity.
  if (iconvConvert(cd, in, in.size() + 1) != gbkText()) state.SkipWithError("iconv disagrees");
  for (auto _ : state) benchmark::DoNotOptimize(iconvConvert(cd, in, in.size() + 1));
  iconv_close(cd);
  // Counts source bytes, here UTF-8, so the throughput of the two directions is not measured in
  // the same text size.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

// The comparisons at the end look these up by name and pass over a pair with a missing side, so a
// renamed function must be renamed there too.
BENCHMARK(BM_GbkToUtf8_Qorvane);
BENCHMARK(BM_GbkToUtf8_Iconv);
BENCHMARK(BM_Utf8ToGbk_Qorvane);
BENCHMARK(BM_Utf8ToGbk_Iconv);

}  // namespace

// Both directions at least five times iconv's speed.
BENCHRATIO_MAIN({"BM_GbkToUtf8_Qorvane", "BM_GbkToUtf8_Iconv", 1 / 5.0},
                {"BM_Utf8ToGbk_Qorvane", "BM_Utf8ToGbk_Iconv", 1 / 5.0})
