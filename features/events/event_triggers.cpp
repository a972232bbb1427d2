// The five ways an event starts: an NPC click, a door click, a door walk-in,
// coming near an NPC and stepping into an NPC's area; and the chasing NPC.
// All positions are map pixels of the player and of the map NPCs.
#include <cstdlib>

#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"
#include "features/events/spa_form.h"
#include "features/social/couple_list.h"
#include "features/social/wedding_friend_list.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/all_form_manager.h"
#include "net/connect.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

constexpr uint32_t kTriggerCheckMs = 200;
// Compared with the sum of the x and y distances since the last check, not with the straight-line
// distance.
constexpr int64_t kTriggerMoveStep = 20;
// Applies to each axis by itself and is inclusive: 169 pixels away still counts, 170 does not.
constexpr int64_t kApproachClickReach = 169;
constexpr uint32_t kApproachRepeatMs = 6'000;
constexpr uint32_t kHeldOnClickNpc = 38010;
constexpr int32_t kRefusalMs = 2'000;
constexpr uint8_t kStandingAction = 8;
constexpr int32_t kLitDoorCursor = 10;

// The minor number tells the server the trigger: 1 NPC click, 2 approach, 3 NPC area, 4 door. Door
// clicks and walk-ins both send 4; only TriggerKind, 4 or 8, tells them apart locally.
void SendEventTrigger(uint8_t minor) {
  if (FConnect) FConnect->Send(20, minor, 0);
}

// Widening a first makes the subtraction 64-bit, so far-apart coordinates cannot overflow.
int64_t TriggerAxisDistance(int32_t a, int32_t b) {
  return std::llabs(int64_t(a) - b);
}

// Half-open zones of doors and NPC areas.
bool TriggerZoneHolds(int32_t left, int32_t top, int32_t width, int32_t height, int32_t x,
                      int32_t y) {
  // Left 100 with width 50 holds 100 to 149, so adjoining zones share no pixel and a zone of zero
  // width or height holds nothing. The far edges are summed in 64 bits.
  return x >= left && int64_t(x) < int64_t(left) + width && y >= top &&
         int64_t(y) < int64_t(top) + height;
}

// The approach distance: 40 with the normal-speed flag, else 20.
int64_t TriggerApproachReach(const TPlayer& p) {
  return p.NormalSpeed ? 40 : 20;
}

bool TriggerStallOpen(const TPlayer& p) {
  return p.ItemStallOpen || p.PetStallOpen || p.SecondStallOpen;
}

// Neither fighting nor keeping a stall: the triggers may fire.
bool TriggerPlayerFree(const TPlayer& p) {
  return !p.InBattle() && !TriggerStallOpen(p);
}

bool TriggerMapReady() {
  return HumManage && HumManage->SceneReady;
}

// Slots count from 1. Index 0, an index past the end and an empty slot all give null, so callers
// need a single test.
TMapNpc* TriggerNpcAt(uint16_t index) {
  return index >= 1 && index <= kMaxMapNpcs ? MapNpcs[index].get() : nullptr;
}

bool TriggerNpcPresent(const TMapNpc& npc) {
  return npc.State != 2 && npc.State != 4;
}

// The NPC a click names: the selected target when it is an active map NPC,
// else the hovered one; 0 when neither.
uint16_t TriggerClickedNpc() {
  if (!HumManage) return 0;
  // The order of the list gives the selected target priority. A selected target that is not a
  // usable NPC does not end the search; the hovered one is still tried.
  for (const TTargetRecord* t : {&HumManage->SelectedTarget, &HumManage->HoverTarget})
    if (t->Active && t->Kind == kDepthNpc && t->Index >= 1 && t->Index <= int32_t(kMaxMapNpcs))
      return uint16_t(t->Index);
  return 0;
}

// Whether one of the events listed (Eve slots) has the given event flag.
bool TriggerEventFlag(const TEventTables& t, const std::array<uint8_t, 10>& events, uint8_t count,
                      size_t flag) {
  // Slots outside the table and indexes outside 1 to EventCount are skipped. The flag itself is
  // not range-checked; callers pass 0 for door clicks and 1 for approaches.
  for (uint8_t k = 0; k < count && k < events.size(); ++k) {
    const uint8_t slot = events[k];
    if (slot >= t.EventIndexOfSlot.size()) continue;
    const uint16_t e = t.EventIndexOfSlot[slot];
    if (e >= 1 && e <= t.EventCount() && t.Events[e].Flags[flag]) return true;
  }
  return false;
}

}  // namespace

// One click either acknowledges the step being shown or starts the clicked NPC's event. The
// refusals come first, so while one applies a click does neither.
void TEventManage::ClickNpc() {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  const uint16_t index = TriggerClickedNpc();
  if (p.Fishing) {
    ShowTimedMessage("Fishing now", kRefusalMs);
    return;
  }
  // Clicking the very NPC the tool is used on is let through. Index 0 is excluded so that an empty
  // click cannot match a ToolNpcSlot of 0.
  if (p.ToolAction && !(index != 0 && index == p.ToolNpcSlot)) {
    ShowTimedMessage("Collecting now", kRefusalMs);
    return;
  }
  if (p.Gathering) {
    ShowTimedMessage("Mining now", kRefusalMs);
    return;
  }
  TEventLinks& hooks = EventLinks();
  if (links::Ask(hooks.ServiceWindowBlocks, false) || p.RidingKind == 2 ||
      links::Ask(hooks.MiniGameRuns, false) || StarSkyBlock)
    return;
  // The wedding's invitation and couple lists keep the NPC's event running.
  if ((WeddingFriendList && WeddingFriendList->Visible) || (CoupleList && CoupleList->Visible))
    return;

  NpcTalkText.clear();
  PlayerTalkText.clear();
  // An acknowledgement is still pending, so further clicks are dropped until Continue is cleared.
  if (Continue) return;
  if (Running && !p.InBattle() && !Waiting) {
    Continue = 1;  // the click acknowledges the shown step
    return;
  }
  // Past this line no event is running: with Waiting and battle ruled out, a running one would
  // have returned above.
  if (Waiting || p.InBattle() || index == 0 || index > Tables.RoleCount()) return;
  const TRole& role = Tables.Roles[index];
  TMapNpc* npc = TriggerNpcAt(index);
  if (role.EventCount == 0 || !npc) return;
  // An NPC with an approach box can be clicked only while in the standing action, with no stall
  // open and from close by. Without a box there is no distance test here.
  if (role.ApproachWidth > 0 || role.ApproachHeight > 0) {
    if (npc->Action != kStandingAction || TriggerStallOpen(p)) return;
    if (TriggerAxisDistance(p.X, npc->X) > kApproachClickReach ||
        TriggerAxisDistance(p.Y, npc->Y) > kApproachClickReach)
      return;
  }
  if (npc->Id == kHeldOnClickNpc) npc->HoldMove = 1;
  TriggerKind = TargetKind = 1;
  TargetNpc = index;
  TargetNpcScene = SceneId;
  ClickUsed = 1;
  Running = 1;
  if (TFollowNpc* pet = p.CurrentPet();
      pet && links::Ask(hooks.SameNpcFamily, npc->Id == pet->CharId, npc->Id, pet->CharId))
    pet->Visible = 0;
  if (AllFormManager) AllFormManager->CloseAllFeatureWindows();
  SendEventTrigger(1);
}

// Returns true when the click was used up by a door. The first door that both lies under the mouse
// and has an event with flag 0 wins, so a door without such an event does not hide an overlapping
// one behind it.
bool TEventManage::ClickDoor() {
  if (Running || !MouseInfo) return false;
  // Door zones are in map pixels and the mouse in view pixels: mouse 320 with ViewX 1000 tests
  // 1320.
  const int32_t x = MouseInfo->x + (SceneMap ? SceneMap->ViewX : 0);
  const int32_t y = MouseInfo->y + (SceneMap ? SceneMap->ViewY : 0);
  for (uint16_t d = 1; d <= Tables.DoorCount(); ++d) {
    const TDoor& door = Tables.Doors[d];
    if (!TriggerZoneHolds(door.X, door.Y, door.Width, door.Height, x, y)) continue;
    if (!TriggerEventFlag(Tables, door.Events, door.EventCount, 0)) continue;
    TriggerKind = TargetKind = 4;
    TargetDoor = d;
    TargetDoorScene = SceneId;
    Running = 1;
    SendEventTrigger(4);
    ClickUsed = 1;
    return true;
  }
  return false;
}

void TEventManage::CheckTriggers() {
  if (!LocalPlayer) return;
  const TPlayer& p = *LocalPlayer;
  const uint32_t now = GetTickCount();
  // The unsigned difference stays right when the tick count wraps to 0. A check brought forward by
  // movement leaves LastCheckTick alone, so it does not delay the timed one. A move of 12 and 8 is
  // not enough, 12 and 9 is.
  if (uint32_t(now - LastCheckTick) >= kTriggerCheckMs) {
    LastCheckTick = now;
  } else if (TriggerAxisDistance(p.X, LastCheckX) + TriggerAxisDistance(p.Y, LastCheckY) <=
             kTriggerMoveStep) {
    return;
  }
  LastCheckX = p.X;
  LastCheckY = p.Y;
  const bool free = !Waiting && TriggerPlayerFree(p);
  // Running is read again before each check because the one before may have started an event, and
  // only one may run. TriggerBlock holds back the doors alone.
  if (!TriggerBlock && !Running && free) CheckAreaTriggers();
  if (!Running && free) CheckApproach();
  // Needs neither a free player nor an idle event, as ChaseStep deals with both itself. It may set
  // Caught, which stops the area check right below.
  if (Chasing && !Waiting) ChaseStep();
  if (!Running && !Caught && free) CheckNpcAreas();
}

// Looks at positions only: neither the remembered door nor the event flags matter.
bool TEventManage::PlayerInTriggerArea() const {
  if (!LocalPlayer || !TriggerMapReady()) return false;
  for (uint16_t d = 1; d <= Tables.DoorCount(); ++d) {
    const TDoor& door = Tables.Doors[d];
    if (door.EventCount > 0 &&
        TriggerZoneHolds(door.X, door.Y, door.Width, door.Height, LocalPlayer->X, LocalPlayer->Y))
      return true;
  }
  return false;
}

void TEventManage::CheckAreaTriggers() {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  if (p.DoorLock) return;
  TEventLinks& hooks = EventLinks();
  // While a spa scene is awaited, doors stay silent until the player is in that scene; then the
  // wait ends and this same pass goes on to test them.
  if (const uint16_t spa = SpaWaitScene(); spa != 0) {
    if (spa != p.SceneNumber) return;
    ClearSpaWait();
  }
  bool occupied = false;
  for (uint16_t d = 1; TriggerMapReady() && d <= Tables.DoorCount(); ++d) {
    const TDoor& door = Tables.Doors[d];
    if (door.EventCount == 0 ||
        !TriggerZoneHolds(door.X, door.Y, door.Width, door.Height, p.X, p.Y))
      continue;
    // Set before the remembered door is skipped, so standing still in it does not count as
    // leaving.
    occupied = true;
    // Passing over the remembered door lets overlapping zones fire by turns.
    if (d == p.RememberedDoor) continue;
    TriggerKind = TargetKind = 8;
    TargetDoor = d;
    LastDoorWalkedIn = d;
    TargetDoorScene = SceneId;
    Running = 1;
    SendEventTrigger(4);
    if (AllFormManager) AllFormManager->CloseAllFeatureWindows();
    if (door.LightKind != 0 && Cursor) Cursor->SetCursor(kLitDoorCursor);
    if (MouseInfo) MouseInfo->SetCursorKind(0);
    links::Call(hooks.ClearHeldMouse);
    p.PreviousScene = 0;
    p.PreviousSceneWord = 0;
    p.RememberedDoor = d;
    return;
  }
  // A door fires again only after the player has stood outside all doors with events, or after
  // another overlapping door has taken its place.
  if (!occupied) p.RememberedDoor = 0;
}

// Starts the event of the first NPC in index order that is near enough and has an event with flag
// 1. NPCs with an approach box are left out.
void TEventManage::CheckApproach() {
  if (!LocalPlayer || !TriggerMapReady()) return;
  const TPlayer& p = *LocalPlayer;
  const int64_t reach = TriggerApproachReach(p);
  const uint32_t now = GetTickCount();
  for (uint16_t i = 1; i <= Tables.RoleCount(); ++i) {
    const TRole& role = Tables.Roles[i];
    const TMapNpc* npc = TriggerNpcAt(i);
    if (!npc || !TriggerNpcPresent(*npc) || role.EventCount == 0) continue;
    if (role.ApproachWidth > 0 || role.ApproachHeight > 0) continue;
    if (TriggerAxisDistance(p.X, npc->X) > reach || TriggerAxisDistance(p.Y, npc->Y) > reach)
      continue;
    // 0: the NPC's approach has not fired yet.
    if (npc->LastTriggerTick != 0 && uint32_t(now - npc->LastTriggerTick) < kApproachRepeatMs)
      continue;
    if (!TriggerEventFlag(Tables, role.Events, role.EventCount, 1)) continue;
    TriggerKind = TargetKind = 2;
    TargetNpc = i;
    TargetNpcScene = SceneId;
    Running = 1;
    SendEventTrigger(2);
    return;
  }
}

// Works like the door walk-in, with RememberedArea in place of RememberedDoor, so an area fires on
// entry and not on each check. No event flag is asked for; having any event is enough.
void TEventManage::CheckNpcAreas() {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  bool occupied = false;
  for (uint16_t i = 1; i <= Tables.RoleCount(); ++i) {
    const TRole& role = Tables.Roles[i];
    const TMapNpc* npc = TriggerNpcAt(i);
    if (!npc || !TriggerNpcPresent(*npc) || role.EventCount == 0) continue;
    const TRect32& r = role.TriggerRect;
    if (!TriggerZoneHolds(r.Left, r.Top, r.Width, r.Height, p.X, p.Y)) continue;
    occupied = true;
    if (i == p.RememberedArea) continue;
    TriggerKind = TargetKind = 3;
    TargetNpc = i;
    TargetNpcScene = SceneId;
    p.RememberedArea = i;
    Running = 1;
    SendEventTrigger(3);
    return;
  }
  if (!occupied) p.RememberedArea = 0;
}

// Moves the chasing NPC by setting its target. Inside the chase area it follows the player until
// it is close enough; once it has caught the player, or the player has left the area, it walks
// home.
void TEventManage::ChaseStep() {
  // The range test must come before Tables.Roles is indexed with ChasingNpc below.
  TMapNpc* npc = ChasingNpc <= Tables.RoleCount() ? TriggerNpcAt(ChasingNpc) : nullptr;
  if (!npc || !LocalPlayer) {
    Chasing = Caught = 0;
    return;
  }
  const TPlayer& p = *LocalPlayer;
  const TRole& role = Tables.Roles[ChasingNpc];
  const TRect32& r = role.ChaseRect;
  // Unlike TriggerZoneHolds, the far edges belong to the area: left 100 with width 50 still holds
  // 150.
  const bool inside = p.X >= r.Left && int64_t(p.X) <= int64_t(r.Left) + r.Width && p.Y >= r.Top &&
                      int64_t(p.Y) <= int64_t(r.Top) + r.Height;
  if (inside && !Caught) {
    npc->PathIndex = 0;
    const int64_t reach = TriggerApproachReach(p);
    // During an event or a battle the NPC keeps following but cannot catch, however near it is.
    if (Running || p.InBattle() || TriggerAxisDistance(p.X, npc->X) > reach ||
        TriggerAxisDistance(p.Y, npc->Y) > reach) {
      npc->TargetX = p.X;
      npc->TargetY = p.Y;
    } else {
      // Its own position as target makes it stop. From the next step on, Caught sends it down the
      // homeward path.
      Caught = 1;
      npc->TargetX = npc->X;
      npc->TargetY = npc->Y;
    }
    return;
  }
  const int32_t homeX =
      platform::Clamp32(int64_t(role.X) + (SceneMap ? SceneMap->ScreenOffsetX : 0));
  const int32_t homeY =
      platform::Clamp32(int64_t(role.Y) + (SceneMap ? SceneMap->ScreenOffsetY : 0));
  npc->TargetX = homeX;
  npc->TargetY = homeY;
  // The chase ends only on exactly reaching home. Clearing Caught there lets NPC areas fire again.
  if (npc->X == homeX && npc->Y == homeY) {
    Chasing = Caught = 0;
    npc->Facing = role.Facing;
  }
}

// While an event runs, a press is always used up, even when ClickNpc ignores it; otherwise only an
// open dialog takes it.
bool TEventManage::TakeWorldPress() {
  if (Running) {
    ClickNpc();
    return true;
  }
  return Dialog != 0;
}
