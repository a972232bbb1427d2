#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/human.h"
#include "battle/fighters/floating_number.h"
#include "battle/rules/battle_point.h"

class TMLight;
class Pv_TBattleMotion;
class Pv_TBattleSound;
// A fighter's action channel (battle/presentation/fight_channel.h). The
// fighter holds its channels without seeing their parts: the presentation
// room, where the type is whole, makes and frees them.
struct TFightChannel;
struct TFightChannelFree {
  void operator()(TFightChannel* channel) const;
};
using TFightChannelPtr = std::unique_ptr<TFightChannel, TFightChannelFree>;
// A channel whose motion answers to the fighter of motionOwner and whose
// lights answer to lightOwner (0: none).
TFightChannelPtr NewFightChannel(uint8_t motionOwner, uint8_t lightOwner);

// One target of one action of the round.
struct TActionResult {
  uint8_t CellX = 0;
  uint8_t CellY = 0;
  uint8_t ResultKind = 0;
  uint8_t HitMode = 0;
  uint8_t Count = 0;
  struct TEntry {
    uint8_t Code = 0;
    int32_t Value = 0;
    uint8_t Sign = 0;
    // --- Stepped by fight_results.cpp -------------------------------------
    uint8_t Extra = 0;      // the sign byte's hundreds
    int32_t Remaining = 0;  // not shown yet
    int32_t Shown = 0;      // shown by the last step
  };
  std::array<TEntry, 6> Entries{};  // 1..5
  // --- Filled and stepped by fight_results.cpp -----------------------------
  uint16_t Skill = 0;
  uint8_t StepsApplied = 0;
};

// A queued item toss: the target cell and the item.
struct TItemToss {
  uint8_t TargetX = 0;
  uint8_t TargetY = 0;
  uint16_t ItemId = 0;
};

// A 24 x 24 RGB565 picture owned by the fighter (its effect icon).
struct TIconSurface {
  static constexpr int32_t kSize = 24;
  std::array<uint16_t, kSize * kSize> Pixels{};
};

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
class TFightHum : public THuman {
 public:
  static constexpr int32_t kChannels = 7;
  // The attribute that holds the fighter's job.
  static constexpr int32_t kJobAttribute = 31;

  // Slot 0..100; ERangeError above 255 (or below 0), before anything is
  // made.
  explicit TFightHum(int32_t slot);
  ~TFightHum() override;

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

  TFightChannel& Channel(int32_t c) { return *FChannels.at(size_t(c)); }

  // --- Animation state and floating numbers (fight_hum_anim.cpp) ---------
  // 2 shake, 3 step points in use, 6 bounce, 7 down, 8 fallen, 9 kept by a
  // dead fighter. State 7 sticks; state 9 at HP below 1 only gives way to 7.
  void SetAnimState(uint8_t state);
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

  // --- Figure-side fields the base does not carry -----------------------
  uint8_t FShown = 0;
  uint8_t FArrived = 0;
  uint8_t FActionBase = 8;
  uint8_t FAnimState = 0;  // 0 none .. 9 (the steppers)
  double FStepTime = 0;
  uint8_t FStepPhase = 0;
  std::array<TBattlePoint, 6> FStepPoints{};
  uint8_t FExtraHpBars = 0;
  uint16_t FLookId = 0;
  uint8_t FLookByte = 0;
  uint8_t FNoBob = 0;
  int32_t FStepOffsetX = 0;
  int32_t FStepOffsetY = 0;
  uint8_t FUnderMouse = 0;
  uint8_t FModeMark = 0;
  uint8_t FOutline = 0;
  uint8_t FDrawable = 1;  // the figure may be drawn
  uint8_t FPetRow = 0;
  uint8_t FFighterMark = 0;
  // Set while a lasting motion carries the figure: drawn over everything up
  // to one screen height deeper, and even below the screen.
  uint8_t FDrawOnTop = 0;

  // --- Own fields ---------------------------------------------------------
  uint8_t FLeaveMarked = 0;
  uint8_t FPoseLocked = 0;
  uint8_t FHitLightOn = 0;
  uint32_t FDrawParam = 0;
  uint8_t FSplitCellX = 0;
  uint8_t FSplitCellY = 0;
  uint8_t FNoHighlight = 0;
  uint8_t FHighlight = 0;
  uint8_t FJoinPending = 0;
  uint8_t FCommandIssued = 0;
  uint16_t FFaceWord = 0;
  uint8_t FCellX = 0;
  uint8_t FCellY = 0;
  uint8_t FReach = 1;
  uint8_t FCloneRow = 0;
  uint32_t FOwnerId = 0;
  int32_t FBaseX = 0;
  int32_t FBaseY = 0;
  uint8_t FSide = 0;
  std::vector<std::unique_ptr<TNumber>> FNumbers;
  std::vector<std::unique_ptr<TActionResult>> FResults;
  uint16_t FSkillId = 10001;
  uint16_t FItemId = 0;
  uint8_t FItemSlot = 0;
  std::vector<TItemToss> FTossQueue;
  uint8_t FWeaponPose = 0;
  int32_t FMotionRow = 0;
  uint8_t FSlot = 0;
  uint8_t FActing = 0;
  uint8_t FReacting = 0;
  // Set by a result of kind 0 or a fall (also a miss).
  uint8_t FStruck = 0;
  uint8_t FHitPending = 0;
  // 60021 or 60031 when the fighter fell by a result of mode 1 or 2.
  uint16_t FDeathSkill = 0;
  uint8_t FGlazeSlot = 0;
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
  // A pick-up or mine gain: kind 25 HP, 26 SP, 66 attribute 66; 0 none.
  struct TFieldGain {
    uint8_t Kind = 0;
    int32_t Amount = 0;
  };
  std::array<TFieldGain, 3> FPickUpGains{};  // 1..2
  std::array<TFieldGain, 3> FMineGains{};    // 1..2
  // The animation state the fighter takes when it arrives in state 3.
  uint8_t FNextAnimState = 0;
  // --- Command check (command_check.cpp) ------------------------------------------------
  // The commanded fighter's chosen skill or item tried on this (clicked)
  // fighter: a refusal shows its text; a pass sends 50/1 or 50/2 and moves
  // the command on; with nothing chosen, a quick attack or a change of the
  // commanded fighter.
  void CheckUseSkill();
  // The chosen action by fighter category 0..6 (1 the player's character,
  // 2 a pet, 3 a partner, 4 a clone): what the skill picker shows.
  struct TActionRecord {
    uint8_t Kind = 0;
    uint8_t TargetSlot = 0;
    uint16_t ActionId = 0;
    uint16_t Extra = 0;
  };
  std::array<TActionRecord, 7> ActionRecords{};
  void ClearActionRecords() { ActionRecords.fill({}); }
  // HP gone and not shattered.
  bool IsDead() const;
  bool IsSkill18007WithItem() const { return FSkillId == 18007 && FItemId == 33036; }
  uint8_t FAttackerSlot = 0;
  uint8_t FKilled = 0;
  std::array<std::array<uint8_t, 6>, 7> FRemembered{};
  struct TPrimaryStatus {
    uint8_t Class = 0;
    uint16_t SkillId = 0;
    uint8_t Animated = 0;
  };
  std::array<TPrimaryStatus, 7> FStatus{};  // 1..6
  uint8_t FRedirect = 0;
  struct TSecondaryStatus {
    std::array<int32_t, 10> Value{};
    std::array<uint8_t, 10> Class{};
    std::array<uint16_t, 10> SkillId{};
    std::array<uint8_t, 10> Fourth{};
    std::array<uint8_t, 10> Level{};
  };
  TSecondaryStatus FStatus2;  // 1..9
  // Empties secondary status `entry` and takes its skill mark off; the
  // level stays (only the battle manager's status message sets it).
  void DropSecondaryStatus(size_t entry);
  struct TLastResult {
    uint8_t Count = 0;
    std::array<int32_t, 6> Value{};
    std::array<uint8_t, 6> Code{};
    std::array<uint8_t, 6> Sign{};
    std::array<uint8_t, 6> Extra{};
    std::array<uint8_t, 101> Missed{};
  };
  TLastResult FLastResult;
  uint8_t FCameraFollow = 0;
  struct TBattleLook {
    uint8_t LookByte = 0;
    std::array<uint8_t, 45> Digits{};
    uint8_t Tail = 0;
  };
  TBattleLook FBattleLook;
  // The state of the action being presented (the skill presentation's).
  uint8_t FYieldLights = 0;
  std::array<uint8_t, 2> FRoundPresentFlags{};
  int32_t FPresentA = -1;
  int32_t FPresentB = -1;
  struct TShownEffects {
    std::array<uint16_t, 6> Ids{};  // 1..5
    std::array<uint16_t, 2> Marked{};
    uint8_t Count = 0;
  };
  TShownEffects FShownEffects;
  uint8_t FCutInActive = 0;
  int32_t FCutInStep = 0;
  int32_t FCutInPrevStep = 0;
  uint32_t FCutInStart = 0;
  int32_t FSpecEffectBg = -1;
  int32_t FPathLength = 0;
  int32_t FPathCount = 0;
  std::array<TBattlePoint, 51> FPath{};
  std::array<uint8_t, 51> FPathBytes{};
  using TCellMap = std::array<uint8_t, 51 * 101>;  // [x * 101 + y]
  TCellMap FMoveMap{};
  TCellMap FAltMoveMap{};
  uint8_t FMoveForAction = 0;
  uint8_t FHasMoved = 0;
  uint8_t FHasMoved2 = 0;
  uint8_t FMovePending = 0;
  uint8_t FMoveFlag = 1;
  int32_t FWalkFromX = 0;
  int32_t FWalkFromY = 0;
  int32_t FWalkToX = 0;
  int32_t FWalkToY = 0;
  int32_t FStepDX = 0;
  int32_t FStepDY = 0;
  uint8_t FStepDir = 0;
  int32_t FClimbFrames = 0;
  uint8_t FStepActive = 0;
  uint8_t FWalking = 0;
  int32_t FFromHeight = 0;
  int32_t FStepsWalked = 0;
  uint8_t FMoveTargetX = 0;
  uint8_t FMoveTargetY = 0;
  mutable int32_t FHeightOffsetPx = 0;
  std::unique_ptr<TMLight> FActionLight;
  std::unique_ptr<TMLight> FDeathLight;
  std::unique_ptr<TMLight> FDeathLight2;
  uint8_t FLeaveAfterLight = 0;
  uint8_t FExtraLightOn = 0;
  std::unique_ptr<TMLight> FLeaveLight;
  std::unique_ptr<TMLight> FExtraLight;
  std::unique_ptr<TMLight> FRaisedLight;
  int32_t FFacingTarget = 0;
  int32_t FSecondTarget = 0;
  std::array<uint8_t, 4> FRoundFlags{};
  uint8_t FAutoSubMode = 0;
  std::unique_ptr<THuman> FCopyFigure;
  std::unique_ptr<THuman> FNpcFigure;
  uint8_t FStandBase = 0;  // 0, 80, 48 or 8
  uint8_t FLeaving = 0;
  int32_t FExitCellX = 0;
  int32_t FExitCellY = 0;
  int32_t FBlinkInterval = 0;
  double FBlinkTime = 0;
  uint8_t FBlinking = 0;
  std::string FActionPicName;
  int32_t FNpcFacePic = 0;
  int32_t FNpcFaceKind = 0;
  uint16_t FLookNpcId = 0;
  uint16_t FRobotId = 0;
  uint8_t FRaisedLightOn = 0;
  uint8_t FFloating = 0;
  uint8_t FRoundsInBattle = 0;
  std::array<uint8_t, 19> FRoundBlock{};
  struct TPickUpSlots {
    std::array<uint16_t, 6> Items{};
    uint8_t Count = 0;
  };
  TPickUpSlots FPickUps;
  uint8_t FMineCellX = 0;
  uint8_t FMineCellY = 0;
  uint8_t FMineLightOn = 0;
  uint8_t FResurrectLimit = 0;
  uint8_t FSplinterFrame = 0;
  uint8_t FShattered = 0;
  std::unique_ptr<TIconSurface> FIconSurface;
  uint8_t FServerMoveBonus = 0;
  uint8_t FNpcPose = 0;
  int32_t FResultMode = -1;
  int32_t FResultMode2 = -1;
  std::unique_ptr<TMLight> FLateLight;
  // The look an ended action returns the fighter to: its home look, or the
  // saved look while a stepper or another fighter's lock holds it.
  struct TLook {
    uint8_t Action = 0;
    double Speed = 0.16;
    uint8_t FrameSet = 0;
    uint8_t AnimState = 0;
  };
  TLook FHomeLook;
  TLook FSavedLook;
  uint8_t FLockSlot = 0;  // the slot whose action holds this fighter; 0 none
  // The appear lights a skill's pose starts over the fighter: shown while
  // AppearLightOn is set; a fighter with no HP left is hidden once the
  // second has passed its first frame; AppearPending ends both with it.
  uint8_t AppearLightOn = 0;
  uint8_t AppearPending = 0;
  std::unique_ptr<TMLight> AppearLight1;
  std::unique_ptr<TMLight> AppearLight2;

  // --- State the skill player reads and writes -----------------------------
  // This fighter's action of the round plays on the battle ground.
  uint8_t FGroundMode = 0;
  // A counter was charged to this fighter by the round's results; it may
  // still finish its action when it fell meanwhile.
  uint8_t FCounterTaken = 0;
  // The motion of the last ground-mode skill aimed at this fighter.
  uint16_t FIncomingMotion = 0;
  // The cell and level of the action being played (from the round results).
  uint8_t FStoredHitX = 0;
  uint8_t FStoredHitY = 0;
  uint8_t FStoredHitLevel = 0;
  // The mark over a fighter the commanded fighter's skill would reach (2 a
  // foe, 4 an ally, 1 a hidden one), its frame, and its head texts shown
  // while a fixed-view battle aims at it.
  uint8_t FTargetMark = 0;
  uint8_t FTargetMarkFrame = 0;
  uint8_t FShowHeadTexts = 0;
  // The reaction motion the blow that hit it plays (a motion index).
  uint16_t FHitMotion = 0;
  // Set by a departure that flees; the field cancels fleeing fighters'
  // actions.
  uint8_t FFleeing = 0;
  // The reaction step's flag, cleared when an action's effects restart.
  uint8_t FReactionStepFlag = 0;

  // --- The hit stage and the actor's step (skill_hit.cpp) -----------------
  // Charged to this fighter as an attacker by the round's results: an
  // amount taken back at the hit (recoil), and the HP that or a counter
  // (FCounterPending, FCounter2Pending) takes.
  uint8_t FRecoilPending = 0;
  uint16_t FPendingHp = 0;
  // The status bookkeeping the hit keeps for a target.
  uint8_t FStatusMark = 0;
  uint16_t FStatusSkill = 0;
  uint8_t FStatusState = 0;
  // A follow-up effect is due for the fighter (besides the player's list).
  uint8_t FFollowUpMark = 0;
  // The amounts shown over the fighter when its reaction closes (1..10), the
  // attribute and mode they change, and whether the last number was drawn.
  struct TAmountEntry {
    int32_t Amount = 0;
    uint8_t Shown = 0;
    uint8_t Active = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t GroundX = 0;  // the ground camera's x when it was shown
  };
  std::array<TAmountEntry, 11> FAmounts{};
  uint8_t FAmountAttr = 0;
  uint8_t FAmountMode = 0;
  uint8_t FNumberDrawn = 0;
  // Equipment looks (columns 1..6) restored when an action ends.
  struct TPendingLook {
    uint8_t Set = 0;
    uint16_t Item = 0;
  };
  std::array<TPendingLook, 7> FPendingLooks{};
  // The light over a summoned weapon ("S10080").
  std::unique_ptr<TMLight> FWeaponLight;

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
  // The owner's slot the last redirected status went to; 0 none.
  uint8_t FRedirectSlot = 0;
  // The figure flags statuses switch: the seal of class 53 on secondary
  // entry 7, and the companion flag that class 55 there and class 172 in
  // primary slot 3 clear when they go.
  uint8_t FSealFlag = 0;
  uint8_t FStatusCompanionFlag = 0;
  uint8_t FRoundMark = 0;
  uint8_t FRevivePending = 0;
  uint8_t FHoldMark = 0;  // from 50/11 to the end of the next action list
  uint8_t FBattleCried = 0;
  uint8_t FActionCastMode = 0;
  // An attribute change the fighter's skill animation applies when it ends.
  uint8_t FPendingAttrKind = 0;
  uint8_t FPendingAttrFlag = 0;
  uint16_t FPendingAttrValue = 0;
  uint8_t FPendingAttrSet = 0;
  uint8_t FGuardFlagA = 0;
  uint8_t FGuardFlagB = 0;
  uint8_t FGuardAddFlag = 0;
  uint16_t FGuardWord = 0;
  int32_t FGuardValue = 0;
  int32_t FGuardHpMark = 0;
  struct TPendingValue {
    uint8_t Kind = 0;  // 0: the slot is free
    int32_t Value = 0;
    uint16_t Word1 = 0;
    uint16_t Word2 = 0;
  };
  std::array<TPendingValue, 2> FPendingValues{};
  uint8_t FTransferKind = 0;
  int32_t FTransferValue = 0;
  uint16_t FTransferCellX = 0;
  uint16_t FTransferCellY = 0;
  // The status of group 2: effect code, skill and its round counter.
  uint8_t FGroup2Code = 0;
  uint16_t FGroup2Skill = 0;
  uint8_t FGroup2Counter = 0;

  // --- Placement and the frame's own steps (fight_hum_frame.cpp) ----------
  // The steps that later work fills are empty and say so beside their
  // definitions.
  void StepAutoWalk();
  void UpdateHeadTextFlags();
  void UpdateLastingEffects();
  void InitNpcExtras();
  // Takes part in the action being presented (a pet or partner starts
  // with its owner's flag).
  uint8_t FInvolved = 0;
  // A partner of the local player: its line-up position 1..4; 0 none.
  uint8_t FPetSlot = 0;
  // Set when the fighter gave its command this round (and at placement);
  // the round start clears it.
  uint8_t FRoundReport = 0;
  // --- Animation steppers (fight_hum_anim.cpp) ----------------------------
  // The second phase byte of the steppers (the split's sub-phase).
  uint8_t FStepPhase2 = 0;
  // The mark HoldPose stores for the fight test menus.
  uint8_t FTestMark = 0;
  // --- Hit numbers (hit_numbers.cpp) ---------------------------------------
  // The hit numbers are the damage numbers of the reaction step (per hit
  // 1..10: FHitHpNumbers/FHitSpNumbers the amounts, FHpNumberCameraX and
  // FHpNumberPos where they start, FHpNumberMode 0 arc or 1 rise,
  // FNumberDone 1 showing and 2 done, FHitApplied present). The drawing pass
  // advances them with StepHpNumber/StepSpNumber and frees the done ones.
  static constexpr int32_t kHitSlots = 10;
  // One digit drawing of a frame: scaled (arc) or natural size (rise).
  struct THitDraw {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Value = 0;
    bool Sp = false;  // the blue set, else the yellow-red one
    bool Scaled = false;
    uint16_t Percent = 100;
    uint8_t Class = 0;  // non-zero: the big set
  };
  struct THitFrame {
    std::array<THitDraw, 2 * kHitSlots> Draws{};
    int32_t Count = 0;
  };
  // One frame of the hit numbers: advances the slots of the motion's
  // layout, frees the finished ones and answers what to draw.
  THitFrame StepHitNumbers();
  // StepHitNumbers, drawn; nothing while the fighter is not shown.
  void DrawHitNumbers();
  // A finished hit's amounts and progress go; it stays done (2) so the
  // reaction step, whose hit times stay passed, does not show it again.
  void FreeHitNumber(int32_t slot);
  // --- Automatic choice (auto_choice.cpp) -------------------------------
  // The automatic target fighter slot and element slot (0 none), the
  // state of the route toward the fixed target, and whether the fixed
  // target was handled this round.
  int32_t FAutoTargetSlot = 0;
  int32_t FAutoTargetElement = 0;
  uint8_t FAutoRouteState = 0;
  uint8_t FAutoFixedDone = 0;
  // --- Fighter changes of the server (battle/flow/fighter_changes.cpp) ------
  uint8_t FReadyMark = 0;
  uint8_t FRemovedMark = 0;
  uint8_t FDamageMark = 0;
  // Kept from the fighter's entry: played as <name>.ogg when it escapes.
  std::string FVoiceName;
  // Set while the fighter may not leave at once when it escapes down.
  uint8_t FEscapeHold = 0;
  // The skill whose aura the fighter shows, and the aura's code.
  uint16_t FAuraSkill = 0;
  uint8_t FAuraCode = 0;
  // 255 asks for the status icons to be drawn anew.
  uint8_t FStatusIconsShown = 0;
  struct TCellMark {
    uint8_t X = 0;
    uint8_t Y = 0;
    uint16_t Skill = 0;
  };
  std::vector<TCellMark> FCellMarks;
  // --- Battle notices (battle/flow/battle_notices.cpp) ------------------------
  uint8_t FChangeMark = 0;
  int32_t FTimerValue = 0;
  uint8_t FTimerOn = 0;
  uint32_t FTimerStart = 0;  // tick count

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
  // The look effect of a mark's skill (the skill record's tint byte) that
  // the figure drawing applies, and the skill that set it.
  uint8_t FLookEffect = 0;
  uint16_t FLookEffectSkill = 0;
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
  // --- The targets' reactions and their hit results (skill_reactions.cpp) ---
  // A counter with motion 60011 (or 65090) is due against this fighter.
  uint8_t FCounterPending = 0;
  uint8_t FCounter2Pending = 0;
  // The companion variant mode of the fighter's skills; -1 none.
  int32_t FSkillVariant = -1;
  // Set: this fighter's numbers show on its owner.
  uint8_t FOwnerLink = 0;
  // Per hit 1..10: the HP and SP amounts, where and when (the ground
  // camera's x) their numbers start, 0 arc or 1 rise, 0 none / 1 due /
  // 2 finished, and whether the hit's results were applied.
  std::array<int32_t, 11> FHitHpNumbers{};
  std::array<uint16_t, 11> FHitSpNumbers{};
  std::array<TBattlePoint, 11> FHpNumberPos{};
  std::array<TBattlePoint, 11> FSpNumberPos{};
  std::array<int32_t, 11> FHpNumberCameraX{};
  std::array<int32_t, 11> FSpNumberCameraX{};
  std::array<uint8_t, 11> FHpNumberMode{};
  std::array<uint8_t, 11> FSpNumberMode{};
  std::array<uint8_t, 11> FNumberDone{};
  std::array<uint8_t, 11> FHitApplied{};
  // A hurt pose blends from the reaction's previous frame into its current
  // one: on/off, the level, and the tick the blend started (0: not yet).
  uint8_t FPoseBlend = 0;
  int32_t FPoseBlendLevel = 0;
  double FPoseBlendClock = 0;
  // Each number's counter and its last arc height, and the drawn y of an
  // arcing one.
  struct TNumberProgress {
    int32_t Counter = 0;
    int32_t Height = 0;
  };
  std::array<TNumberProgress, 11> FHpNumberProgress{};
  std::array<TNumberProgress, 11> FSpNumberProgress{};
  std::array<int32_t, 11> FHpNumberY{};
  std::array<int32_t, 11> FSpNumberY{};
  int32_t FHitHpTotal = 0;
  uint16_t FHitSpTotal = 0;
  int32_t FHpBeforeHit = 0;
  uint16_t FSpBeforeHit = 0;
  // What the health display of the receiving fighter shows for the hit.
  int32_t FShownHpBefore = 0;
  int32_t FShownSpBefore = 0;
  int32_t FShownHpAfter = 0;
  int32_t FShownSpAfter = 0;
  uint8_t FNumbersReady = 0;
  // --- Overlays (fighter_overlays.cpp; the field's in field_overlays.cpp) ----
  // The companion figure standing with the fighter, drawn in its pose.
  void DrawCompanion();
  // The side icon, with the guild's emblem beside it, over the fighter
  // standing at (x, y) in a city battle.
  void DrawSideEmblem(int32_t x, int32_t y);
  // The screen point of the fighter's cell record; ERangeError off the grid.
  void CellScreenPoint(int32_t& x, int32_t& y) const;
  // Set once the fighter moved by the server's word: no automatic command,
  // no side icon.
  uint8_t FAutoHold = 0;
  // The HP bar shows over the fighter.
  uint8_t FShowHpBar = 1;
  // The commanded fighter's target marks are hidden.
  uint8_t FMarksHidden = 0;
  // The companion figure (none: nullptr) and the NPC it shows (0: a copy of
  // the fighter).
  std::unique_ptr<THuman> FCompanion;
  uint16_t FCompanionNpcId = 0;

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

 private:
  // Channel 0, 1, then 2..6.
  std::array<TFightChannelPtr, kChannels> FChannels;
};

// The skill is in the skill table and its motion in the motion table
// (skill_levels.cpp): an item may call on it in battle.
bool SkillHasMotion(uint16_t skillId);
