// The right-click menu of an actor of the map.
#include <cstdint>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "data/npc_table.h"
#include "graphics/mouse_info.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/traffic_manage.h"
#include "world/actor_set.h"
#include "world/world_links.h"

namespace {

// This and the next three values are the menu kinds passed to OpenPlayerPopup; 0 is kept for no
// menu.
constexpr uint8_t kMenuPlayer = 1;
constexpr uint8_t kMenuPlayerInBattle = 2;
constexpr uint8_t kMenuOwnPet = 3;
constexpr uint8_t kMenuMapNpc = 5;
// Compared with the NPC's own kind, not passed as a menu kind.
constexpr uint8_t kFramedNpcKind = 10;

// State 4 counts as outside battle, so such an actor gets the ordinary menu and is subject to the
// castle war block.
bool ActorMenuInBattle(const THuman& actor) {
  return actor.BattleState != 0 && actor.BattleState != 4;
}

// Step 1 of the menu: mini-games, the quiz and, for a target outside
// battle, the castle war open nothing.
bool ActorMenuBlocked(bool targetInBattle) {
  const TActorSetLinks& hooks = ActorSetLinks();
  return links::Ask(hooks.MiniGameRunning, false) || links::Ask(hooks.QuizWindowShown, false) ||
         (!targetInBattle && links::Ask(hooks.InCastleWar, false));
}

void ClearRightClickMarks(const THumManage& set) {
  if (LocalPlayer) {
    LocalPlayer->Clicked = 0;
    for (const auto& pet : LocalPlayer->Pets)
      if (pet) pet->Clicked = 0;
  }
  // Capped so that the loop never asks for a slot beyond the last one, whatever HighestSlot says.
  const int32_t highest = set.HighestSlot < kMaxPlayerSlot ? set.HighestSlot : kMaxPlayerSlot;
  for (int32_t s = 1; s <= highest; ++s)
    if (TPlayers* p = PlayerInSlot(s)) p->Clicked = 0;
  ClearMapNpcHighlights();
  ClearVehicleAndCampHighlights();
}

// The table's kind wins; the NPC's own type serves only when no table is loaded.
uint8_t RightClickNpcKind(const TMapNpc& npc) {
  return NpcTable ? NpcTable->GetKind(uint16_t(npc.Id)) : npc.NpcType;
}

}  // namespace

void THumManage::RightClickActor() {
  if (!links::Ask(world::WorldLinks().InWorld, false)) return;
  // The old selection and marks go before the hover target is tested, so a right-click on nothing
  // clears both.
  SetSelectedTarget(-1);
  ClearRightClickMarks(*this);
  if (!HoverTarget.Active || links::Ask(ActorSetLinks().InMiniGame1, false)) return;
  const int32_t id = HoverTarget.Id;
  // Must come before OpenActorMenu, which chooses the menu by the selected kind.
  SetSelectedTarget(id);
  switch (HoverTarget.Kind) {
    case kDepthPlayer:
      if (TPlayers* p = PlayerInSlot(id)) OpenActorMenu(*p);
      break;
    case kDepthNpc: {
      // Ids 1501 to 1600 stand for slots 1 to 100: 1501 less 1500 gives slot 1.
      if (id < 1501 || id > 1600) break;
      TMapNpc* npc = MapNpcs[size_t(id - 1500)].get();
      if (!npc) break;
      if (RightClickNpcKind(*npc) == kFramedNpcKind && npc->FrameLoop == 1) {
        // Takes back the selection made above, so this NPC is neither selected nor given a menu.
        SelectedTarget.Active = 0;
        break;
      }
      OpenActorMenu(*npc);
      break;
    }
    case kDepthPet:
      // Only the own pets (3450..3459); another player's pet stays selected.
      if (id >= 3450 && id <= 3459 && LocalPlayer) {
        // Id 3450 gives pet slot 1 and 3459 gives slot 10.
        if (TFollowNpc* pet = LocalPlayer->Pets[size_t(id - 3449)].get()) OpenActorMenu(*pet);
      }
      break;
    case kDepthVehicle: {
      // Id 3400 is vehicle 1. A vehicle gets no popup: the click asks TrafficManage to collect it.
      const int32_t vehicle = id - 3399;
      // A vehicle stands outside battle.
      if (vehicle >= 1 && vehicle <= kMaxVehicles && !ActorMenuBlocked(false)) {
        links::Call(ActorSetLinks().ClearMouseHeld);
        if (TrafficManage) TrafficManage->RequestCollect(vehicle);
      }
      break;
    }
    case 33:
    case 34: {
      // Index 1 and 2 (kind 33) are the second and third figures, index 0
      // (kind 34) the first.
      const bool figure = HoverTarget.Kind == 33
                              ? (HoverTarget.Index == 1 || HoverTarget.Index == 2)
                              : HoverTarget.Index == 0;
      if (!figure) break;
      if (THuman* a = links::Ask(ActorSetLinks().JoinWarFigure, static_cast<THuman*>(nullptr),
                                 HoverTarget.Index))
        OpenActorMenu(*a);
      break;
    }
    default:
      break;
  }
}

// The actor is marked and the held mouse flag cleared before the kind is known. An NPC in battle
// is thus marked as clicked although kind stays 0 and no popup opens.
void THumManage::OpenActorMenu(THuman& Actor) {
  const bool inBattle = ActorMenuInBattle(Actor);
  if (ActorMenuBlocked(inBattle)) return;
  Actor.Clicked = 1;
  links::Call(ActorSetLinks().ClearMouseHeld);
  uint8_t kind = 0;
  switch (SelectedTarget.Kind) {
    case kDepthPlayer:
      kind = inBattle ? kMenuPlayerInBattle : kMenuPlayer;
      break;
    case kDepthNpc:
      if (!inBattle) kind = kMenuMapNpc;
      break;
    case kDepthPet:
      if (!inBattle && LocalPlayer && Actor.OwnerId == LocalPlayer->CharId) kind = kMenuOwnPet;
      break;
    case 33:
    case 34:
      // Join-war figures get the battle menu whatever their own BattleState is.
      kind = kMenuPlayerInBattle;
      break;
    default:
      break;
  }
  if (kind == 0) return;
  // Without a MouseInfo the popup is asked for at 0, 0.
  links::Call(ActorSetLinks().OpenPlayerPopup, Actor.CharId, kind, MouseInfo ? MouseInfo->x : 0,
              MouseInfo ? MouseInfo->y : 0);
}
