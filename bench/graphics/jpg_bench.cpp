// Large JPEG pictures: a full-screen picture decoded tile by tile and drawn,
// the per-frame draw of decoded tiles, the same picture decoded whole by
// libjpeg as the yardstick, and the perspective row resampling.
#include <benchmark/benchmark.h>

#include <cstdio>  // before jpeglib.h, which uses FILE
#include <vector>

#include <jpeglib.h>

#include "bench/support/instructions.h"
#include "fixtures/jpeg_writers.h"
#include "graphics/pic_db.h"
#include "graphics/pxl_bits.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "shell/main_form.h"

namespace {

// A ground-like picture: smooth gradients with some grain, at the quality
// the game's pictures use.
fixtures::Bytes GroundJpeg(int32_t w, int32_t h) {
  fixtures::Picture pic(w, h);
  uint32_t seed = 99;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      seed = seed * 1103515245u + 12345u;
      const int grain = int(seed >> 28);
      pic.At(x, y) = {uint8_t((x * 255 / w + grain) & 255), uint8_t((y * 255 / h + grain) & 255),
                      uint8_t(((x + y) / 8 + grain) & 255)};
    }
  }
  fixtures::JpegOptions options;
  options.Quality = 85;
  return fixtures::MakeJpeg(pic, options);
}

struct Screen {
  Screen() {
    AllocateWorkBuffers();
    form.DXDraw1 = &display;
    Form1 = &form;
    db.SetDXDraw(&display);
    db.SetBuffer(FrameBuffer);
  }
  ~Screen() {
    db.FreeJpgs();
    Form1 = nullptr;
    FreeWorkBuffers();
  }
  platform::NullDisplay display{800, 600, 16};
  TForm1 form;
  TFq_CachePicDB db;
};

void BM_JpgDecodeAndDrawFullScreen(benchmark::State& state) {
  Screen s;
  const fixtures::Bytes jpeg = GroundJpeg(800, 600);
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    s.db.AddJpgFromStream(jpeg, "Ground");
    s.db.DrawJpg(0, 0, 0, 0x000000);
    s.db.FreeJpgs();
    benchmark::ClobberMemory();
  }
  count.Report(state);
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_JpgDecodeAndDrawFullScreen)->Unit(benchmark::kMillisecond);

void BM_JpgDrawDecodedFullScreen(benchmark::State& state) {
  Screen s;
  s.db.AddJpgFromStream(GroundJpeg(1600, 1200), "Ground");
  s.db.DrawJpg(0, -400, -300, 0);
  for (auto _ : state) {
    s.db.DrawJpg(0, -400, -300, 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_JpgDrawDecodedFullScreen);

// libjpeg decoding a picture whole, in one pass, into rows of `rowBytes`
// in the colour space asked for (no dithering).
void LibjpegDecodeWhole(const fixtures::Bytes& jpeg, J_COLOR_SPACE space, uint8_t* out,
                        size_t rowBytes) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = space;
  cinfo.dither_mode = JDITHER_NONE;
  jpeg_start_decompress(&cinfo);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out + size_t(cinfo.output_scanline) * rowBytes;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
}

// Yardstick: libjpeg decoding the same picture whole, in one pass.
void BM_LibjpegWholeDecodeFullScreen(benchmark::State& state) {
  const fixtures::Bytes jpeg = GroundJpeg(800, 600);
  std::vector<uint8_t> out(size_t(800) * 600 * 3);
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    LibjpegDecodeWhole(jpeg, JCS_EXT_BGR, out.data(), 800 * 3);
    benchmark::ClobberMemory();
  }
  count.Report(state);
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_LibjpegWholeDecodeFullScreen)->Unit(benchmark::kMillisecond);

// libjpeg-turbo's own RGB565 output (no dithering) of the same picture: its
// colour conversion into 565 has no vector form on x86, so it is slower than
// decoding to bytes and converting them eight at a time.
void BM_LibjpegWholeDecode565FullScreen(benchmark::State& state) {
  const fixtures::Bytes jpeg = GroundJpeg(800, 600);
  std::vector<uint16_t> out(size_t(800) * 600);
  for (auto _ : state) {
    LibjpegDecodeWhole(jpeg, JCS_RGB565, reinterpret_cast<uint8_t*>(out.data()), 800 * 2);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_LibjpegWholeDecode565FullScreen)->Unit(benchmark::kMillisecond);

// The goal for a full-screen picture decoded into tiles and drawn: libjpeg
// decoding it whole into bytes does strictly less (no conversion, no tiles,
// no draw) and bounds it, so the goal is to stay within a fifth of it.
void BM_Goal_JpgDecode(benchmark::State& state) {
  BM_JpgDecodeAndDrawFullScreen(state);
  state.counters["goal_ratio"] = 1.2;
}
void BM_GoalRef_JpgDecode(benchmark::State& state) {
  BM_LibjpegWholeDecodeFullScreen(state);
}
BENCHMARK(BM_Goal_JpgDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoalRef_JpgDecode)->Unit(benchmark::kMillisecond);

void BM_BlitPxlRowsScreen(benchmark::State& state) {
  // 600 rows, each shrinking 1792 source pixels to 800 or so.
  std::vector<fixtures::PxlRow> rows;
  for (int32_t r = 0; r < 600; ++r) {
    std::vector<uint8_t> codes(896);
    for (size_t k = 0; k < codes.size(); ++k)
      codes[k] = uint8_t(k % 9 == 0 ? 5 : 1);
    rows.push_back({600 + r, r, codes});
  }
  TPxlHeader h;
  h.SrcPitch = 1792;
  h.DstPitch = 800;
  h.RowCount = 600;
  const fixtures::Bytes records = fixtures::PxlRecords(1792, rows);
  std::vector<uint16_t> src(size_t(1792) * 1536, 0x1234), dst(size_t(800) * 1966);
  for (auto _ : state) {
    BlitPxlRows(src.data(), src.size(), dst.data(), dst.size(), records, h);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 600 * 1792);
}
BENCHMARK(BM_BlitPxlRowsScreen);

}  // namespace
