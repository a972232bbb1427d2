// The keyed blit, the alpha and additive blends and the ARGB fill, each beside
// pixman doing the nearest job on r5g6b5 images in the same run, so the
// figures read as ratios. Sizes: 32 x 32 and 64 x 64 sprites drawn into an
// 800 x 600 frame, and a full 800 x 600 source.
//
// Counterparts (pixman has no colour key and blends in its own rounding):
// - BlitKeyed16: a8r8g8b8 source whose key pixels have alpha 0, OVER r5g6b5.
// - BlitAlpha16: r5g6b5 source through a solid alpha mask, OVER r5g6b5.
// - BlitAdd16 at intensity 32 (add once): r5g6b5 ADD r5g6b5. Above 32 the
//   channels are capped on the way, a slower path: measured at 128 as well.
// - FillRectARGB16: a solid translucent colour OVER r5g6b5.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

#include "bench/support/instructions.h"
#include "graphics/primitives.h"

namespace {

constexpr int32_t kScreenW = 800;
constexpr int32_t kScreenH = 600;

// A sprite of w x h with about one pixel in four black (the key).
struct Sprite {
  int32_t width;
  int32_t height;
  std::vector<uint16_t> px;
  std::vector<uint32_t> argb;  // the same picture for pixman, key = alpha 0

  Sprite(int32_t w, int32_t h) : width(w), height(h), px(size_t(w) * h), argb(size_t(w) * h) {
    uint32_t seed = 987654321;
    for (size_t i = 0; i < px.size(); ++i) {
      seed = seed * 1664525u + 1013904223u;
      const uint16_t p = (seed >> 30) == 0 ? 0 : uint16_t((seed >> 8) | 0x0821);
      px[i] = p;
      const uint32_t r = (p >> 11) << 3, g = ((p >> 5) & 0x3F) << 2, b = (p & 0x1F) << 3;
      argb[i] = p == 0 ? 0 : (0xFF000000u | (r << 16) | (g << 8) | b);
    }
  }
};

struct Frame {
  std::vector<uint16_t> px = std::vector<uint16_t>(size_t(kScreenW) * kScreenH, 0x4208);
};

// Where the sprite lands: the centre of the frame, or (0,0) at full size.
int32_t PlaceX(int32_t w) {
  return (kScreenW - w) / 2;
}
int32_t PlaceY(int32_t h) {
  return (kScreenH - h) / 2;
}

void CountPixels(benchmark::State& state, int32_t w, int32_t h) {
  const double pixels = double(state.iterations()) * w * h;
  state.SetItemsProcessed(int64_t(pixels));
  state.counters["Mpix/s"] = benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsRate);
}

enum class Kind { Keyed, Alpha, Add, AddBright };

void BM_Blit(benchmark::State& state, Kind kind) {
  const auto w = int32_t(state.range(0));
  const auto h = int32_t(state.range(1));
  Sprite sprite(w, h);
  Frame frame;
  const TRect r = Rect(0, 0, w, h);
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    switch (kind) {
      case Kind::Keyed:
        BlitKeyed16(kScreenW, kScreenH, frame.px.data(), sprite.px.data(), kScreenW * 2, w * 2,
                    PlaceX(w), PlaceY(h), r);
        break;
      case Kind::Alpha:
        BlitAlpha16(kScreenW, kScreenH, frame.px.data(), sprite.px.data(), kScreenW * 2, w * 2,
                    PlaceX(w), PlaceY(h), r, 128);
        break;
      case Kind::Add:
        BlitAdd16(kScreenW, kScreenH, frame.px.data(), sprite.px.data(), kScreenW * 2, w * 2,
                  PlaceX(w), PlaceY(h), r, 32);
        break;
      case Kind::AddBright:
        BlitAdd16(kScreenW, kScreenH, frame.px.data(), sprite.px.data(), kScreenW * 2, w * 2,
                  PlaceX(w), PlaceY(h), r, 128);
        break;
    }
    benchmark::ClobberMemory();
  }
  count.Report(state);
  CountPixels(state, w, h);
}

void BM_PixmanBlit(benchmark::State& state, Kind kind) {
  const auto w = int32_t(state.range(0));
  const auto h = int32_t(state.range(1));
  Sprite sprite(w, h);
  Frame frame;
  pixman_image_t* dst =
      pixman_image_create_bits(PIXMAN_r5g6b5, kScreenW, kScreenH,
                               reinterpret_cast<uint32_t*>(frame.px.data()), kScreenW * 2);
  // r5g6b5 rows of odd width are not 4-byte aligned, so the 565 source
  // gets its own padded copy.
  const int32_t stride565 = (w * 2 + 3) & ~3;
  std::vector<uint32_t> bits565(size_t(stride565 / 4) * h);
  for (int32_t y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(bits565.data()) +
                                            size_t(y) * stride565);
    for (int32_t x = 0; x < w; ++x)
      row[x] = sprite.px[size_t(y) * w + x];
  }
  pixman_image_t* src = nullptr;
  pixman_image_t* mask = nullptr;
  pixman_op_t op = PIXMAN_OP_OVER;
  if (kind == Kind::Keyed) {
    src = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, sprite.argb.data(), w * 4);
  } else {
    src = pixman_image_create_bits(PIXMAN_r5g6b5, w, h, bits565.data(), stride565);
  }
  if (kind == Kind::Alpha) {
    const pixman_color_t half{0, 0, 0, 0x8000};
    mask = pixman_image_create_solid_fill(&half);
  }
  if (kind == Kind::Add) op = PIXMAN_OP_ADD;
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    pixman_image_composite32(op, src, mask, dst, 0, 0, 0, 0, PlaceX(w), PlaceY(h), w, h);
    benchmark::ClobberMemory();
  }
  count.Report(state);
  if (mask != nullptr) pixman_image_unref(mask);
  pixman_image_unref(src);
  pixman_image_unref(dst);
  CountPixels(state, w, h);
}

void BM_FillRectARGB16(benchmark::State& state) {
  const auto w = int32_t(state.range(0));
  const auto h = int32_t(state.range(1));
  Frame frame;
  for (auto _ : state) {
    FillRectARGB16(kScreenW, kScreenH, frame.px.data(), kScreenW * 2, PlaceX(w), PlaceY(h), w, h,
                   0x80336699);
    benchmark::ClobberMemory();
  }
  CountPixels(state, w, h);
}

void BM_PixmanFillOver(benchmark::State& state) {
  const auto w = int32_t(state.range(0));
  const auto h = int32_t(state.range(1));
  Frame frame;
  pixman_image_t* dst =
      pixman_image_create_bits(PIXMAN_r5g6b5, kScreenW, kScreenH,
                               reinterpret_cast<uint32_t*>(frame.px.data()), kScreenW * 2);
  // pixman colours are premultiplied: 0x80336699 at alpha 0x80.
  const pixman_color_t colour{0x1A1A, 0x3333, 0x4D4D, 0x8080};
  pixman_image_t* src = pixman_image_create_solid_fill(&colour);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, PlaceX(w), PlaceY(h), w,
                             h);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(src);
  pixman_image_unref(dst);
  CountPixels(state, w, h);
}

// The goal for the additive blit: at most half pixman's time for ADD on the
// same r5g6b5 pictures (the reference row), at the battle lights' 32 x 32
// and a larger 64 x 64.
void BM_Goal_AdditiveBlit(benchmark::State& state) {
  BM_Blit(state, Kind::Add);
  state.counters["goal_ratio"] = 0.5;
}
void BM_GoalRef_AdditiveBlit(benchmark::State& state) {
  BM_PixmanBlit(state, Kind::Add);
}

void GoalSizes(benchmark::internal::Benchmark* b) {
  b->Args({32, 32})->Args({64, 64});
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({32, 32})->Args({64, 64})->Args({kScreenW, kScreenH});
}

}  // namespace

BENCHMARK_CAPTURE(BM_Blit, BlitKeyed16, Kind::Keyed)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_PixmanBlit, keyed_8888_over_0565, Kind::Keyed)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Blit, BlitAlpha16, Kind::Alpha)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_PixmanBlit, alpha_0565_mask_over_0565, Kind::Alpha)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Blit, BlitAdd16, Kind::Add)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Blit, BlitAdd16_intensity128, Kind::AddBright)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_PixmanBlit, add_0565_0565, Kind::Add)->Apply(Sizes);
BENCHMARK(BM_Goal_AdditiveBlit)->Apply(GoalSizes);
BENCHMARK(BM_GoalRef_AdditiveBlit)->Apply(GoalSizes);
BENCHMARK(BM_FillRectARGB16)->Apply(Sizes);
BENCHMARK(BM_PixmanFillOver)->Apply(Sizes);
