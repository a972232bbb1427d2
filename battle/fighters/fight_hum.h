#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/human.h"
#include "battle/fighters/fight_hum_draws.h"
#include "battle/fighters/fighter_channels.h"
#include "battle/fighters/fighter_figure.h"
#include "battle/fighters/fighter_marks.h"
#include "battle/fighters/fighter_motion.h"
#include "battle/fighters/fighter_numbers.h"
#include "battle/fighters/fighter_results.h"
#include "battle/fighters/fighter_round.h"
#include "battle/rules/battle_point.h"

class Pv_TBattleMotion;
class Pv_TBattleSound;
class Pv_TLight;

// One combatant of a battle: the local player's character, another player, a
// pet or partner, a clone, a city-war unit, an NPC or a monster. Every slot
// 0..100 of the battle field always holds one; a fresh one is empty (CharId 0,
// not shown) until an actor is assigned to it.
//
// Names the fighter shares with its base figure (THuman): the id is CharId,
// the slot is also TargetId, the kind Kind, the screen position ScreenX and
// ScreenY, the path target DestX and DestY, the map position copies PosX and
// PosY, the speed Speed (px/ms), the last step's tick LastStepTick, the pose
// code FrameSet, the remembered battle facing FacingDir, the forced frame
// (hit pose, 255 none) FrameLoop, the frame hold FrameCapOn, FrameCapSet,
// FrameIndex (first frame) and FrameRange (last frame), the jump flag
// Jumping, the bob BobOffset, BobDown and BobTime, the robot look id
// TransformNpcId.
//
// Fighter fields that the battle field's code knows under other names:
// FShown (on the field), FReach (body size), FJoinPending (not ready),
// FCommandIssued (acted), FHasMoved (moved), FAttackerSlot (hit by),
// FLeaveMarked (leave mark), FLookId (morph NPC id), FShownEffects (skill
// marks), the FStatus primary slots (lasting effects); channels 0 and 1 are
// the action and reaction presentations, 2..6 the status presentations.
//
// Its state lives in the part structs it inherits (fighter_*.h), each beside
// the code that owns it; code that needs only a part's types includes that
// part instead of this header.
class TFightHum : public THuman,
                  public TFighterFigure,
                  public TFighterRound,
                  public TFighterMotion,
                  public TFighterNumbers,
                  public TFighterResults,
                  public TFighterMarks,
                  public TFighterChannels {
 public:
  // The attribute that holds the fighter's job.
  static constexpr int32_t kJobAttribute = 31;

  // Slot 0..100; ERangeError above 255 (or below 0), before anything is
  // made or drawn.
  explicit TFightHum(int32_t slot);
  TFightHum(int32_t slot, const TFightHumDraws& draws);
  ~TFightHum() override;
  // The light pointers point into the fighter itself.
  TFightHum(const TFightHum&) = delete;
  TFightHum& operator=(const TFightHum&) = delete;
  // Every battle makes and frees a whole field of fighters: their blocks
  // are kept for the next one.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

  // --- Virtual operations of the figure ---------------------------------
  // Copies a world actor into the fighter (its transformation look, the
  // figure's fields, its kind).
  void Assign(const THuman& source) override;
  // Overhead texts at the walking offset; the three arguments are not used.
  void DrawHeadTexts(int32_t dx, int32_t dy, int32_t side) override;
  // One movement step along the figure's path.
  void Step() override;

  // --- Drawing (fight_hum_draw.cpp) ---------------------------------------
  // The fighter's per-frame drawing at its drawing point.
  void DrawFrame();
  void DrawSplinters();
  void DrawActionLight(int32_t x, int32_t y);
  void DrawRaisedLight(int32_t x, int32_t y);
  void DrawLeaveLight(int32_t x, int32_t y);
  void DrawExtraLight(int32_t x, int32_t y);
  // The hit or death light of a fallen fighter (or a mine blast): both
  // death lights play at the fighter; the marks clear once the second has
  // ended.
  void DrawDeathLights(int32_t x, int32_t y);
  // The information shown for the fighter under the mouse.
  void DrawStatusBar();
  // The head panel above the anchor (head_panel.cpp): the framed figure
  // window, bars, effect icons, element and class; only while the ground is
  // shown with the second map frame.
  void DrawHeadPanel(int32_t x, int32_t y);
  // The small SP bar over the figure, shifted by (dx, dy).
  void DrawSpBar(int32_t dx, int32_t dy);
  // The status bar's figure of the fighter, through its display copy.
  void DrawStatusFigure(int32_t x, int32_t y);
  // One frame of the special-skill cut-in while the backdrop light runs
  // (battle/presentation/cut_in.cpp); ends it by the light's frames
  // ("S60000") or after a second ("S60001").
  void DrawCutIn(const Pv_TLight& light);
  // The cut-in is over; the game windows show again when asked.
  void EndCutIn(bool showWindows);
  // The point the fighter is drawn at this frame.
  // The drawing point: the screen point plus the step offset, less the
  // battle camera; the height of the cell stood on (or walked from) lifts it.
  int32_t DrawX() const { return ScreenX + StepOffsetX(); }
  int32_t DrawY() const { return ScreenY + StepOffsetY() - DrawLift(); }
  int32_t StepOffsetX() const;
  int32_t StepOffsetY() const;
  // The level and HP texts of the status bar; empty when none is shown.
  std::string StatusLevelText() const;
  std::string StatusHpText() const;

  // --- Leaving and the two record lists (fight_hum.cpp) ------------------
  void LeaveBattle();
  void QueueItemToss(uint8_t targetX, uint8_t targetY, uint16_t itemId);
  void FlushItemTosses();
  void ClearItemTosses();
  void ClearResults();

  // --- Poses and per-round state (fight_hum_pose.cpp) ---------------------
  void ShowIdlePose();
  void ShowBattlePose();
  void ShowHeldStandPose();
  void ShowLyingPose();
  void ShowDeadPose();
  // The developers' pose play: the action code (0..255) becomes the
  // fighter's action base and figure action, and its step clock restarts.
  void PlayPose(int32_t ActionCode);
  // The idle pose of the fixed-view formation: facing the other side.
  void IdlePoseBySide(uint8_t side);
  void UpdatePointerFlags();
  void ResetRound();
  bool IsCommandBlocked() const;
  bool IsKind23Npc() const;
  bool IsUnitOfBuilding(uint16_t buildingId) const;
  bool OpenSoldierOrders();
  // Drawn as the placeholder figure (no full picture set of its own).
  bool NeedsPlaceholder() const { return !HasFullFigure(1); }

  // --- Animation state and floating numbers (fight_hum_anim.cpp) ---------
  // 2 shake, 3 step points in use, 6 bounce, 7 down, 8 fallen, 9 kept by a
  // dead fighter. State 7 sticks; state 9 at HP below 1 only gives way to 7.
  void SetAnimState(uint8_t state);
  // The figure's drawing shifts follow the animation state: its trail mode
  // is the state, its trail points the step points and its trail counters
  // the two phase bytes, so the figure draws the after-images.
  void ShareStepPoints();
  // The figure is drawn Height pixels above its ground point, by the
  // battle lift of its drawing; 0 puts it back on the ground.
  void LiftBy(int32_t Height) {
    JumpHeight = Height;
    LiftUp = Height != 0 ? 1 : 0;
  }
  // The point at distance from the screen position in direction 1..4 (left,
  // right, down-left, up-right), mirrored when the fighter faces the other
  // way; any other direction gives the screen position.
  TBattlePoint OffsetPoint(uint8_t direction, double distance) const;
  // 1 or 2: which way the figure faces for the offsets.
  uint8_t FacingClass() const;
  // The per-frame step of the animation state; a stepper's error is
  // swallowed. A fighter that leaves the battle in it is freed: its caller
  // must not touch it afterwards (the field's LastRemovedSlot tells).
  void StepAnimation();
  // The steppers of states 1..8; start (SetAnimState's entry of states 2,
  // 6, 7 and 8) resets the stepper instead of stepping it.
  void StepSpin();
  void StepShake(bool start);
  void StepTrail(bool start);
  void StepStretch(bool start);
  void StepSplit(bool start, uint8_t cellX, uint8_t cellY);
  void StepBounce(bool start);
  void StepEscape(bool start);
  void StepFallen(bool start);
  // Grid direction 1..8 (up, then clockwise) as the battle pose; other
  // values keep the pose and only copy it to the facing.
  void FaceDirection(uint8_t dir);
  // Side 1 faces up-left, side 2 down-right; then dir, or with dir 0 the
  // field's view byte turns both sides.
  void FaceBySide(uint8_t side, uint8_t dir);
  // True once ms have passed since the figure's last movement tick;
  // otherwise holds the action and the mark and answers false.
  bool HoldPose(int32_t action, uint8_t mark, int32_t ms);
  // Appends a started number; one whose start y equals the last number's
  // waits 200 ms longer than that one, so stacked numbers rise in turn.
  void AddNumber(const std::string& text, uint8_t style, uint8_t colour, double speed,
                 int32_t startX, int32_t startY, int32_t endX, int32_t endY);
  // Steps every number, last to first, freeing each that arrived or failed.
  void UpdateNumbers();
  void DrawNumbers();
  // The fighter's figure standing on a cell, as the move preview; nothing
  // while a target is being chosen and the cell is in the skill's reach.
  void DrawMovePreview(int32_t x, int32_t y);
  // --- Skill levels (skill_levels.cpp) ---------------------------------------------------
  // The level of a skill (0: the chosen one) in battle, 1..255; 0 only when
  // working it out failed. Without raw, a battle in either mode of the
  // battle-start message puts every skill at 20 (10 for kind-10 skills).
  uint8_t EffectiveSkillLevel(uint16_t skillId, bool raw) const;
  // raw x cap / divisor between the skill's floor and cap (1 at least).
  uint8_t ScaledSkillLevel(int32_t raw, int32_t divisor, uint16_t skillIndex) const;
  uint8_t ScaledSkillLevelPlus(int32_t raw, int32_t divisor, uint16_t skillIndex,
                               int32_t bonus) const;
  bool SkillGradeBonus(uint16_t skillId) const;
  uint8_t SkillTargetByte(uint16_t skillId) const;
  // 2 for the second target mode (target byte 9), else 1.
  uint8_t SkillTargetMode(uint16_t skillId) const { return SkillTargetByte(skillId) == 9 ? 2 : 1; }
  // The skill an item uses in battle (0: the chosen item).
  uint16_t UsableItemSkill(uint16_t itemId) const;
  uint16_t ItemUseSkill(uint16_t itemId) const;
  // The slot of the pet guarding this fighter (guard status 112 in primary
  // slot 1) while the guard skill reaches it; 0 none. A fallen guard ends
  // the guard status.
  uint8_t GuardingPetSlot();
  // Pet 12002 with a firearm in look slot 3 and item 25069 worn.
  bool HasGunnerBoost() const;
  // --- Move range (move_range.cpp) --------------------------------------------------------
  // Floods the reach map from the movement budget; the target cell matters
  // only with forceTarget or while leaving. Always false.
  bool BuildMoveRange(bool forceTarget, uint8_t targetX, uint8_t targetY, bool forAction);
  bool BuildBuildingRange(bool forceTarget, uint8_t targetX, uint8_t targetY, bool forAction);
  bool BuildElementRange(bool forceTarget, uint8_t targetX, uint8_t targetY, bool forAction);
  // The cell is a legal move target now.
  bool CanMoveTo(uint8_t x, uint8_t y);
  // --- Move budget, range and walking (move_range.cpp, walk_path.cpp) ------
  // The movement budget in cost units and the number of sweep rings.
  int32_t MovePoints() const;
  int32_t MoveRadius() const;
  int32_t MoveSkillBonus() const;
  uint8_t MoveStatusBonus() const;
  int32_t EquipMoveBonus() const;
  // Clears the path state and blocks every cell of the reach map.
  void ResetMoveRange();
  // Builds the path to the cell from the reach map and starts the walk.
  // Always false.
  bool BuildPath(uint8_t x, uint8_t y);
  // Puts the fighter on a cell at once.
  void PlaceOnCell(uint8_t x, uint8_t y);
  // The drawing lift of the fighter's cell (negative upward).
  int32_t HeightOffset() const;
  // 15 while the developers' raise of every figure is on, else 0.
  int32_t DrawLift() const;
  // The per-frame walk step; finishNow ends the walk where the fighter is.
  void WalkStep(bool finishNow);
  // One frame of the step between two neighbouring cells.
  void StepToCell(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
  void ResetStep();
  // A walk still going stops where the fighter's cell is, without the
  // arrival: a new round places every fighter on its cell.
  void StopWalk();
  // The end of a walk: pick-ups, mines, the command handed back.
  void ArriveFromWalk();
  // The commanded fighter can still act after moving.
  bool HasActionAfterMove();
  // Shows the pick-ups and the mine hit stored in the fighter.
  void ArrivalEffects();
  struct THitLight {
    std::string Name;
    int32_t FrameCount = 0;
    int32_t StartFrame = 1;
    int32_t Interval = 80;
  };
  THitLight HitLightFor() const;
  // Starts the walk of a leaving fighter to its side's exit cell.
  void WalkOffField();
  // --- Command check (command_check.cpp) ------------------------------------------------
  // The commanded fighter's chosen skill or item tried on this (clicked)
  // fighter: a refusal shows its text; a pass sends 50/1 or 50/2 and moves
  // the command on; with nothing chosen, a quick attack or a change of the
  // commanded fighter.
  void CheckUseSkill();
  void ClearActionRecords() { ActionRecords.fill({}); }
  // HP gone and not shattered.
  bool IsDead() const;
  bool IsSkill18007WithItem() const { return FSkillId == 18007 && FItemId == 33036; }
  // Empties secondary status `entry` and takes its skill mark off; the
  // level stays (only the battle manager's status message sets it).
  void DropSecondaryStatus(size_t entry);

  // --- The round's results (stored by the round messages) ----------------
  // Stores the targets and hits of the fighter's action of the round; the
  // round's presentation applies them (fight_results.cpp).
  void AddEffect(uint16_t skill, uint8_t count, std::string_view entries);
  // Applies one step of the queued result for a cell (the hit stages).
  void ApplyResultAt(uint8_t cellX, uint8_t cellY, uint8_t steps, uint8_t flag);
  // The queued result ApplyResultAt would take for a cell; -1 none.
  int32_t ResultIndexFor(uint8_t cellX, uint8_t cellY) const;
  // Changes an attribute by a signed amount, with the death effect.
  void ChangeAttribute(uint8_t index, uint8_t sign, int32_t amount);
  // --- Action results and statuses (fight_results.cpp) ---------------------
  // One hit step of this actor's result on its target: misses, dispels,
  // statuses, this hit's share of each value, the fall.
  void ApplyResult(TFightHum& target, TActionResult& result, uint8_t steps, uint8_t flag);

  // --- Placement and the frame's own steps (fight_hum_frame.cpp) ----------
  // The steps that later work fills are empty and say so beside their
  // definitions.
  void StepAutoWalk();
  void UpdateHeadTextFlags();
  void UpdateLastingEffects();
  void InitNpcExtras();
  // --- Hit numbers (hit_numbers.cpp) ---------------------------------------
  // One frame of the hit numbers: advances the slots of the motion's
  // layout, frees the finished ones and answers what to draw.
  THitFrame StepHitNumbers();
  // StepHitNumbers, drawn; nothing while the fighter is not shown.
  void DrawHitNumbers();
  // A finished hit's amounts and progress go; it stays done (2) so the
  // reaction step, whose hit times stay passed, does not show it again.
  void FreeHitNumber(int32_t slot);

  // --- Skill marks and hit numbers (fighter_marks.cpp) ----------------------
  // A mark of kind 0 goes into the first free of the five counted marks
  // (once per skill); kinds 1 and 2 set the fixed mark of that kind. Skill
  // 0 and a fighter without a slot are left alone.
  void AddSkillMark(uint16_t skill, uint8_t kind);
  // Kind 0 drops the skill from the counted marks, kinds 1 and 2 clear their
  // fixed mark; a look effect the skill set goes (kind 0 hands it to the
  // next kept mark with a look).
  void RemoveSkillMark(uint16_t skill, uint8_t kind);
  // All marks of an ownerless fighter on the side of slot 1's fighter.
  void ClearSideMarks();
  // The marks' icons on the command bar at barX, for the fighters of slot
  // 1's side, with a tip over the hovered icon; nothing for a watcher.
  void DrawFighterMarks(int32_t barX);
  // The hit fighter's part of a result (HP and SP amounts of codes 25 and
  // 26 among entries 1..Count) spread over the acting skill's hits 1..10.
  void SplitHitNumbers(const TLastResult& entry);
  // One frame of the HP or SP number of hit i (0..10; RangeError above).
  void StepHpNumber(int32_t i);
  void StepSpNumber(int32_t i);
  // The icon picture of a mark's skill: the paired item's picture for the
  // item-borne skills, else "Icon_sk<icon>s"; -1 when missing.
  static int32_t MarkIconPicture(uint16_t skill);
  // The height of an arcing number at a counter (0..100), kept in height;
  // answers the drawn y over base.
  static int32_t NumberArcY(int32_t base, int32_t counter, int32_t& height);
  // One frame of a hit number: a rise (style 1) moves y up 3 pixels until
  // its counter passes 300, an arc follows its height curve into drawnY
  // until its counter passes 100; then done becomes 2.
  static void StepNumberCurve(uint8_t style, int32_t& counter, int32_t& height, int32_t& y,
                              int32_t& drawnY, uint8_t& done);
  // --- Overlays (fighter_overlays.cpp; the field's in field_overlays.cpp) ----
  // The companion figure standing with the fighter, drawn in its pose.
  void DrawCompanion();
  // The side icon, with the guild's emblem beside it, over the fighter
  // standing at (x, y) in a city battle.
  void DrawSideEmblem(int32_t x, int32_t y);
  // The screen point of the fighter's cell record; ERangeError off the grid.
  void CellScreenPoint(int32_t& x, int32_t& y) const;

  // --- Lasting effects and after-images (lasting_effects.cpp) ---------------
  // The channel (2..6) of lasting slot 1..6: slots 3 and 4 share channel 4;
  // 0 for any other slot.
  static int32_t LastingChannel(int32_t slot);
  // The slot holds a status whose skill animates while it lasts (skill byte
  // 104 = 1); its motion index (0: none) in motionIndex.
  bool LastingAnimates(int32_t slot, uint16_t& motionIndex) const;
  // The group's motion, its lights 1..count and (slot 6 only) its sounds
  // from a motion entry, for this fighter alone.
  void PrepareLastingMotion(Pv_TBattleMotion& motion, uint16_t motionIndex);
  void PrepareLastingLights(TFightChannel& group, int32_t count, uint16_t motionIndex);
  void PrepareLastingSounds(Pv_TBattleSound& sound, uint16_t motionIndex);
  void StartLastingGroup(TFightChannel& group);
  void StepLastingGroup(TFightChannel& group, uint16_t motionIndex);
  // One frame of a lasting motion; a finished run starts again.
  void StepLastingMotion(Pv_TBattleMotion& motion);
  // The lasting lights at the fighter's height offset.
  void DrawLastingEffects();
  // The fading copies of the acting fighter's trail.
  void DrawAfterImages();

  // --- Head panel (head_panel.cpp) ------------------------------------------
  // The framed figure window's frame kind for the fighter: 1 first side, 2
  // the other while the local player fights; a watcher sees side 1 in 4 (5
  // in a city battle) and the other side in 5 (4).
  static int32_t HeadFrameKind(bool cityBattle, uint8_t localRole, bool onFirstSide, uint8_t side);
  // The panel's parts at the head window's place.
  void DrawPanelBars();
  void DrawPanelEffects();
  void DrawElementIcon(int32_t element);
  void DrawClassIcon(int32_t job);
  // The face an NPC fighter shows in the head panel (FNpcFacePic,
  // FNpcFaceKind); run when the field places the fighter.
  void ChooseNpcFace();
};

// The skill is in the skill table and its motion in the motion table
// (skill_levels.cpp): an item may call on it in battle.
bool SkillHasMotion(uint16_t skillId);
