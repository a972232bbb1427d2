// The per-frame walks of the one-line editor (its window is found by walking
// the text from the first byte), of a list's visible rows and of a tree's
// lines.
#include <benchmark/benchmark.h>

#include <string>

#include "graphics/pic_db.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/lists/tree_list.h"
#include "platform/display_globals.h"

namespace {

// 255 bytes, double-byte characters mixed with ASCII.
std::string MixedText() {
  std::string s;
  while (s.size() + 3 <= 255)
    s += "a\xA4\xA4";
  while (s.size() < 255)
    s += 'b';
  return s;
}

void BM_EditorWindow255(benchmark::State& state) {
  TFq_Editor editor;
  editor.SetPicture("", 0, 0, 200, 24, false, 0, 0, 0, 0);
  editor.SetText(MixedText());
  // From the far end: the walks cover the whole text.
  for (auto _ : state) {
    benchmark::DoNotOptimize(editor.ShownText());
    benchmark::DoNotOptimize(editor.CaretX());
  }
}
BENCHMARK(BM_EditorWindow255);

void BM_EditorTypeAndMove255(benchmark::State& state) {
  TFq_Editor editor;
  editor.SetPicture("", 0, 0, 200, 24, false, 0, 0, 0, 0);
  const std::string text = MixedText();
  for (auto _ : state) {
    editor.SetText(text);
    uint16_t left = 37;
    for (int i = 0; i < 20; ++i)
      editor.KeyDown(left, 0);
    editor.KeyChar('x');
    benchmark::DoNotOptimize(editor.CaretPos);
  }
}
BENCHMARK(BM_EditorTypeAndMove255);

void BM_ListPaintRows(benchmark::State& state) {
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  {
    TFq_SelectText list;
    list.SetBounds(100, 100, 300, 200);  // 10 rows
    for (int i = 0; i < 50; ++i)
      list.AddLine("line " + std::to_string(i), "", "");
    list.ShowSelection = true;
    list.SelectedIndex = 3;
    list.AlwaysFrame = true;
    list.KeepHover = true;
    list.HoverRow = 2;
    for (auto _ : state) {
      list.Paint();
      benchmark::DoNotOptimize(FrameBuffer[150 * 800 + 150]);
    }
  }
  FreeWorkBuffers();
}
BENCHMARK(BM_ListPaintRows);

// The info pop-up asks for the line under the mouse every frame, and the
// list counts its lines: both walk from the first line. 100 lines: ten
// expanded top lines of nine children each; the last line is the worst.
void BM_TreeLineAt100(benchmark::State& state) {
  TGy_TreeList tree;
  tree.SetLayout(0, 0, 200, 340, 32, 2);
  TLineItem item;
  InitLineItem(item);
  for (int32_t top = 1; top <= 10; ++top) {
    tree.AddLine(item, 1, 0, 0, 0);
    for (int child = 0; child < 9; ++child)
      tree.AddLine(item, 2, top, 0, 0);
    tree.Root->Child(top)->Expand();
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(tree.LineAt(100));
    benchmark::DoNotOptimize(tree.VisibleCount());
  }
}
BENCHMARK(BM_TreeLineAt100);

}  // namespace
