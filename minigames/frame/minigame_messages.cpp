// The mini-game frame's messages (57/1-57/3 and the rules page's opening
// requests), the prize machines' minor table (71) and the table games'
// replies (58-61).
#include "minigames/frame/minigame_messages.h"

#include <array>
#include <string>
#include <utility>

#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_log.h"
#include "minigames/frame/stake_requests.h"
#include "minigames/sport_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

constexpr const char* kFrameOwner = "minigames frame";
constexpr const char* kPrizeOwner = "minigames prize machines";
constexpr const char* kTableOwner = "minigames table games";

constexpr uint8_t kFirstPrizeMinor = 6;
constexpr size_t kPrizeMinors = 32;  // 6..37

struct TPrizeTable {
  std::array<net::Handler, kPrizeMinors> Replies;
  std::array<net::Builder, kPrizeMinors> Requests;
};

TPrizeTable& Prizes() {
  static TPrizeTable table;
  return table;
}

size_t PrizeIndex(uint8_t Minor) {
  if (Minor < kFirstPrizeMinor || Minor >= kFirstPrizeMinor + kPrizeMinors)
    throw std::logic_error("71/" + std::to_string(Minor) + " lies outside the prize table");
  return size_t(Minor - kFirstPrizeMinor);
}

void Timed(const std::string& Text, int32_t Ms) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(Text, Ms, false, false);
}

uint8_t FirstField(std::string_view Payload) {
  return net::Reader(Payload).u8();
}

// A one-byte sub-command request for the sub-commands that carry nothing
// else; the others are their games' to compose.
net::Builder SubCommand(uint8_t Major, std::initializer_list<uint8_t> Plain) {
  const std::vector<uint8_t> plain(Plain);
  return [Major, plain](uint8_t Minor, uint32_t Arg, net::BodyList& Out) {
    for (const uint8_t p : plain) {
      if (Arg != p) continue;
      Out.add(net::Body(Major, Minor).u8(uint8_t(Arg)).take());
      return;
    }
  };
}

void RevRefusal(std::string_view Payload) {
  switch (FirstField(Payload)) {
    case 1:
      return Timed("Disabled for now", 1200);
    case 2:
      return Timed("Player currently busy", 1200);
    default:
      return;
  }
}

const char* ChessStatusText(uint8_t Status) {
  switch (Status) {
    case 1:
      return "Reg. success";
    case 2:
      return "Registered";
    case 3:
      return "In game";
    case 4:
      return "Not enough gold. Min is 30g";
    case 5:
      return "Gold at max";
    case 6:
      return "Chess suspended";
    case 11:
      return "Team should be 4";
    case 12:
      return "Teammate already registered";
    case 13:
      return "Teammate already in game";
    case 14:
      return "Teammate has low cash. Min is 30 gold";
    case 15:
      return "Teammate has max cash";
    case 16:
      return "Can't join team";
    case 255:
      return "Reg. failed";
    default:
      return nullptr;
  }
}

void RevChessStatus(std::string_view Payload) {
  net::Reader in(Payload);
  if (in.atEnd()) return;
  if (const char* text = ChessStatusText(in.u8())) Timed(text, 1500);
}

void RevLottoBetAnswer(std::string_view Payload) {
  net::Reader in(Payload);
  if (in.atEnd()) return;
  switch (in.u8()) {
    case 1:
      return Timed("Blessing is over, come again!", 1200);
    case 2:
      return Timed("Bet failed", 1200);
    default:
      return;
  }
}

void RevLottoRefusal(std::string_view Payload) {
  static const char* const kTexts[] = {nullptr,
                                       "Time to redeem from 20:00 to 18:00 next day",
                                       "Too much money",
                                       "Didn't win lottery",
                                       "No gifts this period",
                                       "Blessing is over, come again!",
                                       "No more rolls. Wait for the next draw",
                                       "Place bet on ticket of prev draw",
                                       "Wait for maintenance of machine",
                                       "Reissue tomorrow"};
  const uint8_t reason = FirstField(Payload);
  if (reason == 0 || reason >= std::size(kTexts)) return;
  Timed(kTexts[reason], reason == 1 ? 2200 : 1200);
}

void RoutePrizeReply(std::string_view Payload) {
  net::Reader in(Payload);
  const uint8_t minor = in.minor();
  if (minor < kFirstPrizeMinor || minor >= kFirstPrizeMinor + kPrizeMinors) return;
  // The three prize boards' "no free cell" notice is the family's own.
  if ((minor == 11 || minor == 12 || minor == 14) && Payload.size() >= 2 &&
      uint8_t(Payload[1]) == 5) {
    Timed("Clear at least 1 inv cell to get reward!", 1300);
    return;
  }
  const net::Handler& h = Prizes().Replies[PrizeIndex(minor)];
  if (h) h(Payload);
}

void BuildPrizeRequest(uint8_t Minor, uint32_t Arg, net::BodyList& Out) {
  if (Minor < kFirstPrizeMinor || Minor >= kFirstPrizeMinor + kPrizeMinors) return;
  const net::Builder& b = Prizes().Requests[PrizeIndex(Minor)];
  if (b) b(Minor, Arg, Out);
}

}  // namespace

void RegisterPrizeReply(uint8_t Minor, net::Handler Handler) {
  net::Handler& h = Prizes().Replies[PrizeIndex(Minor)];
  if (h) throw std::logic_error("71/" + std::to_string(Minor) + " reply registered twice");
  h = std::move(Handler);
}

void RegisterPrizeRequest(uint8_t Minor, net::Builder Builder) {
  net::Builder& b = Prizes().Requests[PrizeIndex(Minor)];
  if (b) throw std::logic_error("71/" + std::to_string(Minor) + " request registered twice");
  b = std::move(Builder);
}

void RegisterMiniGameFrameMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(
      57, 1,
      [](std::string_view p) {
        if (SportManage) SportManage->StartGame(p);
      },
      kFrameOwner);
  Handlers.on(
      57, 2,
      [](std::string_view) {
        if (SportManage) SportManage->EndGame();
      },
      kFrameOwner);
  Handlers.on(57, 3, RevRefusal, kFrameOwner);
  Builders.on(
      57, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(57, 1).u8(SportManage ? SportManage->Result : 0).take());
      },
      kFrameOwner);
  Builders.on(
      57, 5,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(57, 5).u32(LocalPlayer ? LocalPlayer->Id : 0).take());
      },
      kFrameOwner);
  Builders.on(
      57, {6, 7},
      [](uint8_t minor, uint32_t, net::BodyList& out) { out.add(net::Body(57, minor).take()); },
      kFrameOwner);
  // Sub-commands 3 and 5 carry their games' fields: the jewel duel adds its.
  Builders.on(57, 11, GobangRequest(), kFrameOwner);
  Builders.on(106, 10, SubCommand(106, {0, 1, 2, 4, 6, 7, 8}), kFrameOwner);
  Builders.on(106, 11, WaterRequest(), kFrameOwner);
  Builders.on(
      57, 13,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        // The shoot-bird game's start: the tick count it starts from.
        if (arg != 2) return;
        out.add(net::Body(57, 13).u8(2).f64(double(GetTickCount())).take());
      },
      kFrameOwner);
}

void RegisterPrizeMachineMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Prizes() = TPrizeTable();
  Handlers.onMajor(71, RoutePrizeReply, kPrizeOwner);
  Builders.onMajor(71, BuildPrizeRequest, kPrizeOwner);
}

void RegisterTableGameMessages(net::Dispatcher& Handlers, net::Composer&) {
  const net::Handler nothing = [](std::string_view) {};
  Handlers.on(58, 1, nothing, kTableOwner);
  Handlers.on(59, {1, 2, 3}, nothing, kTableOwner);
  Handlers.on(60, {1, 2, 3}, nothing, kTableOwner);
  Handlers.on(60, 4, RevChessStatus, kTableOwner);
  Handlers.on(61, {1, 2, 7, 8, 9}, nothing, kTableOwner);
  Handlers.on(61, 3, RevLottoBetAnswer, kTableOwner);
  Handlers.on(
      61, 4,
      [](std::string_view) {
        if (TalkMsgForm) TalkMsgForm->AddMessage(0, "Lottery has been drawn!", 0, 255, 10);
      },
      kTableOwner);
  Handlers.on(61, 5, RevLottoRefusal, kTableOwner);
}
