// The manager's smaller exchanges around a running battle: refused battle
// requests, retreats, joining from the watch, the ally cry and the siege
// prompt, and two per-fighter markers (the change effect and a timed value).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "actors/base_player.h"
#include "actors/box_speaker.h"
#include "actors/head_text.h"
#include "actors/human.h"
#include "actors/light.h"
#include "actors/players_array.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "battle/rules/battle_grid.h"
#include "battle/ui/fight_form1.h"
#include "data/companion_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/lists/select_text.h"
#include "hud/chat_links.h"
#include "hud/system_form.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "world/world_players.h"

namespace {

constexpr char kNoticesHelpSuffix[] = ",let me help";
constexpr char kNoticesWontWin[] = "You won't win!";

void NoticesSend(uint8_t minor) {
  // No body is passed along. For 11/2 and 11/11 it is built from FRequestKind, FTargetId and
  // FTargetIndex, so these must be set before the call.
  if (FConnect) FConnect->Send(11, minor, 0);
}

// "[" + the home server's tag cut to two bytes (never half a character) +
// "]" on the interserver; nothing elsewhere.
std::string NoticesServerPrefix(uint16_t homeServer) {
  // On the interserver a tag "ABCD" gives "[AB]".
  if (!PlayingOnInterserver()) return {};
  const std::string tag = ServerTagOf(homeServer);
  return "[" + tag.substr(0, size_t(TFq_SelectText::CutLength(tag, 2))) + "]";
}

// Takes exactly two bytes, x and y, from the reader, so a caller can go on with the field behind
// them. An empty cell gives null, which callers treat as nothing to do. A cell off the grid or a
// slot beyond the field throws, because such a payload cannot be right.
TFightHum* NoticesFighterOn(const TFightField& field, net::Reader& r) {
  const uint8_t x = r.u8();
  const uint8_t y = r.u8();
  if (!IsValidBattleCell(x, y)) throw net::RangeError("battle cell");
  const uint8_t slot = field.FighterAt(x, y);
  if (slot == 0) return nullptr;
  if (slot >= TFightField::kSlots) throw net::RangeError("fighter slot");
  return field.Fighter(slot);
}

// The change effect: its glow and sound over the fighter.
void NoticesPlayChangeLight(TFightHum& f) {
  if (!f.FActionLight) return;
  f.FActionLight->Play("S10013", 8, 1, 15);
  f.FActionLight->SetFrameSound(1, "SEB0312.WAV");
  f.FActionLight->Scale = 200;
}

// The name of a speaker: a player by id (the local player's own, else the
// map player's), or the NPC of that id.
std::string NoticesSpeakerName(uint32_t id, uint8_t kind) {
  // Kind 2 means a player; any other kind is looked up as an NPC. The local player is compared
  // first, and a player the map does not know gives an empty name.
  if (kind == 2) {
    if (LocalPlayer && LocalPlayerBase()->CharId == id) return LocalPlayerBase()->Name;
    const TPlayers* p = PlayerInSlot(PlayerSlotById(id));
    return p ? p->Name : std::string();
  }
  THuman npc;
  npc.SetupFromNpcRecord(id);
  return npc.Name;
}

// The portrait NPC speaks in the second timed box for 2 s; any failure
// (an unknown NPC, a missing player) shows nothing.
void NoticesSpeak(uint32_t portraitNpc, const std::string& text) {
  if (!TimedMsgBox2) return;
  try {
    auto speaker = std::make_unique<THuman>();
    speaker->SetupFromNpcRecord(portraitNpc);
    // The box keeps its own copy of the speaker.
    SetBoxSpeaker(*TimedMsgBox2, speaker.get(), 0, false);
    TimedMsgBox2->ShowMessage(text, 2000, false, false);
  } catch (...) {
  }
}

}  // namespace

void TFightManage::RecvJoinRefused(std::string_view payload) {
  net::Reader r(payload);
  static constexpr const char* kTexts[] = {"Can't fight, max ppl", "Partners disabled on this map",
                                           "Max spectators", "Battle is over", "Battle is full"};
  const uint8_t reason = r.u8();
  // Reasons count from 1 and the array from 0: reason 1 shows "Can't fight, max ppl" and 5 shows
  // "Battle is full". Any other value shows nothing and must not reach the array.
  if (reason >= 1 && reason <= 5) ShowTimedMessage(kTexts[reason - 1], 1000);
}

void TFightManage::RecvRetreat(std::string_view payload) {
  net::Reader r(payload);
  r.need(4);
  const uint32_t id = r.u32();
  std::string name;
  // The name is sought in three places: the local player, the players on the map, then the world
  // list. If none knows the id, no notice appears.
  if (LocalPlayer && id == LocalPlayerBase()->CharId) {
    name = NoticesServerPrefix(LocalPlayerBase()->HomeServer) + LocalPlayerBase()->Name;
    TFightField* field = FightField();
    // The field's retreat state changes for the local player's own retreat, in these two battle
    // codes, and not in battle state 4. Another player's retreat is merely announced.
    if (field && (field->BattleCode == 59003 || field->BattleCode == 59004) &&
        LocalPlayerBase()->BattleState != 4)
      field->RetreatState = 2;
  } else if (const TPlayers* p = PlayerInSlot(PlayerSlotById(id))) {
    name = NoticesServerPrefix(p->HomeServer) + p->Name;
  } else if (const TWorldPlayer* w = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr) {
    name = NoticesServerPrefix(uint16_t(w->HomeServer)) + w->Name;
  } else {
    return;
  }
  if (TimedMsgBox2) TimedMsgBox2->ShowMessage(name + " retreated", 2000, false, false);
}

void TFightManage::RecvJoinInvitation(std::string_view payload) {
  net::Reader r(payload);
  r.need(4);
  const uint32_t id = r.u32();
  // A player in battle state 4 first ends that with 11/1, and the join request follows. The order
  // has to stay, so that the old battle is left before the new one is asked for.
  if (LocalPlayer && LocalPlayerBase()->BattleState == 4) {
    if (FightForm1) FightForm1->EndChoice = 3;
    NoticesSend(1);
  }
  // The record is filled before 11/2 is sent, because the body of that request is read from it.
  FTargetId = id;
  FTargetIndex = 0;
  FRequestKind = 5;
  NoticesSend(2);
}

void TFightManage::RecvAllyCry(std::string_view payload) {
  try {
    net::Reader r(payload, 3);
    // The 11 bytes are two 32-bit ids, the kind and the two cell coordinates (4 + 4 + 1 + 1 + 1),
    // counted from offset 3.
    r.need(11);
    const int32_t nameId = r.i32();
    const uint32_t portrait = r.u32();
    const uint8_t kind = r.u8();
    const uint8_t x = r.u8();
    const uint8_t y = r.u8();
    if (TFightField* field = FightField(); field && IsValidBattleCell(x, y)) {
      // An empty cell gives slot 0 and leaves the view where it is; the cry is still shown.
      if (const uint8_t slot = field->FighterAt(x, y); slot >= 1 && slot < TFightField::kSlots)
        field->ScrollToFighter(true, slot);
    }
    // The name id is read as signed, so zero and negative values both select the fixed sentence.
    // Otherwise the text is the name followed by the suffix.
    NoticesSpeak(portrait, nameId <= 0
                               ? std::string(kNoticesWontWin)
                               : NoticesSpeakerName(uint32_t(nameId), kind) + kNoticesHelpSuffix);
  } catch (...) {
  }
}

void TFightManage::RecvSiegePrompt(std::string_view payload) {
  try {
    net::Reader r(payload);
    // One mode byte, two 32-bit ids and one kind byte make 10.
    r.need(10);
    const uint8_t mode = r.u8();
    const int32_t nameId = r.i32();
    const uint32_t portrait = r.u32();
    const uint8_t kind = r.u8();
    std::string text = kNoticesWontWin;
    // Mode 1 looks the name up by kind, so it can be an NPC. In other modes the id is that of a
    // player on the map, and if it is not found there the local player's name is used. An id of 0
    // or below keeps the fixed sentence.
    if (nameId > 0 && mode == 1) {
      text = NoticesSpeakerName(uint32_t(nameId), kind) + kNoticesHelpSuffix;
    } else if (nameId > 0) {
      const TPlayers* p = PlayerInSlot(PlayerSlotById(uint32_t(nameId)));
      text = (p ? p->Name : (LocalPlayer ? LocalPlayerBase()->Name : std::string())) +
             kNoticesHelpSuffix;
    }
    NoticesSpeak(portrait, text);
  } catch (...) {
  }
}

void TFightManage::RecvChangeOn(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload, 3);
  TFightHum* f = NoticesFighterOn(*field, r);
  // A repeated message finds the mark set and ends here, so the effect does not play twice.
  if (!f || f->FChangeMark != 0) return;
  if (f->NeedsPlaceholder()) NoticesPlayChangeLight(*f);
  f->FChangeMark = 1;
  // The view moves for fighters outside these four kinds, and for the first of them while
  // FocusDone is 0. Later changes play their effect without pulling the view away again.
  const bool party = f->Kind == 1 || f->Kind == 2 || f->Kind == 4 || f->Kind == 24;
  if (party || field->FocusDone != 0) return;
  field->ScrollToFighter(true, f->FSlot);
  field->FocusDone = 1;
  field->FocusTime = Now();
}

void TFightManage::RecvChangeOff(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload, 3);
  TFightHum* f = NoticesFighterOn(*field, r);
  // The reverse of RecvChangeOn: without a mark there is nothing to end.
  if (!f || f->FChangeMark == 0) return;
  // The condition is evaluated while the mark is still set, as RecvChangeOn evaluates its own
  // before setting it. Keep the clearing of the mark last.
  if (!f->NeedsPlaceholder() ||
      IsSpecialCompanionForm(false, f->Kind, f->CharId, 0, f->CostumeLooks[12].ItemId))
    NoticesPlayChangeLight(*f);
  f->FChangeMark = 0;
}

void TFightManage::RecvFighterTimer(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  // Two coordinate bytes and a 32-bit value make 6.
  r.need(6);
  TFightHum* f = NoticesFighterOn(*field, r);
  const int32_t value = r.i32();
  if (!f) return;
  f->FTimerValue = value;
  // Value, flag and start tick are set together, so a new message restarts a running timer with
  // its new value.
  f->FTimerOn = 1;
  f->FTimerStart = GetTickCount();
}

// Returns a slot of the map's player list, not the battle slot the loop counts. The candidate must
// be a shown player of side 1 who is on the map and not in battle state 4. 0 means there is none.
int32_t TFightManage::FirstAllyPlayerSlot() const {
  const TFightField* field = FightField();
  if (!field) return 0;
  for (int32_t slot = 1; slot < TFightField::kSlots; ++slot) {
    const TFightHum* f = field->ShownCandidate(slot);
    if (!f || f->Kind != 2 || f->CharId == 0 || f->FSide != 1) continue;
    // A fighter the map does not know cannot take the join.
    const int32_t mapSlot = PlayerSlotById(f->CharId);
    const TPlayers* p = PlayerInSlot(mapSlot);
    if (!p || p->BattleState == 4) continue;
    return mapSlot;
  }
  return 0;
}

void TFightManage::JoinAllyBattle() {
  const int32_t slot = FirstAllyPlayerSlot();
  if (const TPlayers* p = PlayerInSlot(slot)) {
    // The team leader is asked for in preference to the ally found: with leader 700 and ally 512
    // the target is 700, and with leader 0 it is 512. The castle joins are tried when no ally is
    // found.
    FTargetId = p->TeamLeaderId != 0 ? p->TeamLeaderId : p->CharId;
  } else if (JoinCastleMercenaryBattle() || JoinCastleMonsterBattle()) {
    // A castle join stopped the watch and asked for its own battle.
    return;
  }
  // Without an ally the request goes out with the target as it was.
  FTargetIndex = 0;
  // Kind and index are set before the send, since the body of 11/11 takes them from the record.
  FRequestKind = 5;
  NoticesSend(11);
}
