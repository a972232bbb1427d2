// Decor mode at the mouse and on screen: the pieces' hover, presses and
// drags, the add cursor, the front wall row, the see-through walls in front
// of the player, and the messages and start-up of the adornment pieces.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/map_rules.h"
#include "features/housing/fur_adjust.h"
#include "features/housing/home_adorn_form.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/retain_fur_form.h"
#include "features/housing/utensil_manage.h"
#include "graphics/furniture_record.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "items/drag_item.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/display_globals.h"
#include "platform/rect.h"
#include "platform/registration.h"
#include "player/layouts.h"
#include "player/player.h"
#include "world/map.h"

namespace {
namespace pillar_decor {

// Runs decor mode from the mouse and draws the pieces that TPillarManage holds. UpdateFrame picks
// one hovered piece, a press on it removes it or starts a drag, and the drop comes back through
// ObjectClick, which has MovePiece change the cell. Drawing goes through DrawPiece, which reads
// the manager's shared WallLookPicture and SeeThroughPicture, so these must be set before it is
// called. MarkPiecesInFront sets see-through marks outside decor mode, and DrawPiece uses or
// clears them. The grid origin turns grid cells into house cells, and the scroll turns map points
// into screen points.
constexpr int32_t kGridX0 = TGY_FurnitureMng::kGridX0;
constexpr int32_t kGridY0 = TGY_FurnitureMng::kGridY0;

int32_t ScrollX() {
  return SceneMap ? SceneMap->ViewX : 0;
}
int32_t ScrollY() {
  return SceneMap ? SceneMap->ViewY : 0;
}

TGY_FurnitureMng* Home() {
  return LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
}

bool OwnHouse() {
  return UtensilManage && LocalPlayer && UtensilManage->OwnerId == LocalPlayer->Id;
}

// Null when nothing is being dragged, and also when the drag's source is something other than an
// adornment piece.
const THomePillar* DraggedPiece() {
  return DragItem && DragItem->Source ? dynamic_cast<const THomePillar*>(DragItem->Source)
                                      : nullptr;
}

}  // namespace pillar_decor
}  // namespace

// MakePieces builds one object for each cell, so a piece starts hidden and shows only once
// AddPiece fills its cell.
THomePillar::THomePillar() {
  ClassTag = "THomePillar";
  ObjectRole = TObjectRole::HousePiece;
  Visible = false;
}

// An empty cell returns before anything is touched, so its old position and hover flag stay as
// they were. A hit also makes the piece the device's stop object.
void THomePillar::PaintTree(TFq_HInputDevice& Device) {
  if (Present != 1) return;
  ScreenX = DrawX - pillar_decor::ScrollX();
  ScreenY = DrawY - pillar_decor::ScrollY();
  Left = ScreenX - Width / 2;
  // The half size and the 15 pixels down must match DrawPiece and MarkPiecesInFront, or the mouse
  // would hit a spot beside the drawn picture.
  Top = ScreenY - Height / 2 + 15;
  Hovered = Visible && HitTest(Device.MouseX, Device.MouseY);
  if (Hovered) Device.FStopObject = this;
  Focused = Device.FFocusedObject == this;
}

// Acts only in the player's own house on a furniture floor. Mode 2 removes the piece at once, mode
// 3 starts a drag, and mode 1 does nothing here.
void THomePillar::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  if (!PillarManage || !OnFurnitureFloor() || !pillar_decor::OwnHouse()) return;
  TPillarManage& m = *PillarManage;
  if (m.DecorMode == 2) {
    m.RemovePiece(GridX, GridY, PlayerHouseFloor());
    return;
  }
  if (m.DecorMode != 3 || !DragItem) return;
  TFq_itemObject::LeftButtonDown(Shift, X, Y);
  const int32_t mouseX = InputDevice ? InputDevice->MouseX : X;
  const int32_t mouseY = InputDevice ? InputDevice->MouseY : Y;
  TFq_DragItem& drag = *DragItem;
  drag.TakePiece(*this, int32_t(ItemId), TPillarManage::PieceIndex(GridX, GridY), mouseX, mouseY);
  // The callback captures nothing and looks the manager up again at the drop, so it does not
  // depend on the manager that was there at the press.
  drag.OnDrop = [](TFq_DragItem& Sender, TFq_GrBasic* Target) {
    if (PillarManage) PillarManage->ObjectClick(Sender, Target);
  };
  if (InputDevice) InputDevice->DragObject = &drag;
  // Hidden only for the length of the drag: ObjectClick shows the piece again if it is still in
  // its cell.
  Visible = false;
}

// Draws with the manager's current WallLookPicture, not the piece's own PictureIndex. A negative
// picture means there is no look, and nothing is drawn.
void THomePillar::DrawPiece() {
  if (!PicDB || !PillarManage) return;
  const TPillarManage& m = *PillarManage;
  const int32_t picture = m.WallLookPicture;
  if (picture < 0) return;
  const int32_t x = DrawX - Width / 2 - pillar_decor::ScrollX();
  const int32_t y = DrawY - Height / 2 + 15 - pillar_decor::ScrollY();
  const TRect src{0, 0, Width, Height};
  const THomePillar* dragged = pillar_decor::DraggedPiece();
  if (dragged && dragged->GridX == GridX && dragged->GridY == GridY) {
    PicDB->DrawAddRectFast(picture, x, y, src, 20);
    return;
  }
  if (SeeThrough && m.SeeThroughActive == 1 && m.SeeThroughPicture >= 0) {
    PicDB->DrawAlphaRect(m.SeeThroughPicture, x, y, 60, src);
  } else {
    // A mark left from an earlier pass is dropped here once the see-through pass is off or has no
    // picture, so the piece returns to solid.
    SeeThrough = 0;
    PicDB->DrawRectToBuffer(picture, x, y, src, FrameBuffer);
  }
  if (Hovered) PicDB->DrawAddRectFast(picture, x, y, src, 15);
}

void THomePillar::MarkSeeThrough(int32_t x, int32_t y) {
  if (!PillarManage) return;
  TPillarManage& m = *PillarManage;
  const int32_t floor = Floor;
  const bool five = floor == 5;
  const int32_t x0 = five ? 5 : 1, x1 = five ? 16 : 12, y0 = five ? 1 : 9, y1 = five ? 36 : 20;
  // An explicit stack: a whole wall of 648 cells never deepens the call
  // stack.
  std::array<int16_t, 2 * 648 + 8> stack{};
  size_t top = 0;
  stack[top++] = int16_t(x);
  stack[top++] = int16_t(y);
  while (top > 0) {
    // Coordinates were pushed x then y, so y comes off first.
    const int32_t cy = stack[--top], cx = stack[--top];
    const int32_t next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
    for (const auto& n : next) {
      if (n[0] < x0 || n[0] > x1 || n[1] < y0 || n[1] > y1) continue;
      THomePillar* p = m.Piece(floor, n[0], n[1]);
      if (!p || p->ItemId == 0 || p->SeeThrough) continue;
      // Marking before pushing keeps a cell from being pushed twice, which bounds the stack and
      // ends the fill when walls form a ring.
      p->SeeThrough = 1;
      if (top + 2 > stack.size()) continue;
      stack[top++] = int16_t(n[0]);
      stack[top++] = int16_t(n[1]);
    }
  }
}

bool HousePieceUnderMouse() {
  const TFq_GrBasic* under = InputDevice ? InputDevice->StopObject() : nullptr;
  return under && dynamic_cast<const THomePillar*>(under) != nullptr;
}

// Fills an empty grid cell under the mouse, then goes to mode 3 so the new piece can be dragged. A
// click outside the grid or on a taken cell leaves mode 1 on.
void TPillarManage::AddPieceAtMouse(int32_t X, int32_t Y) {
  TGY_FurnitureMng* home = pillar_decor::Home();
  if (DecorMode != 1 || !home) return;
  const THouseCell c = home->ScreenToCell(X + pillar_decor::ScrollX(), Y + pillar_decor::ScrollY());
  const int32_t x = c.X - pillar_decor::kGridX0, y = c.Y - pillar_decor::kGridY0;
  if (x < 1 || x > kColumns || y < 1 || y > kRows) return;
  const int32_t floor = PlayerHouseFloor();
  const THomePillar* p = Piece(floor, x, y);
  if (!p || p->ItemId != 0) return;
  AddPiece(x, y, floor);
  SetDecorMode(3);
}

// The target cell is the one under the dragged picture's centre, not under the mouse pointer. A
// drop onto the piece standing in that same cell is no move.
void TPillarManage::ObjectClick(TFq_DragItem& Drag, TFq_GrBasic* Target) {
  const THomePillar* source = Drag.Source ? dynamic_cast<const THomePillar*>(Drag.Source) : nullptr;
  // A layout here also proves that LocalPlayer is set, which the StopCode test relies on.
  TGY_FurnitureMng* home = pillar_decor::Home();
  // A player the server has halted (its stop code) moves no piece.
  if (source && home && LocalPlayer->StopCode == 0) {
    const THouseCell cell =
        home->ScreenToCell(Drag.Left + source->Width / 2 + pillar_decor::ScrollX(),
                           Drag.Top + source->Height / 2 + pillar_decor::ScrollY());
    const THomePillar* onto = Target ? dynamic_cast<const THomePillar*>(Target) : nullptr;
    const bool sameCell = onto && onto->GridX + pillar_decor::kGridX0 == cell.X &&
                          onto->GridY + pillar_decor::kGridY0 == cell.Y;
    if (!sameCell) {
      TFurnitureRec probe;
      probe.ItemId = uint16_t(source->ItemId);
      probe.Floor = PlayerHouseFloor();
      // Tested before the move because MovePiece empties the old cell first; a blocked target must
      // be turned away while the piece still stands.
      if (!home->FootprintBlocked({cell.X, cell.Y, 1}, probe, 0))
        MovePiece(source->GridX, source->GridY, probe.Floor, cell.Y - pillar_decor::kGridY0,
                  cell.X - pillar_decor::kGridX0);
    }
  }
  // A piece that stayed shows again.
  if (source) {
    // After a successful move the old cell has Present 0 and stays hidden, while AddPiece has
    // already shown the new one.
    THomePillar* again = Piece(source->Floor, source->GridX, source->GridY);
    if (again && again->Present) again->Visible = true;
  }
  // Ends the drag for DraggedPiece, so DrawPiece stops drawing the source as a shade.
  Drag.Source = nullptr;
}

// Snaps the mouse to a cell: the mouse point gives a cell, the cell its top vertex, and that
// vertex the grid cell stored in CursorCell. CursorCell may lie outside the grid, so its users
// check the range.
void TPillarManage::CursorUpdate() {
  TGY_FurnitureMng* home = pillar_decor::Home();
  if (!home || !InputDevice) return;
  const THouseCell c = home->ScreenToCell(InputDevice->MouseX + pillar_decor::ScrollX(),
                                          InputDevice->MouseY + pillar_decor::ScrollY());
  const TPoint top = home->CellToScreen(c.X, c.Y, 1);
  CursorPoint = {top.X, top.Y, 1};
  const THouseCell back = home->ScreenToCell(top.X, top.Y);
  CursorCell = {back.X - pillar_decor::kGridX0, back.Y - pillar_decor::kGridY0, back.Level};
}

// Mode 1 needs only the cursor. Modes 2 and 3 also settle the hover, with furniture taking
// precedence over pieces.
void TPillarManage::UpdateFrame() {
  if (!LocalPlayer || LocalPlayer->BattleRole != 0 || !OnFurnitureFloor()) return;
  if (DecorMode == 1) return CursorUpdate();
  if (DecorMode != 2 && DecorMode != 3) return;
  const int32_t floor = PlayerHouseFloor();
  bool furnitureHovered = false;
  if (UtensilManage)
    for (int32_t s = 1; s <= TUtensilManage::kSlots && !furnitureHovered; ++s) {
      const TGdUtensil& o = UtensilManage->Objects[size_t(s)];
      furnitureHovered = o.ItemId != 0 && o.Hovered;
    }
  if (furnitureHovered) return ClearHover(floor);
  CursorUpdate();
  bool hit = false;
  // Runs from the last row and column back, so where pictures overlap the piece with the higher
  // row wins. After the first hit the others lose their hover without a hit test.
  for (int32_t y = kRows; y >= 1; --y)
    for (int32_t x = kColumns; x >= 1; --x) {
      THomePillar* p = Piece(floor, x, y);
      if (!p || p->ItemId == 0) continue;
      if (hit || !InputDevice) {
        p->Hovered = false;
        continue;
      }
      p->PaintTree(*InputDevice);
      hit = p->Hovered;
    }
}

void TPillarManage::ClearHover(int32_t floor) {
  for (int32_t x = 0; x <= kColumns; ++x)
    for (int32_t y = 0; y <= kRows; ++y)
      if (THomePillar* p = Piece(floor, x, y)) p->Hovered = false;
}

// Previews the look of the area under the cursor in mode 3, unless the mouse is on a piece. It
// leaves that look in WallLookPicture, which later DrawPiece calls read.
void TPillarManage::DrawAddCursor() {
  if (DecorMode != 3 || !PicDB) return;
  const TFq_GrBasic* under = InputDevice ? InputDevice->StopObject() : nullptr;
  if (under && dynamic_cast<const THomePillar*>(under)) return;
  if (WallLookPicture == -1) {
    WallLookPicture = LookPicture(UtensilManage ? UtensilManage->WallLooks[0] : kPieceItem, false);
    if (WallLookPicture == -1) return;
  }
  const int32_t x = CursorCell[0], y = CursorCell[1];
  if (x < 1 || x > kColumns || y < 1 || y > kRows) return;
  const int32_t picture = LookPicture(
      LookItem(PlayerHouseFloor(), x + pillar_decor::kGridX0, y + pillar_decor::kGridY0), false);
  if (picture < 0) return;
  WallLookPicture = picture;
  const int32_t w = PicDB->PicWidth(picture), h = PicDB->PicHeight(picture);
  const TPos16 at = PiecePositions[size_t(x)][size_t(y)];
  PicDB->DrawRectToBuffer(picture, at.X - w / 2 - pillar_decor::ScrollX(),
                          at.Y - h / 2 + 15 - pillar_decor::ScrollY(), TRect{0, 0, w, h},
                          FrameBuffer);
}

// Draws house row 38, which is grid row 24, from floor 5's layout even when the player is on floor
// 6. The look is WallLooks[1], the one LookItem gives for rows 38 to 50.
void TPillarManage::DrawWallRow() {
  const uint8_t floor = PlayerHouseFloor();
  TGY_FurnitureMng* home = pillar_decor::Home();
  if ((floor != 5 && floor != 6) || !home) return;
  for (int32_t x = 27; x <= 44; ++x) {
    if (home->GridValueAt(x, 38, 1, 5) != TGY_FurnitureMng::kAdornment) continue;
    WallLookPicture = LookPicture(UtensilManage ? UtensilManage->WallLooks[1] : uint16_t(0), false);
    if (THomePillar* p = Piece(5, x - pillar_decor::kGridX0, 24)) p->DrawPiece();
  }
}

// In decor mode it returns with SeeThroughActive 0, so DrawPiece paints solid walls that can be
// edited. Otherwise old marks are cleared first, and a piece already reached through its wall is
// skipped.
void TPillarManage::MarkPiecesInFront(int32_t screenX, int32_t screenY, uint8_t areaKind) {
  SeeThroughActive = 0;
  const int32_t floor = PlayerHouseFloor();
  if (DecorMode != 0) return;
  for (int32_t y = 1; y <= kRows; ++y)
    for (int32_t x = 1; x <= kColumns; ++x)
      if (THomePillar* p = Piece(floor, x, y)) p->SeeThrough = 0;
  for (int32_t hy = 15; hy <= 50; ++hy)
    for (int32_t hx = 27; hx <= 44; ++hx) {
      THomePillar* p = Piece(floor, hx - pillar_decor::kGridX0, hy - pillar_decor::kGridY0);
      // From the front rooms the wall row behind them is never seen
      // through, even where a wall further back reached it.
      const bool backWall = hy == 38 && (areaKind == 4 || areaKind == 7);
      if (!p || p->ItemId == 0 || (p->SeeThrough && !backWall)) continue;
      p->Left = p->DrawX - pillar_decor::ScrollX() - p->Width / 2;
      p->Top = p->DrawY - pillar_decor::ScrollY() - p->Height / 2 + 15;
      // Three points are tested, the given one and 14 pixels to either side, so a wall covering
      // just part of the player's width still opens.
      if (!p->HitTest(screenX, screenY) && !p->HitTest(screenX - 14, screenY) &&
          !p->HitTest(screenX + 14, screenY))
        continue;
      if (backWall) {
        p->SeeThrough = 0;
        SeeThroughActive = 0;
        continue;
      }
      p->SeeThrough = 1;
      SeeThroughActive = 1;
      // Upstairs the whole wall the piece belongs to opens up with it.
      if (floor == 5 || floor == 6) p->MarkSeeThrough(p->GridX, p->GridY);
    }
}

// Both pictures are left in the manager, since DrawPiece takes them from there and not as
// arguments.
void TPillarManage::DrawPieceAtCell(int32_t column, int32_t row, int32_t picture1,
                                    int32_t picture2) {
  THomePillar* p =
      Piece(PlayerHouseFloor(), column - pillar_decor::kGridX0, row - pillar_decor::kGridY0);
  if (!p || p->Present != 1) return;
  WallLookPicture = picture1;
  SeeThroughPicture = picture2;
  p->DrawPiece();
}

// 65/11 runs both ways: incoming it carries whole lists, outgoing it carries PiecesText.
// SendChanges must fill that text before it sends, because the builder adds it as it stands.
void RegisterPillarMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  constexpr const char* kOwner = "adornment pieces";
  Handlers.on(
      65, 11,
      [](std::string_view payload) {
        if (PillarManage) PillarManage->RecvPieces(payload);
      },
      kOwner);
  Handlers.on(
      65, 13,
      [](std::string_view payload) {
        if (PillarManage) PillarManage->RecvPieceChanges(payload);
      },
      kOwner);
  Builders.on(
      65, 11,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (PillarManage) out.add(net::Body(65, 11).bytes(PillarManage->PiecesText).take());
      },
      kOwner);
}

void RegisterStartup_pillarManage(registration::StartupRegistry& Tables) {
  Tables.RegisterCreate("TPillarManage", [] {
    // A second create call keeps the existing manager and the pieces it owns.
    if (!PillarManage) PillarManage = new TPillarManage();
  });
  registration::RegisterDeleteOnFree(Tables, "TPillarManage", PillarManage);
}

void RegisterWindowClasses_pillar(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGy_HomeAdornForm", registration::WindowClass<TGy_HomeAdornForm>(
                                               "features/housing", {&HomeAdornForm}));
  Factories.AddWindow("TGy_RetainFurForm", registration::WindowClass<TGy_RetainFurForm>(
                                               "features/housing", {&RetainFurForm}));
  Factories.AddWindow("TGY_FurAdjust", registration::WindowClass<TGY_FurAdjust>("features/housing",
                                                                                {&FurAdjustForm}));
}
