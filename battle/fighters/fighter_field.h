#pragma once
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

  // --- Battle lights (battle_light.cpp) -------------------------------------
  // The shake offset while a shake runs, else (0, 0).
  virtual TPoint ShakeOffset() const { return {}; }
  // The field's light-overlay flag: set while a light named "AJ" or a
  // figure light shows, cleared when a light finishes.
  virtual void SetLightOverlay(bool /*on*/) {}

  // --- Operations -----------------------------------------------------------
  virtual void DrawHoverMarker(int32_t /*slot*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void DrawStatusOverlays(int32_t /*slot*/, int32_t /*x*/, int32_t /*y*/) {}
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
