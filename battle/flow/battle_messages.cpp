/*
 * Connects the network messages of major 11 to the battle and builds the bodies of four requests.
 * RegisterBattleMessages binds each minor number to a handler, and most of these forward the
 * payload to a method of the battle field or of the battle manager. Both objects are looked up
 * when a message arrives, so a message without its receiver is dropped. The request builders read
 * the manager's request record at the time of building, so a sender has to fill that record before
 * it calls Send.
 */
#include "battle/flow/battle_messages.h"

#include <cstdio>
#include <exception>
#include <initializer_list>
#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/flow/fight_field_access.h"
#include "battle/flow/fight_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_input_bar.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/player.h"
#include "sound/sound_player.h"

namespace {

constexpr std::string_view kOwner = "battle";

using BattleFieldHandler = void (TFightField::*)(std::string_view);

// A message of the battle field: dropped while none stands.
net::Handler ToBattleField(BattleFieldHandler h) {
  // The lambda holds the method and not a field, so one registration serves each battle that comes
  // and goes afterwards.
  return [h](std::string_view payload) {
    if (TFightField* field = FightField()) (field->*h)(payload);
  };
}

using ManagerHandler = void (TFightManage::*)(std::string_view);

net::Handler ToManager(ManagerHandler h) {
  // The manager is looked up per message too, so registration may come before it exists.
  return [h](std::string_view payload) {
    if (FightManage) (FightManage->*h)(payload);
  };
}

// 11/9: the pill count, told when the announce flag is 1.
void RevAutoHealPills(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t count = r.u8();
  // The count is stored whatever the flag says. The bytes 5, 1 store 5 and show "Auto heal pill: 5
  // uses"; 5, 0 store it silently.
  if (LocalPlayer) LocalPlayer->AutoHealPills = count;
  if (r.u8() == 1) ShowTimedMessage("Auto heal pill: " + std::to_string(count) + " uses", 2000);
}

// 11/23: "Sound\wav<n>.wav", else "Sound\SEB<n>.wav", n with at least four
// digits; a missing file plays nothing.
void RevBattleSound(std::string_view payload) {
  net::Reader r(payload);
  r.need(4);
  const uint32_t n = r.u32();
  char digits[16];
  // 7 becomes "0007" and 12345 stays "12345". The largest 32-bit value has ten digits, so it fits
  // the buffer with its terminator.
  std::snprintf(digits, sizeof digits, "%04u", n);
  try {
    // The order matters: if both files exist, the "wav" one is played and the search ends.
    for (const char* prefix : {"Sound\\wav", "Sound\\SEB"}) {
      const std::string name = ExeDir + prefix + digits + ".wav";
      if (!platform::FileExists(name)) continue;
      PlaySoundByName(name);
      return;
    }
  } catch (const std::exception&) {
    // A sound that cannot be played is no fault of the battle.
  }
}

// 11/24: the castle object number of the battle, for the castle spectator.
void RevCastleObject(std::string_view payload) {
  if (!LocalPlayer || LocalPlayer->BattleRole == 0 || !battleflow::FieldExists()) return;
  // The first byte of the payload is skipped; the number is the word after it.
  battleflow::SetFieldCastleObject(TBasicConnect::DecodeWord(payload.substr(1)));
}

// 11/246: a watcher's view of the round.
void RecvSpectatorRound(std::string_view payload) {
  if (TFightField* field = FightField()) field->RecvSpectatorRound(payload);
}

void RevCityRoundLimit(std::string_view) {
  ShowTimedMessage("City battle rounds max", 2000);
}

// The request record of the manager (zeros without one).
void AddRequest(net::BodyList& out, uint8_t minor, bool withKind) {
  // The record is written as a 32-bit target and a 16-bit index, after a kind byte if withKind is
  // set. That makes 7 bytes for 11/2, 11/10 and 11/11, and 6 for 11/3, which goes without the
  // kind.
  const TFightManage* m = FightManage;
  net::Body body(11, minor);
  if (withKind) body.u8(m ? m->FRequestKind : 0);
  body.u32(m ? m->FTargetId : 0).u16(m ? m->FTargetIndex : 0);
  out.add(body);
}

}  // namespace

void OnAutoPlayGranted() {
  if (!battleflow::FieldExists()) return;
  battleflow::SetFieldAutoPlay();
  if (InputBar) {
    // The flag is put down first so that the call counts as a fresh opening even when the slide is
    // already open.
    InputBar->SlideOpen = false;
    InputBar->SetSlideOpen(true);
  }
}

void RegisterBattleMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(11, 0, ToManager(&TFightManage::RecvLeaveBattle), kOwner);
  handlers.on(11, 1, ToManager(&TFightManage::RecvFighterEscape), kOwner);
  handlers.on(11, 3, ToManager(&TFightManage::RecvJoinRefused), kOwner);
  handlers.on(11, 4, ToManager(&TFightManage::RecvFighterRoles), kOwner);
  handlers.on(11, 5, ToManager(&TFightManage::RecvFightersJoin), kOwner);
  handlers.on(11, 9, RevAutoHealPills, kOwner);
  handlers.on(11, 11, ToManager(&TFightManage::RecvRetreat), kOwner);
  handlers.on(11, 12, ToBattleField(&TFightField::RevSideTurn), kOwner);
  handlers.on(
      11, 13,
      [](std::string_view payload) {
        // The first byte picks the handler, but it is read through a temporary reader. The handler
        // therefore receives the whole payload, this byte included, and has to step over it
        // itself.
        const uint8_t sub = net::Reader(payload).u8();
        TFightField* field = FightField();
        TbattleFieldItemManager* items = field ? field->FieldItems.get() : nullptr;
        // This covers both a missing field and a field without an item manager.
        if (!items) return;
        if (sub == 1) items->RevAddItems(payload);
        if (sub == 2) items->RevTakeItem(payload);
      },
      kOwner);
  handlers.on(11, 14, ToManager(&TFightManage::RecvPartnerLooks), kOwner);
  handlers.on(11, 15, ToManager(&TFightManage::RecvLeaveTransition), kOwner);
  handlers.on(
      11, 16,
      [](std::string_view payload) {
        if (!FightManage) return;
        const uint8_t sub = net::Reader(payload).u8();
        // Values other than 1 and 2 are ignored. Both receivers start reading at offset 3 of the
        // same payload.
        if (sub == 1) FightManage->RecvChangeOn(payload);
        if (sub == 2) FightManage->RecvChangeOff(payload);
      },
      kOwner);
  handlers.on(
      11, 17,
      [](std::string_view payload) {
        // Sub-number 1 is the one handled here; others are dropped.
        if (FightManage && net::Reader(payload).u8() == 1) FightManage->RecvEscapeLight(payload);
      },
      kOwner);
  handlers.on(11, 18, ToManager(&TFightManage::RecvFighterTimer), kOwner);
  handlers.on(11, 19, ToBattleField(&TFightField::RevTrapCells), kOwner);
  handlers.on(11, 20, ToBattleField(&TFightField::RevExcludeFighter), kOwner);
  handlers.on(
      11, 21,
      [](std::string_view payload) {
        TFightField* field = FightField();
        if (!field) return;
        const uint8_t sub = net::Reader(payload).u8();
        // 1 and 2 go to separate methods, for a single fighter and for several.
        if (sub == 1) field->RevShatterFighter(payload);
        if (sub == 2) field->RevShatterFighters(payload);
      },
      kOwner);
  handlers.on(11, 22, ToManager(&TFightManage::RecvJoinInvitation), kOwner);
  handlers.on(11, 23, RevBattleSound, kOwner);
  handlers.on(11, 24, RevCastleObject, kOwner);
  handlers.on(11, 25, ToBattleField(&TFightField::RevFighterVariants), kOwner);
  handlers.on(
      11, 230,
      [](std::string_view payload) {
        if (TFightField* field = FightField()) field->RecvCellMarkers(payload);
      },
      kOwner);
  handlers.on(11, 246, RecvSpectatorRound, kOwner);
  handlers.on(11, 247, RevCityRoundLimit, kOwner);
  handlers.on(11, 248, ToBattleField(&TFightField::RevMissionResult), kOwner);
  handlers.on(11, 249, ToManager(&TFightManage::RecvLeaveMode), kOwner);
  handlers.on(11, 250, ToManager(&TFightManage::RecvBattleStart), kOwner);
  handlers.on(11, 251, ToManager(&TFightManage::RecvElements), kOwner);
  handlers.on(11, 252, ToManager(&TFightManage::RecvElementNpc), kOwner);
  handlers.on(11, 253, ToManager(&TFightManage::RecvElementState), kOwner);

  // The builders ignore the arguments of Send, so what differs between these requests is the minor
  // number, the kind byte and whatever the record holds at that moment.
  builders.on(
      11, 2, [](uint8_t, uint32_t, net::BodyList& out) { AddRequest(out, 2, true); }, kOwner);
  builders.on(
      11, 3, [](uint8_t, uint32_t, net::BodyList& out) { AddRequest(out, 3, false); }, kOwner);
  builders.on(
      11, 10, [](uint8_t, uint32_t, net::BodyList& out) { AddRequest(out, 10, true); }, kOwner);
  builders.on(
      11, 11, [](uint8_t, uint32_t, net::BodyList& out) { AddRequest(out, 11, true); }, kOwner);
}
