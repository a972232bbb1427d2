#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "actors/item_object.h"

class TFq_HInputDevice;
namespace registration {
class StartupRegistry;
class StepRegistry;
}  // namespace registration

// The object that carries whatever the mouse drags: item icons, list rows,
// skill and emotion icons, furniture and adornment pieces fill it when a drag
// starts; it follows the mouse above every window; every left release calls
// the drop method the receiving window registered and then forgets
// everything, whether a drag ran or not.
class TFq_DragItem : public TFq_itemObject {
 public:
  // Called with the drag item and the control under the mouse at the release
  // (nil: none). A drop method must cope with an empty drag item (ItemId 0).
  using DropMethod = std::function<void(TFq_DragItem& Sender, TFq_GrBasic* Target)>;

  TFq_DragItem();

  // Forgets the drop method, the picture, the item and the values, and
  // hides. Source, Count, DragKind and the furniture fields stay.
  void Reset();

  // A dragged map object vanishes from the scene; the drag item follows the
  // mouse while dragging.
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  // The drop: the drag item's own release events, then OnDrop with the
  // control under the main router's mouse, then Reset.
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  // Keeps the drag item the router's drag object while it is dragged and
  // draws it (furniture, adornment pieces and buildings are drawn by the
  // map's depth pass instead).
  void PaintTree(TFq_HInputDevice& Device) override;
  // Col and Row are 0 except for the slices of the depth pass.
  void DrawDragged(int32_t Col, int32_t Row);
  // Picks up a placed piece: its picture, hint, place and source rectangle,
  // the grab point under the mouse, shown and following the mouse until the
  // release. The drop method is the caller's.
  void TakePiece(TFq_itemObject& Piece, int32_t PieceItem, int32_t PieceTag, int32_t MouseX,
                 int32_t MouseY);

  TFq_GrBasic* Source = nullptr;  // where the drag began
  DropMethod OnDrop;
  int32_t BackPicture = -1;
  int32_t ItemId = 0;  // 0: none
  int32_t Count = 0;
  uint8_t DragKind = 0;  // 0 item windows, 1 the emotion window, 2 and 3 the skill record window
  std::array<int32_t, 3> TargetCell{};  // furniture target cell: x, y, layer
  uint8_t WallSide = 0;                 // 0 the back wall, 1 the left wall
  std::array<int32_t, 3> TargetScreen{};
  std::array<int32_t, 2> HoverTile{};  // adornment tile under the mouse; (0, 0) none
  uint8_t FurnitureMode = 0;
  // The modifier keys and buttons of the press that began the drag.
  uint8_t PressShift = 0;
  // A dragged icon's own tagged click, carried while the icon lies empty.
  // Unlike OnLeftUpTag the drag item never fires it at its release: the
  // receiving drop method gives it back to the source.
  TagHook CarriedClick;

  // --- Furniture placement (items/drag_placement.cpp) -------------------------
  // The depth pass's step each frame the drag item shows: a wall item looks
  // for the wall tile under the mouse, then the target cell is worked out.
  void PlacementStep();
  // The wall or floor tile under the mouse: HoverTile and the tiles'
  // hovered flags (at most one stays hovered).
  void FindHoverTile();
  // TargetCell and WallSide: the cell under the drag centre, snapped to a
  // wall for wall items, raised onto carrying furniture for items that
  // stand on it.
  void UpdateTargetCell();
  // The depth pass reached house cell (column, row) on a level: the dragged
  // piece's slice there is drawn when it lies there.
  void DrawDragSlice(int32_t Column, int32_t Row, int32_t Level);
  // A dragged item that stands on the house floor (placement kind 0).
  bool DraggingFloorFurniture() const;

 private:
  // Draws the dragged picture at its furniture placement and answers true;
  // false leaves the plain drawing at (Left, Top).
  bool DrawFurniturePlacement(int32_t Col, int32_t Row);
};

// The drag item of the main screen.
extern TFq_DragItem* DragItem;

// The world entry's step: no drag survives it, and the drag item becomes the
// main router's drag object.
void ResetDragForWorld();
// Starts dragging a list row's icon: a 24 x 24 drag item centred on the
// mouse with the row's picture, and its value as the item id.
void StartListIconDrag(TFq_GrBasic& Source, int32_t Picture, int32_t Value, int32_t X, int32_t Y);

// The drag items' rows of the start-up and free order and of the world entry.
void RegisterStartup_dragItem(registration::StartupRegistry& tables,
                              registration::StepRegistry& worldEntry);
