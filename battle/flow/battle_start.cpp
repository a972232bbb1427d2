#include "battle/flow/battle_start.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "actors/base_player.h"
#include "actors/map_npc.h"
#include "actors/pattern.h"
#include "actors/players_array.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/battle_scene_setup.h"
#include "battle/flow/fight_manage.h"
#include "battle/presentation/battle_ground.h"
#include "battle/rules/battle_grid.h"
#include "battle/ui/battle_judge_forms.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/fight_form1.h"
#include "battle/ui/soldier_orders.h"
#include "data/attribute_codes.h"
#include "data/map_rules.h"
#include "data/npc_table.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "hud/main_status.h"
#include "net/field_reader.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/map.h"
#include "world/world_players.h"

namespace {

TBattleStartLinks startSlots;

constexpr size_t kStartHead = 15;    // 11/250: codes and head
constexpr size_t kStartRecord = 46;  // with its join code
constexpr size_t kJoinHead = 3;      // 11/5: codes and the join code
constexpr size_t kJoinRecord = 45;
constexpr uint8_t kNotPlaced = 255;
constexpr uint8_t kNoCountdownRole = 7;
constexpr uint8_t kJoinedInRound = 5;
constexpr uint8_t kJoinedInRoundWire = 100;
constexpr uint16_t kLastLookRecord = 5000;
constexpr uint8_t kLeaveAction = 39;
constexpr uint8_t kPassengerRide = 2;
constexpr uint8_t kWatchCursor = 3;
constexpr size_t kBlockSide = 16;  // the side byte of a record's state block

// A swallowed failure still leaves a line for the developer.
template <typename Fn>
void Guard(std::string_view step, Fn&& fn) noexcept {
  try {
    fn();
  } catch (const std::exception& e) {
    platform::DeveloperLogLine("battle start: " + std::string(step) + ": " + e.what());
  } catch (...) {
    platform::DeveloperLogLine("battle start: " + std::string(step) + ": failed");
  }
}

// The record count of a body: whole records only, none for a short body.
size_t RecordCount(size_t bodyLength, size_t head, size_t record) {
  return bodyLength > head ? (bodyLength - head) / record : 0;
}

// One fighter record of a battle start or a join.
struct FighterRecord {
  uint8_t Join = 0;
  uint8_t Kind = 0;
  uint32_t Id = 0;
  uint16_t MapNpcSlot = 0;
  uint32_t OwnerId = 0;
  uint8_t X = 0;
  uint8_t Y = 0;
  TFightField::TFighterBlock Block{};
};

// The record whose kind byte is at pos (positions as the reader counts
// them); the caller has checked the record is whole.
FighterRecord ReadRecord(std::string_view payload, size_t kindPos, uint8_t join) {
  net::Reader r(payload, kindPos);
  FighterRecord rec;
  rec.Join = join;
  rec.Kind = r.u8();
  rec.Id = r.u32();
  rec.MapNpcSlot = r.u16();
  rec.OwnerId = r.u32();
  rec.X = r.u8();
  rec.Y = r.u8();
  for (uint8_t& b : rec.Block)
    b = r.u8();
  return rec;
}

bool IsLocalId(uint32_t id) {
  return LocalPlayer && LocalPlayer->Id == id;
}

bool BothCellsSet(const FighterRecord& r) {
  return r.X != kNotPlaced && r.Y != kNotPlaced;
}

// How a record arrives: with the battle start or joining a running battle.
enum class Arrival { Start, Join };

// Every fighter placed through here stands on a cell of the grid: a record
// whose cell lies off it goes nowhere.
bool OnGrid(const FighterRecord& r) {
  return IsValidBattleCell(r.X, r.Y);
}

void PlaceActor(TFightField& field, const THuman& actor, FighterRecord& r, bool enter,
                uint32_t owner) {
  field.AddFighterFromActor(actor, r.X, r.Join, r.Block, enter, owner, r.Y);
}

// A pet-like NPC or partner shown in another NPC's look takes that NPC's
// four look numbers.
void RebuildLookDigits(TFightHum& f) {
  if (f.FLookId == 0 || !NpcTable) return;
  const uint16_t index = NpcTable->IndexOf(f.FLookId);
  if (index == 0 || index > kLastLookRecord) return;
  const tables::RecordView rec = NpcTable->RecordOf(f.FLookId);
  if (!rec.Data) return;
  static constexpr uint32_t kLookOffsets[] = {18, 22, 26, 30};
  for (int32_t part = 1; part <= 4; ++part)
    SeparatePatt(f.PattDigits, rec.I32(kLookOffsets[part - 1]), part, 255);
}

void PlaceNew(TFightField& field, FighterRecord& r, bool enter) {
  if (!OnGrid(r)) return;
  const uint8_t slot =
      field.AddFighterFromRecord(r.Id, r.X, r.Join, r.Block, enter, r.OwnerId, r.Kind, r.Y);
  if (slot == 0 || (r.Kind != 14 && r.Kind != 24)) return;
  if (TFightHum* f = field.Fighter(slot)) RebuildLookDigits(*f);
}

// The local player's part of its own record at the battle start: placed or
// not, it takes its battle role from the join code. A watcher's record
// stands on no cell; its side byte names the side it watches, whose own
// units take its orders.
void TakeBattleRole(TFightManage& manage, TFightField& field, const FighterRecord& r) {
  TPlayer& me = *LocalPlayer;
  uint8_t join = r.Join;
  if (join == kJoinedInRoundWire) join = kJoinedInRound;
  field.WatchedSide = join == TPlayer::kSpectatorRole ? r.Block[kBlockSide] : 0;
  me.BattleRole = join;
  me.RoundMarkers = {};
  if (join == TPlayer::kSpectatorRole || join == kNoCountdownRole) me.RoundEffectSkip = 1;
  // A fighter after a watched battle watches no longer.
  manage.FSpectating = join == TPlayer::kSpectatorRole ? 1 : 0;
  if (join == TPlayer::kSpectatorRole && MouseInfo) MouseInfo->SetCursorKind(kWatchCursor);
  links::Call(startSlots.SetSceneMode, uint8_t(2));
}

// A player record (kind 2) or a player in another's command (kind 9).
void PlacePlayer(TFightManage& manage, TFightField& field, FighterRecord& r, Arrival how) {
  const bool start = how == Arrival::Start;
  const bool commanded = r.Kind == 9;
  const uint32_t owner = commanded ? r.OwnerId : 0;
  if (IsLocalId(r.Id)) {
    if (BothCellsSet(r) && OnGrid(r)) {
      if (!commanded) links::Call(startSlots.SetWorldHidden, true);
      PlaceActor(field, *LocalPlayer, r, true, owner);
      if (!commanded) {
        field.OwnFighterPlaced = 1;
        field.ScrollToFighter(true, field.FighterAt(r.X, r.Y));
      }
    }
    if (start && !commanded) TakeBattleRole(manage, field, r);
    return;
  }
  const bool enter = !start && !commanded;
  if (TPlayers* other = PlayerInSlot(PlayerSlotById(r.Id))) {
    if (OnGrid(r)) PlaceActor(field, *other, r, enter, owner);
  } else if (OnGrid(r)) {
    field.PlaceWorldPlayer(r.Id, r.X, r.Join, r.Block, false, owner, r.Y);
  }
}

// A fellow of the local player's side gets a row of the command bar.
void AddTeamRowIfOwnSide(const TFightField& field, uint32_t id) {
  if (!LocalPlayer) return;
  const int8_t own = field.FighterIndexById(LocalPlayer->Id);
  const int8_t theirs = field.FighterIndexById(id);
  if (own <= 0 || theirs <= 0) return;
  const TFightHum* a = field.Fighter(own);
  const TFightHum* b = field.Fighter(theirs);
  if (a && b && a->FSide == b->FSide && BattleMainForm) BattleMainForm->AddTeamRow(uint8_t(theirs));
}

void PlaceRecord(TFightManage& manage, TFightField& field, FighterRecord r, Arrival how) {
  const bool start = how == Arrival::Start;
  switch (r.Kind) {
    case 2:
    case 9:
      if (!LocalPlayer) return;
      PlacePlayer(manage, field, r, how);
      if (r.Kind == 2) AddTeamRowIfOwnSide(field, r.Id);
      return;
    case 3: {
      // A server slot indexes the map NPCs: one outside 1..100 or empty
      // places nobody.
      if (r.MapNpcSlot < 1 || r.MapNpcSlot > kMaxMapNpcs || !OnGrid(r)) return;
      const TMapNpc* npc = MapNpcs[r.MapNpcSlot].get();
      if (npc) PlaceActor(field, *npc, r, !start, 0);
      return;
    }
    case 4:
    case 14:
    case 24:
    case 32:
      PlaceNew(field, r, true);
      return;
    case 6:
    case 7:
    case 11:
    case 12:
    case 13:
    case 15:
    case 16:
      PlaceNew(field, r, !start);
      return;
    default:
      return;
  }
}

// Each record in its own guard: a failing one is skipped.
void PlaceRecords(TFightManage& manage, TFightField& field, std::string_view payload,
                  size_t firstKindPos, size_t step, size_t count, const uint8_t* sharedJoin,
                  Arrival how) {
  for (size_t i = 0; i < count; ++i) {
    Guard("fighter record", [&] {
      const size_t kindPos = firstKindPos + i * step;
      const uint8_t join = sharedJoin ? *sharedJoin : net::Reader(payload, kindPos - 1).u8();
      PlaceRecord(manage, field, ReadRecord(payload, kindPos, join), how);
    });
  }
}

// A watcher's camera goes to the first shown fighter, or to the first of
// the side in focus.
void LookAtBattle(TFightField& field) {
  if (TFightHum* spare = field.Fighter(0)) spare->FDrawable = 0;
  links::Call(startSlots.SetWorldHidden, true);
  int32_t chosen = 0;
  bool onFocusSide = false;
  for (int32_t slot = 1; slot < TFightField::kSlots; ++slot) {
    const TFightHum* f = field.ShownCandidate(slot);
    if (!f || !f->FShown || f->CharId == 0) continue;
    if (chosen == 0) chosen = slot;
    if (!onFocusSide && f->FSide == field.WatchedSide) {
      chosen = slot;
      onFocusSide = true;
    }
  }
  if (field.IsCityWarBattle()) {
    field.OwnUnitInCityWar = 0;
    for (int32_t slot = 1; slot < TFightField::kSlots; ++slot) {
      const TFightHum* f = field.Fighter(slot);
      if (f && field.IsSoldier(slot) && LocalPlayer && f->FOwnerId == LocalPlayer->Id) {
        field.OwnUnitInCityWar = 1;
        break;
      }
    }
  }
  if (chosen != 0) field.ScrollToFighter(true, chosen);
}

// The third large picture of the battle goes; past the tidy count every
// large picture goes with it and the map takes its own again.
void FreeBattlePacks() {
  std::vector<std::string>& packs = BattlePackNames();
  for (size_t i = packs.size(); i-- > 0;) {
    if (i != 2 || packs[i] == "0") continue;
    TPlayer* me = LocalPlayer;
    if (me && me->BattleCounter > kBattleCounterTidy) {
      if (PicDB) PicDB->FreeJpgs();
      if (SceneMap) {
        SceneMap->LayerPictures.fill(-1);
        SceneMap->LoadLayerPictures();
        if (PicDB)
          for (int32_t k = 1; k <= SceneMap->LayerCount; ++k)
            SceneMap->LayerPictures[size_t(k)] =
                PicDB->IndexOfJpg(std::to_string(SceneMap->Layers[size_t(k)].Picture));
      }
      me->BattleCounter = 0;
    }
    if (!PicDB) continue;
    const int32_t index = PicDB->IndexOfJpg(packs[i]);
    const int32_t first = SceneMap ? SceneMap->LayerPictures[1] : -1;
    if (index >= 0 && index > first) PicDB->FreeJpg(index);
  }
  packs.clear();
}

}  // namespace

TBattleStartLinks& BattleStartLinks() {
  return startSlots;
}

void ResetBattleStartLinks() {
  startSlots = {};
}

std::vector<std::string>& BattlePackNames() {
  static std::vector<std::string> names;
  return names;
}

void TFightManage::RecvBattleStart(std::string_view Payload) {
  ResetOnLogin();
  TPlayer* me = LocalPlayer;
  if (me) me->CaptureAsked = 0;
  Guard("entry light", [] { links::Call(startSlots.PlayEntryLight); });
  if (FightField()) {
    Guard("old battle", [this] {
      LeaveBattleScene();
      links::Call(FightFieldLinks().ClearTransitionHandler);
    });
  } else if (FLeaveState != 0) {
    // A leave still under way belongs to the old battle: it must not free
    // the new one.
    FLeaveState = 0;
    links::Call(FightFieldLinks().ClearTransitionHandler);
  }
  Guard("screen", [] { links::Call(startSlots.ClearScreenForBattle); });

  // The head: a body too short for it opens no battle.
  net::Reader head(Payload);
  head.need(kStartHead - 2);
  const uint8_t ground = head.u8();
  const uint8_t event = head.u8();
  const uint32_t special = head.u32();
  const bool keepGround = head.boolean();
  const bool hoverMode = head.boolean();
  const bool headerFlag = head.boolean();
  const uint8_t kind = head.u8();
  const bool longTime = head.boolean();
  const uint16_t music = head.u16();

  Guard("battle ground", [] {
    if (!BattleGround) NewBattleGround(PicDB ? PicDB->DXDraw : nullptr);
  });
  Guard("battle field", [&] { OpenBattleField(event, hoverMode ? 1 : 0, headerFlag ? 1 : 0); });
  TFightField* field = FightField();
  if (field) links::Call(startSlots.MarkBattleStarting);
  const int32_t scene = int32_t(special);
  if (field)
    Guard("kind and music", [&] { ApplyBattleKind(*field, kind, longTime, scene, music); });
  Guard("ground set-up", [&] {
    if (BattleGround) BattleGround->Init(ground, scene);
  });
  if (field)
    Guard("scene", [&] { SetupBattleScene(*field, BattleGround, ground, scene, keepGround); });

  if (me) {
    // The counter stays above the tidy count once it has passed it.
    me->BattleCounter = me->BattleCounter >= 255 ? 31 : me->BattleCounter + 1;
    me->BattleUseSent = 0;
  }
  Guard("skill choice", [] { links::Call(startSlots.CancelSkillTarget); });
  if (!field) return;
  field->OwnFighterPlaced = 0;

  const size_t count = RecordCount(Payload.size() + 1, kStartHead, kStartRecord);
  PlaceRecords(*this, *field, Payload, kStartHead + 1, kStartRecord, count, nullptr,
               Arrival::Start);

  if (me && me->BattleRole == TPlayer::kSpectatorRole) {
    LookAtBattle(*field);
  } else if (MainStatus) {
    MainStatus->SetBattleMode(1);
  }
}

void TFightManage::RecvFightersJoin(std::string_view Payload) {
  TFightField* field = FightField();
  if (!field) return;
  const size_t count = RecordCount(Payload.size() + 1, kJoinHead, kJoinRecord);
  if (count == 0) return;
  const uint8_t join = net::Reader(Payload).u8();
  PlaceRecords(*this, *field, Payload, kJoinHead, kJoinRecord, count, &join, Arrival::Join);
}

void TFightManage::RecvLeaveBattle(std::string_view Payload) {
  net::Reader r(Payload);
  const uint32_t id = r.u32();
  const uint16_t word = r.u16();
  TPlayer* me = LocalPlayer;
  const bool local = IsLocalId(id);
  if (word == 0 && local && me->BattleRole != 0) {
    const bool watching = me->BattleRole == TPlayer::kSpectatorRole;
    if (!watching && MainStatus) MainStatus->SetBattleMode(0);
    if (InputBar) InputBar->SetSlideOpen(false);
    if (watching) {
      links::Call(startSlots.SetSceneMode, uint8_t(3));
      me->BattleRole = 0;
      StartLeaveTransition(FLeaveTransition);
    }
    Guard("windows", [] { links::Call(startSlots.HideLeaveWindows); });
    Guard("line-up", [] { links::Call(startSlots.HideLineUp); });
    if (me->RidingKind == kPassengerRide && !IsCityMap(me->MapNo) && SceneMap)
      SceneMap->CenterView(me->X, me->Y);
    if (me->GetAttribute(attr::kHp) == 0) {
      me->GpsWalking = 0;
      if (me->GpsActive) me->AbortGpsWalk();
    }
  } else if (word == 0 && !local) {
    if (TPlayers* other = PlayerInSlot(PlayerSlotById(id))) other->BattleState = 0;
    TFightField* field = FightField();
    const int8_t slot = field && me && me->BattleRole != 0 ? field->FighterIndexById(id) : 0;
    if (slot > 0) {
      TFightHum* f = field->Fighter(slot);
      if (f && field->LeaveMode == 0) {
        if (f->NeedsPlaceholder()) {
          f->LeaveBattle();
        } else if (TAttack* a = field->Attacks[size_t(slot)].get()) {
          a->StartAction(kLeaveAction, slot);
        }
      }
      if (BattleMainForm) BattleMainForm->RemoveTeamRow(uint8_t(slot));
    }
  }
  // The field's end handling acts only for a player who fought.
  if (local && me->BattleRole != 0 && me->BattleRole != TPlayer::kSpectatorRole)
    Guard("end handling", [] {
      if (TFightField* field = FightField()) field->ShowBattleResultPicture();
    });
}

void TFightManage::RecvLeaveTransition(std::string_view Payload) {
  const uint8_t kind = Payload.size() >= 2 ? uint8_t(Payload[1]) : 2;
  const uint8_t running = links::Ask(startSlots.TransitionKind, uint8_t(0));
  if (running != 2 && running != 16) FLeaveTransition = kind;
}

void TFightManage::RecvLeaveMode(std::string_view Payload) {
  TFightField* field = FightField();
  if (!field) return;
  field->LeaveMode = Payload.size() >= 2 ? uint8_t(Payload[1]) : 0;
}

void TFightManage::StartLeaveTransition(uint8_t Kind) {
  if (FLeaveState != 0) return;
  FLeaveState = 1;
  const TFightFieldLinks& field = FightFieldLinks();
  if (!field.StartTransition) return QueueLeaveBattleScene();
  // A stale end (its leave was dropped by a new battle) queues nothing.
  field.StartTransition(Kind, [] {
    if (FightManage && FightManage->FLeaveState == 1) FightManage->QueueLeaveBattleScene();
  });
}

void TFightManage::QueueLeaveBattleScene() {
  if (FLeaveState == 2) return;
  FLeaveState = 2;
  if (!startSlots.DeferSceneSwitch) return RunQueuedLeave();
  startSlots.DeferSceneSwitch([] {
    if (FightManage) FightManage->RunQueuedLeave();
  });
}

void TFightManage::RunQueuedLeave() {
  if (FLeaveState == 2) LeaveBattleScene();
}

void TFightManage::LeaveBattleScene() {
  FLeaveState = 0;
  Guard("view", [] { links::Call(startSlots.ResetMainView); });
  Guard("battle ground", [] { FreeBattleGround(); });
  Guard("battle field", [] { CloseFightField(); });
  // The next battle shows its conditions again; the GM's panel goes with
  // the battle.
  if (BattleJudgeCdnForm) BattleJudgeCdnForm->FieldClosed();
  CloseSoldierOrders();
  if (FightForm1 && FightForm1->Visible) FightForm1->Hide();
  if (BattleMainForm) BattleMainForm->ResetTeam();
  TPlayer* me = LocalPlayer;
  if (me) me->WatchRequested = 0;
  links::Call(startSlots.SetSceneMode, uint8_t(0));
  links::Call(startSlots.SetWorldHidden, false);
  Guard("large pictures", [] { FreeBattlePacks(); });
  if (me && me->GetAttribute(attr::kHp) <= 1 && TalkMsgForm)
    TalkMsgForm->AddMessage(0, "Ctrl+1 to sit and restore HP/SP", 0, 255, 0);
}

TFightField* OpenBattleField(uint8_t musicSelector, uint8_t fixedView, uint8_t sideMode) {
  if (TFightField* open = FightField()) return open;
  TFightField* field = OpenFightField(musicSelector, fixedView, sideMode);
  // The conditions wait for the first round (visibility only).
  if (BattleJudgeCdnForm) BattleJudgeCdnForm->Visible = false;
  if (BattleMainForm) BattleMainForm->ApplyLayout(BattleMainForm->FLayout, 0);
  return field;
}
