// The party model: teams made, changed and ended by the server's replies on
// every player-type actor the client knows.
#include "features/social/team_manage.h"

#include <array>
#include <string>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/traffic_tool.h"
#include "features/social/team_actors.h"
#include "features/social/team_form.h"
#include "features/social/team_form_fields.h"
#include "features/social/team_links.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_input_bar.h"
#include "hud/main_buttons.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/world_players.h"

using team::ActorOfId;
using team::GatherText;
using team::InVehicle;
using team::MemberActor;
using team::MemberCount;

TWk_TeamManage* TeamManage = nullptr;

// The table is built on the first call, so links can be filled in during start-up whatever the
// order in which other globals are constructed.
TTeamLinks& TeamLinks() {
  static TTeamLinks links;
  return links;
}

namespace {

// The leader is not counted, so a full team has four players. Member lists use places 1..3 of a
// four-element array.
constexpr int32_t kMaxMembers = 3;
constexpr int32_t kLeaveTextBytes = 25;
constexpr int32_t kLeaveTextMs = 1200;
constexpr int32_t kWelcomeMs = 2000;
constexpr int32_t kGatherTextMs = 2000;
constexpr uint8_t kTeamChannel = 4;

// The members 1..3 take seats 2..4 of the leader's vehicle.
void SeatTeam(TBasePlayer& leader) {
  if (Pv_TTrafficTool* vehicle = RiddenVehicle(leader)) vehicle->SeatTeam(leader);
}
constexpr uint8_t kLocalChannel = 2;
constexpr uint16_t kActivityMap = 10136;

// Wipes the member list and marked id, which ClearActor keeps, but leaves the role and the visible
// figures alone. Ending a team therefore takes both.
void ClearBlock(TBasePlayer& actor) {
  actor.TeamLeaderId = 0;
  actor.TeamMarkedId = 0;
  actor.TeamMembers = {};
  actor.TeamSize = 0;
}

// The list and its count must travel together, because readers rely on the count to know which
// places are filled.
void CopyMembers(TBasePlayer& to, const TBasePlayer& from) {
  to.TeamMembers = from.TeamMembers;
  to.TeamSize = from.TeamSize;
}

// The destination is set along with the position; otherwise the figure would walk back toward its
// old target.
void PlaceOn(THuman& figure, const THuman& at) {
  figure.PosX = figure.DestX = at.PosX;
  figure.PosY = figure.DestY = at.PosY;
}

}  // namespace

void TWk_TeamManage::ClearTeam(int32_t slot) {
  if (slot < 0) return;
  ClearActor(team::ActorInSlot(slot));
}

// Takes an actor out of its team and restores its solo appearance. The entries in TeamMembers
// stay, so a caller that needs them gone clears them itself.
void TWk_TeamManage::ClearActor(TBasePlayer* actor) {
  if (!actor) return;
  TBasePlayer& a = *actor;
  a.TeamRole = 0;
  a.TeamLeaderId = 0;
  a.TeamSize = 0;
  a.HideFanMark();
  a.ShowCurrentPetOnly();
  const bool local = &a == LocalPlayer;
  // The local player shows the partner it has selected, any other actor the one in slot 1. It is
  // made visible only once its look is ready.
  const uint8_t shown = local ? a.CurrentPetSlot : uint8_t(1);
  if (shown >= 1 && shown <= kMaxPetSlot && a.Pets[shown] && a.Pets[shown]->LookReady != 0)
    a.Pets[shown]->Visible = 1;
  // Followers at list place n wait on the owner, as the slot numbers say.
  for (int32_t n = 1; n <= a.PetCount && n <= kMaxPetSlot; ++n)
    if (a.PetSlotByOrder(uint8_t(n)) != 0 && a.Pets[size_t(n)]) PlaceOn(*a.Pets[size_t(n)], a);
  // This runs for whichever actor is cleared, but the chat leaves the team channel only when the
  // local player itself has no team left.
  TChatBarRules* bar = ChatInUse().Bar;
  if (LocalPlayer && LocalPlayer->TeamRole == 0 && bar && bar->Channel == kTeamChannel)
    bar->SelectChannel(kLocalChannel);
  team::SyncInTeam();
}

void TWk_TeamManage::RemoveMember(uint32_t id, bool announce) {
  TPlayer* local = LocalPlayer;
  TBasePlayer* leaver = ActorOfId(id);
  if (leaver && leaver == local) FNpcTeamMenu.OpenFlag = 0;
  TBasePlayer* holder = nullptr;
  // A leader holds its own team; for a member the holder is found through its leader id and may be
  // null.
  if (leaver) holder = leaver->TeamRole == 1 ? leaver : ActorOfId(leaver->TeamLeaderId);
  if (!holder) {
    // A member whose leader is out of view still leaves; it would otherwise
    // stay in a team the server has taken it out of.
    if (leaver && leaver->TeamRole != 0) {
      ClearActor(leaver);
      ClearBlock(*leaver);
    }
    team::SyncInTeam();
    return;
  }
  // When the leader goes the whole team ends; anyone else is only taken off the leader's list.
  if (holder->CharId == id)
    EndTeam(*holder, announce);
  else
    DropMember(*holder, id, announce);
  team::SyncInTeam();
}

void TWk_TeamManage::EndTeam(TBasePlayer& leader, bool announce) {
  TPlayer* local = LocalPlayer;
  // Asked before the clearing below takes the local player's leader id.
  const bool ownTeam = local && leader.CharId != 0 && local->TeamLeaderId == leader.CharId;
  if (ownTeam && announce)
    team::TeamText(team::Cut(team::ShortName(leader.Name) + " team ended", kLeaveTextBytes),
                   kLeaveTextMs, leader.CharId);
  // The riders get off while the member list still stands.
  if (InVehicle(leader)) Pv_TTrafficTool::DismountTeam(leader);
  const std::array<TTeamMember, 4> members = leader.TeamMembers;
  // The count is read before ClearActor sets the leader's TeamSize to 0, and the members are
  // cleared ahead of the leader.
  const int32_t count = MemberCount(leader);
  for (int32_t n = 1; n <= count; ++n)
    ClearActor(MemberActor(members[size_t(n)]));
  ClearActor(&leader);
  // ClearActor has already reset the local player's role; this also removes its list and mark.
  if (ownTeam) ClearBlock(*local);
  ClearBlock(leader);
}

void TWk_TeamManage::DropMember(TBasePlayer& holder, uint32_t id, bool announce) {
  TPlayer* local = LocalPlayer;
  // Everyone gets off before the places shift; those who remain are seated again by their new
  // places near the end.
  if (InVehicle(holder)) Pv_TTrafficTool::DismountTeam(holder);
  if (local && local->TeamMarkedId == id) local->TeamMarkedId = 0;
  const int32_t count = MemberCount(holder);
  if (announce && local && holder.CharId != 0 && local->TeamLeaderId == holder.CharId) {
    std::string name;
    bool named = false;
    // The local player's name is at hand. Another leaver must be on the list and have a known
    // actor, otherwise no message appears.
    if (id == local->CharId) {
      name = team::ShortName(local->Name);
      named = true;
    } else {
      for (int32_t n = 1; n <= count && !named; ++n) {
        if (holder.TeamMembers[size_t(n)].CharId != id) continue;
        if (const TBasePlayer* actor = MemberActor(holder.TeamMembers[size_t(n)])) {
          name = team::ShortName(actor->Name);
          named = true;
        }
      }
    }
    if (named) team::TeamText(team::Cut(name + " left team", kLeaveTextBytes), kLeaveTextMs, id);
  }

  int32_t gone = 0;
  for (int32_t n = 1; n <= count; ++n) {
    if (holder.TeamMembers[size_t(n)].CharId == id) {
      gone = n;
      break;
    }
  }
  // A leaver the list does not hold leaves the list and its count alone.
  if (gone != 0) {
    ClearActor(MemberActor(holder.TeamMembers[size_t(gone)]));
    // Later members move up one place. With A, B, C and B leaving, gone is 2, C moves to place 2,
    // TeamSize becomes 2, and the loop further down blanks place 3.
    for (int32_t n = gone; n < count; ++n)
      holder.TeamMembers[size_t(n)] = holder.TeamMembers[size_t(n + 1)];
    holder.TeamSize = uint8_t(count - 1);
    // A leader with no members left is no team, so it loses its role too.
    if (holder.TeamSize == 0) ClearActor(&holder);
  }
  for (int32_t n = MemberCount(holder) + 1; n <= kMaxMembers; ++n)
    holder.TeamMembers[size_t(n)] = {};
  // Each member carries its own copy of the list, so the shortened one is handed to all who
  // remain. The flag stays false when the local player is the holder, whose list is already
  // current.
  bool localRemains = false;
  for (int32_t n = 1; n <= MemberCount(holder); ++n) {
    TBasePlayer* member = MemberActor(holder.TeamMembers[size_t(n)]);
    if (!member) continue;
    CopyMembers(*member, holder);
    localRemains = localRemains || member == local;
  }
  if (localRemains) {
    local->TeamLeaderId = holder.TeamLeaderId;
    local->TeamMarkedId = holder.TeamMarkedId;
    CopyMembers(*local, holder);
  }
  if (InVehicle(holder)) SeatTeam(holder);
  if (local && id == local->CharId && (local->MapNo == kActivityMap || local->ActivityOn != 0)) {
    local->ActivityOn = 0;
    if (FConnect) {
      FConnect->Send(88, 5, 0);
      FConnect->Send(88, 6, 0);
    }
  }
}

// The payload is the leaver's 32-bit id, then the announce flag. The removal runs first, because
// the test after it depends on the local player's new role.
void TWk_TeamManage::RevLeaveTeam(std::string_view payload) {
  net::Reader reader(payload);
  const uint32_t id = reader.u32();
  const bool announce = reader.boolean();
  RemoveMember(id, announce);
  TPlayer* local = LocalPlayer;
  // Goes on if the local player left or has no team any more, for example because its leader left;
  // when another member leaves a team that survives, it stops here.
  if (!local || (id != local->CharId && local->TeamRole != 0)) return;
  if (FuncBtnForm) FuncBtnForm->SetJoinMode(1);
  if (HvTeamForm) HvTeamForm->RevTeamState();
  if (local->GpsActive != 0) {
    local->StopGpsWalk();
    // Destination and path are reset with the stop, so no rest of the automatic walk remains.
    local->DestX = local->PosX;
    local->DestY = local->PosY;
    local->PathCount = local->PathIndex = 0;
    local->Idle = 1;
  }
  // ClearActor set only the size to 0, so the old entries are removed here.
  for (int32_t n = 1; n <= kMaxMembers; ++n)
    local->TeamMembers[size_t(n)] = {};
}

void TWk_TeamManage::RevMemberJoined(std::string_view payload) {
  net::Reader reader(payload);
  const uint32_t leaderId = reader.u32();
  const uint32_t joinerId = reader.u32();
  const bool announce = reader.boolean();
  TPlayer* local = LocalPlayer;
  TBasePlayer* leader = ActorOfId(leaderId);
  TBasePlayer* joiner = ActorOfId(joinerId);
  if (joiner && joiner != local) {
    // A gathering joiner ends the handling before any team data changes; the local player is
    // exempt from this test.
    if (const char* busy = GatherText(*joiner)) {
      ShowTimedMessage(busy, kGatherTextMs);
      return;
    }
  }
  // A leader with three members already is left as it is.
  if (leader && joiner && leader->TeamSize < kMaxMembers) {
    // The raised count is also the newcomer's place: a size of 1 becomes 2 and fills place 2. The
    // test above keeps it at 3 or less, inside the array.
    const uint8_t n = ++leader->TeamSize;
    leader->TeamLeaderId = leaderId;
    leader->TeamMembers[n] = {joinerId, team::ActorSlotOf(joinerId)};
    leader->TeamRole = 1;
    leader->ShowCurrentPetOnly();
    // Earlier members are rewritten as well, since their copies of the list lack the newcomer.
    for (int32_t k = 1; k <= n; ++k) {
      TBasePlayer* member = MemberActor(leader->TeamMembers[size_t(k)]);
      if (!member) continue;
      member->TeamLeaderId = leader->CharId;
      member->TeamRole = 2;
      CopyMembers(*member, *leader);
    }
    joiner->ShowCurrentPetOnly();
    PlaceOn(*joiner, *leader);
    joiner->PathCount = joiner->PathIndex = 0;
    // The view is centred before the screen position is worked out from it, or a local joiner
    // would be placed by the old view.
    if (joiner == local) CenterSceneView(joiner->PosX, joiner->PosY);
    const TViewFrame view = CurrentViewFrame();
    joiner->ScreenX = joiner->PosX - view.ViewX;
    joiner->ScreenY = joiner->PosY - view.ViewY;
    // The loop above has already given the local player its leader id, so it also sees the welcome
    // when it is the one joining.
    if (announce && local && leaderId != 0 && local->TeamLeaderId == leaderId) {
      const std::string name = team::ShortName(
          joiner == local ? local->Name : (WHumManage ? WHumManage->NameById(joinerId) : ""));
      team::TeamText("Welcome[" + name + "] joined team", kWelcomeMs, joinerId);
    }
    if (leader == local && FuncBtnForm) FuncBtnForm->SetJoinMode(2);
    if (InVehicle(*leader)) {
      // The leader boards again, which seats the newcomer with the others.
      if (Pv_TTrafficTool* vehicle = RiddenVehicle(*leader)) vehicle->Mount(*leader);
    }
  }
  team::SyncInTeam();
}

// Reads teams until the payload ends, each as a 32-bit leader id, a count byte and that many
// 32-bit member ids; two members take 5 + 2 * 4 = 13 bytes.
void TWk_TeamManage::RevTeamList(std::string_view payload) {
  net::Reader reader(payload);
  TBasePlayer* lastLeader = nullptr;
  while (!reader.atEnd()) {
    reader.need(5);
    const uint32_t leaderId = reader.u32();
    const uint8_t count = reader.u8();
    // Checked before the ids are stored, as a larger count would write past the four-element
    // array. Teams read earlier in the payload stay applied.
    if (count > kMaxMembers) throw ERangeError();
    reader.need(size_t(count) * 4);
    std::array<TTeamMember, 4> members{};
    for (uint8_t k = 1; k <= count; ++k) {
      const uint32_t id = reader.u32();
      members[k] = {id, team::ActorSlotOf(id)};
    }
    TBasePlayer* leader = ActorOfId(leaderId);
    // With an unknown leader the members found below still get their role, leader id and list.
    if (leader) {
      leader->TeamRole = 1;
      leader->TeamLeaderId = leaderId;
      leader->TeamMembers = members;
      leader->TeamSize = count;
      leader->ShowCurrentPetOnly();
    }
    for (uint8_t k = 1; k <= count; ++k) {
      TBasePlayer* member = MemberActor(members[k]);
      if (!member) continue;
      member->TeamRole = 2;
      member->TeamLeaderId = leaderId;
      member->TeamMembers = members;
      member->TeamSize = count;
      // Members' partners are all hidden, while a leader still shows its current one.
      for (auto& pet : member->Pets)
        if (pet) pet->Visible = 0;
    }
    lastLeader = leader;
    team::SyncInTeam();
  }
  if (lastLeader && InVehicle(*lastLeader)) SeatTeam(*lastLeader);
}

void TWk_TeamManage::RevTeamMarks(std::string_view payload) {
  net::Reader reader(payload);
  while (!reader.atEnd()) {
    reader.need(4);
    TBasePlayer* marked = ActorOfId(reader.u32());
    // The id has been read by now, so skipping an unknown actor leaves the reader at the next one.
    if (!marked) continue;
    TBasePlayer* leader = ActorOfId(marked->TeamLeaderId);
    if (!leader) continue;
    // One mark to a team: the leader and every member lose theirs first.
    leader->HideFanMark();
    for (int32_t n = 1; n <= MemberCount(*leader); ++n)
      if (TBasePlayer* member = MemberActor(leader->TeamMembers[size_t(n)])) member->HideFanMark();
    // If a payload names two players of one team, the later one keeps the mark.
    marked->ShowFanMark();
  }
}

void TWk_TeamManage::RevClearTeamMark(std::string_view payload) {
  // An id with no known actor is ignored.
  if (TBasePlayer* actor = ActorOfId(net::Reader(payload).u32())) actor->HideFanMark();
}
