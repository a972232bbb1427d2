#pragma once
#include <array>
#include <cstdint>

class TFightHum;

// What a fighter asks of the battle field that holds it. The field answers by
// deriving from this view and installing itself while it exists; without a
// field every question gets the neutral answer written beside it.
class TFighterField {
 public:
  struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
  };
  // A building element standing on a cell.
  struct TBuildingOnCell {
    bool Present = false;
    bool Destroyed = false;
    uint16_t BuildingId = 0;
    int32_t MaxHp = 0;
    int32_t Damage = 0;
  };

  virtual ~TFighterField() = default;

  // --- Field flags ----------------------------------------------------------
  virtual bool HideNames() const { return false; }
  // The unit (kind 7) whose head texts show only under the mouse; 0 none.
  virtual uint16_t HiddenUnit() const { return 0; }
  // The fixed-view formation (FHoverMode) and the header flag.
  virtual bool HoverMode() const { return false; }
  virtual bool HeaderFlag() const { return false; }
  virtual uint8_t BattleKind() const { return 0; }
  // The battle scene's number (59003 and 59004 shatter bodies).
  virtual uint16_t SceneNumber() const { return 0; }
  virtual bool IsCityWarBattle() const { return false; }
  virtual bool InCommandPhase() const { return false; }
  virtual bool FighterActing() const { return false; }
  // The side the spectator watches.
  virtual uint8_t WatchedSide() const { return 0; }
  // The slot being commanded; 0 none.
  virtual int32_t CommandedFighter() const { return 0; }
  // The fighter of a slot 0..100; nullptr outside.
  virtual TFightHum* Fighter(int32_t /*slot*/) const { return nullptr; }
  virtual bool IsChoosingTarget() const { return false; }
  virtual bool IsSoldier(int32_t /*slot*/) const { return false; }
  // The fighter a clone copies; 0 when it is not on the field.
  virtual int32_t CloneOwnerIndex(int32_t /*slot*/) const { return 0; }

  // --- Cells and the camera -------------------------------------------------
  // The ground pixel of a cell's centre.
  virtual TPoint BattleCellToScreen(int32_t x, int32_t y) const { return {x, y}; }
  // The cell under a ground pixel; (-1, -1) off the grid.
  virtual TPoint ScreenToBattleCell(int32_t x, int32_t y) const {
    (void)x;
    (void)y;
    return {-1, -1};
  }
  // The battle ground exists, and whether it is shown.
  virtual bool GroundExists() const { return false; }
  virtual bool GroundShown() const { return false; }
  // The battle camera's origin (ground pixels).
  virtual TPoint CameraOrigin() const { return {}; }
  virtual TPoint MouseCell() const { return {-1, -1}; }
  // The drawing lift of a cell's height (negative upward); 0 off the grid.
  virtual int32_t CellHeightOffset(int32_t /*x*/, int32_t /*y*/) const { return 0; }
  // The cell is in reach of the commanded fighter's chosen skill at its
  // effective level; false until the range rules answer.
  virtual bool InChosenSkillRange(int32_t /*x*/, int32_t /*y*/) const { return false; }
  // The slot standing on a cell; 0 none.
  virtual int32_t FighterAt(int32_t /*x*/, int32_t /*y*/) const { return 0; }
  // The cell where a shattered body lies in battle kinds 8 and 9.
  virtual bool ReportsShatteredCell(int32_t /*x*/, int32_t /*y*/) const { return false; }
  virtual TBuildingOnCell BuildingAt(int32_t /*x*/, int32_t /*y*/) const { return {}; }
  // The fighter's head point (ground pixels less the camera).
  virtual TPoint HeadPoint(int32_t slot) const {
    (void)slot;
    return {};
  }
  // --- Item skills and guards (skill_levels.cpp) ------------------------------
  // The slot of a shown pet or partner with this id and owner; 0 none.
  virtual int32_t PetIndexByOwner(uint32_t /*id*/, uint32_t /*ownerId*/) const { return 0; }
  // A fighter of this body size on the actor cell may aim the skill at this
  // level at the target cell; false without a field.
  virtual bool SkillReaches(uint8_t /*bodySize*/, int32_t /*ax*/, int32_t /*ay*/, int32_t /*tx*/,
                            int32_t /*ty*/, uint16_t /*skillId*/, int32_t /*level*/) const {
    return false;
  }

  // --- Move range and walking (move_range.cpp, walk_path.cpp) --------------
  using TMoveMap = std::array<uint8_t, 51 * 101>;  // [x * 101 + y]
  // The fighter's pass map: 0 free, 255 blocked. Neutral: the map stays.
  virtual void BuildPassMap(const TFightHum& /*f*/, TMoveMap& /*map*/) {}
  // Offers the four neighbours of (x, y), whose height level is given, a
  // cost from it. Neutral: nothing.
  virtual void RelaxMoveCost(TMoveMap& /*map*/, int32_t /*x*/, int32_t /*y*/, int32_t /*height*/,
                             const TFightHum& /*f*/) {}
  // One step back along the cheapest way from (x, y) at the given level:
  // appends the predecessor to the fighter's path (count grows up to 50)
  // and makes it the current cell. Neutral: nothing (the path ends there).
  virtual void TracePathStep(TFightHum& /*f*/, int32_t& /*x*/, int32_t& /*y*/, int32_t /*level*/,
                             const TMoveMap& /*map*/, int32_t& /*count*/) {}
  // The fighter's footprint fits at (x, y) on the map; with free, no other
  // fighter stands on it either. Neutral: false.
  virtual bool CanStandAt(const TFightHum& /*f*/, int32_t /*x*/, int32_t /*y*/, bool /*free*/,
                          const TMoveMap& /*map*/) const {
    return false;
  }
  // Writes value into the cells of the standing fences and gates (of the
  // scene's gate elements); 255 first copies the pass map. Neutral: nothing.
  virtual void MarkBuildingCells(const TFightHum& /*f*/, TMoveMap& /*map*/, uint8_t /*value*/) {}
  virtual void MarkGateCells(const TFightHum& /*f*/, TMoveMap& /*map*/, uint8_t /*value*/) {}
  // A cell's height level and kind byte (8: no walking); 0 off the grid.
  virtual int32_t CellHeightLevel(int32_t /*x*/, int32_t /*y*/) const { return 0; }
  virtual uint8_t CellKind(int32_t /*x*/, int32_t /*y*/) const { return 0; }
  // A standing scene element covers the cell. Neutral: false.
  virtual bool CellCoveredByElement(int32_t /*x*/, int32_t /*y*/) const { return false; }
  // The slot whose footprint covers the cell; 0 none.
  virtual int32_t OccupiedFighterAt(int32_t /*x*/, int32_t /*y*/) const { return 0; }
  // A walked path crosses the cell: a closed gate there opens, an open one
  // is held while the fighter stands in it; when the walk ends the open
  // gates nobody stands in close. Neutral: nothing.
  virtual void UpdateGatesAt(int32_t /*x*/, int32_t /*y*/) {}
  virtual void CloseFreeGates() {}
  // The cell belongs to a gate the commanded fighter may pass. Neutral: false.
  virtual bool IsGateCell(int32_t /*x*/, int32_t /*y*/) const { return false; }
  // The camera follows a walking fighter by its last step. Neutral: nothing.
  virtual void FollowWalkingFighter(int32_t /*slot*/) {}
  // The camera goes to a fighter. Neutral: nothing.
  virtual void ScrollToFighter(int32_t /*slot*/) {}
  // The field items taken by fighters go. Neutral: nothing.
  virtual void RemoveTakenItems() {}
  // The target highlights go (a mine blast). Neutral: nothing.
  virtual void ClearTargetHighlights() {}
  // The side marks of the fighter standing on the cell go. Neutral: nothing.
  virtual void ClearSideMarks(int32_t /*x*/, int32_t /*y*/) {}
  // The field's exits: 1 the first, 2 side 2's. Neutral: (0, 0).
  virtual TPoint ExitCell(int32_t /*which*/) const { return {}; }
  // The acting fighter the field remembers; 0 none.
  virtual int32_t RememberedActor() const { return 0; }
  // The cell the pending action aims at. Neutral: (-1, -1).
  virtual TPoint PendingTargetCell() const { return {-1, -1}; }
  virtual void CancelChosenAction() {}
  // The field chooses a skill for a fighter. Neutral: nothing.
  virtual void SelectSkill(uint16_t /*skill*/, int32_t /*slot*/) {}
  // The field finds a battle item the fighter can use. Neutral: false.
  virtual bool HasUsableBattleItem(int32_t /*slot*/) const { return false; }
  // The skill exists, is a fit choice and is usable for the fighter.
  // Neutral: false.
  virtual bool SkillFitsFighter(int32_t /*slot*/, uint16_t /*skill*/) const { return false; }
  // A pet may guard its owner with 25012. Neutral: false.
  virtual bool CanGuardOwner(int32_t /*slot*/) const { return false; }

  // --- Battle lights (battle_light.cpp) -------------------------------------
  // The shake offset while a shake runs, else (0, 0).
  virtual TPoint ShakeOffset() const { return {}; }
  // The field's light-overlay flag: set while a light named "AJ" or a
  // figure light shows, cleared when a light finishes.
  virtual void SetLightOverlay(bool /*on*/) {}

  // --- Animation steppers (fight_hum_anim.cpp) --------------------------------
  // The view byte that turns the sides' start facings (2, 4, 6, 8; others
  // turn nothing). Neutral: 0.
  virtual uint8_t ViewByte() const { return 0; }
  // The slot's running action is a basic attack still playing (an escape
  // waits for it). Neutral: false.
  virtual bool BasicAttackPlaying(int32_t /*slot*/) const { return false; }

  // --- Operations -----------------------------------------------------------
  virtual void DrawHoverMarker(int32_t /*slot*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void ClearActionLightWait() {}
  virtual void ClearLeaveLightWait() {}
  virtual void SelectNextOwnFighter(bool /*forward*/) {}
  // Clears the fighter's cell, frees it and puts a fresh fighter in its slot.
  virtual void RemoveFighter(int32_t /*slot*/) {}
  // Starts a flying item from one cell to another (see TItemTossLights).
  virtual void TossItem(uint8_t fromX, uint8_t fromY, int32_t itemId, uint8_t toY, uint8_t toX) {
    (void)fromX;
    (void)fromY;
    (void)itemId;
    (void)toY;
    (void)toX;
  }
};

// The field the fighters ask; nullptr while no battle field exists.
TFighterField* FighterField();
void SetFighterField(TFighterField* field);
