#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/field/draw_list.h"
#include "battle/field/field_command.h"
#include "battle/field/field_draw_state.h"
#include "battle/field/field_fighters.h"
#include "battle/field/field_grid.h"
#include "battle/field/field_parts.h"
#include "battle/field/field_path.h"
#include "battle/field/field_pictures.h"
#include "battle/field/field_sounds.h"
#include "battle/field/field_view.h"
#include "battle/field/fight_field_links.h"
#include "battle/rules/battle_grid.h"
#include "platform/rect.h"

struct TAutoBattleRecord;

class TFightHum;
class THuman;

// The scene of one battle: the grid, the fighters in their slots with their
// action slots, the buildings, the camera and the round's state. Exactly one
// exists while the local player is in a battle, reached through FightField().
//
// Its state lives in the part structs it inherits (field_*.h), each beside
// the code that owns it; code that needs only a part's types includes that
// part instead of this header.
class TFightField : public TFieldGrid,
                    public TFieldView,
                    public TFieldFighters,
                    public TFieldCommand,
                    public TFieldPictures,
                    public TFieldDrawState,
                    public TFieldSounds,
                    public TFieldPath {
 public:
  // The creation steps of the battle start: state, pictures, music,
  // transition, cells, slots. A failure outside the per-slot guards frees
  // what was built and reaches the caller; nothing half-built survives.
  TFightField(uint8_t musicSelector, uint8_t fixedView, uint8_t sideMode);
  // Leaves the battle: its after-steps, then every sub-object freed, each
  // in its own guard; sends the follower request (19/1) when due.
  ~TFightField();
  TFightField(const TFightField&) = delete;
  TFightField& operator=(const TFightField&) = delete;
  // The next battle's field is made in this one's storage: 200 KB the heap
  // would otherwise map and fault in afresh for every battle.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

  // --- Life cycle -------------------------------------------------------------
  void LoadPathPictures();
  // After the transition into the battle: a spectator's chat bar slides
  // open, a fighter's status bar enters battle mode.
  void OnBattleScreenShown();
  void ResetBattleClock();
  // --- The battle clock (battle_clock.cpp) ---------------------------------
  // Every frame: a running clock counts a second down each 1000 ms, with its
  // warning and end texts, and draws itself (also at 0:00).
  void StepBattleClock();
  // Minutes, separator and seconds from x.
  void DrawBattleClock(int32_t x);
  // 81/3: a five-minute clock, or a three-minute one of kind 2.
  void RecvClockStart(std::string_view payload);
  void ResetFightersForRound();

  // --- Cells and occupancy ------------------------------------------------------
  void ResetCamera();
  void ComputeCellPositions();
  // A new field's grid: the cells as ComputeCellPositions leaves a zeroed one
  // (the field is made with them).
  static const TCells& NewCells(bool fixedView);
  // The cell look-ups are in field_grid.h.
  uint8_t OccupiedFighterAt(int32_t x, int32_t y) const;
  bool IsRiverCell(int32_t x, int32_t y) const;
  bool IsBattleAreaCell(int32_t x, int32_t y);
  bool HasTrap(int32_t x, int32_t y) const;
  void BuildElementMap();
  uint8_t BuildingAt(int32_t x, int32_t y, bool durabilityTest);
  uint8_t BuildingAreaAt(int32_t x, int32_t y);
  uint8_t ElementIndexAt(int32_t x, int32_t y);
  TBattleCell SnapCell(int32_t x, int32_t y, bool keep) const;
  // The cell under the mouse (screen point plus the camera); with snap it
  // goes through SnapCell. (-1, -1) without a mouse.
  TBattleCell MouseCell(bool snap = false, bool keep = false) const;
  bool IsSoldier(int32_t slot) const;
  bool CheckSpectatorView() const { return true; }
  // Writes a placed fighter's footprint (odd sizes from 3: the square of
  // size x size cells in diagonal coordinates; other sizes its cell) and
  // marks the cell Overlap when it already had an occupant. Cells off the
  // grid are skipped.
  void MarkFighterCells(uint8_t slot, int32_t x, int32_t y);
  // Clears the footprint cells that hold this id or this slot.
  void ClearFighterCells(uint8_t bodySize, uint32_t id, uint8_t slot, int32_t x, int32_t y);
  // Takes a fighter off the field: an overlapped cell keeps its occupant
  // data once; a fresh empty fighter takes the slot.
  void RemoveFighter(int32_t slot);
  // --- Fighter placement and the frame's update (field_update.cpp) ------------------
  // A slot 1..100 for a combatant (the local player always takes slot 1
  // while it is free), or 255 when none is free even after the leavers of a
  // full field were let go.
  uint8_t AllocateFighterSlot(uint32_t id, uint8_t kind);
  // The first slot 1..100 not on the field; 0 when all are.
  uint8_t NextFreeFighterSlot() const;
  // Places a world actor; nothing when no slot is free. Entry mode 100 is
  // rewritten to 5 (a join in the middle of a round) in the caller's byte.
  void AddFighterFromActor(const THuman& actor, int32_t x, uint8_t& entryMode,
                           const TFighterBlock& block, bool enter, uint32_t ownerId, int32_t y);
  // Places a combatant known by id and kind; the slot, or 0 when none was
  // free.
  uint8_t AddFighterFromRecord(uint32_t id, int32_t x, uint8_t& entryMode,
                               const TFighterBlock& block, bool enter, uint32_t ownerId,
                               uint8_t kind, int32_t y);
  void InitFighter(TFightHum& f, const THuman& actor, int32_t x, uint8_t& entryMode,
                   const TFighterBlock& block, bool enter, uint32_t ownerId, int32_t y);
  // For an entering fighter: ends the action still running in its slot.
  void EndLastAction(uint8_t slot, bool enter);
  // The frame's logic step while the local player is in a battle; errors end
  // it silently.
  void Update();
  // One present fighter's step of the frame; its errors end only its step.
  void StepFighter(TFightHum& f);

  // --- Placement of world players, companions and the frame's steps -----------
  // (fighter_init_steps.cpp, field_update_steps.cpp)
  // A player known only from the world player list: a figure filled from
  // its entry, of kind 2; nothing when the list lacks the id, no slot is free
  // or the cell is off the grid.
  void PlaceWorldPlayer(uint32_t playerId, int32_t x, uint8_t& joinCode, const TFighterBlock& block,
                        bool enter, uint32_t owner, int32_t y);
  // A pet, partner or clone takes its owner's copy of the companion: name,
  // look slots and appearance (the local player's pet list, or that of the
  // player in view with the owner id).
  void CopyCompanionLook(THuman& figure, uint32_t ownerId) const;
  // The frame's named steps. Those filled by later work are empty here and
  // say so beside their definitions.
  void ApplyLineUp();
  void CheckDelayedRecentre();
  void AutoCommandStep();
  void StepElementStates();
  void UpdateHoveredBuilding();
  // Brings the fighter (the commanded one for slot 0) into view; forced, it
  // centres it even away from the screen border. Whether the camera moved
  // (field_camera.cpp).
  bool ScrollToFighter(bool force, int32_t slot);
  // After the slot's action stepped: the fighter standing on the pending
  // snap cell, once its action motion reached step 6, is put on that cell
  // and its motion re-anchored there; the pending cell is then cleared.
  void SnapPendingFighter(int32_t slot);
  // Idle fighters of sides 1, 2 and 4 (present, neither acting nor hit)
  // stand again on their cells' points while a ground-mode action plays.
  void SnapIdleFighters();
  // Every field light steps; a finished or missing one is freed.
  void StepLights();
  // --- field_light_passes.cpp ---
  // A placed fighter's action or reaction lights cleared, names and
  // opacities too; clearing the action lights also ends its cut-in. A slot
  // without a placed fighter is left alone.
  void ClearActionLights(int32_t slot);
  void ClearReactionLights(int32_t slot);
  // --- presentation_resets.cpp ---
  // A placed fighter's action or reaction motion back to empty (positions,
  // frames, steps, trail and after-images), its action sound emptied, its
  // reaction sound's names and triggers cleared. A slot without a placed
  // fighter is left alone.
  void ClearActionMotion(int32_t slot);
  void ClearActionSound(int32_t slot);
  void ClearReactionMotion(int32_t slot);
  void ClearReactionSound(int32_t slot);
  // While FadeActive, the whole frame washed with black at 255 - FadeLevel.
  void DrawFade();

  // --- Draw list and shake (draw_list.cpp) -----------------------------------------
  // The shake offset while a shake runs, else (0, 0): a stale offset left
  // behind by a finished shake never moves anything.
  TPoint ShakeNow() const;
  // A field pixel on the screen: moved by the ground offset, less the
  // ground's scroll origin and the camera, plus the shake.
  TPoint FieldPixelToScreen(int32_t px, int32_t py, TPoint shake) const;
  // Steps the buildings' hit animation and rebuilds DrawEntries (1..DrawCount)
  // with the fighters, building parts, field items and standing ground
  // objects of this frame, sorted back to front; the buildings in front of
  // the player's own fighters turn translucent. Empty while the battle
  // ground is not shown.
  void BuildDrawList();
  // The buildings' hit animation of one frame: a pending hit starts after its
  // delay, plays its sound once and shakes a shaking building for 500 ms.
  void StepBuildingHits();
  // The listed fighter is left out of this frame's drawing: the partner a
  // playing action is calling in, a fighter with no HP whose appear light
  // has begun, or, in the speaker close-up, anyone but the actor and the
  // fighters hit. Slot 0 never is.
  bool IsFighterHidden(int32_t slot) const;
  // The floating numbers of the placed fighters 1..100 (field_numbers.cpp).
  void DrawFighterNumbers();
  // The fight test menu's hook; does nothing.
  void TestHook() {}

  // --- Trap areas (trap_areas.cpp) ----------------------------------------------------
  // The entry record's listed cells are a trap area only in the trap
  // battles; they also name the cells a fighter may retreat from.
  bool IsTrapBattle() const;
  bool IsTrapCell(int32_t x, int32_t y) const;
  // What stops a victory medal: another player in the battle with battle
  // role 2, and the player's team leader lying at 0 HP (the player's own
  // fighter when it leads the team).
  bool PlayerFighterInState2() const;
  bool TeamLeaderDead() const;
  // Two steps diagonally from a listed cell; filter 2 skips cells of mark
  // 3, filter 1 those of mark 2.
  bool IsNearTrapCell(int32_t x, int32_t y, uint8_t filter) const;
  bool IsEntryListCell(int32_t x, int32_t y) const;

  // --- Skill range shapes (range_shapes.cpp) ------------------------------------------
  // Draw mode (mode 0) hands each cell of the shape to MarkCell; test mode
  // marks nothing and answers whether the shape holds (tx, ty). A radius
  // n <= 0 is the empty shape.
  // The marker of the kind on a battle-area cell without a trap, raised by
  // the cell's height (show_chip.cpp). A kind-5 marker restarts the target
  // mark of the fighter on the cell, even where it is then not drawn.
  void MarkCell(int32_t x, int32_t y, uint8_t kind);
  bool MarkerOnlyWhereReachable() const;
  void DrawRangeBox(int32_t cx, int32_t cy, int32_t n, uint8_t k);
  // The diagonals for a fighter of body size 1, else the triples of rings
  // 2..n + 1.
  void DrawRangeDiagonals(int32_t cx, int32_t cy, int32_t n, uint8_t k, int32_t slot);
  bool RangeRings(int32_t cx, int32_t cy, int32_t n, uint8_t k, uint8_t mode, int32_t tx,
                  int32_t ty);
  bool RangeSquareRings(int32_t cx, int32_t cy, int32_t n, uint8_t k, uint8_t mode, int32_t tx,
                        int32_t ty);
  bool RangeRingsFrom2(int32_t cx, int32_t cy, int32_t n, uint8_t k, uint8_t mode, int32_t tx,
                       int32_t ty);
  bool RangeSixRays(int32_t cx, int32_t cy, int32_t n, uint8_t k, uint8_t mode, int32_t tx,
                    int32_t ty);
  bool RangeLattice(int32_t cx, int32_t cy, int32_t n, uint8_t k, uint8_t mode, int32_t tx,
                    int32_t ty);
  bool RangeTriplesFrom2(int32_t cx, int32_t cy, int32_t n, uint8_t k, uint8_t mode, int32_t tx,
                         int32_t ty);
  bool RangeTriples(int32_t cx, int32_t cy, int32_t n, uint8_t k, uint8_t mode, int32_t tx,
                    int32_t ty);
  // The two halves of the battle area beside the centre; one half (side
  // GridL or GridR) for the half-field area.
  void DrawRangeHalves(int32_t cx, int32_t cy, uint8_t k);
  void DrawRangeHalf(int32_t cx, int32_t cy, uint8_t k, uint8_t side);
  // The centre belongs to the shape in test mode but is never marked.
  bool RangeRhombi(int32_t cx, int32_t cy, int32_t n, uint8_t k, uint8_t mode, int32_t tx,
                   int32_t ty);
  // The box cells whose box distance lies in m..n.
  void DrawRangeBand(int32_t cx, int32_t cy, int32_t n, uint8_t k, int32_t m);
  static bool IsSideLineTarget(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

  // --- Skill area shapes (area_shapes.cpp) -----------------------------------------------
  // The cells around the aimed cell (ax, ay) a skill would affect, marked
  // with kind k where the actor may aim the skill at them; the caller marks
  // the aimed cell itself. The V shape marks without that test.
  void DrawAreaCross(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax, int32_t ay);
  void DrawAreaStar(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax, int32_t ay,
                    int32_t n);
  void DrawAreaBox2(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax, int32_t ay);
  void DrawAreaDiagonal(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax, int32_t ay,
                        int32_t n);
  void DrawAreaHalfRhombus(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax, int32_t ay,
                           int32_t n);
  void DrawAreaHalfField(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax, int32_t ay);
  void DrawAreaBeam(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax, int32_t ay,
                    int32_t n);
  // A beam as wide as the skill's level without the battle's fixed levels
  // and as long as its level with them.
  void DrawAreaWideBeam(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax, int32_t ay);
  void DrawAreaVee(int32_t slot, uint16_t skillIndex, uint8_t k, int32_t ax, int32_t ay, int32_t n);

  // --- Command predicates, facings, clones (the battle kinds are in field_command.h) --
  bool IsChoosingTarget() const;
  bool IsMoveCommandOpen() const;
  // The pet or partner of the owner nearest to the fighter in the slot
  // (lower slots win ties); 0 outside a battle or when none lives.
  uint8_t NearestLivingCompanion(int32_t slot, uint32_t ownerId) const;
  // The first copy (kind 9 or 32) of the fighter: same id, side and owner.
  uint8_t CopySlotOf(int32_t slot) const;
  // The slot of the actor's own pet or partner (kind 4 or 24) with that NPC
  // id, the first in slot order; 0 when none stands on the field.
  uint32_t FindJointPartnerSlot(const TFightHum& actor, uint16_t npcId) const;
  // 1 the player's character, 2 a pet, 3 a partner, 4 a clone, else 0.
  uint8_t FighterCategory(int32_t slot) const;
  // The commanded fighter knows the skill and has the SP for it.
  bool CanAffordSkill(uint16_t skillId) const;
  // The fighter on the cell may receive the item (a reviving item only the
  // fallen, any other only the living); refusals always show.
  bool CanUseItemOnTarget(uint16_t itemId, int32_t x, int32_t y) const;

  // --- Target tests of a skill (target_tests.cpp) -------------------------------------
  // The cell holds a fighter the skill may affect: its side class t (0 an
  // enemy, 1 an ally, 2 anyone, 3 the actor itself, 5 an ally but not the
  // actor), living or dead as the effect kind e wants, ready and off the
  // traps.
  bool IsValidFighterTarget(uint8_t t, uint8_t e, uint16_t skillIndex, int32_t x, int32_t y,
                            int32_t actorSlot);
  // The cell holds a building the skill may hit (mode 0: an enemy's, not by
  // a status skill) or repair (mode 1: an own one, by skill 20065).
  bool IsValidBuildingTarget(uint8_t mode, int32_t actorSlot, uint16_t skillIndex, int32_t x,
                             int32_t y);
  // Tells, for 1200 ms, why the chosen skill's target (a fighter slot, or
  // a building slot without fighterFlag) is refused.
  bool CheckTarget(int32_t actorSlot, int32_t target, bool fighterFlag);

  // Some fighter or building lies within the skill's reach from the
  // fighter's cell; remembered per fighter and cell (outside building
  // battles, skills of kind 1, 2, 4 and 5 always ask afresh).
  bool IsSkillUsable(int32_t slot, uint16_t skillId);
  // Skill 25012 of the fighter reaches the local player's character.
  bool CanUseSkill25012OnPlayer(int32_t slot);

  // Writes the chosen skill or item of an own fighter into its action record
  // and its target's (the picked partner's too for a combined skill); the
  // record kind (1, 2, 3, 4, 7 or 11), also handed to the skill picker; 0
  // when nothing was written.
  uint8_t PrepareChosenAction(int32_t slot, int32_t target, uint16_t skillId, uint16_t itemId);
  // The automatic battle's skill: the first saved shortcut the fighter may use, else 10001.
  uint16_t PickAutoSkill(int32_t slot);
  // --- Movement search (move_search.cpp) ------------------------------------------
  // The cells the fighter may enter: the field's pass map less standing
  // buildings (gates it may pass excepted, and listed in GateList), foes and,
  // in trap battles, the trap cells. A held fighter keeps only its own cell
  // and its eight neighbours; false when one of them lies off the grid (the
  // map stays as far as it got).
  bool BuildPassMap(int32_t slot, TCellMap& map);
  // Writes value into the cells of the standing fences and gate pieces
  // (MarkBuildingCells) or of the scene's standing gates (MarkGateCells);
  // with 255 the map starts as a copy of PassMap. GateList is cleared.
  void MarkBuildingCells(int32_t slot, TCellMap& map, uint8_t value);
  void MarkGateCells(int32_t slot, TCellMap& map, uint8_t value);
  // Offers the four diagonal neighbours of (x, y) the cost through it; an
  // offer of 255 or more is never stored (it would read as blocked) and
  // ends the cell's relaxation.
  void RelaxMoveCost(TCellMap& map, int32_t x, int32_t y, int32_t height, int32_t slot);
  // Floods the costs from the start over growing boxes (20 rings, or the
  // fighter's own for players, pets and partners without wide).
  void BuildMoveCosts(int32_t slot, TBattleCell start, bool wide, TCellMap& map);
  // One step back from current toward the start: the neighbour whose cost is
  // the level less the current cell's step cost goes into the fighter's path
  // at index count (at most 50).
  void TracePathStep(int32_t slot, TBattleCell& current, int32_t level, const TCellMap& map,
                     int32_t& count);
  // The same step written into another path than the fighter's own.
  void TracePathStep(int32_t slot, TBattleCell& current, int32_t level, const TCellMap& map,
                     int32_t& count, std::array<TBattlePoint, 51>& path);
  // The cell of the path toward the goal the fighter can reach with its
  // movement points and stand on; its own cell when none.
  TBattleCell FindMoveTowardCell(int32_t slot, TBattleCell goal, bool rebuild);
  // The cell to walk toward for using the skill on its target (kind 1 a
  // fighter, 0 an element; the goal-as-target form sets it): the cheapest
  // reachable cell the skill reaches the target from, for an area skill the
  // one that also reaches the most of the target's neighbours.
  TBattleCell FindSkillApproachCell(int32_t slot, TBattleCell goal, uint16_t skillId,
                                    uint8_t& targetKind, bool memberOption, bool goalAsTarget);
  // The fighter's footprint placed on (x, y) fits the map (and, with free,
  // holds no other fighter).
  bool CanStandAt(int32_t slot, int32_t x, int32_t y, bool free, const TCellMap& map) const;
  // A fighter standing on A (its footprint) touches the one on B.
  bool AreInContact(TBattleCell a, TBattleCell b, int32_t slot) const;

  // --- Automatic skill and target choice (auto_choice.cpp) ---------------------------
  // Sets the fighter's automatic target fighter (and element) for the skill.
  void PickAutoTarget(int32_t slot, uint16_t skillId);
  // The nearest enemy element; an element of side 0 ends the search.
  void PickAutoElementTarget(int32_t slot, uint16_t skillId);
  // The command bar's fixed target of the fighter can be reached.
  bool TryFixedAutoTarget(int32_t slot, uint16_t skillId);
  // The skill used from (x, y) reaches the target (the automatic one, or
  // target with useGiven), aimed at the cell stored in aimed ((0, 0) when
  // not).
  bool CanUseSkillFrom(int32_t slot, int32_t x, int32_t y, int32_t target, bool useGiven,
                       uint16_t skillId, TBattleCell& aimed);
  // index is a living, ready, unhidden foe fighter (fighterMode) or a
  // standing element of another side.
  bool IsEnemyTarget(int32_t actorSlot, int32_t index, bool fighterMode);
  // The fighter stands on a building a lose condition names
  // (condition_targets.cpp).
  bool IsOnConditionTarget(int32_t slot);
  // --- Automatic battle (auto_battle.cpp) --------------------------------------------
  // The commanded fighter in automatic mode commands itself: one move at
  // most, then one skill (50/1) or item (50/2); the next frame may command
  // the next own fighter the same way.
  // (AutoCommandStep is one of the frame's named steps above.)
  // Once per round in side-mode battles with the player's automatic battle
  // on: the profiles' plans and skills of the player and its partners.
  void AutoPrepareRound();
  // The profile's rules in their order (revive, HP, SP, sequence, default
  // skills) for the actor (0: the commanded fighter); whether one chose.
  bool AutoPlanByProfile(const TAutoBattleRecord& record, int32_t actor);
  void AutoChooseSkill(int32_t slot, bool noSend);
  bool AutoExecuteSkill(int32_t slot, uint16_t skillId, bool useFighterTarget);
  bool AutoExecuteItem(int32_t slot, uint16_t itemId);
  // Marks the commanded fighter acted and sends the request aimed at the
  // cell; nothing when it already acted.
  void SendAutoSkill(int32_t slot, uint16_t skillId, TBattleCell at);
  void SendAutoItem(int32_t slot, uint16_t itemId, TBattleCell at);
  // The move rules: true while a move was just decided and the step waits.
  bool AutoFollowPlayer(int32_t slot);
  bool AutoHoldPet(int32_t slot);
  bool AutoHoldPlayer(int32_t slot);
  // Whether the skill (or else the basic attack) reaches the target fighter,
  // or an element, from here or after one move.
  bool AutoCheckFighterRoute(int32_t slot, uint16_t skillId, int32_t target);
  bool AutoCheckElementRoute(int32_t slot, uint16_t skillId, int32_t element);
  // The local player's pet slot of an own pet, partner or clone (0: the
  // commanded fighter); 0 for anyone else.
  uint8_t PetOrderOfFighter(int32_t slot) const;
  // The first bag slot that holds the item and may be used now becomes the
  // fighter's chosen item.
  bool AutoPickInventoryItem(uint16_t itemId, int32_t slot);
  bool AutoSkillAllowed(uint16_t skillId, int32_t actor, int32_t target) const;
  // Side mode with the round's saved skills holding an area skill: the
  // first listed fighter with occupied cells up-right and down-left; 0 none.
  int32_t PickFlankedTarget(const std::vector<int32_t>& candidates) const;
  // The own character's fighter stands still in automatic battle.
  bool OwnFighterStandsStill() const;
  // Makes the fighter in the slot the chat input's whisper target.
  void WhisperToFighter(int32_t slot);

  // --- Item use (item_use.cpp) ---------------------------------------------------------
  // The item of inventory slot 1..50 becomes the commanded fighter's chosen
  // action (its skill cleared), or a refusal is shown; the checks run even
  // when no fighter is commanded. With an item chosen the command buttons
  // are disabled while its target is picked.
  void ChooseItem(uint16_t itemId, int32_t inventorySlot);
  // The command bar is done with the start of the battle.
  void ClearPreBattle() { PreBattle = 0; }
  // 32/1 in battle: the emoticon over the player fighter with the id.
  void RecvFighterEmoticon(std::string_view payload);
  // 11/246: a spectator of the battles 59003 and 59004 learns the round.
  void RecvSpectatorRound(std::string_view payload);
  // An item used on the commanded fighter itself: it has acted, its own
  // cell is the target, the item request (50/2) goes out, the command
  // buttons are disabled, its choice is cleared and the command moves on.
  void CommitItemAction();

  // AutoInEffect: the player's automatic battle is on, or one of the
  // player's fighters is commanded automatically on the bar.
  void UpdateAutoInEffect();
  // 0 when the skill calls on no companion or the companion is ready, 255
  // when it is not ready, 256 when it stands out of reach.
  uint16_t CheckCompanionSkill(int32_t slot, uint16_t skillId, bool showMessage);
  // The whole check of a chosen skill (a clone is checked as the fighter
  // it copies, with its own energy); a refusal clears the id. 0 usable,
  // else the refusal code.
  uint8_t CheckSkillChoice(int32_t slot, uint16_t& skillId, bool showMessage);
  // A glaze skill without a glaze carried: the choice is cancelled and the
  // command buttons enabled again. Otherwise the commanded fighter keeps the
  // glaze's bag slot.
  bool LacksGlazeItem(uint16_t skillId, bool showMessage);

  // --- Skill usability memo (skill_choice.cpp) -----------------------------------------
  // Answers for one fighter standing on one cell; asking about another
  // fighter, or the fighter having moved, forgets them.
  void ClearUsabilityMemo();
  void ResetUsabilityMemo();
  void ClearUsabilityMemoCell();
  // Keeps the first answer stored for a skill.
  void StoreUsability(int32_t slot, uint16_t skillId, uint8_t answer);
  // When true, StoredUsability holds the skill's answer.
  bool IsUsabilityKnown(int32_t slot, uint16_t skillId);
  uint8_t StoredUsability(uint16_t skillId) const {
    return UsabilityAnswer ? (*UsabilityAnswer)[skillId] : 0;
  }
  uint8_t CloneOwnerIndex(int32_t slot) const;
  void ApplyStartFacings(int32_t slot);
  void ComputeDefaultFacing();
  // The direction a side faces by default (side 1 the opposite of
  // DefaultFacing, side 2 DefaultFacing itself).
  uint8_t DefaultFacingForSide(uint8_t side) const;

  // --- The battle scene's layout and ground objects (field_scene.cpp) ---------------
  // ViewKind from the laid-out cells: layout 2 when it fits, else 1, else 3;
  // when none fits a side-mode battle on a far ground other than 832 x 640
  // takes 2, any other keeps its value.
  void ChooseFieldLayout();
  // Each corner cell of the layout (1..3) is a battle-area cell whose two
  // outward neighbours are not; false for another layout.
  bool LayoutFits(int32_t layout);
  // The ground objects of battle-scene record `record` (0: nothing), at
  // most 50; one that fails to load is skipped.
  void LoadGroundObjects(int32_t record);
  // The origin the camera takes for layouts 1..3; another layout leaves x
  // and y as they are.
  void LayoutOrigin(int32_t& x, int32_t& y) const;
  uint8_t GetFieldLayout() const { return ViewKind; }
  // --- Cell markers and pictures at cells (cell_markers.cpp) --------------------------
  // The picture at a battle-area cell's box corner, raised by its height.
  void DrawPictureAtCell(int32_t x, int32_t y, int32_t picture);
  // The developer overlay: every cell's kind marker, unless hidden.
  void DrawCellKinds();
  // --- Aiming preview and move range (aim_preview.cpp) ----------------------------------
  // Marker 2 on every cell the commanded fighter may move to now (a rooted
  // one only its eight neighbours); none at all ends its move option.
  void ShowMoveRange();
  // The reach (marker 5) and, aimed at the cell under the mouse, the hit
  // area (marker 3) of the commanded fighter's chosen skill or of the skill
  // its chosen item uses.
  void ShowSkillPreview();
  void ShowItemPreview();
  void ShowAreaPreview(int32_t slot, uint16_t skillIndex);
  // The hit area of the area kind at the aimed cell; only in reach, except
  // the V of kind 99.
  void MarkAreaAtTarget(int32_t slot, uint16_t skillIndex, TBattleCell target, bool inReach,
                        TBattleCell actor, int32_t size, uint8_t areaKind);
  // --- The planned path (planned_path.cpp) -----------------------------------------------
  // Traces the fighter's way to the cell back through its reach map; a path
  // already built for this fighter and cell stays.
  void BuildPlannedPath(int32_t slot, int32_t x, int32_t y);
  void ClearPlannedPath();
  // Clears the path when it belongs to another fighter or cell.
  void ClearPathIfStale(int32_t slot, int32_t x, int32_t y);
  // The piece of every point, the arrowhead on the target and the short
  // piece at the fighter.
  void ComputePathArrows();
  // The picture of a point from the directions (1 LT, 2 LB, 3 RT, 4 RB; 0
  // none) to its neighbours on the path.
  int32_t PathPieceFor(int32_t point, uint8_t toPrevious, uint8_t toNext) const;
  // The path's pictures while the move pick of its fighter is open.
  void DrawPlannedPath();
  // --- Camera scrolling and field input (field_camera.cpp) ---------------------------
  // The keyboard and drag scrolling are in field_view.h.
  // A skill's camera onto a field point (the fighter in the slot is the one
  // shown); whether the camera moved.
  bool ScrollToPoint(TFieldPixel point, int32_t slot);
  // The camera shifts further toward the fighter's side: near the edge of
  // the battle area or with a fixed layout.
  bool NeedsSidePan(int32_t slot) const;
  // The walking commanded fighter keeps its place on the screen while it is
  // near the centre; a walking fighter calls it each step.
  void FollowWalkingFighter();
  // The move pick under the mouse: the cell the commanded fighter may move
  // to, or none.
  void UpdateMovePreview(TBattleCell cell);

  // --- Rounds and the command phase (command_phase.cpp) ------------------------------
  // Opens a round: every fighter back to its round-start state, the first
  // own fighter commanded (held and fallen ones skipped), the countdowns
  // started. Runs before the round number is stored.
  void StartRound();
  // One step of the command countdown and the warning countdown; every frame.
  void UpdateCommandTimers();
  void EndCommandPhase();
  // Moves the command on to the next own fighter that still needs one; with
  // wrapOnly the first own fighter after CommandedSlot that can still act.
  void SelectNextOwnFighter(bool wrapOnly);
  uint8_t NextCommandableFighter(int32_t after, bool wrapOnly) const;
  uint8_t NextOwnFighter(int32_t after) const;
  // An own fighter in slot 1..100 that can still be commanded this round.
  bool IsOwnFighter(int32_t slot) const;
  uint8_t PlayerFighterSlot() const;
  void UpdateOwnSideDown();
  // The slot of a pet or partner that can act; 0 with the reason shown
  // (prefixed with its name) when not.
  uint8_t CheckPetReady(uint32_t ownerId, uint32_t petId, bool requireNotActed, int32_t knownSlot,
                        bool showMessage);
  bool CheckPetInReach(uint32_t ownerId, int32_t petSlot, bool showMessage);
  void SetCommandedFighter(int32_t slot);
  void CancelChosenAction();
  // The command bar's "done": the fighter has acted, 50/5 carries its cell,
  // the command moves on.
  void EndFighterCommand(int32_t slot);
  // The first round's battle cry: the voice file of a fighter of slot 1's
  // side drawn at random, once per battle ("" when none is due or none has
  // a voice).
  std::string ChooseBattleCry();
  // The seconds left of the command phase in the middle of the screen,
  // 200 pixels above its centre; nothing outside a command phase.
  void DrawCommandCountdown();
  // 51/2: the battle clock starts over, stopped.
  void RecvTimeReset(std::string_view payload);
  // --- The side banner message (side_banner.cpp) -------------------------------------
  // 53/13: the banner of the acting side starts over, and that side's
  // fighters are the ones commanded in the round that follows.
  void RevSideBanner(std::string_view payload);
  // --- Buildings placed by the server (field_elements.cpp) ---------------------------
  // Places one building in slot 1..200 from its template (an unknown number
  // places nothing): the NPC id when it has none yet, the damage capped at
  // the maximum (destroyed when it reaches it), anchor, side and cells; a
  // sunk building that is not shown takes its cells out of the battle area.
  void PlaceBuilding(int32_t slot, uint32_t number, uint16_t npcId, int32_t x, int32_t y,
                     uint16_t damage, uint8_t side, uint16_t maxDurability, uint16_t buildingId,
                     uint8_t sunk, uint8_t shown);
  // A damage report for the building in the slot whose number it names;
  // capped at the maximum, the change kept for its damage display.
  void SetBuildingDamage(int32_t slot, uint32_t number, uint16_t damage);
  // The buildings' cells from their anchors, and the element map from the
  // buildings 1..ElementCount (emptied first: a count of 0 leaves none).
  void RebuildElementCells();
  void RebuildElementMap();
  // --- Gates, blasts and joins of the buildings (field_buildings.cpp) ---------------
  // A gate is a building of id 117 or of the gate family's base template.
  static bool IsGate(const TFieldElement& e);
  // The building's cells from its anchor and its template's parts.
  static void ComputeBuildingCells(TFieldElement& e);
  // A fighter's path crosses (x, y): a closed gate there starts opening, an
  // open one is held open while the fighter stands in it.
  void UpdateGatesAt(int32_t x, int32_t y);
  // (x, y) is a cell of a gate the path search let the commanded fighter pass.
  bool IsGateCell(int32_t x, int32_t y) const;
  // Those gates that stand open with nobody in them start closing.
  void CloseFreeGates();
  // Each wall piece, then each fence piece, takes the template that joins
  // it to its diagonal neighbours; walls end toward a junction.
  void JoinWalls();
  void JoinFences();
  // The building takes another template (0 or an unknown number: nothing)
  // and keeps its state, number text and first cell.
  void ReplaceBuildingTemplate(int32_t slot, int32_t number);
  // The NPC stands for a building (its NPC record's kind is 23).
  static bool IsBuildingNpc(uint32_t npcId);
  // The hovered building and the point its value text is drawn at; 0 when
  // none is under the mouse (or the ground is not shown).
  int32_t HoveredBuildingInfoAt(TPoint& at);
  // --- Building hit numbers, forced fallback (element_numbers.cpp, forced_fallback.cpp) ---
  // A hit building with both damage flags shows its change over its middle
  // cell (rising damage as number 1, falling as number 2), or "Miss" when
  // nothing changed and no text of it is running.
  void ShowBuildingDamage(int32_t slot);
  // 53/21: the fighter on the cell takes the fallback command at once, as
  // if commanded (whoever's it is: the server decides).
  void RevForcedFallback(std::string_view payload);
  // --- Facing markers (facing_markers.cpp) ----------------------------------------
  // A cell on which a placed fighter turns to a direction: the own character
  // (kind 2), the pet or partner of the id word (kind 1) or any pet and
  // partner (other kinds); an id word of 0 is a marker off.
  struct TFacingMarker {
    uint8_t X = 0;
    uint8_t Y = 0;
    uint8_t Dir = 0;
    uint16_t Id = 0;
    uint8_t Kind = 0;
  };
  std::array<TFacingMarker, 7> FacingMarkers{};  // 1..6
  uint8_t HiddenUnitFlag = 0;
  uint16_t HiddenUnitId = 0;
  // 11/230: the hidden unit and the six facing markers.
  void RecvCellMarkers(std::string_view payload);
  // Turns a fighter just placed as the markers on its cell say, in order.
  void ApplyFacingMarkers(TFightHum& f);
  // --- Skill targets (skill_targets.cpp) ------------------------------------------
  // Walks a skill's area from the source toward the target cell: mode 1
  // hits, 2 marks, 3 tests; answers whether a target was found.
  uint8_t CollectSkillTargets(uint8_t mode, int32_t sourceX, int32_t sourceY, int32_t targetX,
                              int32_t targetY, uint8_t reserved, uint32_t actorSlot,
                              uint16_t skillIndex);
  // --- Command check and sending (battle/flow/command_check.cpp) ---------------------
  // Puts a skill choice into the fighter of the slot (0: the commanded one):
  // checked, the targeting cursor chosen, the learn test made.
  void SelectSkill(uint16_t skillId, uint8_t option, int32_t slot);
  // A skill of the hot-key bar becomes the commanded fighter's choice; a
  // chosen skill aimed at side 3 is checked and sent at once.
  void SelectHotKeySkill(uint16_t skillId);
  // Skill 21087, aimed at the commanded fighter's owner: false when no
  // fighter is that owner. Otherwise nothing when the skill cannot be used
  // or the owner stands on a trap, "Player busy" while the owner lies under
  // a busy skill, else the skill is sent (50/1) at the owner's cell.
  bool UseSkillOnOwner(uint16_t skillId);
  // The slot of the n-th living fighter in the front columns of side 1 or
  // 2 (the last one counted when there are fewer); 0 when none.
  uint8_t NthFrontFighter(uint8_t side, uint8_t n) const;
  // The n-th (or last) fighter of side 1 or 2 by need: 0 living, 1 the most
  // hurt, 2 the lowest SP, 3 fallen; 0 when none.
  uint8_t NthFighterByNeed(uint8_t side, uint8_t n, bool allowRepeat, int32_t skillId,
                           uint8_t need) const;
  // After a skill or item request: the confirmation sound, the bar's
  // buttons off, the normal cursor, the choice cleared and the command on.
  void FinishSentCommand(TFightHum& commanded);
  // --- Drawing the battle frame (field_draw.cpp) ---------------------------------
  // The frame's battle drawing in its fixed order; a failure ends it
  // silently (the weather wave, the side mode's status bars and the fighter
  // effects fail on their own).
  void Draw();
  // The overlays drawn after the game windows, in this order.
  void DrawFighterOverlays();
  void DrawRoundInfo();
  void DrawAttackHint();
  void DrawSelectTargetHint();
  void DrawNameLine();
  // A fighter's target mark 1..4 over it (frame PhaseB of its picture).
  void DrawFighterAngleIcon(int32_t slot, int32_t mark);
  void ResetSideBanner();
  // The end-of-battle presentation that replaces the frame while
  // ResultShowing is set.
  void DrawResult();
  // The steps of Draw that this file fills.
  void DrawFlatGroundObjects();
  void DrawFlatBuildings();
  void DrawSunkBuildings();
  void DrawGridOverlay();
  void DrawAppearLights();
  void DrawList();
  void DrawSideModeStatusBars();
  void DrawFighterEffects();
  void DrawBattleLights();
  void DrawRoundCounter();
  void DrawSideBanner();
  void DrawEnemyTime();
  // The attack hint's view-button frame over its target (the hint's text is
  // drawn after the windows).
  void DrawViewButtonFrame();
  // The local player's counter ("Num_White5_1" at (400, 65)).
  void DrawBattleCounter();
  // Buildings and their hover and covering flags of the frame.
  void ClearBuildingHover();
  void MarkBuildingsAtMouse();
  // The buildings that would hide the cell (and up to rows cells below it)
  // turn translucent for this frame.
  void MarkCoveringBuildings(TBattleCell c, int32_t rows);
  int32_t BuildingHeightOffset(int32_t slot) const;
  void DrawRuins();
  // The attack hint's conditions: a commanded fighter, its round started,
  // no action playing, no attack ordered, a placed top enemy. Its slot or 0.
  int32_t AttackHintTarget() const;
  // No battle ground, or one that is ready (a made ground is).
  bool GroundReady() const;
  // The steps that later work fills; those with a body here do nothing yet
  // (the overlays are in field_overlays.cpp).
  // The marker pass, in its fixed order: the cell-kind overlay, the
  // conditions' target areas, the move range, the skill and item previews,
  // the planned path and the move pick's figure (cell_markers.cpp).
  void DrawMarkerLayers();
  void DrawSplinters();
  void DrawReactionLightsBefore();
  void DrawSkillLightsBefore();
  void MarkAimedTargets();
  // The weather's wave and its frame layer (field_weather.cpp).
  void DrawWeatherWave();
  void DrawHoverMarker();
  void DrawBlasts();
  void DrawLastingEffects();
  void DrawSkillLightsAfter();
  void DrawReactionLightsAfter();
  // The due sounds of the fighters' skill channels (skill_sounds.cpp).
  void PlayBattleSounds();
  void PlayReactionSounds();
  void ShowCommandedMark();
  void DrawTimeWarning();
  void DrawActedMarks();
  void DrawSideMarkers();
  void DrawRetreatIcons();
  void DrawTargetMarks();
  void DrawFighterHpBars();
  void DrawWeather();
  void DrawHoveredBuildingInfo();
  void DrawElementTargetMarkers();
  void DrawSkillSplash();
  void DrawCastleBattleInfo() {}
  void DrawTimerOverlay() {}
  void DrawAfterImages(int32_t slot);
  // Every building's hit numbers and floating texts (element_numbers.cpp).
  void DrawBuildingNumbers();
  // --- Win and lose conditions (conditions.cpp) --------------------------------
  // Builds a condition from its source (86/3 and 86/7 sub-code 1), or one
  // aimed at an NPC fighter of the side 1..3 (sub-code 3). A kind other than
  // 2, 11 or 3, a condition already known and an eleventh one are dropped.
  void AddCondition(const TConditionSource& source);
  void AddFighterCondition(const TConditionSource& source, uint16_t npcId, uint8_t side);
  // Appends the record: the new count, or 0 when ten are held.
  uint8_t AddConditionRecord(const TConditionRecord& record);
  void ClearConditionRecords();
  // Record n's line with the building names as they are now.
  std::string ConditionText(int32_t n, const std::string& current);
  // The building whose number text is the number's: its NPC's name or its
  // caption; the number's text when none has either.
  std::string ElementNameByNumber(int32_t number) const;
  // Every line refreshed, then both lists rebuilt.
  void RefreshConditionTexts();
  // WinTexts and LoseTexts from the records: grouped lines under "Achieve: "
  // with a closing quote, "None" for the win list while ConditionsNone.
  void BuildConditionLists();
  bool HasConditionTexts() const { return !WinTexts.empty() && !LoseTexts.empty(); }
  // Bytes 1..13 of the source equal those of a condition held.
  bool IsConditionKnown(const TConditionSource& source) const;
  // Two battles hide some win conditions while a kind-11 one exists.
  bool IsConditionSuppressed(int32_t n) const;
  // 86/3: the mission's conditions (sub-code 1 starts afresh), further kinds
  // (2..5) or the hidden flag (200).
  void RevConditions(std::string_view payload);
  // 86/7: conditions arriving later; its sub-code 1 starts afresh only once.
  void RevMoreConditions(std::string_view payload);
  // 86/8: the kind-11 conditions equal to the body leave; later ones move up.
  void RevRemoveCondition(std::string_view payload);
  // The item readers of 86/3 and 86/7 by sub-code; an item cut short by the
  // body's end ends the reading, the items before it stay.
  void ReadConditionItems(std::string_view payload);
  void ReadReachConditions(std::string_view payload);
  void ReadFighterConditions(std::string_view payload);
  void ReadAreaConditions(std::string_view payload);
  void ReadCountConditions(std::string_view payload);
  // --- Condition targets (condition_targets.cpp) --------------------------------
  // A living NPC fighter that a kill or health win condition names.
  bool IsFighterConditionTarget(int32_t slot) const;
  // A standing building that a destroy or damage win condition names.
  bool IsElementConditionTarget(int32_t slot) const;
  // The blinking "Win_Target" over the fighter's head.
  void DrawFighterTargetMarker(int32_t slot);
  // Every condition's target area: marker 14 on its cells and the blinking
  // marker on its first cell.
  void DrawConditionAreas();
  void DrawTargetArea(int32_t x, int32_t y, int32_t columns, int32_t rows);
  // --- Battle result, organisation and field messages (field_messages.cpp) ---
  // Each takes the payload from the minor on. Cells off the grid end the
  // handler where they are met; counts running past the body raise
  // RangeError with the entries before them applied.
  // 11/12: the side whose turn begins, the mission picture, the idle clock
  // and a voice of that side.
  void RevSideTurn(std::string_view payload);
  // 11/20: the fighter on the cell no longer counts for the result.
  void RevExcludeFighter(std::string_view payload);
  // 11/21 sub-code 1: one fighter shatters (the sound once per round);
  // sub-code 2: each listed cell's fighter lies in splinters.
  void RevShatterFighter(std::string_view payload);
  void RevShatterFighters(std::string_view payload);
  // 11/25: the skill and effect variants of two fighters.
  void RevFighterVariants(std::string_view payload);
  // 11/248: the idle clock; code 1 with conditions shown starts the result
  // presentation.
  void RevMissionResult(std::string_view payload);
  // 86/2: the mission's owner; 86/6: the battle has no win conditions.
  void RevMissionOwner(std::string_view payload);
  void RevConditionsNone(std::string_view payload);
  // The mission failed picture in the corner, for the mission's owner
  // whose conditions are hidden, on code 2 only.
  void ShowMissionPicture(uint8_t code);
  // Leaving the result battles (59003 of kinds 8 and 9, 59004): victory,
  // failure or deuce in the corner by the standing fighters of each side.
  void ShowBattleResultPicture();
  // 11/19: the cells become traps, blocked for walking.
  void RevTrapCells(std::string_view payload);
  // 53/12: a fighter walks from one cell to another.
  void RevFighterMoved(std::string_view payload);
  // 53/17: the movement points of the fighters on the listed cells.
  void RevMovePoints(std::string_view payload);
  // 53/24: a fighter changes cell, walking, or later (the previous such
  // jump is then completed).
  void RevFighterJumped(std::string_view payload);
  // 86/1: a battle event; kind 1 is a talk. 86/4: NPC fighters turn.
  // 86/5: the talk closes.
  void RevBattleEvent(std::string_view payload);
  void RevFighterFacings(std::string_view payload);
  void RevCloseBattleTalk(std::string_view payload);
  // A talk line in the story box, the camera on its speaker; the box holds
  // the battle until it is closed.
  struct TBattleEvent {
    uint8_t Kind = 0;
    uint16_t Sub = 0;
    uint16_t P1 = 0;
    uint16_t P2 = 0;
    uint8_t Byte = 0;
    uint32_t Value = 0;
  };
  void ShowBattleTalk(const TBattleEvent& event);
  // An own fighter still holds an item of the bag it can use now; its
  // chosen item is left as it was.
  bool HasUsableBattleItem(int32_t slot);
  // The attackers' wider move ranges: over high walls in building battles,
  // over the standing gates of the castle scenes (command_check.cpp).
  void WidenMoveRange(TFightHum& f);

 private:
  // Appends while the list has room; later objects of the frame are dropped.
  void AppendDrawEntry(int32_t index, uint8_t part, uint8_t kind, int64_t depth);
  void LoadPictures();
  void LoadCriticalPictures();
  void ChooseMusic(uint8_t selector);
  void CreateSlots();
  void FreeAll() noexcept;
  // The remaining steps of InitFighter, in its order (fighter_init_steps.cpp).
  void InitLookSteps(TFightHum& f);
  void InitJoinSteps(TFightHum& f);
  void ReselectEquipMember();
  void InitOwnerSteps(TFightHum& f, uint32_t ownerId, int32_t x, int32_t y);
  void InitEndSteps(TFightHum& f);
};

// The element number is the gate of the castle battles' gate table.
bool IsGateNumber(std::string_view text);

// The side a start column belongs to: 2 for columns 1 and 2, 1 for
// columns 3 and 4, else 0.
uint8_t SideOfColumn(int32_t column);

// The name-line lift of the battle figure of NPC table record 1..5000 (0 for
// any other record or a figure without pictures).
uint16_t NpcNameLineOffset(uint32_t npcIndex);

// The name line's first text: a one-character tag "<x>" and what follows
// it cut off, then at most 10 bytes (never half a Big5 character) and a
// blank (field_overlays.cpp).
std::string NameLineFirstText(std::string_view name);

// The running battle's field; nullptr outside battles.
TFightField* FightField();

// The move pick's cell under the mouse while a move target is picked
// (MovePicking); (0, 0) none (field_camera.cpp).
extern int32_t BattleMovePickX;
extern int32_t BattleMovePickY;
// The battle start makes the one field (a second start while one exists
// keeps it and answers it); a failing creation leaves none and throws.
TFightField* OpenFightField(uint8_t musicSelector, uint8_t fixedView, uint8_t sideMode);
// Leaving the battle scene, or the server list, frees it (nothing without
// one).
void CloseFightField();

// The music file of a music number: ExeDir + "Sound\BGM" + at least four
// digits + ".wav".
std::string BattleMusicFile(uint32_t MusicNumber);

// Names of the pictures the battle loaded; the field frees them, last first,
// when it goes.
std::vector<std::string>& BattlePictureNames();
