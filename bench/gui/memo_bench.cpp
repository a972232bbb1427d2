// The memo rebuilds its display lines from the whole text on every key:
// one typed character and one Backspace in the middle of a 2 KB letter.
#include <benchmark/benchmark.h>

#include <string>

#include "gui/lists/memo.h"

namespace {

// About 2 KB: lines of mixed double-byte and ASCII text, some longer than
// a display line, some short, every one ending in a CR.
std::string Letter() {
  std::string s;
  for (int line = 0; s.size() < 2048; ++line) {
    const int chars = line % 3 == 0 ? 30 : 12;
    for (int i = 0; i < chars; ++i)
      s += i % 4 == 0 ? std::string("a") : std::string("\xA4\xA4");
    s += '\r';
  }
  return s;
}

template <class Memo>
void TypeAndDelete(benchmark::State& state) {
  Memo memo;
  memo.SetBounds(0, 0, 328, 400);  // 40 bytes a line, 20 rows
  memo.Reflow(Letter(), 0);
  // The caret in the middle of the letter, at a line's start.
  memo.TopLine = memo.LineCount / 2;
  memo.CaretRow = 0;
  memo.CaretCol = 0;
  uint16_t back = 8;
  for (auto _ : state) {
    memo.KeyChar('x');
    memo.KeyDown(back, 0);
    benchmark::DoNotOptimize(memo.LineCount);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}

void BM_MemoKeyIn2KBLetter(benchmark::State& state) {
  TypeAndDelete<TFq_Memo>(state);
}
BENCHMARK(BM_MemoKeyIn2KBLetter);

void BM_LetterMemoKeyIn2KBLetter(benchmark::State& state) {
  TypeAndDelete<TLetterMemo>(state);
}
BENCHMARK(BM_LetterMemoKeyIn2KBLetter);

}  // namespace
