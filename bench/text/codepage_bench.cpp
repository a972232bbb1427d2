// GBToBig5 and Big5ToGB on a 1 KB text of chat-like content (mostly
// double-byte characters, some ASCII), beside glibc iconv converting the same
// GB2312 text to Big5 through Unicode, so the figures read as a ratio.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>

#include "text/codepage.h"

namespace {

// 1,024 bytes: runs of GB2312 characters walking the table, with a few letters.
std::string GBText() {
  std::string s;
  int32_t i = 1'410;  // row B0, the first ideographs
  while (s.size() < 1'024) {
    if (s.size() % 40 == 38) {
      s += "ok";
      continue;
    }
    s += static_cast<char>(0xA1 + i / 94);
    s += static_cast<char>(0xA1 + i % 94);
    i = (i + 37) % 5'000 + 1'410;
  }
  s.resize(1'024);
  return s;
}

void BM_GBToBig5(benchmark::State& state) {
  const std::string text = GBText();
  for (auto _ : state)
    benchmark::DoNotOptimize(GBToBig5(text));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_GBToBig5);

void BM_Big5ToGB(benchmark::State& state) {
  const std::string text = GBToBig5(GBText());
  for (auto _ : state)
    benchmark::DoNotOptimize(Big5ToGB(text));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Big5ToGB);

void BM_IconvGB2312ToBig5(benchmark::State& state) {
  const std::string text = GBText();
  iconv_t cd = iconv_open("BIG5//IGNORE", "GB2312");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    state.SkipWithError("iconv has no GB2312 -> BIG5");
    return;
  }
  std::string out(text.size() * 2, '\0');
  auto convert = [&] {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    char* o = out.data();
    size_t inLeft = text.size(), outLeft = out.size();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    return inLeft;
  };
  if (convert() != 0) {
    iconv_close(cd);
    state.SkipWithError("iconv stopped before the end of the text");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(convert());
  iconv_close(cd);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_IconvGB2312ToBig5);

}  // namespace
