// Screening a chat line as it is sent: a 200-byte line of Big5 and ASCII
// with two banned words, masked against the game's 288 forbidden words, and
// the chat check of the same line.
#include <benchmark/benchmark.h>

#include <string>

#include "shell/world/game_control.h"

namespace {

std::string ChatLine200() {
  // Ordinary Big5 characters and words, a banned character and a banned
  // English word, padded to 200 bytes.
  std::string line = "  hello \xA7\x41\xA6\x6E damn \xA4\xD1\xAA\xC5 \xB7\x46 ";
  const std::string filler = "\xA7\x41\xA6\x6E today is fine ";
  while (line.size() + filler.size() <= 200)
    line += filler;
  line.resize(200, 'x');
  return line;
}

void BM_MaskBannedWords(benchmark::State& state) {
  const std::string line = ChatLine200();
  for (auto _ : state)
    benchmark::DoNotOptimize(TFCtrl::MaskBannedWords(line));
}
BENCHMARK(BM_MaskBannedWords);

void BM_IsTextClean(benchmark::State& state) {
  const std::string line = ChatLine200();
  for (auto _ : state)
    benchmark::DoNotOptimize(TFCtrl::IsTextClean(line));
}
BENCHMARK(BM_IsTextClean);

}  // namespace
