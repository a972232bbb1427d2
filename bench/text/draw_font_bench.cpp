// Text drawing: a frame of cached 16-pixel text, and a line of anti-aliased
// 24-pixel text, with the fixture fonts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/text/frame_lines.h"
#include "fixtures/font_writers.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "text/draw_font.h"

namespace {

struct Fonts {
  fixtures::TempDir dir;
  std::unique_ptr<TDrawFont> font;
  std::vector<uint16_t> frame = std::vector<uint16_t>(800 * 600);
  Fonts() {
    fixtures::FontFolderOptions options;
    options.SimplifiedCopies = false;
    fixtures::WriteFontFolder(dir, options);
    // The font path below is built from the install root, so the root is set before the font is
    // made.
    platform::SetInstallRoot(dir.Path());
    platform::SetThreadLocale(0x0404);
    font = std::make_unique<TDrawFont>(platform::InstallRoot() + "Font");
    font->SetTarget(800, 600, frame.data());
  }
};

// Built on the first call and kept until the process ends, so both benchmarks share one font and
// its files are written once.
Fonts& Shared() {
  static Fonts fonts;
  return fonts;
}

void BM_CachedFrame2000Chars16(benchmark::State& state) {
  TDrawFont& font = *Shared().font;
  // Starts from empty caches, whatever ran before; the untimed frame below fills them again.
  TDrawFont::ResetGlyphCaches();
  const std::vector<std::string> lines = FrameLines();
  const auto frame = [&] {
    // Lines are 12 pixels apart; the last of the 50 starts at 4 + 12 * 49 = 592, still inside the
    // 600 rows.
    for (size_t i = 0; i < lines.size(); ++i)
      font.TextOut16(8, int32_t(4 + 12 * i), lines[i], 780, 16, 0xFFFFFF, 0x202020, 1);
  };
  frame();  // render every glyph once
  for (auto _ : state) {
    frame();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_CachedFrame2000Chars16)->Unit(benchmark::kMicrosecond);

void BM_TextOut24Line40Chars(benchmark::State& state) {
  TDrawFont& font = *Shared().font;
  std::string line;
  // Odd places take a letter, even ones a two-byte character: k = 2 gives the bytes A7 A3, k = 3
  // gives D. The 40 characters make 60 bytes.
  for (int k = 0; k < 40; ++k) {
    if (k % 2) {
      line += char(0x41 + k % 26);
    } else {
      line += char(0xA5 + k % 5);
      line += char(0xA1 + k);
    }
  }
  const auto style = uint8_t(state.range(0));
  for (auto _ : state) {
    font.TextOut24(10, 100, line, 780, 30, 0xFFFFFF, 0x000000, style);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_TextOut24Line40Chars)->Arg(3)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
