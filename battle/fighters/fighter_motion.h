#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "battle/rules/battle_point.h"

// A reach map made on first write: a field holds 101 fighters and most never
// move, so a map that was never written costs no memory and reads as zeros
// everywhere, as a fresh one would.
class TOnDemandCellMap {
 public:
  using Map = std::array<uint8_t, 51 * 101>;  // [x * 101 + y]

  TOnDemandCellMap() = default;
  TOnDemandCellMap(TOnDemandCellMap&&) noexcept = default;
  TOnDemandCellMap& operator=(TOnDemandCellMap&&) noexcept = default;

  Map& Made() {
    if (!map_) map_ = std::make_unique<Map>();
    return *map_;
  }
  const Map& Read() const { return map_ ? *map_ : Zeros(); }
  bool IsMade() const { return map_ != nullptr; }

  operator Map&() { return Made(); }
  operator const Map&() const { return Read(); }
  uint8_t& operator[](size_t i) { return Made()[i]; }
  uint8_t operator[](size_t i) const { return Read()[i]; }
  void fill(uint8_t value) { Made().fill(value); }
  uint8_t* data() { return Made().data(); }
  friend bool operator==(const TOnDemandCellMap& a, const Map& b) { return a.Read() == b; }

 private:
  static const Map& Zeros() {
    static const Map zeros{};
    return zeros;
  }
  std::unique_ptr<Map> map_;
};

// A fighter's movement: the animation steppers, the reach maps, the path
// and the walk, and what it finds on the cells it walks to
// (fight_hum_anim.cpp, move_range.cpp, walk_path.cpp).
struct TFighterMotion {
  uint8_t FAnimState = 0;  // 0 none .. 9 (the steppers)
  // Set by the developers' action list; nothing reads it yet.
  uint8_t FMotionStyle = 0;
  double FStepTime = 0;
  uint8_t FStepPhase = 0;
  std::array<TBattlePoint, 6> FStepPoints{};
  uint8_t FSplitCellX = 0;
  uint8_t FSplitCellY = 0;
  // A pick-up or mine gain: kind 25 HP, 26 SP, 66 attribute 66; 0 none.
  struct TFieldGain {
    uint8_t Kind = 0;
    int32_t Amount = 0;
  };
  std::array<TFieldGain, 3> FPickUpGains{};  // 1..2
  std::array<TFieldGain, 3> FMineGains{};    // 1..2
  // The animation state the fighter takes when it arrives in state 3.
  uint8_t FNextAnimState = 0;
  int32_t FPathLength = 0;
  int32_t FPathCount = 0;
  std::array<TBattlePoint, 51> FPath{};
  std::array<uint8_t, 51> FPathBytes{};
  using TCellMap = TOnDemandCellMap::Map;
  TOnDemandCellMap FMoveMap;
  TOnDemandCellMap FAltMoveMap;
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
  uint8_t FLeaving = 0;
  int32_t FExitCellX = 0;
  int32_t FExitCellY = 0;
  struct TPickUpSlots {
    std::array<uint16_t, 6> Items{};
    uint8_t Count = 0;
  };
  TPickUpSlots FPickUps;
  uint8_t FMineCellX = 0;
  uint8_t FMineCellY = 0;
  uint8_t FMineLightOn = 0;
  uint8_t FServerMoveBonus = 0;
  // --- Animation steppers (fight_hum_anim.cpp) ----------------------------
  // The second phase byte of the steppers (the split's sub-phase).
  uint8_t FStepPhase2 = 0;
  // The mark HoldPose stores for the fight test menus.
  uint8_t FTestMark = 0;
};
