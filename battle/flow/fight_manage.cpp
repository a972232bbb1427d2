/*
 * Turns the player's mouse mode and selected target into requests to fight, watch or join a
 * battle. A request method runs its checks, refusing with a timed message or silently, then stores
 * the target and usually a request kind in the manager and sends major 11. The send call carries
 * only the minor, so those fields must be filled before it. The manager also records the hovered
 * and selected fighters and starts fighter actions. Startup steps create it once, reset it on
 * world entry and free it after closing an open battle.
 */
#include "battle/flow/fight_manage.h"

#include <cstdlib>
#include <exception>

#include "actors/base_player.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_field_access.h"
#include "battle/presentation/battle_ground.h"
#include "data/attribute_codes.h"
#include "data/map_rules.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/scene_table.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/system_form.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "platform/singletons.h"
#include "player/player.h"
#include "world/actor_set.h"

TFightManage* FightManage = nullptr;

// Null until the startup step has created the manager, and again after it is freed.
TFightMarks* FightMarks() {
  return FightManage;
}

// The initialiser is run for its call, which registers the pointer during static initialisation;
// the bool itself is not read.
[[maybe_unused]] const bool kTrackedFightManage =
    platform::TrackSingleton("FightManage", FightManage);

namespace {

// Questions answered by other modules, which reach these slots through FightManageLinks.
TFightManageLinks manageSlots;

constexpr uint8_t kFightMode = 1;
constexpr uint8_t kWatchMode = 3;
constexpr uint8_t kJoinMode = 4;
constexpr uint8_t kNoFightHere = 1;  // scene restriction bit
constexpr uint8_t kPassenger = 2;
constexpr uint8_t kMercenaryKind = 33;
constexpr uint8_t kSiegeKind = 34;
constexpr uint16_t kLastNpcRecord = 5000;
constexpr uint32_t kGuardedNpc = 13013;
constexpr size_t kPkSwitch = 1;
constexpr uint8_t kSwitchOff = 2;

// Refused with its text, nothing sent.
struct Refusal {
  const char* Text = nullptr;
  int32_t Ms = 0;
  explicit operator bool() const { return Text != nullptr; }
};

// True means refused, with the text already shown. Callers that return false on refusal therefore
// write return !Refuse(...), which shows the message and yields false in one step.
bool Refuse(const Refusal& r) {
  if (r) ShowTimedMessage(r.Text, r.Ms);
  return bool(r);
}

// Without a scene table no scene counts as forbidden.
bool SceneForbidsFighting(const TPlayer& p) {
  return SceneTable && (SceneTable->GetRestrictFlags(p.MapNo) & kNoFightHere) != 0;
}

// Fishing, collecting, mining: the first that holds.
Refusal BusyWith(const THuman& a) {
  if (a.Fishing != 0) return {"Fishing now", 2000};
  if (a.ToolAction != 0) return {"Collecting now", 2000};
  if (a.Gathering != 0) return {"Mining now", 2000};
  return {};
}

bool AnyStallOpen(const TBasePlayer& a) {
  return a.ItemStallOpen != 0 || a.PetStallOpen != 0 || a.SecondStallOpen != 0;
}

const TTargetRecord* Selection() {
  return HumManage ? &HumManage->SelectedTarget : nullptr;
}

int32_t SelectedIndex() {
  const TTargetRecord* s = Selection();
  return s ? s->Index : 0;
}

// The selected index names a slot that may have emptied since it was chosen:
// an index outside the table or an empty slot ends the request as index 0
// does.
TMapNpc* SelectedMapNpc() {
  const int32_t slot = SelectedIndex();
  if (slot < 1 || slot > int32_t(kMaxMapNpcs)) return nullptr;
  return MapNpcs[size_t(slot)].get();
}

TPlayers* SelectedPlayer() {
  const int32_t slot = SelectedIndex();
  if (slot < 1 || slot > int32_t(kMaxPlayerSlot)) return nullptr;
  return PlayerInSlot(slot);
}

// The id a request names for a player: its host's while it rides along.
uint32_t HostOrOwnId(const TBasePlayer& target) {
  return target.VehicleState != 0 ? target.TeamLeaderId : target.CharId;
}

// Without a connection the request is dropped silently, though the manager's fields stay filled.
void Send(uint8_t minor) {
  if (FConnect) FConnect->Send(11, minor, 0);
}

// Mercenary figure (kind 33) and siege figure (kind 34) of the watch and
// join requests; false when the selection is neither.
bool FigureRequest(TFightManage& m, uint8_t mercenaryKind, uint8_t siegeKind, bool watch) {
  const TTargetRecord* s = Selection();
  if (!s) return false;
  if (s->Kind == kMercenaryKind) {
    uint32_t id = 0;
    uint8_t index = 0;
    // A failed lookup still returns true: the selection is a mercenary figure, so the caller must
    // stop and not go on to read its index as a player slot.
    if (!links::Ask(manageSlots.FindMercenary, false, s->Index, id, index)) return true;
    m.FRequestKind = mercenaryKind;
    m.FTargetId = id;
    m.FTargetIndex = index;
  } else if (s->Kind == kSiegeKind) {
    m.FRequestKind = siegeKind;
    m.FTargetId = 1;
    m.FTargetIndex = 0;
  } else {
    return false;
  }
  if (watch && LocalPlayer) LocalPlayer->WatchRequested = 1;
  Send(2);
  return true;
}

}  // namespace

TFightManageLinks& FightManageLinks() {
  return manageSlots;
}

TFightManage::TFightManage() {
  // The same reset serves construction and each later world entry. It leaves the hover, selection
  // and request fields alone.
  ResetOnLogin();
}

TFightManage::~TFightManage() = default;

void TFightManage::ResetOnLogin() {
  FLeaveTransition = 2;
  FPartyDown = 0;
  FPressHandled = 0;
  FPickingTownTarget = 0;
  FEffectCount = 0;
}

void TFightManage::RequestNpcFight() {
  TPlayer* p = LocalPlayer;
  if (!p || SceneForbidsFighting(*p)) return;
  if (p->Fishing != 0) return ShowTimedMessage("Fishing now", 2000);
  if (p->Bathing != 0) return ShowTimedMessage("Can't do in bath", 2000);
  // The fishing and bath messages above appear in any mouse mode, the later refusals only in fight
  // mode.
  if (MouseMode != kFightMode) return;
  if (p->ToolAction != 0) return ShowTimedMessage("Collecting now", 2000);
  if (p->Gathering != 0) return ShowTimedMessage("Mining now", 2000);
  TMapNpc* npc = SelectedMapNpc();
  if (!npc || !NpcTable) return;
  const uint16_t record = NpcTable->IndexOf(npc->Id);
  if (record > kLastNpcRecord) return;
  const tables::RecordView view = NpcTable->RecordOf(npc->Id);
  // A record without data skips this test and the request goes on.
  if (view.Data && view.U8(tables::npc_field::Byte106) == 1)
    return ShowTimedMessage("Can't PK", 1200);
  if (IsMapGroup10507(p->MapNo) && npc->Id == kGuardedNpc)
    return ShowTimedMessage("Can't PK", 1200);
  FTargetId = npc->Id;
  // NPC requests name the map slot beside the id; player requests send index 0.
  FTargetIndex = uint16_t(SelectedIndex());
  FRequestKind = 3;
  Send(2);
}

namespace {

// The checks the two PK requests share, from the scene to the passenger
// rule; the target id and index are cleared once the bath checks pass. True
// when FTargetId then names someone.
bool PkTargetChosen(TFightManage& m, int32_t reach) {
  TPlayer* p = LocalPlayer;
  if (!p) return false;
  if (SceneForbidsFighting(*p)) return !Refuse({"Can't PK here", 2000});
  if (Refuse(BusyWith(*p))) return false;
  TPlayers* target = SelectedPlayer();
  if (!target) return false;
  if (target->Bathing != 0) return !Refuse({"Can't do, player in bath", 2000});
  if (p->Bathing != 0) return !Refuse({"Can't do in bath", 2000});
  // From here on a refusal leaves the target at 0, while the earlier ones leave the previous
  // request's target in place.
  m.FTargetId = 0;
  m.FTargetIndex = 0;
  if (Refuse(BusyWith(*target))) return false;
  if (target->Busy != 0) return !Refuse({"Unable to apply, player is busy", 1500});
  // The reach is a square, tested per axis: with 270, offsets of 270 and 270 pass, but 271 on one
  // axis fails. The 64-bit difference keeps distant coordinates from overflowing.
  if (std::llabs(int64_t(target->PosX) - p->PosX) > reach ||
      std::llabs(int64_t(target->PosY) - p->PosY) > reach)
    return !Refuse({"Too far away", 1500});
  if (target->BattleState == TPlayer::kSpectatorRole)
    return !Refuse({"Target is spectating", 1500});
  const uint8_t account = AccountKind(int32_t(target->CharId));
  if (account >= 105 && account <= 107) return !Refuse({"Can't PK Cupid", 1000});
  // The player's own PK switch matters only when the link does not answer true, and a missing
  // system form does not block the request.
  if (!links::Ask(manageSlots.CanPkHere, false) && SystemForm &&
      SystemForm->Switches[kPkSwitch] == kSwitchOff)
    return !Refuse({"You PK is switched off", 1000});
  if (AnyStallOpen(*target)) return !Refuse({"Cant PK, using stall", 1000});
  if (p->NoPkFlag != 0) return !Refuse({"Can't PK here", 1200});
  // A passenger is fought through its leader: if the target rides with leader 500, the request
  // names 500. When that leader is the local player, it is refused. Only state 2 counts here,
  // whereas HostOrOwnId takes any nonzero state.
  if (target->VehicleState == kPassenger) {
    if (target->TeamLeaderId == p->CharId) return !Refuse({"Can't PK teammate", 1000});
    m.FTargetId = target->TeamLeaderId;
  } else {
    m.FTargetId = target->CharId;
  }
  // A leader or character id of 0 gives false, so nothing is sent.
  return m.FTargetId != 0;
}

}  // namespace

// Works in mouse mode 0 with a reach of 270. A target already in a battle turns the request into
// kind 5, the same kind RequestJoinBattle sends for a player.
void TFightManage::RequestPK() {
  if (MouseMode != 0 || !PkTargetChosen(*this, 270)) return;
  const TPlayers* target = SelectedPlayer();
  FRequestKind = target && target->BattleState != 0 ? 5 : 2;
  Send(2);
}

// Unlike RequestPK, this needs fight mode, has the shorter reach of 170 and sends kind 2 whatever
// the target's battle state.
void TFightManage::RequestPKFromMenu() {
  if (MouseMode != kFightMode || !PkTargetChosen(*this, 170)) return;
  FRequestKind = 2;
  Send(2);
}

void TFightManage::RequestWatchBattle() {
  if (MouseMode != kWatchMode) return;
  // Figures are tried first because SelectedPlayer looks only at the index, not at the selection's
  // kind. True means the request is finished, even if nothing was sent.
  if (FigureRequest(*this, 42, 44, true)) return;
  TPlayer* p = LocalPlayer;
  TPlayers* target = SelectedPlayer();
  if (!p || !target || target->BattleState == 0) return;
  if (target->Bathing != 0) return ShowTimedMessage("Can't do, player in bath", 2000);
  if (p->Bathing != 0) return ShowTimedMessage("Can't do in bath", 2000);
  if (Refuse(BusyWith(*p))) return;
  FTargetId = HostOrOwnId(*target);
  FTargetIndex = 0;
  FRequestKind = 4;
  // Marked before sending, as in FigureRequest; join requests do not set it.
  p->WatchRequested = 1;
  Send(2);
}

void TFightManage::RequestJoinBattle() {
  if (MouseMode != kJoinMode) return;
  if (FigureRequest(*this, 41, 43, false)) return;
  TPlayer* p = LocalPlayer;
  TPlayers* target = SelectedPlayer();
  if (!p || !target) return;
  if (Refuse(BusyWith(*p))) return;
  if (target->Bathing != 0) return ShowTimedMessage("Can't do, player in bath", 2000);
  if (p->Bathing != 0) return ShowTimedMessage("Can't do in bath", 2000);
  if (target->Busy != 0) return ShowTimedMessage("Unable to apply, player is busy", 1500);
  // Tested after the refusals with text, so a bathing or busy player is reported even when not in
  // a battle. Outside a battle the request ends silently.
  if (target->BattleState == 0) return;
  FTargetId = HostOrOwnId(*target);
  FTargetIndex = 0;
  FRequestKind = 5;
  Send(2);
}

void TFightManage::RequestJoinNpcBattle() {
  if (MouseMode != kJoinMode) return;
  TPlayer* p = LocalPlayer;
  TMapNpc* npc = SelectedMapNpc();
  if (!p || !npc || npc->BattleState == 0) return;
  if (Refuse(BusyWith(*p))) return;
  if (p->Bathing != 0) return ShowTimedMessage("Can't do in bath", 2000);
  FTargetId = npc->Id;
  FTargetIndex = uint16_t(SelectedIndex());
  // Minor 3 sets this request apart from the others; FRequestKind is not set here and keeps its
  // earlier value.
  Send(3);
}

void TFightManage::RequestOwnPetFight() {
  TPlayer* p = LocalPlayer;
  if (!p || SceneForbidsFighting(*p)) return;
  if (p->Fishing != 0) return ShowTimedMessage("Fishing now", 2000);
  if (p->Bathing != 0) return ShowTimedMessage("Can't do in bath", 2000);
  if (MouseMode != kFightMode) return;
  if (p->ToolAction != 0) return ShowTimedMessage("Collecting now", 2000);
  if (p->Gathering != 0) return ShowTimedMessage("Mining now", 2000);
  if (IsPkMap(p->MapNo) || IsMapGroup10507(p->MapNo))
    return ShowTimedMessage("Can't PK partner", 2000);
  // Here the selected index is read as a slot in the player's own pet list, not on the map, and
  // goes out as the target index.
  const int32_t slot = SelectedIndex();
  if (slot < 1 || slot > kMaxPetSlot) return;
  const TFollowNpc* pet = p->Pets[size_t(slot)].get();
  if (!pet || pet->CharId == 0) return;
  FTargetId = pet->CharId;
  FTargetIndex = uint16_t(slot);
  FRequestKind = 21;
  Send(10);
}

// Zero or a negative slot ends the hover but leaves FHoverSlot at the last fighter, so
// FHoverActive must be read before it.
void TFightManage::SetHoverFighter(int32_t Slot) {
  FHoverArg = Slot;
  if (Slot > 0) {
    FHoverActive = 1;
    FHoverSlot = Slot;
    // Past slot 100 the kind is left as it was: hovering 5 and then 150 keeps the kind of 5.
    if (Slot <= 100) FHoverKind = battleflow::FighterKind(Slot);
  } else {
    FHoverActive = 0;
    FHoverKind = 0;
  }
}

// Clearing works as for the hover, with FSelectedSlot kept. A slot above 100 does get kind 0 here,
// because FighterKind is asked for any positive slot.
void TFightManage::SetSelectedFighter(int32_t Slot) {
  FSelectedArg = Slot;
  if (Slot > 0) {
    FSelectedActive = 1;
    FSelectedSlot = Slot;
    FSelectedKind = battleflow::FighterKind(Slot);
  } else {
    FSelectedActive = 0;
    FSelectedKind = 0;
  }
}

void TFightManage::PlayFighterAction(int32_t Slot, int32_t Value) {
  TFightField* field = FightField();
  if (!field || Slot < 0 || Slot > 100) return;
  TFightHum* f = field->Fighter(Slot);
  // Fighters without HP left start no action, and the view does not scroll to them.
  if (!f || f->GetAttribute(attr::kHp) <= 0) return;
  // Scrolling comes before the attack lookup, so the view moves even when the slot has no attack
  // object.
  field->ScrollToFighter(true, Slot);
  TAttack* attack = field->Attacks[size_t(Slot)].get();
  if (!attack) return;
  try {
    attack->StartAction(1, Value);
  } catch (const std::exception&) {
    // A refused start leaves the slot as it was.
  }
}

void RegisterStartup_fightManage(registration::StartupRegistry& tables,
                                 registration::StepRegistry& worldEntry) {
  tables.RegisterCreate("TFightManage", [] {
    // The guard keeps an existing manager if the step runs again.
    if (!FightManage) FightManage = new TFightManage();
  });
  // The battle ground outlives a battle only until the manager goes. A
  // battle still open when the program ends goes first, while what its field
  // frees is still there (after the statics are gone it would not be).
  tables.RegisterFree("TFightManage", [] {
    CloseFightField();
    delete FightManage;
    // Cleared so that FightMarks and the world entry step find null, not a freed object.
    FightManage = nullptr;
    FreeBattleGround();
  });
  worldEntry.Register("FightManage", [] {
    if (FightManage) FightManage->ResetOnLogin();
  });
}
