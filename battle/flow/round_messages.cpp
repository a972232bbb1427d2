/*
 * Connects the rounds' message numbers to their handlers and builds the requests for the fighter
 * under command. Apart from one plain notice, the incoming handlers look up the manager or the
 * field when a message arrives and drop it when there is none, so registering needs no battle. The
 * command builders read the fighter and the field at the moment of sending, so the skill, item or
 * target has to be stored there before the request is raised. Without a field they add nothing.
 */
#include "battle/flow/round_messages.h"

#include <algorithm>
#include <utility>

#include "actors/base_player.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_field_access.h"
#include "battle/flow/fight_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/queues.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"

namespace {

constexpr std::string_view kOwner = "battle rounds";

// The moving and banner replies are dropped unless the local player fights
// or watches in a standing battle.
bool InBattle() {
  return LocalPlayer && LocalPlayerBase()->BattleState != 0 && battleflow::FieldExists();
}

using RoundFieldHandler = void (TFightField::*)(std::string_view);

net::Handler ToFieldInBattle(RoundFieldHandler h) {
  return [h](std::string_view payload) {
    TFightField* field = FightField();
    if (field && InBattle()) (field->*h)(payload);
  };
}

// 53/13: the side banner of the side commanded next.
void RevSideBanner(std::string_view payload) {
  if (!InBattle()) return;
  if (TFightField* field = FightField()) field->RevSideBanner(payload);
}

using ManagerHandler = void (TFightManage::*)(std::string_view);

// Tests only that the manager exists, not the battle state, so a manager method that needs the
// field has to look for it itself.
net::Handler ToManager(ManagerHandler h) {
  return [h](std::string_view payload) {
    if (FightManage) (FightManage->*h)(payload);
  };
}

// Reads a "low,high" pair from the client's setting, then from the built-in default if the text
// has no comma or either half fails to parse. "3,9" splits at the comma into first 3 and second 9.
std::pair<int64_t, int64_t> SettingRange(std::string_view key) {
  std::pair<int64_t, int64_t> v{0, 0};
  const auto parse = [&v](std::string_view text) {
    const size_t comma = text.find(',');
    return comma != std::string_view::npos &&
           platform::ParseSettingInt(text.substr(0, comma), v.first) &&
           platform::ParseSettingInt(text.substr(comma + 1), v.second);
  };
  if (parse(platform::ClientSettings().Get(key)) || parse(platform::Settings::Default(key)))
    return v;
  // A failed parse may already have filled one half of v, so fresh zeros are returned instead of
  // v.
  return {0, 0};
}

// The commanded fighter, its slot checked before any of its fields is read.
// No field: no request.
const TFightHum* CommandedForRequest() {
  const TFightField* field = FightField();
  if (!field) return nullptr;
  if (field->CommandedSlot < 0 || field->CommandedSlot > 100)
    throw net::RangeError("commanded fighter");
  return field->Fighter(field->CommandedSlot);
}

// 50/1 and 50/2: the fighter's cell, the target cell, the chosen skill or
// item, the two filler bytes and the slot byte.
void AddCommand(net::BodyList& out, uint8_t minor) {
  const TFightHum* f = CommandedForRequest();
  if (!f) return;
  // The field needs no second test: a fighter is returned only when the field stands.
  const TFightField& field = *FightField();
  net::Body body(50, minor);
  body.u8(f->FCellX).u8(f->FCellY).u8(field.SendTargetCell[0]).u8(field.SendTargetCell[1]);
  body.u16(minor == 1 ? f->FSkillId : f->FItemId);
  // The bound makes its own draw from Random, so taking it in a separate statement puts that draw
  // before the two filler draws.
  const uint8_t bound = BattleFillerBound();
  body.u8(uint8_t(Random(bound))).u8(uint8_t(Random(256)));
  body.u8(minor == 1 ? f->FGlazeSlot : f->FItemSlot);
  out.add(body);
}

// The target comes from the fighter's own move fields, not from the field's SendTargetCell that
// the skill and item commands use.
void AddMove(net::BodyList& out) {
  const TFightHum* f = CommandedForRequest();
  if (!f) return;
  net::Body body(50, 3);
  body.u8(f->FCellX).u8(f->FCellY).u8(f->FMoveTargetX).u8(f->FMoveTargetY);
  out.add(body);
}

void AddDone(net::BodyList& out) {
  const TFightHum* f = CommandedForRequest();
  if (!f) return;
  net::Body body(50, 5);
  body.u8(f->FCellX).u8(f->FCellY);
  out.add(body);
}

}  // namespace

uint8_t BattleFillerBound() {
  const net::TConnectionState& link = net::Connection();
  const bool sameAddress = link.ServerAddress == link.LocalAddress;
  auto [low, high] = SettingRange(sameAddress ? "battle.filler_same_address" : "battle.filler");
  // Clamping both ends keeps the result within one byte whatever the setting says. A reversed pair
  // is swapped: "20,5" counts as 5 to 20, which spans 16 values.
  low = std::clamp<int64_t>(low, 0, 255);
  high = std::clamp<int64_t>(high, 0, 255);
  if (high < low) std::swap(low, high);
  return uint8_t(low + Random(int32_t(high - low + 1)));
}

// The handlers and builders capture no manager, field or fighter, so they stay valid when one
// battle ends and another begins.
void RegisterRoundMessages(net::Dispatcher& handlers, net::Composer& builders) {
  using M = TFightManage;
  handlers.on(50, 1, ToManager(&M::RevAttackSkill), kOwner);
  handlers.on(50, 2, ToManager(&M::RecvSilentResults), kOwner);
  handlers.on(50, 3, ToManager(&M::RecvPendingAttribute), kOwner);
  handlers.on(50, 4, ToManager(&M::RecvGuard), kOwner);
  handlers.on(50, 5, ToManager(&M::RecvBattleCry), kOwner);
  handlers.on(50, 6, ToManager(&M::RecvCastMode), kOwner);
  handlers.on(50, 7, ToManager(&M::RecvLinkedFighters), kOwner);
  handlers.on(50, 8, ToManager(&M::RecvPendingValue), kOwner);
  handlers.on(50, 9, ToManager(&M::RecvTransfer), kOwner);
  handlers.on(50, 10, ToManager(&M::RecvGroup2Status), kOwner);
  handlers.on(50, 11, ToManager(&M::RecvHoldMark), kOwner);
  handlers.on(50, 12, ToManager(&M::RecvAutoRevive), kOwner);
  handlers.on(50, 13, ToManager(&M::RecvGuardAdd), kOwner);
  handlers.on(50, 14, ToManager(&M::RevInvited), kOwner);

  handlers.on(51, 1, ToManager(&M::RecvFighterAttributes), kOwner);
  // 51/2, 81/3 and 53/21 ask only for a standing field; they skip the battle state test that
  // ToFieldInBattle makes for the moving messages.
  handlers.on(
      51, 2,
      [](std::string_view payload) {
        if (TFightField* field = FightField()) field->RecvTimeReset(payload);
      },
      kOwner);

  handlers.on(52, 1, ToManager(&M::RecvRoundStart), kOwner);

  handlers.on(
      81, 3,
      [](std::string_view payload) {
        if (TFightField* field = FightField()) field->RecvClockStart(payload);
      },
      kOwner);

  handlers.on(53, 1, ToManager(&M::RecvFighterStatus), kOwner);
  handlers.on(53, 3, ToManager(&M::RecvFighterDown), kOwner);
  handlers.on(53, 4, ToManager(&M::RecvCellMarks), kOwner);
  handlers.on(53, 5, ToManager(&M::RecvFighterReady), kOwner);
  handlers.on(53, 6, ToManager(&M::RecvSiegePrompt), kOwner);
  handlers.on(53, 7, ToManager(&M::RecvFighterRelocate), kOwner);
  handlers.on(53, 8, ToManager(&M::RecvServerBattleWord), kOwner);
  // The payload is not read: the arrival of the message is all the notice needs, and it is shown
  // without a field as well.
  handlers.on(
      53, 11, [](std::string_view) { ShowTimedMessage("Fixed stick prevented spawning!", 3000); },
      kOwner);
  handlers.on(53, 12, ToFieldInBattle(&TFightField::RevFighterMoved), kOwner);
  handlers.on(53, 13, RevSideBanner, kOwner);
  handlers.on(53, 14, ToManager(&M::RecvAllyCry), kOwner);
  handlers.on(53, 15, ToManager(&M::RecvMoveReset), kOwner);
  handlers.on(53, 16, ToManager(&M::RecvOwnFighterReady), kOwner);
  handlers.on(53, 17, ToFieldInBattle(&TFightField::RevMovePoints), kOwner);
  handlers.on(53, 18, ToManager(&M::RecvDamageMark), kOwner);
  handlers.on(53, 19, ToManager(&M::RecvElementShift), kOwner);
  handlers.on(53, 20, ToManager(&M::RecvElementShifts), kOwner);
  handlers.on(
      53, 21,
      [](std::string_view payload) {
        if (TFightField* field = FightField()) field->RevForcedFallback(payload);
      },
      kOwner);
  handlers.on(53, 22, ToManager(&M::RevElementState), kOwner);
  handlers.on(53, 23, ToManager(&M::RevElementStates), kOwner);
  handlers.on(53, 24, ToFieldInBattle(&TFightField::RevFighterJumped), kOwner);
  handlers.on(53, 25, ToManager(&M::RevFighterLooks), kOwner);
  handlers.on(53, 26, ToManager(&M::RevWeather), kOwner);

  // The lambda fixes the minor, which AddCommand uses both for the body's number and to choose
  // between the skill fields and the item fields.
  builders.on(
      50, 1, [](uint8_t, uint32_t, net::BodyList& out) { AddCommand(out, 1); }, kOwner);
  builders.on(
      50, 2, [](uint8_t, uint32_t, net::BodyList& out) { AddCommand(out, 2); }, kOwner);
  builders.on(
      50, 3, [](uint8_t, uint32_t, net::BodyList& out) { AddMove(out); }, kOwner);
  // 50/4 (leave the battle, no fields) is the timed-effect bar's.
  builders.on(
      50, 5, [](uint8_t, uint32_t, net::BodyList& out) { AddDone(out); }, kOwner);
  // The one request here that does not depend on a commanded fighter: its body is just the id
  // passed as argument, so it is built without a field too.
  builders.on(
      50, 6,
      [](uint8_t, uint32_t memberId, net::BodyList& out) {
        net::Body body(50, 6);
        body.u32(memberId);
        out.add(body);
      },
      kOwner);
}
