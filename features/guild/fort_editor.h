#pragma once
// The fort editor of the castle maps: an entitled guild member enters one of
// the three editor scenes to watch or build, sees the castle's battle grid
// over the scene and the forts the server last reported, and turns mouse
// actions into place, move and delete requests. The server owns the layout:
// a slot changes only when its reply arrives.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "battle/rules/battle_grid.h"
#include "world/world_links.h"

class TSetSceElement;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// A slot (I, J) of a castle; I 256 means none.
struct TFortSlot {
  int32_t I = 256;
  int32_t J = 0;
  friend constexpr bool operator==(TFortSlot, TFortSlot) = default;
};

struct TFortCastleInfo {
  int32_t EnterId;
  uint8_t OriginX, OriginY;
  int32_t Columns, Rows;
};

class TCastleEdit {
 public:
  static constexpr int32_t kCastles = 3;
  static constexpr int32_t kMaxColumns = 26;
  static constexpr int32_t kMaxRows = 5;
  static constexpr int32_t kGridW = 51;
  static constexpr int32_t kGridH = 101;
  static constexpr uint32_t kHoldMs = 400;
  // The only fort kind and its costs in the three guild resources.
  static constexpr uint8_t kBarricade = 1;
  static constexpr std::array<int32_t, 3> kCosts{100, 20, 30};

  struct TGridCell {
    uint8_t Ground = 0;
    int8_t Height = 0;  // levels of 50 pixels
    uint8_t SlotArea = 0;
  };

  TCastleEdit();
  ~TCastleEdit();
  TCastleEdit(const TCastleEdit&) = delete;
  TCastleEdit& operator=(const TCastleEdit&) = delete;

  // The castle's fight-enter id, origin cell and slot columns x rows; null
  // outside 1..3.
  static const TFortCastleInfo* CastleInfo(int32_t Castle);

  // --- State ------------------------------------------------------------------
  // DragPoint is Drag.Cur, PrevDragPoint is Drag.Prev and Panning is
  // Drag.Active; the map's pan follows them.
  world::TCastleDrag Drag;
  uint32_t HoldStart = 0;  // tick of the last left or middle press, 0 none
  uint8_t RequestedMode = 0;
  bool HintsShown = false;
  uint8_t Mode = 0;  // 0 not editing, 1 watching, 2 building
  uint8_t Castle = 0;
  std::array<std::array<TGridCell, kGridH>, kGridW> Grid{};
  int8_t MaxHeight = 0;
  // Slots[castle][i][j], all 1-based.
  std::array<std::array<std::array<uint8_t, kMaxRows + 1>, kMaxColumns + 1>, kCastles + 1> Slots{};
  int32_t MouseX = 0, MouseY = 0;
  TBattleCell TargetCell;  // cells are sent as bytes; (0, 0) none
  TBattleCell PressedCell;
  std::unique_ptr<TSetSceElement> DragElement;
  int32_t ElementIndex = 0;
  uint8_t SelectedKind = 0;
  bool MovingFort = false;
  TBattleCell MoveSource;
  bool DeleteHintShown = false;
  std::string Payload;  // the next 70/11 body after the codes

  // --- Operations --------------------------------------------------------------
  void RequestBuildFort(uint8_t RequestedMode, bool Confirm);
  bool CanEnterEditor();
  void Reset();
  void LoadCastleGrid(int32_t Castle);
  static TFortSlot SlotOfCell(int32_t Castle, TBattleCell Cell);
  // (256, 0) when the castle or the slot is out of range or the cell is off
  // the grid.
  static TBattleCell SlotCell(int32_t Castle, int32_t I, int32_t J);
  // 255 without a castle, off the grid or outside the slot area.
  uint8_t SlotKindAt(TBattleCell Cell) const;
  bool IsInFortArea(TBattleCell Cell) const;
  // An off-grid cell is given back as it is.
  TBattleCell AdjustCellForHeight(TBattleCell Naive) const;
  // (0, 0): not drawn.
  void CellScreenPos(int32_t X, int32_t Y, int32_t& SX, int32_t& SY) const;
  void SelectSlot(bool Flag);

  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseUp(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y);

  void DrawGrid();
  void DrawForts();
  void DrawDraggedFort();

  void PlaceFort();
  void MoveFort();
  void DeleteFort();

  // 70/8, the payload from the minor on.
  void RecvEditResult(std::string_view Payload);

  // The cell under a screen point, height-corrected.
  TBattleCell CellAtScreen(int32_t X, int32_t Y) const;
  // The template of a kind into the drag element (ElementIndex 0: none).
  void LoadDragElement(uint8_t Kind);

 private:
  void SendEntry();
  void SendPayload();
  void EnterMode(uint8_t NewMode, uint8_t NewCastle);
};

extern TCastleEdit* CastleEdit;

// The local player stands in one of the three editor scenes.
bool InFortEditorScene();

// Reply 70/8; requests 70/8, 70/10, 70/11 and the test panel's 39/64.
void RegisterFortEditorMessages(net::Dispatcher& Handlers);
void RegisterFortEditorRequests(net::Composer& Builders);
