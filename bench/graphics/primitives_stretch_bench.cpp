// The palettised stretch and the copy into the display surface, each beside
// pixman doing the same job in the same run, so the figures read as ratios.
//
// Counterparts:
// - StretchIndexed16 modes 0, 1 and 2 against a pixman PIXMAN_c8 (palettised)
//   source scaled with a nearest filter onto r5g6b5: SRC for the copy, OVER
//   with alpha-0 palette entries for the keyed mode, OVER through a solid
//   alpha mask for the alpha mode. pixman has no fast path for c8, so a
//   scaled r5g6b5 SRC (its fast nearest path) is listed as well.
// - CopyRows16 at 16 bits against pixman_blt; at 15, 24 and 32 bits against
//   pixman_image_composite SRC from r5g6b5 into x1r5g5b5, r8g8b8 and
//   x8r8g8b8 (pixman replicates the low bits where this copy leaves zeros).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/support/instructions.h"
#include "graphics/primitives.h"

namespace {

// A palettised picture of w x h and its 256-entry palette in both forms.
struct IndexedSource {
  int32_t width;
  int32_t height;
  std::vector<uint8_t> bytes;
  std::vector<uint16_t> palette;
  std::unique_ptr<pixman_indexed_t> indexed;

  IndexedSource(int32_t w, int32_t h)
      : width(w),
        height(h),
        bytes(size_t(w) * h),
        palette(256),
        indexed(std::make_unique<pixman_indexed_t>()) {
    uint32_t seed = 12345;
    for (uint8_t& b : bytes) {
      seed = seed * 1664525u + 1013904223u;
      // About one pixel in eight is transparent, as in a figure layer.
      b = (seed >> 24) < 32 ? 0 : uint8_t(seed >> 16);
    }
    *indexed = pixman_indexed_t{};
    indexed->color = 1;
    for (int i = 0; i < 256; ++i) {
      const uint32_t r = (i * 7) & 0xFF, g = (i * 13) & 0xFF, b = (i * 29) & 0xFF;
      palette[i] = i == 0 ? 0 : uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
      indexed->rgba[i] = i == 0 ? 0 : (0xFF000000u | (r << 16) | (g << 8) | b);
    }
  }
};

// The source is 3/4 of the destination in each direction, a mild zoom.
IndexedSource MakeSourceFor(benchmark::State& state) {
  return IndexedSource(int32_t(state.range(0) * 3 / 4), int32_t(state.range(1) * 3 / 4));
}

void BM_StretchIndexed16(benchmark::State& state, uint8_t mode) {
  const auto dw = int32_t(state.range(0));
  const auto dh = int32_t(state.range(1));
  IndexedSource src = MakeSourceFor(state);
  std::vector<uint16_t> dst(size_t(dw) * dh, 0x4208);
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    TRect d = Rect(0, 0, dw, dh);
    TRect s = Rect(0, 0, src.width, src.height);
    StretchIndexed16(dw, dh, dst.data(), src.bytes.data(), src.palette.data(), dw * 2, src.width, d,
                     s, mode, 16u << 27, true);
    benchmark::ClobberMemory();
  }
  count.Report(state);
  state.SetItemsProcessed(state.iterations() * int64_t(dw) * dh);
}

// The 16-bit stretch of the same picture already looked up in the palette,
// the job of pixman's scaled r5g6b5 SRC.
void BM_StretchCopy16(benchmark::State& state) {
  const auto dw = int32_t(state.range(0));
  const auto dh = int32_t(state.range(1));
  IndexedSource src = MakeSourceFor(state);
  std::vector<uint16_t> rgb(size_t(src.width) * src.height);
  for (size_t i = 0; i < rgb.size(); ++i)
    rgb[i] = src.palette[src.bytes[i]];
  std::vector<uint16_t> dst(size_t(dw) * dh, 0x4208);
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    StretchCopy16(dst.data(), rgb.data(), dw * 2, src.width * 2, Rect(0, 0, dw, dh),
                  Rect(0, 0, src.width, src.height));
    benchmark::ClobberMemory();
  }
  count.Report(state);
  state.SetItemsProcessed(state.iterations() * int64_t(dw) * dh);
}

// Nearest-filter scale of a pixman source image onto the destination size.
void ScaleNearest(pixman_image_t* image, int32_t sw, int32_t sh, int32_t dw, int32_t dh) {
  pixman_transform_t t;
  pixman_transform_init_scale(&t, pixman_int_to_fixed(sw) / dw, pixman_int_to_fixed(sh) / dh);
  pixman_image_set_transform(image, &t);
  pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
}

enum class PixmanStretch { C8Src, C8Over, C8OverMask, Rgb565Src };

void BM_PixmanStretch(benchmark::State& state, PixmanStretch kind) {
  const auto dw = int32_t(state.range(0));
  const auto dh = int32_t(state.range(1));
  IndexedSource src = MakeSourceFor(state);
  std::vector<uint16_t> dst(size_t(dw) * dh, 0x4208);
  // pixman wants 4-byte strides: pad the palettised rows.
  const int32_t c8Stride = (src.width + 3) & ~3;
  std::vector<uint32_t> c8(size_t(c8Stride) * src.height / 4 + 1);
  for (int32_t y = 0; y < src.height; ++y) {
    std::copy_n(&src.bytes[size_t(y) * src.width], src.width,
                reinterpret_cast<uint8_t*>(c8.data()) + size_t(y) * c8Stride);
  }
  const int32_t rgbStride = ((src.width * 2) + 3) & ~3;
  std::vector<uint32_t> rgb(size_t(rgbStride) * src.height / 4 + 1);
  for (int32_t y = 0; y < src.height; ++y) {
    auto* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(rgb.data()) + y * rgbStride);
    for (int32_t x = 0; x < src.width; ++x)
      row[x] = src.palette[src.bytes[size_t(y) * src.width + x]];
  }

  pixman_image_t* image = nullptr;
  if (kind == PixmanStretch::Rgb565Src) {
    image = pixman_image_create_bits(PIXMAN_r5g6b5, src.width, src.height, rgb.data(), rgbStride);
  } else {
    image = pixman_image_create_bits(PIXMAN_c8, src.width, src.height, c8.data(), c8Stride);
    pixman_image_set_indexed(image, src.indexed.get());
  }
  ScaleNearest(image, src.width, src.height, dw, dh);
  pixman_image_t* target = pixman_image_create_bits(
      PIXMAN_r5g6b5, dw, dh, reinterpret_cast<uint32_t*>(dst.data()), dw * 2);
  pixman_color_t half{0, 0, 0, 0x8000};
  pixman_image_t* mask =
      kind == PixmanStretch::C8OverMask ? pixman_image_create_solid_fill(&half) : nullptr;
  const pixman_op_t op = kind == PixmanStretch::C8Src || kind == PixmanStretch::Rgb565Src
                             ? PIXMAN_OP_SRC
                             : PIXMAN_OP_OVER;
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    pixman_image_composite32(op, image, mask, target, 0, 0, 0, 0, 0, 0, dw, dh);
    benchmark::ClobberMemory();
  }
  count.Report(state);
  state.SetItemsProcessed(state.iterations() * int64_t(dw) * dh);
  if (mask != nullptr) pixman_image_unref(mask);
  pixman_image_unref(target);
  pixman_image_unref(image);
}

void StretchSizes(benchmark::internal::Benchmark* b) {
  b->Args({32, 32})->Args({64, 64})->Args({800, 600});
}

BENCHMARK_CAPTURE(BM_StretchIndexed16, copy_mode0, uint8_t{0})->Apply(StretchSizes);
BENCHMARK_CAPTURE(BM_PixmanStretch, c8_src, PixmanStretch::C8Src)->Apply(StretchSizes);
BENCHMARK_CAPTURE(BM_StretchIndexed16, keyed_mode1, uint8_t{1})->Apply(StretchSizes);
BENCHMARK_CAPTURE(BM_PixmanStretch, c8_over, PixmanStretch::C8Over)->Apply(StretchSizes);
BENCHMARK_CAPTURE(BM_StretchIndexed16, alpha_mode2, uint8_t{2})->Apply(StretchSizes);
BENCHMARK_CAPTURE(BM_PixmanStretch, c8_over_mask, PixmanStretch::C8OverMask)->Apply(StretchSizes);
BENCHMARK_CAPTURE(BM_PixmanStretch, r5g6b5_src, PixmanStretch::Rgb565Src)->Apply(StretchSizes);
BENCHMARK(BM_StretchCopy16)->Apply(StretchSizes);

// --- Full-screen copy into the display surface ---------------------------------

constexpr int32_t kStretchScreenW = 800;
constexpr int32_t kStretchScreenH = 600;

int32_t BytesPerPixel(int32_t depth) {
  return depth == 24 ? 3 : depth == 32 ? 4 : 2;
}

std::vector<uint32_t> FrameBuffer() {
  std::vector<uint32_t> frame(size_t(kStretchScreenW) * kStretchScreenH / 2);
  uint32_t seed = 99;
  for (uint32_t& w : frame)
    w = seed = seed * 1664525u + 1013904223u;
  return frame;
}

void BM_CopyRows16(benchmark::State& state) {
  const auto depth = int32_t(state.range(0));
  const int32_t pitch = kStretchScreenW * BytesPerPixel(depth);
  std::vector<uint32_t> frame = FrameBuffer();
  std::vector<uint32_t> surface(size_t(pitch) * kStretchScreenH / 4);
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    CopyRows16(kStretchScreenW, kStretchScreenH, surface.data(), frame.data(), depth, pitch,
               kStretchScreenW * 2);
    benchmark::ClobberMemory();
  }
  count.Report(state);
  state.SetItemsProcessed(state.iterations() * int64_t(kStretchScreenW) * kStretchScreenH);
}

void BM_PixmanCopy(benchmark::State& state) {
  const auto depth = int32_t(state.range(0));
  const int32_t pitch = kStretchScreenW * BytesPerPixel(depth);
  std::vector<uint32_t> frame = FrameBuffer();
  std::vector<uint32_t> surface(size_t(pitch) * kStretchScreenH / 4);
  benchsupport::InstructionCounter count;
  if (depth == 16) {
    for (auto _ : state) {
      pixman_blt(frame.data(), surface.data(), kStretchScreenW * 2 / 4, pitch / 4, 16, 16, 0, 0, 0,
                 0, kStretchScreenW, kStretchScreenH);
      benchmark::ClobberMemory();
    }
  } else {
    const pixman_format_code_t format = depth == 15   ? PIXMAN_x1r5g5b5
                                        : depth == 24 ? PIXMAN_r8g8b8
                                                      : PIXMAN_x8r8g8b8;
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_r5g6b5, kStretchScreenW, kStretchScreenH,
                                                   frame.data(), kStretchScreenW * 2);
    pixman_image_t* dst =
        pixman_image_create_bits(format, kStretchScreenW, kStretchScreenH, surface.data(), pitch);
    for (auto _ : state) {
      pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kStretchScreenW,
                               kStretchScreenH);
      benchmark::ClobberMemory();
    }
    pixman_image_unref(dst);
    pixman_image_unref(src);
  }
  count.Report(state);
  state.SetItemsProcessed(state.iterations() * int64_t(kStretchScreenW) * kStretchScreenH);
}

// What bounds the 16-bit copy: memcpy of the same bytes, row by row.
void BM_MemcpyFrameRows(benchmark::State& state) {
  std::vector<uint32_t> frame = FrameBuffer();
  std::vector<uint32_t> surface(frame.size());
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    for (int32_t y = 0; y < kStretchScreenH; ++y) {
      std::memcpy(reinterpret_cast<uint8_t*>(surface.data()) + y * kStretchScreenW * 2,
                  reinterpret_cast<const uint8_t*>(frame.data()) + y * kStretchScreenW * 2,
                  kStretchScreenW * 2);
    }
    benchmark::ClobberMemory();
  }
  count.Report(state);
  state.SetItemsProcessed(state.iterations() * int64_t(kStretchScreenW) * kStretchScreenH);
}

BENCHMARK(BM_CopyRows16)->Arg(16)->Arg(15)->Arg(24)->Arg(32);
BENCHMARK(BM_PixmanCopy)->Arg(16)->Arg(15)->Arg(24)->Arg(32);
BENCHMARK(BM_MemcpyFrameRows);

// --- Goals -----------------------------------------------------------------------
// The converting copies into 15, 24 and 32-bit surfaces: at most half
// pixman's SRC time into x1r5g5b5, r8g8b8 and x8r8g8b8.
void BM_Goal_CopyRows(benchmark::State& state) {
  BM_CopyRows16(state);
  state.counters["goal_ratio"] = 0.5;
}
void BM_GoalRef_CopyRows(benchmark::State& state) {
  BM_PixmanCopy(state);
}
BENCHMARK(BM_Goal_CopyRows)->Arg(15)->Arg(24)->Arg(32);
BENCHMARK(BM_GoalRef_CopyRows)->Arg(15)->Arg(24)->Arg(32);

// The 16-bit copy is memcpy, and so is pixman_blt: both run at the bandwidth
// of the caches (BM_MemcpyFrameRows), so the goal is to stay within a tenth
// of pixman rather than half of it.
void BM_Goal_CopyRows16(benchmark::State& state) {
  BM_CopyRows16(state);
  state.counters["goal_ratio"] = 1.1;
}
void BM_GoalRef_CopyRows16(benchmark::State& state) {
  BM_PixmanCopy(state);
}
BENCHMARK(BM_Goal_CopyRows16)->Arg(16);
BENCHMARK(BM_GoalRef_CopyRows16)->Arg(16);

// The 16-bit stretch: at most half pixman's scaled nearest r5g6b5 SRC on the
// same picture and sizes.
void BM_Goal_StretchCopy(benchmark::State& state) {
  BM_StretchCopy16(state);
  state.counters["goal_ratio"] = 0.5;
}
void BM_GoalRef_StretchCopy(benchmark::State& state) {
  BM_PixmanStretch(state, PixmanStretch::Rgb565Src);
}
BENCHMARK(BM_Goal_StretchCopy)->Apply(StretchSizes);
BENCHMARK(BM_GoalRef_StretchCopy)->Apply(StretchSizes);

// The palettised stretch (mode 0): at most half pixman's scaled c8 SRC, the
// same job. Against the scaled r5g6b5 SRC, which has no palette to look up,
// one look-up per source pixel bounds it (BM_StretchIndexed16 beside
// BM_StretchCopy16).
void BM_Goal_StretchIndexed(benchmark::State& state) {
  BM_StretchIndexed16(state, 0);
  state.counters["goal_ratio"] = 0.5;
}
void BM_GoalRef_StretchIndexed(benchmark::State& state) {
  BM_PixmanStretch(state, PixmanStretch::C8Src);
}
BENCHMARK(BM_Goal_StretchIndexed)->Apply(StretchSizes);
BENCHMARK(BM_GoalRef_StretchIndexed)->Apply(StretchSizes);

}  // namespace
