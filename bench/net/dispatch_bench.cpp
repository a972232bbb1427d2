// Receiving and composing messages: the per-message paths of the protocol.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/message_families.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "net/field_reader.h"

namespace {

// A major no family uses.
constexpr uint8_t kSpare = 150;

constexpr size_t kMessages = 100'000;

// Small replies of a few fields each, spread over a few kinds, with some
// unknown kinds among them.
std::vector<std::string> SmallMessages() {
  std::vector<std::string> bodies;
  bodies.reserve(kMessages);
  for (size_t i = 0; i < kMessages; ++i) {
    const uint8_t minor = uint8_t(1 + i % 4);
    net::Body b(i % 10 == 9 ? 17 : kSpare, minor);
    b.u32(uint32_t(i)).u8(uint8_t(i)).u16(uint16_t(i * 3)).pstr("name");
    bodies.push_back(b.take());
  }
  return bodies;
}

struct Totals {
  uint64_t sum = 0;
};

void Register(TFConnect& connect, Totals& totals) {
  RegisterMessageFamilies(connect.Handlers, connect.Builders);
  connect.Handlers.on(
      kSpare, {1, 2, 3, 4},
      [&totals](std::string_view payload) {
        net::Reader r(payload);
        totals.sum += r.u32() + r.u8() + r.u16() + r.pstr().size();
      },
      "status");
  connect.Handlers.freeze();
}

void BM_DecodeAndDispatch(benchmark::State& state) {
  const std::vector<std::string> bodies = SmallMessages();
  TFConnect connect;
  Totals totals;
  Register(connect, totals);
  for (auto _ : state) {
    for (const std::string& body : bodies)
      connect.DispatchBody(body);
    benchmark::DoNotOptimize(totals.sum);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kMessages));
}
BENCHMARK(BM_DecodeAndDispatch)->Unit(benchmark::kMillisecond);

// The table lookup alone: a registered kind whose handler does nothing.
void BM_DispatchNoOp(benchmark::State& state) {
  net::Dispatcher d;
  d.on(
      6, 1, [](std::string_view) {}, "walking");
  const std::string payload = "\x01\x02\x03";
  for (auto _ : state)
    d.DispatchMessage(6, payload);
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_DispatchNoOp);

// A walking-sized request of about ten fields.
void BM_ComposeTypicalBody(benchmark::State& state) {
  for (auto _ : state) {
    net::Body b(6, 1);
    b.u16(120).u16(340).u8(3).u32(77).u16(5).u8(1).u8(0).u16(9).u32(1234).u8(2);
    std::string body = b.take();
    benchmark::DoNotOptimize(body);
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_ComposeTypicalBody);

}  // namespace
