// The game connection's per-message paths: cutting received bytes into
// frames, and one frame's hand-over of 50 bodies to the dispatcher.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "net/connect.h"
#include "net/queues.h"
#include "platform/settings.h"
#include "shell/world/game_control.h"

namespace {

constexpr uint8_t kKey = 0x5C;

std::string FrameOf(std::string_view body) {
  std::string f = "\xF4\x44";
  f += char(body.size() & 0xFF);
  f += char(body.size() >> 8);
  f += body;
  return f;
}

// About 1 MB of frames with bodies of 2 to 24 bytes, scrambled, cut into
// pieces of 1 to 1,460 bytes as TCP might deliver them.
struct Stream {
  std::vector<std::string> Pieces;
  size_t Bytes = 0;
  size_t Frames = 0;

  Stream() {
    std::mt19937 rng(7);
    std::string all;
    while (all.size() < (1u << 20)) {
      std::string body(2 + rng() % 23, '\0');
      for (char& c : body)
        c = char(rng());
      body[0] = char(1 + rng() % 200);
      all += FrameOf(body);
      ++Frames;
    }
    for (char& c : all)
      c = char(uint8_t(c) ^ kKey);
    Bytes = all.size();
    for (size_t at = 0; at < all.size();) {
      const size_t n = 1 + rng() % 1460;
      Pieces.push_back(all.substr(at, n));
      at += n;
    }
  }
};

void BM_CutOneMegabyteOfSmallFrames(benchmark::State& state) {
  static const Stream stream;
  platform::ClientSettings().Set(net::kConnectionKeySetting, "0x5C");
  StringQueue queue;
  ReceiveQueue = &queue;
  for (auto _ : state) {
    net::ResetConnection();
    queue.clear();
    for (const std::string& piece : stream.Pieces)
      net::ReceiveGameBytes(piece);
    if (queue.size() != stream.Frames) state.SkipWithError("frames lost");
    benchmark::DoNotOptimize(queue.back().data());
  }
  ReceiveQueue = nullptr;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.Bytes));
  state.counters["frames"] = double(stream.Frames);
}
BENCHMARK(BM_CutOneMegabyteOfSmallFrames)->Unit(benchmark::kMillisecond);

void BM_DispatchFiftyInOneFrame(benchmark::State& state) {
  StringQueue queue;
  ReceiveQueue = &queue;
  TFCtrl ctrl;
  FCtrl = &ctrl;
  // The pause is asked after every body, as the program wires it.
  ReceiveQueueLinks().DispatchPaused = [&ctrl] { return ctrl.DispatchPause != 0; };
  TFConnect connect;
  uint64_t seen = 0;
  connect.Handlers.on(
      6, 1, [&](std::string_view payload) { seen += payload.size(); }, "bench");
  FConnect = &connect;
  const std::string body("\x06\x01\x10\x00\x20\x00\x01", 7);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 50; ++i)
      queue.push_back(body);
    state.ResumeTiming();
    net::Wk_DelRevQueue();
  }
  benchmark::DoNotOptimize(seen);
  FConnect = nullptr;
  ReceiveQueueLinks() = {};
  FCtrl = nullptr;
  ReceiveQueue = nullptr;
  state.SetItemsProcessed(int64_t(state.iterations()) * 50);
}
BENCHMARK(BM_DispatchFiftyInOneFrame);

}  // namespace
