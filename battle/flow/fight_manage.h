#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "battle/rules/battle_grid.h"
#include "battle/rules/fight_marks.h"

class TFightField;

namespace registration {
class StartupRegistry;
class StepRegistry;
}  // namespace registration

// The battle manager: outside a battle it turns the player's clicks on other
// actors into battle requests (each checked first, each refusal a timed
// screen text with nothing sent); during a battle it keeps the fighter under
// the mouse and the selected one, and the flags the field and the battle
// windows read. The requests read the actor set's selected target and
// MouseMode (0 normal, 1 fight, 3 watch, 4 join).
class TFightManage : public TFightMarks {
 public:
  TFightManage();
  ~TFightManage();
  TFightManage(const TFightManage&) = delete;
  TFightManage& operator=(const TFightManage&) = delete;

  // World entry and every battle start.
  void ResetOnLogin();

  // Fight the selected map NPC (11/2 kind 3).
  void RequestNpcFight();
  // Challenge the selected player by double click, only in click mode 0
  // (11/2 kind 2, or 5 when the target fights already).
  void RequestPK();
  // Challenge the selected player in the fight click mode (11/2 kind 2).
  void RequestPKFromMenu();
  // Watch the battle of the selected player, mercenary or the siege (11/2
  // kind 4, 42 or 44).
  void RequestWatchBattle();
  // Join the battle of the selected player, mercenary or the siege (11/2
  // kind 5, 41 or 43).
  void RequestJoinBattle();
  // Join the battle of the selected map NPC (11/3).
  void RequestJoinNpcBattle();
  // Fight one of the own pets (11/10 kind 21).
  void RequestOwnPetFight();
  // The fighter in Slot (0..100), while it has HP left, comes into view and
  // starts using its chosen skill (action kind 1) with Value; otherwise
  // nothing.
  void PlayFighterAction(int32_t Slot, int32_t Value);

  // Slot > 0: that fighter is under the mouse (its kind kept for slots up to
  // 100); otherwise none, and FHoverSlot keeps its last value.
  void SetHoverFighter(int32_t Slot);
  // The same for the selected fighter; its kind is taken without the 100
  // test.
  void SetSelectedFighter(int32_t Slot);

  int32_t FHoverArg = 0;
  uint8_t FHoverKind = 0;
  uint8_t FSelectedActive = 0;
  int32_t FSelectedArg = 0;
  int32_t FSelectedSlot = 0;
  uint8_t FSelectedKind = 0;
  uint8_t FActionsArrived = 0;
  // The request record the composer reads: written just before each request
  // and never cleared after.
  uint32_t FTargetId = 0;
  uint16_t FTargetIndex = 0;
  uint8_t FRequestKind = 0;
  uint8_t FSpectating = 0;
  uint8_t FLeaveTransition = 2;  // the scene transition when the battle is left
  uint8_t FPickingTownTarget = 0;
  uint8_t FPressHandled = 0;

  // --- Battle start, joining and leaving (battle_start.cpp) --------------------
  // The server's messages, each given the payload from its minor on.
  void RecvBattleStart(std::string_view Payload);      // 11/250
  void RecvFightersJoin(std::string_view Payload);     // 11/5
  void RecvLeaveBattle(std::string_view Payload);      // 11/0
  void RecvLeaveTransition(std::string_view Payload);  // 11/15
  void RecvLeaveMode(std::string_view Payload);        // 11/249
  // Frees the battle (field, ground, team rows, large pictures) and gives
  // the screen back to the map.
  void LeaveBattleScene();
  // The one start of the leave: the transition of this kind, whose end
  // queues the leave of the scene. Nothing while a leave is under way.
  void StartLeaveTransition(uint8_t Kind);
  // The leave of the scene runs once at the start of the next frame
  // (never inside a fighter's own step); a second queue is the same leave.
  void QueueLeaveBattleScene();
  // The queued leave, when it is still due.
  void RunQueuedLeave();
  bool LeaveUnderway() const { return FLeaveState != 0; }
  // 0 none, 1 the leave transition runs, 2 the leave waits for the frame.
  uint8_t FLeaveState = 0;
  // --- Round start and round results (round_results.cpp) ------------------
  // Each takes the payload from the minor on; without a battle field it
  // does nothing. FActionsArrived is the results-arrived flag.
  void RecvRoundStart(std::string_view payload);        // 52/1
  void RevAttackSkill(std::string_view payload);        // 50/1
  void RecvSilentResults(std::string_view payload);     // 50/2
  void RecvPendingAttribute(std::string_view payload);  // 50/3
  void RecvGuard(std::string_view payload);             // 50/4
  void RecvBattleCry(std::string_view payload);         // 50/5
  void RecvCastMode(std::string_view payload);          // 50/6
  void RecvLinkedFighters(std::string_view payload);    // 50/7
  void RecvPendingValue(std::string_view payload);      // 50/8
  void RecvTransfer(std::string_view payload);          // 50/9
  void RecvGroup2Status(std::string_view payload);      // 50/10
  void RecvHoldMark(std::string_view payload);          // 50/11
  void RecvAutoRevive(std::string_view payload);        // 50/12
  void RecvGuardAdd(std::string_view payload);          // 50/13
  // The field's weather: kind (a new kind resets it), then skill and level,
  // as far as the body goes; nothing without a field (weather_message.cpp).
  void RevWeather(std::string_view payload);  // 53/26
  // Starts the actor's action toward the target; nothing for a fallen actor.
  void QueueAction(int32_t actorSlot, int32_t targetSlot);
  // An action aimed at an empty cell gets the spare fighter there.
  void PlaceSpareFighter(int32_t x, int32_t y);
  uint8_t ActionCounter = 0;
  // --- The player's battle command (battle_command.cpp) -------------------------
  // Commands the commanded fighter toward a grid cell: a skill, an item, the
  // move pick or an approach; true when a request went out or the move pick
  // began.
  bool DoPlayerAction(int32_t x, int32_t y);
  // The commanded fighter's move (50/3) to the given cell, the picked cell or
  // the cell under the mouse; true when it was sent.
  bool RequestMove(bool useGiven, int32_t x, int32_t y);
  // The left button on the field, and the double click.
  void MouseDown();
  void DblClick();
  // The cell a left click means: the (snapped) cell under the pointer when a
  // fighter stands on it, else the ground cell of the fighter drawn under the
  // pointer, else that cell.
  TBattleCell ClickedCell(const TFightField& field) const;
  // A spectator's click: a building 122 or an own soldier's retreat button.
  bool IsTargetUnderMouse();
  // The lock pick and the town-target pick end.
  void EndMovePick();
  void EndTownTargetPick();
  // The commanded fighter chose to move and waits for its destination.
  bool IsMoveChoicePending() const;
  // --- City-war clicks and castle joins (town_target.cpp, castle_joins.cpp) -------
  // The left click of a town-target pick with the chosen tactic (1..4
  // attack, 5 heal and repair): orders the soldier against the fighter or
  // building on the cell (90/21) or tells why not. True when the click got
  // as far as the order step.
  bool TownTargetClick(uint8_t TacticKind);
  // The click of a lock-target pick: the commanded fighter locks on to the
  // enemy building or fighter on the cell within 20 steps. Answers whether
  // the pick was open.
  bool PickLockTarget();
  // A city-war unit's order buttons start the town-target pick.
  void StartTownTargetPick() { FPickingTownTarget = 1; }
  // A watcher in a castle scene during the castle war joins through the
  // guild's mercenaries or the monsters' attack: 11/1 (stop watching) then
  // 11/2. True when the join went out.
  bool JoinCastleMercenaryBattle();
  bool JoinCastleMonsterBattle();
  // 50/14.
  void RevInvited(std::string_view Payload);
  // The partner of a joint skill counts as commanded for this round.
  void MarkJointSkillPartner(int32_t actorId, uint16_t skill);
  // 50/4: the local player leaves the battle.
  void RequestLeaveBattle();
  // --- Fighter changes and battle events (fighter_changes.cpp) ------------------
  // Single changes of single fighters at any time of the battle, each given
  // the payload from its minor on. A cell off the grid or a body shorter
  // than its layout is a range error; what was written before it stays.
  void RecvFighterAttributes(std::string_view payload);  // 51/1
  void RecvFighterStatus(std::string_view payload);      // 53/1
  void RecvFighterDown(std::string_view payload);        // 53/3
  void RecvCellMarks(std::string_view payload);          // 53/4
  void RecvFighterReady(std::string_view payload);       // 53/5
  void RecvFighterRelocate(std::string_view payload);    // 53/7
  void RecvServerBattleWord(std::string_view payload);   // 53/8
  void RecvMoveReset(std::string_view payload);          // 53/15
  void RecvOwnFighterReady(std::string_view payload);    // 53/16
  void RecvDamageMark(std::string_view payload);         // 53/18
  void RecvElementShift(std::string_view payload);       // 53/19
  void RecvElementShifts(std::string_view payload);      // 53/20
  void RecvFighterEscape(std::string_view payload);      // 11/1
  void RecvEscapeLight(std::string_view payload);        // 11/17/1
  // The worker of 53/19 and 53/20: element 1..200 takes the state; a raised
  // movable element moves its cells by twice the shift rows. False when the
  // shift lies outside -128..127 (the message ends there).
  bool SetElementShift(int32_t index, uint8_t state, int32_t shift);
  // --- Joining, retreat and battle notices (battle_notices.cpp) -------------------
  void RecvJoinRefused(std::string_view payload);     // 11/3
  void RecvRetreat(std::string_view payload);         // 11/11
  void RecvJoinInvitation(std::string_view payload);  // 11/22
  void RecvAllyCry(std::string_view payload);         // 53/14
  void RecvSiegePrompt(std::string_view payload);     // 53/6
  void RecvChangeOn(std::string_view payload);        // 11/16/1
  void RecvChangeOff(std::string_view payload);       // 11/16/2
  void RecvFighterTimer(std::string_view payload);    // 11/18
  // --- Field state and partner looks (field_state_messages.cpp, partner_looks.cpp) --
  void RecvFighterRoles(std::string_view payload);  // 11/4
  void RecvElements(std::string_view payload);      // 11/251
  void RecvElementNpc(std::string_view payload);    // 11/252
  void RecvElementState(std::string_view payload);  // 11/253
  // --- Element states and fighter looks (element_state_messages.cpp) ---
  // 53/22: one element's animation state; 53/23: a count, then three-byte
  // entries (an entry past the body or naming element 0 is skipped).
  void RevElementState(std::string_view payload);
  void RevElementStates(std::string_view payload);
  // Element 1..ElementCount, mode 0..5: the mode, the frame count (0 counts
  // as 1) and the frame it shows; anything else is ignored.
  void SetElementState(uint8_t element, uint8_t mode, uint8_t frames);
  // 53/25: a count, then 44-byte entries of the fighters' new looks. An
  // entry past the body, off the grid or on no fighter changes nothing; a
  // fifth entry on a fighter, or a worn item on a fighter whose body kind
  // is outside 1..4, ends the message with what came before applied.
  void RevFighterLooks(std::string_view payload);
  // 11/14 sub-kinds 1..9: a partner's equipment, accessories and name
  // change during a battle.
  void RecvPartnerLooks(std::string_view payload);
  // The map slot of the first other player fighting on side 1 who does not
  // only watch; 0 when none.
  int32_t FirstAllyPlayerSlot() const;
  // Joins the battle of that player's team leader (or its own) from the
  // watch: 11/11 with kind 5.
  void JoinAllyBattle();
  // --- Battle rewards (battle_reward.cpp) -----------------------------------
  // What the local player (index 0) and pet slots 1..10 had when the field
  // was made. An empty pet slot has id 0 and -1 for lives, exploit, trust and
  // hate; trust and hate are 0 for a pet that is no companion.
  struct TPartySnapshot {
    std::array<uint32_t, 11> Ids{};
    std::array<uint32_t, 11> Exp{};
    std::array<int32_t, 11> Lives{};
    std::array<int32_t, 11> Exploit{};
    std::array<int32_t, 11> Trust{};
    std::array<int32_t, 11> Hate{};
  };
  TPartySnapshot PartySnapshot;
  // Taken when the battle field is made.
  void SnapshotParty();
  // When the field is freed: the text of what the battle brought (EXP,
  // levels, exploit and rank, lives, companions' trust and hate) shows for
  // 6 s, or is held by the local player while an event runs. Writes the new
  // levels and ranks.
  void ShowBattleReward();
  // The reward text itself, with the level and rank writes, counters and
  // bubbles; playerLeveled tells whether the player rose a level.
  std::string BuildBattleReward(bool& playerLeveled);
};

extern TFightManage* FightManage;

// What the manager asks of owners above it or not landed yet; each slot
// answers neutrally while empty (noted beside it).
struct TFightManageLinks {
  // The battle-royale rules allow PK on this map; empty: false.
  std::function<bool()> CanPkHere;
  // The castle war runs and the local player stands in a castle scene;
  // empty: false.
  std::function<bool()> CastleWarOn;
  // The mercenary table entry (1..150) whose word equals Word: its word and
  // index byte; empty: none found.
  std::function<bool(int32_t Word, uint32_t& Id, uint8_t& Index)> FindMercenary;
  // The mini map shows the battle layout of the named ground map (when its
  // battle-map option is on); empty: nothing.
  std::function<void(const std::string& mapName)> ShowFightMap;
  // The kind word of the event manager's battle entry 1..100; empty or no
  // such entry: nullopt.
  std::function<std::optional<int32_t>(uint8_t entry)> EventBattleKind;
  // An event script runs (rewards are then held for later); empty: false.
  std::function<bool()> EventRunning;
  // The monsters' attack on the castle runs; empty: false.
  std::function<bool()> CastleNpcAttackOn;
  // An NPC id is one of the castle's statues, one of its defences; empty:
  // false.
  std::function<bool(uint32_t npcId)> IsCastleStatue;
  std::function<bool(uint32_t npcId)> IsCastleDefence;
};

TFightManageLinks& FightManageLinks();

// The manager's start-up row (made when the main window is made, freed at
// the end) and its world-entry row (ResetOnLogin).
void RegisterStartup_fightManage(registration::StartupRegistry& tables,
                                 registration::StepRegistry& worldEntry);
