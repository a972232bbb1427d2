#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/light.h"
#include "battle/fighters/floating_number.h"
#include "world/scene_element_placed.h"

class TFightHum;
class TLight;

// The objects a battle field makes and frees with itself. Each holds its
// creation state; the operations the later battle work fills are declared
// here with empty bodies so the field's life cycle is complete already.

// The cell-marker object; it also draws the hover marker.
class TShowChip {
 public:
  int32_t HoverX = -1;
  int32_t HoverY = -1;
  // The battle ground's blank grid: the "none" picture at the field pixel,
  // while the developer grid overlay is shown (show_chip.cpp).
  void DrawBlankChip(int32_t x, int32_t y) const;

  // --- The marker pictures (show_chip.cpp) ---------------------------------
  static constexpr int32_t kKinds = 15;  // marker kinds 0..14
  static constexpr uint8_t kHoverKind = 11;
  // Looks up (loading from the packs when needed) the picture of each marker
  // kind; a kind without a picture keeps -1.
  TShowChip();
  // The picture with its top-left corner at the field pixel, less the
  // camera; nothing without a battle field or a picture.
  void DrawPicture(int32_t x, int32_t y, int32_t picture) const;
  // The marker picture of the kind; nothing for a kind without one.
  void DrawChip(int32_t x, int32_t y, uint8_t kind) const;
  int32_t Picture(uint8_t kind) const { return kind < kKinds ? Pictures[kind] : -1; }
  std::array<int32_t, kKinds> Pictures{};
};

// The items lying on the grid (filled by the field-item messages).
class TbattleFieldItemManager {
 public:
  // Items the local player obtained in this battle (23/203).
  int32_t Count = 0;
  void CountBattlePickUp() { ++Count; }
  // Frees every record a fighter picked up (field_items.cpp).
  void RemoveTakenItems();
  // The first free record 1..15 takes the item on the cell; 0 for an item
  // the item table does not know or a full manager.
  int32_t AddItem(uint16_t itemId, uint8_t x, uint8_t y);
  // 11/13 sub-code 1: a count, then per item its id, cell and two unused
  // bytes. The icon stands 32 pixels into its cell.
  void RevAddItems(std::string_view payload);
  // The record of the item on the key cell (any cell of a building standing
  // on the item's cell); -1 when none.
  int32_t FindItem(int32_t keyX, int32_t keyY) const;
  // 11/13 sub-code 2: the item on the key cell is taken; it stays drawn
  // until the fighter's action ends.
  void RevTakeItem(std::string_view payload);
  // Records 1..15 (0 is never used); ItemId 0 is a free record.
  struct TFieldItem {
    uint16_t ItemId = 0;
    uint8_t Visible = 1;
    int16_t ScreenX = 0;  // field pixel of the picture's top-left corner
    int16_t ScreenY = 0;
    uint8_t CellX = 0;
    uint8_t CellY = 0;
    int32_t Picture = 0;
    uint8_t Taken = 0;
  };
  static constexpr int32_t kRecords = 16;
  std::array<TFieldItem, kRecords> Items{};
  // The icon of record r (1..15, visible) with its top-left corner at
  // (x, y); nothing for another record (field_draw.cpp).
  void DrawItem(int32_t x, int32_t y, int32_t r) const;
};

// The field's weather, switched by the server (53/26): small animated
// pictures scattered over random cells of the battle scene, a translucent
// wash over the frame, lightning flashes for kind 2 and a wave over the whole
// frame for kind 1 (field_weather.cpp). The picture count is thinned while a
// weather skill's level is low; each round start takes one level.
class TRz_FieldWeather {
 public:
  TRz_FieldWeather();
  ~TRz_FieldWeather();
  TRz_FieldWeather(const TRz_FieldWeather&) = delete;
  TRz_FieldWeather& operator=(const TRz_FieldWeather&) = delete;

  // The battle-scene record (1..700) over whose cells the weather scatters
  // its pictures; 0 none. SetScene takes a record of the loaded table that
  // holds a scene number and otherwise keeps the one it has.
  int32_t SceneIndex = 0;
  void SetScene(int32_t index);

  uint8_t Kind = 0;  // 0 none, 1 heat (shimmer and wave), 2 storm (lightning)
  // The weather's level: each round start takes one while it is above 0.
  uint8_t RoundsLeft = 0;
  uint16_t SkillId = 0;  // 0 none; only ids of the skill table
  // Scattered pictures in use: Lights[1..LightCount]; Lights[0] is a spare.
  uint8_t LightCount = 0;
  std::vector<std::unique_ptr<TMAlphaLight>> Lights;
  int32_t FlashInterval = 0;  // ms between main flashes
  double FlashTime = 0;       // tick counts of the last main flash and flickers
  double FlickerTimeA = 0;
  double FlickerTimeB = 0;
  std::unique_ptr<TMAlphaLight> Overlay;  // the shimmer of kind 1
  int32_t WavePhase = 0;                  // 0..159
  int32_t WaveAmplitude = 20;
  int32_t WaveBand = 80;
  int32_t WaveStep = 1;
  int32_t OverlayX = 0;
  int32_t OverlayY = 0;
  int32_t OverlayBlend = 8;
  int32_t WaveStrength = 40;
  int32_t WashAlpha = 10;

  // Kind, level and skill back to none; the pictures freed and one fresh
  // spare at index 0.
  void Reset();
  void FreeLights();
  uint8_t GetKind() const { return Kind; }
  // Only 0, 1 and 2 are taken.
  void SetKind(uint8_t kind);
  uint8_t GetLevel() const { return RoundsLeft; }
  void SetLevel(uint8_t level) { RoundsLeft = level; }
  uint16_t GetSkill() const { return SkillId; }
  // Ids the skill table does not know are ignored.
  void SetSkill(uint16_t id);
  // How many pictures the scene and the skill allow now (0 without weather).
  int32_t WantedLights() const;
  // Appends picture i (= LightCount + 1) and places it; on failure it is
  // freed again and the count stays.
  bool AddLight(int32_t i);
  // Starts picture i over a random usable chip of the scene; false when ten
  // tries find none or the kind has no pictures.
  bool PlaceLight(int32_t i);
  // Draws the scattered pictures under the camera, adding the missing ones
  // and recycling those that ended.
  void UpdateLights(int32_t cameraX, int32_t cameraY);
  // The overlay of kind 1, the lightning of kind 2.
  void DrawFlashes();
  // The frame's weather layer: pictures, wash, flashes (kinds 1 and 2).
  void Draw(int32_t cameraX, int32_t cameraY);
  // Kind 1: the whole frame bent by a moving wave.
  void DrawWave();

 private:
  // The skill is strong enough for the full layer: level 2 or more and
  // twice the skill's weather scale at least the level.
  bool SkillHolds() const;
};

// One skill action of one fighter against its main target, from the
// action slot's start until it declares itself finished (skill_player.cpp).
// It pays the skill's costs, sets up the presentation from the skill's
// motion and steps it each frame; the outcome was decided by the server.
// Fighters are reached through the running field by slot, never kept by
// pointer: a slot above 100 raises RangeError.
//
// The presentation stages (the hit, the ground path, lights, motions,
// sounds, screen effects, the actor's step and the reactions) are named
// steps that do nothing yet, except that the actor's motion runs through
// its frames (one a step) so that an action ends.
class TGY_Skill {
 public:
  static constexpr int kColumns = 11;  // screen-effect columns 0..10
  static constexpr int kSlots = 101;   // fighter slots 0..100

  // Builds, pays and starts the action; a skill or motion that is not
  // known, or a fallen actor (except the basic attacks and the departure
  // 60041), finishes at once without cost.
  TGY_Skill(uint32_t attackerSlot, uint32_t targetSlot, uint16_t skillId);
  // Puts actor and main target back into their resting poses.
  ~TGY_Skill();
  TGY_Skill(const TGY_Skill&) = delete;
  TGY_Skill& operator=(const TGY_Skill&) = delete;

  uint8_t Finished = 0;
  uint8_t Started = 0;
  uint16_t SkillId = 0;
  uint16_t MotionIndex = 0;
  uint16_t SkillIndex = 0;
  uint16_t HitMotionId = 0;
  uint16_t HitMotionIndex = 0;
  // The drawing-order item that stands for the fighters (the first 1 of
  // the motion's light channels), for the motion and its reaction motion.
  uint8_t FirstHitFrame = 0;
  uint8_t FirstHitFrameOfHitMotion = 0;
  uint8_t AttackerStage = 0;
  uint8_t AttackerSide = 0;
  uint8_t TargetSide = 0;
  uint32_t AttackerSlot = 0;
  uint32_t TargetSlot = 0;
  // Tick counts (ms) at the start: the time bases of IsDue and IsDue2.
  double StartTick = 0;
  double StartTick2 = 0;
  // 1 before the hit, 2 targets reacting, 3 results applied, 4 a target
  // closed its reaction, 0 finished.
  uint8_t Phase = 0;
  std::array<uint8_t, kColumns> ColumnFlags{};
  int32_t ShakeOffsetX = 0;
  int32_t ShakeOffsetY = 0;
  std::array<double, kColumns> ColumnStartTick{};
  std::array<uint8_t, kColumns> ColumnTimerStarted{};
  uint8_t AfterImageState = 0;
  uint8_t Darkening = 0;
  uint8_t Brightening = 0;
  std::array<std::unique_ptr<TLight>, kSlots> SlotLights;
  std::array<uint8_t, kSlots> SlotPending{};
  uint8_t CounterShown = 0;

  struct TOffset {
    int32_t X = 0;
    int32_t Y = 0;
  };
  // Where the action plays relative to the actor: none for target kind 12;
  // toward the target for the position rules 1, 3 and 5 (target kinds 1
  // and 2 only); else the distance, 570 less across sides.
  TOffset ActionOffset() const;

  void StartSkill();
  void ResetEffects();
  // Once a frame from the action slot.
  void Step();
  void SetupAction(TOffset offset);
  void SetupReaction(uint32_t slot, uint16_t motionIndex);
  void MarkSkillArea();
  // A trigger of 1..100 is a motion frame, any other value milliseconds
  // since the start (tick counts wrap).
  bool IsDue(int32_t frame, uint32_t value) const;
  bool IsDue2(int32_t frame, uint32_t value) const;
  // The motion's screen-effect column c in its window; false for a column
  // the motion does not have. A millisecond window of a column above 10
  // raises RangeError (the timers are for 0..10).
  bool IsColumnActive(int32_t column, int32_t frame);
  void FinishTargetReaction(uint32_t slot);
  void FinishSkill();
  // A departure cut short still takes its fighter out of the battle.
  void LeaveOnCancel();

  // --- Presentation stages ---------------------------------------------------
  // The hit and the actor's own step (skill_hit.cpp).
  void LandHit();
  void StepGround();
  // Ground mode: the ground's camera path from the skill's motion, mirrored
  // for an actor on side 1.
  void LoadGroundPath();
  // Ground mode, each frame: idle fighters of sides 1, 2 and 4 are drawn
  // shifted into the ground's view.
  void PlaceOnGround();
  TOffset GroundStepPoint() const;
  // The motion's screen-effect columns 1..10 at the actor's frame: kind 1
  // shakes the field, 2 fades it toward dark and back, 3 starts the actor's
  // afterimage trail; other kinds do nothing.
  void StepColumns(int32_t frame);
  // One step of the fade of a column in state 2.
  void FadeStep(int32_t column);
  void StartShake();
  void FollowCamera();
  // Runs the actor's motion one frame a step and ends the skill once its
  // frames are done.
  void StepAttacker();
  void FollowActionMotion();
  void StepFollowUps();
  void StepPlain();
  void RefreshWeaponLook(int32_t column, uint32_t slot);

  // The effect lights (skill_lights.cpp).
  void PrepareActionLights(uint8_t side, TOffset at, TOffset offset);
  void PrepareReactionLights(uint32_t slot, uint16_t motionIndex);
  void ClearActionLights(uint32_t slot);
  void StepReactionLights(uint32_t slot);
  // --- skill_lights.cpp ---
  // Turns the actor toward the main target (its own facing when it aims at
  // itself) and the main target back toward the actor; the action motion's
  // preparation takes the same facings.
  void FaceActorAndTarget();
  // The counter lights from the entry of a motion index; the one-slot form
  // takes the counter motion 60011 (65090, the second kind, passes its own).
  void PrepareCounterLights(uint32_t slot, uint16_t motionIndex);

  // The motions of actor and targets (skill_motions.cpp).
  void PrepareActionMotion(uint8_t side, TOffset at, TOffset offset);
  void PrepareReactionMotion(uint32_t slot, uint16_t motionIndex);
  // --- skill_motions.cpp ---------------------------------------------------
  // The first kind of counter; the second plays 65090.
  static constexpr uint16_t kCounterMotionId = 60011;
  // The counter motion of an entry (a motion index) for the actor in the
  // slot; the one-argument form plays the first kind's entry.
  void PrepareCounterMotion(uint32_t slot, uint16_t motionIndex);
  // The actor's facing toward the main target from their figure points
  // (its own pose's facing for a skill aimed at itself, or with no target);
  // a main target still standing is turned toward the actor.
  // The actor's facing toward the main target at the start of a skill (the
  // main target turned back); the motion's rules add the fixed view, the
  // stored direction and leave a fallen target as it lies.
  uint8_t ActionFacing(TFightHum& actor, TFightHum* target, TOffset from, TOffset to,
                       bool motionRules = true) const;

  // The sounds and voices (skill_sounds.cpp).
  void PrepareActionSounds(uint8_t side, TOffset at, TOffset offset);
  void PrepareReactionSounds(uint32_t slot, uint16_t motionIndex);
  // The counter members load the actor in slot from the counter motion
  // (60011, or 65090 for the second kind) of that index.
  void PrepareCounterSounds(uint32_t slot, uint16_t motionIndex);
  void ClearActionSound(uint32_t slot);
  void ClearReactionSound(uint32_t slot);
  void StepReactionSound(uint32_t slot);

  // The targets' reactions and hit results (skill_reactions.cpp).
  void PrepareTargets();
  // The reaction a struck fighter plays (its ReactionMotionId set, its hit
  // marks kept): the motion entry to prepare, 0 none, -1 when the fighter
  // takes no part (no reaction, no follow-up).
  int32_t ChooseReaction(uint32_t slot);
  void MarkFollowUp(uint32_t slot);
  void ApplyFollowUp(uint32_t slot);
  void StepReaction(uint32_t slot);
  // A target's hit steps start over for the result about to be applied
  // (which spreads its amounts over them).
  static void ClearHitSteps(TFightHum& hit);
  void SetFinished(uint8_t value) { Finished = value; }

 private:
  // The basic attacks 60001, 60002 and 60047.
  bool IsBasic() const;
  uint32_t Elapsed(double since) const;
};

// Puts the fighter of a slot back into its resting pose on its cell at the
// end of an action; a slot without a fighter (or no field) is left alone.
void RestoreFighterPose(int32_t slot);

// The entry pause of a fighter: done in its third frame. A fighter entering
// with no HP shows the fallen action meanwhile; the pause ends by restoring
// the fighter's pose.
class TEnterFight {
 public:
  explicit TEnterFight(uint32_t slot);
  ~TEnterFight();
  TEnterFight(const TEnterFight&) = delete;
  TEnterFight& operator=(const TEnterFight&) = delete;
  uint32_t Slot = 0;
  uint8_t Step = 1;
  bool IsDone() const { return Step >= 3; }
  void StepOnce() {
    if (Step < 3) ++Step;
  }
};

// A fighter slot's action slot: dispatches the one action its fighter
// performs (entry 38, departures 39 and 258, any other kind a skill). It
// reaches its fighter through the running field by slot, never by pointer.
class TAttack {
 public:
  explicit TAttack(uint8_t slot) : Slot(slot) {}
  ~TAttack();
  TAttack(const TAttack&) = delete;
  TAttack& operator=(const TAttack&) = delete;
  // Made and freed with the field's fighters, their blocks kept with theirs.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
  uint8_t Slot = 0;
  uint16_t ActionKind = 0;
  std::unique_ptr<TEnterFight> EnterFight;
  std::unique_ptr<TGY_Skill> Player;

  // Raises RangeError for a kind above 16 bits or a target outside 0..100,
  // before anything changes, so a refused start leaves the slot as it was.
  void StartAction(int32_t kind, int32_t targetSlot);
  // No action, or no player for a skill kind, counts as done.
  bool IsActionDone() const;
  // Ends the running action; a departure makes its fighter leave first.
  void CancelAction();
  void StepAction();
  // Once per frame: frees a finished action, then steps what runs.
  void UpdateAction();
};

// A building, gate or ground part placed on the battle field: the placed
// scene element with the battle's own state of it.
class TFieldElement : public TSetSceElement {
 public:
  using TSetSceElement::TSetSceElement;
  // Every battle makes and frees all 201: their blocks are kept.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
  static constexpr int kMaxCells = 30;
  uint16_t BuildingId = 0;
  uint16_t BaseTemplate = 0;
  uint16_t Level = 0;
  int16_t AnchorX = 0;
  int16_t AnchorY = 0;
  uint16_t CellCount = 0;
  std::array<std::array<int16_t, 2>, kMaxCells> Cells{};
  uint8_t WidthCells = 0;
  uint8_t HeightCells = 0;
  uint8_t Side = 0;
  uint16_t MaxDurability = 0;
  uint16_t ShownDamage = 0;
  uint16_t Change = 0;
  uint8_t DamageRose = 0;
  uint8_t DamageDisplay = 0;
  uint8_t DurabilityFlag = 0;
  uint8_t Shown = 0;
  uint8_t Sunk = 0;
  uint8_t Hover = 0;
  uint8_t Covering = 0;
  uint8_t BlastPending = 0;
  // The blast light has waited out its delay after the fall.
  uint8_t ExplosionStarted = 0;
  uint8_t GateOccupied = 0;
  // The hit animation: HitReaction (pending), HitStart and HitWait of the
  // placed element start it; it then runs 500 ms from HitActiveStart
  // (frame time), shaking the building sideways when ShakesWhenHit is set.
  uint8_t HitActive = 0;
  uint32_t HitActiveStart = 0;
  uint8_t ShakesWhenHit = 0;
  int32_t HitShakeX = 0;
  // Drawn in the speaker close-up too.
  uint8_t CloseUp = 0;
  // The name of the building NPC placed on the element (empty: none).
  std::string NpcName;
  // The NPC the element is called by (0: its number), and how its hit
  // numbers move (0 jump, 1 rise).
  uint16_t NpcId = 0;
  uint8_t HitNumberMode = 0;

  // The bar shows the battle's durability.
  uint16_t BarMaximum() const override { return MaxDurability; }
  uint16_t BarLost() const override { return ShownDamage; }

  // --- Hit numbers and floating texts (element_numbers.cpp) ----------------
  // Two numbers jump (mode 0) or rise (mode 1) off the building once it is
  // hit: number 1 in "Num_YellowRed10_2", number 2 in "Num_Blue10_1". Start
  // points are field pixels without the camera; the ground's view x of the
  // start keeps them in place while the ground scrolls.
  struct THitNumber {
    uint16_t Value = 0;  // 0: not shown
    uint8_t Mode = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Counter = 0;
    int32_t Height = 0;  // the drawn y of a jumping number
  };
  uint8_t HitState = 0;  // 0 none, 1 showing, 2 finished
  uint8_t HitStarted = 0;
  std::array<THitNumber, 3> HitNumbers{};  // 1..2
  int32_t HitGroundX = 0;
  std::vector<std::unique_ptr<TNumber>> Numbers;

  // Shows the value as number 1 (or 2) from the field pixel.
  void StartHitNumber(int32_t n, uint16_t value, uint8_t mode, int32_t x, int32_t y,
                      int32_t groundX);
  // One frame of both numbers, drawn; cleared when they finish.
  void DrawHitNumbers();
  // One frame of number 1 or 2 (RangeError for another).
  void StepHitNumber(int32_t n);
  // The scale of jumping numbers in per cent at number 1's counter; 0 not
  // drawn yet.
  static int32_t HitNumberPercent(int32_t counter);
  // A floating text or number from start to end; one starting at the same
  // y as the last one waits 200 ms longer than it.
  void AddNumber(const std::string& text, uint8_t style, int32_t startX, int32_t startY,
                 int32_t endX, int32_t endY, double speed, uint8_t colour);
  void DrawNumbers();
  // Steps every number with the field's camera, last first; an arrived one
  // (or one whose step fails) is freed.
  void UpdateNumbers();
};
