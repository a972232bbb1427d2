// The point exchange's replies: the input is split into chunks (a mode byte,
// a length byte, that many bytes); mode 0 sends the bytes as the rate 23/200
// from the minor on, mode 1 as the result 23/201, mode 2 as a fee notice
// 23/202, mode 3 types them (digits only, at most four) into the points and
// presses OK. The program's own registration dispatches them. The window
// keeps the last whole rate, the gold the points bring is the points times
// the rate in 64 bits (less the fee away from home), and OK never brings the
// purse above its cap nor asks for more points than were typed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/housing/exchange_form.h"
#include "fuzz/net_fuzz_world.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"

namespace {

struct World : NetFuzzWorld {
  TFq_TalkMsgFormPlus timed;
  TFq_TalkMsgFormPlus box;
  TExchange window;
  std::string body;
  World() {
    TimedMsgBox = &timed;
    MsgBox = &box;
    ExchangeForm = &window;
  }
  ~World() override {
    ExchangeForm = nullptr;
    MsgBox = nullptr;
    TimedMsgBox = nullptr;
  }
  void Send(uint8_t minor, std::string_view bytes) {
    body.assign({char(23), char(minor)});
    body.append(bytes);
    connect.DispatchBody(body);
  }
};

uint32_t Le32(std::string_view b) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i)
    v |= uint32_t(uint8_t(b[i])) << (8 * i);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  world.Reset();
  world.window.Rate = 0;
  world.window.Hide();
  ForEachChunk(data, size, 4, [](uint8_t mode, std::string_view bytes) {
    TExchange& x = world.window;
    const uint32_t rate = x.Rate;
    switch (mode) {
      case 0:
        world.Send(200, bytes);
        // A short rate reads as 0, a longer body keeps its first four bytes.
        if (x.Rate != (bytes.size() >= 4 ? Le32(bytes) : 0u)) __builtin_trap();
        break;
      case 1:
        world.Send(201, bytes);
        break;
      case 2:
        world.Send(202, bytes);
        break;
      default: {
        std::string typed;
        for (const char c : bytes)
          if (c >= '0' && c <= '9' && typed.size() < 4) typed += c;
        x.PointsEditor->SetText(typed);
        const int64_t points = x.TypedPoints();
        x.Amount = 0;
        x.OkClick();
        if (x.Amount > uint32_t(points)) __builtin_trap();
        if (x.Amount != 0 && int64_t(world.Player().Gold) + int64_t(x.Amount) * x.Rate >
                                 TExchange::kMaxGold + TExchange::kFee)
          __builtin_trap();
        break;
      }
    }
    if (mode != 0 && x.Rate != rate) __builtin_trap();
    if (x.ComputeResult()) {
      int64_t expected = x.TypedPoints() * int64_t(x.Rate);
      if (TExchange::FeeApplies() && expected != 0) expected -= TExchange::kFee;
      if (x.Result != expected) __builtin_trap();
    }
  });
  return 0;
}
