// Small notices of the local player: teleports and mall points (major 88),
// the mall bonus counter (major 35), the wedding ceremony marks (major 45)
// and the divorce item.
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/players_array.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/player_notices.h"
#include "player/player_scene_links.h"

namespace {

constexpr int32_t kNoticeMs = 2000;
constexpr std::string_view kOwner = "player notices";

// The local player for its own id, else the player in view with it.
TBasePlayer* PlayerById(const TPlayer& self, uint32_t id) {
  // The const is cast away because callers change the player they get back. The local player is
  // tested first by its own id, and callers check the result for null.
  if (id == self.CharId) return const_cast<TPlayer*>(&self);
  return PlayerInSlot(PlayerSlotById(id));
}

// TPlayer and TPlayers each hold their own InMarriageAction, so the cast that succeeds decides
// which one is written. A null player, as when the id is not in view, is ignored.
void SetCeremonyMark(TBasePlayer* p, uint8_t on) {
  if (!p) return;
  if (auto* local = dynamic_cast<TPlayer*>(p)) local->InMarriageAction = on;
  if (auto* other = dynamic_cast<TPlayers*>(p)) other->InMarriageAction = on;
}

void ApplyMallBonus(std::string_view payload, bool add) {
  net::Reader in(payload);
  const int32_t amount = in.i32();
  if (!LocalPlayer) return;
  // A false result means the total was left as it was, so no message is shown. An amount of 0
  // succeeds but is not announced either.
  const bool done = add ? LocalPlayer->AddMallBonus(amount) : LocalPlayer->SubMallBonus(amount);
  if (!done || amount == 0) return;
  ShowTimedMessage((add ? "Obtain " : "Decrease ") + std::to_string(amount) + "divided", kNoticeMs);
}

// Sets the whole total instead of changing it. A value outside 0..kMallBonusCeiling throws before
// the store, which keeps the range that AddMallBonus and SubMallBonus rely on.
void RevMallBonus(std::string_view payload) {
  net::Reader in(payload);
  const int32_t value = in.i32();
  if (value < 0 || value > TPlayer::kMallBonusCeiling)
    throw net::RangeError("mall bonus out of range");
  if (LocalPlayer) LocalPlayer->MallBonus = value;
}

// Turns a TPlayer member into the plain function the dispatcher takes. Messages that arrive while
// there is no local player are dropped.
template <void (TPlayer::*Handler)(std::string_view)>
void ToLocal(std::string_view payload) {
  if (LocalPlayer) (LocalPlayer->*Handler)(payload);
}

}  // namespace

bool TPlayer::AddMallBonus(int32_t amount) {
  // The sum is formed in 64 bits so that a large amount cannot wrap past the ceiling test. The
  // amount may be negative: -8 on a total of 5 gives -3 and is refused.
  const int64_t sum = int64_t(MallBonus) + amount;
  if (sum > kMallBonusCeiling || sum < 0) return false;
  MallBonus = int32_t(sum);
  return true;
}

bool TPlayer::SubMallBonus(int32_t amount) {
  const int64_t rest = int64_t(MallBonus) - amount;
  // The ceiling matters here too, because taking a negative amount raises the total.
  if (rest < 0 || rest > kMallBonusCeiling) return false;
  MallBonus = int32_t(rest);
  return true;
}

void TPlayer::RevTeleported(std::string_view payload) {
  net::Reader in(payload);
  const uint8_t pointUsed = in.u8();
  ShowTimedMessage("Teleported", kNoticeMs);
  // The notice above appears for every teleport; only a flag of 1 adds the chat line about points.
  if (pointUsed == 1)
    links::Call(PlayerSceneLinks().AddChatLine, CharId,
                std::string("Points used for teleport") + "1" + "pts", uint8_t(0), uint8_t(255),
                uint8_t(0));
}

void TPlayer::RevMallPointsShort(std::string_view) {
  ShowTimedMessage("Not enoguh Mall Points", kNoticeMs);
}

void TPlayer::RevCeremonyPlace(std::string_view payload) {
  net::Reader in(payload);
  const uint32_t id = in.u32();
  // This field is not used but must be read, or x and y would be taken from the wrong bytes.
  in.u16();
  const uint16_t x = in.u16();
  const uint16_t y = in.u16();
  if (TBasePlayer* p = PlayerById(*this, id)) p->PlaceAt(x, y);
}

void TPlayer::RevCeremonyMarkOn(std::string_view payload) {
  net::Reader in(payload);
  SetCeremonyMark(PlayerById(*this, in.u32()), 1);
}

void TPlayer::RevCeremonyMarkOff(std::string_view payload) {
  net::Reader in(payload);
  SetCeremonyMark(PlayerById(*this, in.u32()), 0);
}

void TPlayer::UseDivorceItem() {
  const uint8_t slot = DivorceItemSlot;
  // The slot doubles as the pending mark: 0 means no divorce item is waiting, and then nothing is
  // sent.
  if (slot < 1 || slot > 50) return;
  links::Call(PlayerSceneLinks().ClearIconBusy, slot);
  if (FConnect) FConnect->Send(23, 176, 0);
  // Forgetting the slot makes a second call return at the range check, so one choice sends one
  // request.
  DivorceItemSlot = 0;
  links::Call(PlayerSceneLinks().ClearDivorceChoice);
}

void RegisterPlayerNotices(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(88, 23, ToLocal<&TPlayer::RevTeleported>, kOwner);
  handlers.on(88, 24, ToLocal<&TPlayer::RevMallPointsShort>, kOwner);
  // The bonus messages work together: 35/12 sets the total, 35/13 adds to it and 35/14 takes from
  // it.
  handlers.on(35, 12, RevMallBonus, kOwner);
  handlers.on(
      35, 13, [](std::string_view p) { ApplyMallBonus(p, true); }, kOwner);
  handlers.on(
      35, 14, [](std::string_view p) { ApplyMallBonus(p, false); }, kOwner);
  handlers.on(45, 13, ToLocal<&TPlayer::RevCeremonyPlace>, kOwner);
  handlers.on(45, 14, ToLocal<&TPlayer::RevCeremonyMarkOn>, kOwner);
  handlers.on(45, 15, ToLocal<&TPlayer::RevCeremonyMarkOff>, kOwner);
  handlers.on(23, 249, ToLocal<&TPlayer::RevJumpEffect>, kOwner);
  builders.on(
      23, 176,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // The slot is read before UseDivorceItem forgets it: the request is
        // built as it is sent.
        net::Body body(23, 176);
        out.add(body.u8(LocalPlayer ? LocalPlayer->DivorceItemSlot : 0));
      },
      "divorce item");
}
