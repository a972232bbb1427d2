#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/item_object.h"

class TFq_DragItem;
class TGY_FurnitureMng;
struct TFurnitureRec;

// One cell's adornment piece (a wall or partition of a furniture floor);
// ItemId 0 while the cell holds none. Grid cell (x 1..18, y 1..36) stands on
// house cell (x + 26, y + 14, level 1).
class THomePillar : public TFq_itemObject {
 public:
  THomePillar();
  uint32_t ItemId = 0;
  int32_t GridX = 0, GridY = 0;
  int32_t DrawX = 0, DrawY = 0;      // map point of the cell's top vertex
  int32_t ScreenX = 0, ScreenY = 0;  // less the scroll, each frame
  uint8_t Present = 0;
  uint8_t SeeThrough = 0;  // this frame's see-through mark
  uint8_t Floor = 0;

  // Place, hover and focus from the mouse (only while a piece stands here).
  void PaintTree(TFq_HInputDevice& Device) override;
  // Decor mode: removing takes the piece away, arranging starts its drag.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The look picture (or its see-through form), lifted while hovered; only
  // a shade while the piece is being dragged.
  void DrawPiece();
  // Marks the whole wall connected to (x, y) on the piece's floor.
  void MarkSeeThrough(int32_t x, int32_t y);
};

// The adornment pieces of the house's four furniture floors, their bitmaps
// as the server sends them, and decor mode (adding, removing, arranging),
// which sends the floor's changes when it ends.
class TPillarManage {
 public:
  static constexpr int32_t kFloors = 8;
  static constexpr int32_t kColumns = 18;  // grid x 1..18
  static constexpr int32_t kRows = 36;     // grid y 1..36
  static constexpr int32_t kBitmapBytes = 84;
  static constexpr int32_t kPairFormLimit = 43;  // this many changed bytes: the whole bitmap
  static constexpr uint16_t kPieceItem = 39300;

  TPillarManage();
  virtual ~TPillarManage() = default;

  // Piece [floor 0..7][x 0..18][y 0..36]; nullptr outside.
  THomePillar* Piece(int32_t floor, int32_t x, int32_t y);
  const THomePillar* Piece(int32_t floor, int32_t x, int32_t y) const;

  static int32_t PieceIndex(int32_t x, int32_t y);
  static void PieceCell(int32_t p, int32_t& x, int32_t& y);
  // Wire byte + base = bitmap byte; -1 for a floor without pieces.
  static int32_t WireBase(int32_t floor);

  bool AddPiece(int32_t x, int32_t y, int32_t floor);
  bool RemovePiece(int32_t x, int32_t y, int32_t floor);
  bool MovePiece(int32_t x, int32_t y, int32_t floor, int32_t newY, int32_t newX);
  void ClearFloorPieces(int32_t floor);
  void ClearAllPieces();

  // 65/11 (whole lists) and 65/13 (changes); the body from the minor on.
  void RecvPieces(std::string_view Body);
  void RecvPieceChanges(std::string_view Body);
  // The player's floor against its snapshot: nothing when equal, else 65/11
  // with the changed bytes in pairs, or the whole bitmap.
  void SendChanges();
  void SendChangesAndClose();

  void SetDecorMode(uint8_t Mode);
  void BeginAdding() { SetDecorMode(1); }
  void BeginRemoving() { SetDecorMode(2); }
  void EndDecorMode() { SetDecorMode(0); }
  void AddPieceAtMouse(int32_t X, int32_t Y);
  // The drop of a dragged piece: it moves to the cell under its centre.
  virtual void ObjectClick(TFq_DragItem& Drag, TFq_GrBasic* Target);

  void UpdateFrame();
  // No piece of the floor shows as hovered.
  void ClearHover(int32_t floor);
  void DrawAddCursor();
  void DrawWallRow();
  // The see-through pass: pieces in front of the player at (screenX,
  // screenY) and their connected walls are drawn see-through.
  void MarkPiecesInFront(int32_t screenX, int32_t screenY, uint8_t areaKind);
  // The adornment piece at a house cell drawn with the pictures of the
  // depth pass (the second the see-through neighbour's).
  void DrawPieceAtCell(int32_t column, int32_t row, int32_t picture1, int32_t picture2);

  bool HasWallGap(uint8_t kind) const;
  int32_t CountWallOpenings(uint8_t kind) const;

  // The look item of a piece's area, and the pictures of a look item (0 and
  // -1 none).
  uint16_t LookItem(int32_t floor, int32_t houseX, int32_t houseY) const;
  static int32_t LookPicture(uint16_t item, bool seeThrough);

  // Bitmap bytes 1..84 of a floor, current or snapshot (index 0 unused).
  using TBitmap = std::array<uint8_t, kBitmapBytes + 1>;
  TBitmap* Bitmap(int32_t floor, bool snapshot);

  uint8_t DecorMode = 0;
  struct TPos16 {
    uint16_t X = 0, Y = 0;
  };
  std::array<std::array<TPos16, kRows + 2>, kColumns + 2> PiecePositions{};
  std::array<int32_t, 3> CursorPoint{};
  std::array<int32_t, 3> CursorCell{};
  std::array<TBitmap, 8> PieceBits{};
  std::string PiecesText;
  uint8_t SeeThroughActive = 0;
  int32_t WallLookPicture = -1;
  int32_t SeeThroughPicture = -1;

 private:
  mutable std::unique_ptr<THomePillar[]> pieces_;  // none until first asked for
  std::vector<int16_t> floodStack_;                // see-through fill, at most 648 cells
  void MakePieces() const;
  void ApplyListByte(int32_t floor, int32_t byte, uint8_t value);
  void ChangeByte(int32_t floor, int32_t byte, uint8_t value);
  void CursorUpdate();
};

extern TPillarManage* PillarManage;

// The player stands in a house map on a furniture floor.
bool OnFurnitureFloor();
// The player's floor (TPlayer's house floor), 0 without a player.
uint8_t PlayerHouseFloor();
// An adornment piece is the control under the mouse.
bool HousePieceUnderMouse();

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class StartupRegistry;
}  // namespace registration
void RegisterPillarMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterStartup_pillarManage(registration::StartupRegistry& Tables);
namespace registration {
class WindowRegistry;
}  // namespace registration
// The adornment window, the depot and the layout tool.
void RegisterWindowClasses_pillar(registration::WindowRegistry& Factories);
