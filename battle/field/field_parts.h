#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/scene_element_placed.h"

// The objects a battle field makes and frees with itself. Each holds its
// creation state; the operations the later battle work fills are declared
// here with empty bodies so the field's life cycle is complete already.

// The cell-marker object; it also draws the hover marker (filled by the
// cell-marker drawing).
class TShowChip {
 public:
  int32_t HoverX = -1;
  int32_t HoverY = -1;
  void DrawBlankChip(int32_t /*x*/, int32_t /*y*/) {}
};

// The items lying on the grid (filled by the field-item messages).
class TbattleFieldItemManager {
 public:
  int32_t Count = 0;
  void RemoveTakenItems() {}
};

// The field's weather (filled by the battle weather).
class TRz_FieldWeather {
 public:
  uint8_t Kind = 0;
  bool Active = false;
  void Update() {}
};

// One skill action played on the field; the slot owns it. The stages that
// present the action come with the skill animation work: until then a
// skill ends in its first step.
class TGY_Skill {
 public:
  uint8_t Finished = 0;
  uint8_t Started = 0;
  uint16_t SkillId = 0;
  uint16_t MotionIndex = 0;
  uint32_t AttackerSlot = 0;
  uint32_t TargetSlot = 0;
  uint8_t Phase = 1;
  void Step() { Finished = 1; }
  // A departure cut short still takes its fighter out of the battle.
  void LeaveOnCancel();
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
  uint8_t GateOccupied = 0;
  uint8_t AnimationMode = 0;
  // The hit animation: HitReaction (pending), HitStart and HitWait of the
  // placed element start it; it then runs 500 ms from HitActiveStart
  // (frame time), shaking the building sideways when ShakesWhenHit is set.
  uint8_t HitActive = 0;
  uint32_t HitActiveStart = 0;
  uint8_t ShakesWhenHit = 0;
  int32_t HitShakeX = 0;
  // The name of the building NPC placed on the element (empty: none).
  std::string NpcName;
};
