// The local player's own team requests: the join (13/1) and invite (13/7)
// checks with their walk, and the bodies of every team request.
#include <string>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "actors/traffic_tool.h"
#include "data/map_rules.h"
#include "data/scene_table.h"
#include "features/social/team_actors.h"
#include "features/social/team_form_fields.h"
#include "features/social/team_manage.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "player/player.h"
#include "world/actor_set.h"

using team::GatherText;
using team::InVehicle;

namespace {

constexpr uint8_t kJoinMode = 2;
constexpr uint8_t kInviteMode = 16;
constexpr uint8_t kNoTeamHere = 0x10;  // scene restriction bit
constexpr uint8_t kSpectator = 4;

struct Refusal {
  const char* Text = nullptr;
  int32_t Ms = 0;
};

bool AnyStallOpen(const TBasePlayer& a) {
  return a.ItemStallOpen != 0 || a.PetStallOpen != 0 || a.SecondStallOpen != 0;
}

// The vehicle is in place and has no seat left for one more of the team.
bool VehicleFull(const TBasePlayer& a) {
  const auto* vehicle = dynamic_cast<const Pv_TTrafficTool*>(a.Vehicle.get());
  return InVehicle(a) && vehicle && a.TeamSize + 1 >= vehicle->Seats;
}

bool IsGameMaster(const THuman& a) {
  return IsGameMasterKind(AccountKind(int32_t(a.CharId)));
}

Refusal BattleRefusal(const THuman& target) {
  if (target.BattleState == kSpectator) return {"Player is spectating!", 1500};
  if (target.BattleState != 0) return {"Target is in battle", 1500};
  return {};
}

// The join checks in their order; the first that holds refuses.
Refusal JoinRefusal(const TPlayer& local, const TPlayers& target) {
  const uint16_t map = local.MapNo;
  if (SceneTable && (SceneTable->GetRestrictFlags(map) & kNoTeamHere) != 0)
    return {"Can't team here", 1200};
  if (IsMapNotAvailable(map)) return {"Can't team here", 1200};
  if (AnyStallOpen(local)) return {"Unable to team", 1500};
  if (const char* text = GatherText(local)) return {text, 2000};
  if (target.Bathing != 0) return {"Can't do, player in bath", 2000};
  if (local.Bathing != 0) return {"Can't do in bath", 2000};
  if (const char* text = GatherText(target)) return {text, 2000};
  if (target.Busy != 0) return {"Unable to apply, player is busy", 1500};
  if (AnyStallOpen(target)) return {"Unable to team", 1500};
  if (InVehicle(target) && local.RidingPet != 0) return {"Can't use while riding", 1500};
  if (VehicleFull(target)) return {"Reached player limit", 1500};
  if (const Refusal battle = BattleRefusal(target); battle.Text) return battle;
  if (local.JoinBlock != 0) return {"Can't join ", 1500};
  if (IsGameMaster(target)) return {"Unable to team", 1500};
  if (InVehicle(local)) return {"Exit vehicle first", 1500};
  return {};
}

// The invite checks in their order.
Refusal InviteRefusal(const TPlayer& local, const TPlayers& target) {
  if (IsMapNotAvailable(local.MapNo)) return {"Can't team here", 1200};
  if (const char* text = GatherText(local)) return {text, 2000};
  if (target.Bathing != 0) return {"Can't do, player in bath", 2000};
  if (local.Bathing != 0) return {"Can't do in bath", 2000};
  if (AnyStallOpen(local)) return {"Unable to team", 1500};
  if (const char* text = GatherText(target)) return {text, 2000};
  if (target.Busy != 0) return {"Unable to apply, player is busy", 1500};
  if (AnyStallOpen(target)) return {"Unable to team", 1500};
  if (InVehicle(target)) return {"Player is in vehicle", 1500};
  if (InVehicle(local) && target.RidingPet != 0) return {"Player riding a pet", 1500};
  if (const Refusal battle = BattleRefusal(target); battle.Text) return battle;
  if (target.JoinBlock != 0) return {"Unable to invite player", 1500};
  if (IsGameMaster(target)) return {"Unable to team", 1500};
  if (VehicleFull(local)) return {"Reached player limit", 1500};
  return {};
}

// The selected player and its slot; nullptr when the selection is no
// player.
TPlayers* SelectedPlayer(int32_t& slot) {
  if (!HumManage || !HumManage->SelectedTarget.Active || HumManage->SelectedTarget.Kind != 2)
    return nullptr;
  slot = HumManage->SelectedTarget.Index;
  return PlayerInSlot(slot);
}

// Walks the local player towards the point; false (after telling) when no
// path gets there. Standing in that cell already counts as there.
bool WalkTowards(TPlayer& local, int32_t x, int32_t y) {
  if (!local.CanReach(x, y)) {
    if (local.CellX == local.DestCellX && local.CellY == local.DestCellY) return true;
    ShowTimedMessage("Can't join!!", 1500);
    return false;
  }
  local.WalkTo(x, y);
  return true;
}

void SendTeamRequest(uint8_t minor) {
  if (FConnect) FConnect->Send(13, minor, 0);
}

}  // namespace

void TWk_TeamManage::RequestJoinTeam() {
  TPlayer* local = LocalPlayer;
  int32_t slot = 0;
  if (MouseMode != kJoinMode || !local || local->TeamRole != 0) return;
  TPlayers* target = SelectedPlayer(slot);
  if (!target) return;
  if (const Refusal r = JoinRefusal(*local, *target); r.Text) return ShowTimedMessage(r.Text, r.Ms);
  TargetId = 0;
  if (target->TeamRole == 2) {
    // A member's team is joined through its leader; an absent leader ends
    // the request without a word.
    const int32_t leaderSlot = team::ActorSlotOf(target->TeamLeaderId);
    TPlayers* leader = PlayerInSlot(leaderSlot);
    if (!leader || leader->CharId != target->TeamLeaderId) return;
    if (!WalkTowards(*local, leader->DestX, leader->DestY)) return;
    FNpcTeamMenu.Target = leaderSlot;
    TargetId = leader->CharId;
  } else {
    if (!WalkTowards(*local, target->DestX, target->DestY)) return;
    FNpcTeamMenu.Target = slot;
    TargetId = target->CharId;
  }
  if (TargetId != 0) SendTeamRequest(1);
}

void TWk_TeamManage::InviteToTeam() {
  TPlayer* local = LocalPlayer;
  int32_t slot = 0;
  if (MouseMode != kInviteMode || !local || local->TeamRole == 2) return;
  TPlayers* target = SelectedPlayer(slot);
  if (!target) return;
  if (const Refusal r = InviteRefusal(*local, *target); r.Text)
    return ShowTimedMessage(r.Text, r.Ms);
  TargetId = 0;
  // A player already in a team is the server's to refuse (13/13 code 6).
  if (target->TeamRole == 0) {
    if (!WalkTowards(*local, target->DestX, target->DestY)) return;
    FNpcTeamMenu.Target = slot;
    TargetId = target->CharId;
  }
  if (TargetId != 0) SendTeamRequest(7);
}

namespace team {

// The request bodies of major 13; each reads its fields where they are kept
// and sends nothing without them.
void RegisterTeamRequests(net::Composer& builders) {
  constexpr std::string_view kOwner = "team";
  const auto target = [](uint8_t minor, uint32_t, net::BodyList& out) {
    if (!TeamManage) return;
    out.add(net::Body(13, minor).u32(TeamManage->TargetId).take());
  };
  builders.on(13, {1, 7}, target, kOwner);
  builders.on(
      13, {3, 10},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        if (!TeamManage) return;
        out.add(net::Body(13, minor).u8(AskTeamMenu.Answer).u32(TeamManage->AskerId).take());
      },
      kOwner);
  builders.on(
      13, 4,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!LocalPlayer) return;
        out.add(net::Body(13, 4).u32(LocalPlayer->TeamLeaderId).take());
      },
      kOwner);
  builders.on(
      13, 8,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(13, 8).u8(InviteTeamMenu.Answer).u32(InviteTeamMenu.InviterId).take());
      },
      kOwner);
  builders.on(
      13, 9,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(13, 9).u32(TeamForm.ExpelId).take());
      },
      kOwner);
  // The leadership hand-over and the answer to an offer carry the team
  // window's pending text; nothing is pending, nothing goes out.
  builders.on(
      13, {14, 15},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        if (TeamForm.LeaderText.empty()) return;
        out.add(net::Body(13, minor).bytes(TeamForm.LeaderText).take());
      },
      kOwner);
  // Leaving an activity with the team: both without fields.
  builders.on(
      88, {5, 6},
      [](uint8_t minor, uint32_t, net::BodyList& out) { out.add(net::Body(88, minor).take()); },
      kOwner);
}

}  // namespace team
