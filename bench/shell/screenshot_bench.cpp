// One screenshot of an 800 x 600 screen, which has to fit inside a frame:
// the back surface read and widened to 24 bits, the pixel walk of the colour
// sums and check values, and the BMP written to a file; the JPEG variant's
// compression beside it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "fixtures/fixture_writers.h"
#include "platform/display.h"
#include "platform/files.h"
#include "shell/frame/check_bmp.h"
#include "shell/frame/screenshot.h"

namespace {

constexpr int32_t kShotWidth = 800, kShotHeight = 600;

// A busy screen, so the JPEG has detail to compress.
void PaintShotScreen(platform::NullDisplay& display) {
  platform::SurfaceLock lock;
  if (!display.LockBackSurface(lock)) return;
  for (int32_t y = 0; y < lock.Height; ++y) {
    auto* row = reinterpret_cast<uint16_t*>(lock.Bits + size_t(y) * size_t(lock.Pitch));
    for (int32_t x = 0; x < lock.Width; ++x)
      row[x] = uint16_t((x * 37 + y * 91) ^ (x << 7) ^ (y << 11));
  }
}

void BM_ScreenshotWalkAndBmpWrite(benchmark::State& state) {
  platform::NullDisplay display(kShotWidth, kShotHeight);
  PaintShotScreen(display);
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  for (auto _ : state) {
    const TScreenshotBitmap pic = ExpandScreenshot(
        ScreenshotPixels(&display, kShotWidth, kShotHeight), kShotWidth, kShotHeight);
    const TScreenshotSums sums =
        SumScreenshotPixels(pic.Bgr.data(), pic.Width, pic.Height, pic.Stride);
    benchmark::DoNotOptimize(sums);
    const std::vector<uint8_t> bmp = EncodeBmp24(pic);
    if (!platform::WriteFileAtomic("shot.bmp", bmp.data(), bmp.size())) {
      state.SkipWithError("cannot write the bitmap");
      break;
    }
  }
  platform::SetInstallRoot(".");
}
BENCHMARK(BM_ScreenshotWalkAndBmpWrite)->Unit(benchmark::kMillisecond);

void BM_ScreenshotJpegCompress(benchmark::State& state) {
  platform::NullDisplay display(kShotWidth, kShotHeight);
  PaintShotScreen(display);
  const TScreenshotBitmap pic = ExpandScreenshot(
      ScreenshotPixels(&display, kShotWidth, kShotHeight), kShotWidth, kShotHeight);
  for (auto _ : state)
    benchmark::DoNotOptimize(EncodeJpeg24(pic));
}
BENCHMARK(BM_ScreenshotJpegCompress)->Unit(benchmark::kMillisecond);

}  // namespace
