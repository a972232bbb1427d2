// The chat log's per-frame and per-message paths: a full log painted with
// emoticons on every line, a flood of one emoticon added, the rebuild at
// the 101st message, and a re-wrap of 100 stored messages on a resize.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/instructions.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "graphics/pic_db.h"
#include "hud/chat_emoticons.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "platform/display_globals.h"
#include "text/draw_font.h"

namespace {

// The frame buffer, the 30 emoticon pictures and the fixture fonts.
class Screen {
 public:
  Screen() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PicDB = new TFq_CachePicDB();
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    for (int n = 1; n <= 30; ++n) {
      PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(16, 32, {0xF8, uint8_t(n * 8), 0})),
                        "icon_expre_" + std::to_string(n), "", 0, true);
    }
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
  }
  ~Screen() {
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
    ResetChatLinks();
  }

 private:
  fixtures::TempDir dir_;
};

// A list 57 bytes wide and 25 rows high, as the default log at its largest.
std::unique_ptr<TFq_CharMsg> NewList() {
  auto list = std::make_unique<TFq_CharMsg>();
  list->TopAligned = false;
  list->SetBounds(40, 50, 57 * 8, 25 * 20);
  for (uint8_t k = 0; k < 12; ++k)
    list->SetKindColor(k, 0x9CDFC6);
  return list;
}

std::string Message(int i) {
  return "(World)P" + std::to_string(i) + ":hello :) there :D ok " + std::to_string(i);
}

void BM_PaintDenseLog(benchmark::State& state) {
  Screen screen;
  // Each sender is known: the figure hook is asked for every labelled line.
  ChatLinks().DrawSenderFigure = [](uint32_t, int32_t, int32_t) { return false; };
  auto list = NewList();
  for (int row = 0; row < 25; ++row) {
    std::string line = "(World)Pal" + std::to_string(row) + ":";
    for (int k = 1; line.size() < 57; k = k % 30 + 1)
      line += std::string(ChatEmoticonCodes[size_t(k)]) + " ";
    line.resize(57);
    list->AddText(line, 1, true, uint32_t(100 + row), true);
  }
  for (auto _ : state) {
    list->Paint();
    benchmark::DoNotOptimize(FrameBuffer[300 * 800 + 100]);
  }
}
BENCHMARK(BM_PaintDenseLog)->Unit(benchmark::kMicrosecond);

void BM_AddFourKilobytesOfOneEmoticon(benchmark::State& state) {
  Screen screen;
  auto list = NewList();
  std::string flood;
  while (flood.size() < 4096)
    flood += ":)";
  for (auto _ : state) {
    list->ClearAll();
    benchmark::DoNotOptimize(list->AddText("(World)P1:" + flood, 1, true, 5, true));
  }
}
BENCHMARK(BM_AddFourKilobytesOfOneEmoticon)->Unit(benchmark::kMicrosecond);

void BM_HundredAndFirstMessage(benchmark::State& state) {
  Screen screen;
  auto list = NewList();
  for (auto _ : state) {
    state.PauseTiming();
    list->ClearAll();
    for (int i = 0; i < 100; ++i)
      list->AddText(Message(i), 1, true, 5, true);
    state.ResumeTiming();
    benchmark::DoNotOptimize(list->AddText(Message(100), 1, true, 5, true));
  }
}
BENCHMARK(BM_HundredAndFirstMessage)->Unit(benchmark::kMicrosecond);

void BM_RewrapHundredMessages(benchmark::State& state) {
  Screen screen;
  auto list = NewList();
  for (int i = 0; i < 100; ++i)
    list->AddText(Message(i) + " and some more words", 1, true, 5, true);
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    list->SetBounds(40, 50, wide ? 40 * 8 : 57 * 8, 25 * 20);
    benchmark::DoNotOptimize(list->Count());
  }
}
BENCHMARK(BM_RewrapHundredMessages)->Unit(benchmark::kMicrosecond);

// One message split into an empty list, again and again, against the 1 ms goal.
void RunSplitGoal(benchmark::State& state, const std::string& text) {
  Screen screen;
  auto list = NewList();
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    list->ClearAll();
    benchmark::DoNotOptimize(list->AddText(text, 1, true, 0, true));
  }
  count.Report(state);
  state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
  state.counters["goal_ms"] = 1;
}

// The goal: one 64 KB message (words, Big5 pairs and an emoticon now and
// then) split into display lines within 1 ms.
void BM_Goal_Chat64KBSplit(benchmark::State& state) {
  std::string text = "(World)P1:";
  for (int i = 0; text.size() < 65536; ++i) {
    text += "word" + std::to_string(i) + " ";
    if (i % 7 == 0) text += "\xA4\xA4\xA4\xE5 ";
    if (i % 50 == 0) text += ":) ";
  }
  text.resize(65536);
  RunSplitGoal(state, text);
}
BENCHMARK(BM_Goal_Chat64KBSplit)->Unit(benchmark::kMillisecond);

// The goal: one 64 KB message of a single emoticon, thinned and split into
// display lines within 1 ms.
void BM_Goal_Chat64KBOfOneEmoticon(benchmark::State& state) {
  std::string text = "(World)P1:";
  while (text.size() < 65536)
    text += ":)";
  RunSplitGoal(state, text);
}
BENCHMARK(BM_Goal_Chat64KBOfOneEmoticon)->Unit(benchmark::kMillisecond);

}  // namespace
