#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

class THuman;
class TMapNpc;
class TPlayers;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// A click on a character of the map: the local player, another player, a
// map NPC or a pet. The caller has made it the actor set's selected target;
// the click acts by the selected kind. ShowFarMessage is false only for the
// re-click of a tool action.
void ClickTargetActor(THuman& Actor, bool ShowFarMessage);
// The same for the selected kinds without a figure: a parked vehicle (19),
// a camp (20) and the join-war figures (33, 34), by the selected index.
void ClickTargetActor(bool ShowFarMessage);

// The map NPC near enough to talk to: 170 px per axis, 250 on map 10991,
// always on 12064, any on a house map while the floor kind is 0, 1, 5 or 6.
bool NpcWithinReach(const THuman& Npc);

// Message 88/1 (payload from the minor on): the server clicks map NPC
// slot n for the player. 0 and empty slots do nothing; above 100 raises
// net::RangeError.
void RecvClickNpc(std::string_view payload);
// 88/1, and request 65/1 of the camp manager.
void RegisterActorClickMessages(net::Dispatcher& handlers, net::Composer& builders);

// Services of owners that have not landed, reached by a click. Each answers
// neutrally while empty (noted beside it). The mode-bound requests are
// called only while MouseMode holds their code.
struct TActorClickLinks {
  // --- Refusing the click ----------------------------------------------------------
  // The pet choice or pet training window is shown; empty: false.
  std::function<bool()> PetWindowShown;
  // The flag byte of the main window's mouse timing := 0; empty: nothing.
  std::function<void()> ClearMouseHeld;

  // --- Skills ------------------------------------------------------------------------
  // A chosen skill waits for a target (no battle shown); empty: false.
  std::function<bool()> SkillWaiting;
  // (target kind 2 player / 4 pet, character id, owner id); empty: nothing.
  std::function<void(uint8_t kind, uint32_t id, uint32_t ownerId)> UseSkillOnTarget;
  std::function<void()> CancelSkillTarget;  // empty: nothing

  // --- Hot-key bar --------------------------------------------------------------------
  std::function<void()> UsePendingOnPlayer;          // empty: nothing
  std::function<void(THuman& pet)> UsePendingOnPet;  // empty: nothing
  std::function<void()> ClearPending;                // empty: nothing

  // --- Requests about another player (each bound to its MouseMode code) -------------
  std::function<void(TPlayers& player)> RequestItemTrade;       // 9, 25/1
  std::function<void(TPlayers& player)> RequestPartnerTrade;    // 10, 25/10
  std::function<void(TPlayers& player)> RequestFurnitureTrade;  // 19, 25/40
  std::function<void(TPlayers& player)> RequestAddFriend;       // 5
  std::function<void(TPlayers& player)> PickTargetA;            // 6, 16/2
  std::function<void(TPlayers& player)> PickTargetB;            // 7, 16/3
  std::function<void(TPlayers& player)> PickTargetC;            // 8, 16/4
  std::function<void(TPlayers& player)> InviteToGuild;          // 18, 39/2
  std::function<void(TPlayers& player)> InviteToGuild2;         // 21, 43/1
  std::function<void(TPlayers& player)> RequestJoinTeam;        // 2, 13/1
  std::function<void(TPlayers& player)> InviteToTeam;           // 16, 13/7
  std::function<void(TPlayers& player)> RequestPKFromMenu;      // 1, 11/2
  // The battle of the selected target (a player or a join-war figure).
  std::function<void()> RequestJoinBattle;   // 4; empty: nothing
  std::function<void()> RequestWatchBattle;  // 3; empty: nothing

  // --- Battles with NPCs and pets ---------------------------------------------------------
  std::function<void(TMapNpc& npc)> RequestNpcFight;       // 1, 11/2
  std::function<void(TMapNpc& npc)> RequestJoinNpcBattle;  // 4, 11/3
  // The own pet clicked; the battle owner decides; empty: nothing.
  std::function<void(THuman& pet)> RequestOwnPetFight;

  // --- Events ----------------------------------------------------------------------------
  std::function<void()> EventClickNpc;  // the selected NPC talks; empty: nothing
  // An interaction runs or a choice waits for its answer; empty: false.
  std::function<bool()> EventBusy;
  std::function<void()> SetEventInteraction;  // empty: nothing

  // --- Riding, vehicles, transport -----------------------------------------------------------
  // The riding menu keeps the pet's selected index; empty: nothing.
  std::function<void(int32_t index)> SetRidingMenuIndex;
  std::function<void()> HideRidingMenu;  // empty: nothing
  // The transport window takes transport kind 1..3 and is shown; empty:
  // nothing.
  std::function<void(uint8_t kind)> ShowTransport;
};

TActorClickLinks& ActorClickLinks();
void ResetActorClickLinks();
