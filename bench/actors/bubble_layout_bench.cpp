// One speech bubble of 60 bytes with chat faces: the line layout alone, and
// the whole bubble of a player each frame (geometry, the seven frame pieces,
// the faces and the lines) on a picture database that draws nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "actors/base_player.h"
#include "actors/figure_links.h"
#include "actors/speech_bubble.h"
#include "platform/clock.h"

namespace {

// 60 bytes: words, six faces and two Big5 characters.
const std::string kBubbleLine =
    "hi :) see you at the gate XD \xA7\x41\xA7\x42 bring 8D and :P zZ :D go!!";

class SilentPictures : public TFigurePictures {
 public:
  int32_t IndexOfName(std::string_view name) override { return int32_t(name.size()); }
  void DrawRect(int32_t, int32_t, int32_t, const TRect&) override {}
  void DrawBackText(int32_t, int32_t, std::string_view text, uint32_t, uint32_t, int32_t, int32_t,
                    int32_t) override {
    benchmark::DoNotOptimize(text.data());
  }
};

void BM_BubbleLayout(benchmark::State& state) {
  TBubbleLayout layout;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LayOutBubble(kBubbleLine, 3, layout));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BubbleLayout);

void BM_SpeechBubbleFrame(benchmark::State& state) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  SilentPictures pictures;
  SetFigurePictures(&pictures);
  TPlayers player(1);
  player.Kind = 2;
  player.CharId = 50'000;
  player.ScreenX = 400;
  player.ScreenY = 300;
  player.HeadTop = 220;
  player.SetBubbleText(kBubbleLine, 0);
  for (auto _ : state) {
    player.DrawSpeechBubble();
    benchmark::DoNotOptimize(player.BubbleLeft);
  }
  SetFigurePictures(nullptr);
  platform::SetClock(nullptr);
}
BENCHMARK(BM_SpeechBubbleFrame);

}  // namespace
