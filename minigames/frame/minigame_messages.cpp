// The mini-game frame's messages (57/1-57/7 and the rules page's opening
// requests) and the prize machines' minor table (71).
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
#include "player/local_player.h"
#include "player/player.h"

namespace {

constexpr const char* kFrameOwner = "minigames frame";
constexpr const char* kPrizeOwner = "minigames prize machines";

// Minors map to slots by subtraction: minor 6 is slot 0 and minor 37 is slot 31. Every range test
// in this file uses these two constants, so they must move together.
constexpr uint8_t kFirstPrizeMinor = 6;
constexpr size_t kPrizeMinors = 32;  // 6..37

// An empty std::function marks a minor nobody registered, so both routing functions test an entry
// before calling it.
struct TPrizeTable {
  std::array<net::Handler, kPrizeMinors> Replies;
  std::array<net::Builder, kPrizeMinors> Requests;
};

// The local static is built on first use, so the table exists whichever caller reaches it first.
TPrizeTable& Prizes() {
  static TPrizeTable table;
  return table;
}

// Throws for a minor outside the table, which suits registration. The two routing functions test
// the range themselves first, so a stray minor on the wire is ignored instead of throwing.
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

// Codes 1 and 2 each show a notice for 1.2 seconds; other codes are dropped silently.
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

void RoutePrizeReply(std::string_view Payload) {
  net::Reader in(Payload);
  const uint8_t minor = in.minor();
  // The size test keeps a reply that holds nothing but its minor from being read past its end.
  if (minor < kFirstPrizeMinor || minor >= kFirstPrizeMinor + kPrizeMinors) return;
  // The three prize boards' "no free cell" notice is the family's own.
  // The board still hears it: its spin request is free again.
  if ((minor == 11 || minor == 12 || minor == 14) && Payload.size() >= 2 &&
      uint8_t(Payload[1]) == 5)
    Timed("Clear at least 1 inv cell to get reward!", 1300);
  // The handler receives the whole payload, minor byte included, and has to skip that byte itself.
  const net::Handler& h = Prizes().Replies[PrizeIndex(minor)];
  if (h) h(Payload);
}

void BuildPrizeRequest(uint8_t Minor, uint32_t Arg, net::BodyList& Out) {
  if (Minor < kFirstPrizeMinor || Minor >= kFirstPrizeMinor + kPrizeMinors) return;
  const net::Builder& b = Prizes().Requests[PrizeIndex(Minor)];
  // With no builder registered, Out is left as it was.
  if (b) b(Minor, Arg, Out);
}

}  // namespace

void RegisterPrizeReply(uint8_t Minor, net::Handler Handler) {
  net::Handler& h = Prizes().Replies[PrizeIndex(Minor)];
  // Tested before the assignment, so a second registration throws and leaves the first handler in
  // place.
  if (h) throw std::logic_error("71/" + std::to_string(Minor) + " reply registered twice");
  h = std::move(Handler);
}

void RegisterPrizeRequest(uint8_t Minor, net::Builder Builder) {
  net::Builder& b = Prizes().Requests[PrizeIndex(Minor)];
  if (b) throw std::logic_error("71/" + std::to_string(Minor) + " request registered twice");
  b = std::move(Builder);
}

// The lambdas read SportManage and LocalPlayer when a message arrives or is built, not at
// registration, so this may run before either object exists.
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
  // Without a manager the request still goes out, carrying 0.
  Builders.on(
      57, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(57, 1).u8(SportManage ? SportManage->Result : 0).take());
      },
      kFrameOwner);
  Builders.on(
      57, 4,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(57, 4).u32(SportManage ? SportManage->PlayerValue : 0).take());
      },
      kFrameOwner);
  Builders.on(
      57, 5,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(57, 5).u32(LocalPlayer ? LocalPlayer->Id : 0).take());
      },
      kFrameOwner);
  // One builder serves both minors: the minor passed in selects the body, which has no fields.
  Builders.on(
      57, {6, 7},
      [](uint8_t minor, uint32_t, net::BodyList& out) { out.add(net::Body(57, minor).take()); },
      kFrameOwner);
  // Sub-commands 3 and 5 carry their games' fields.
  Builders.on(57, 11, GobangRequest(), kFrameOwner);
  Builders.on(106, 10, JewelRequest(), kFrameOwner);
  Builders.on(106, 11, WaterRequest(), kFrameOwner);
}

void RegisterPrizeMachineMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  // A fresh table drops earlier entries, so registering everything again does not trip the
  // "registered twice" checks. Machines must register after this line or their entries are lost.
  Prizes() = TPrizeTable();
  Handlers.onMajor(71, RoutePrizeReply, kPrizeOwner);
  Builders.onMajor(71, BuildPrizeRequest, kPrizeOwner);
}
