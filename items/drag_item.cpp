/*
 * Carries one picture with the mouse from press to release and hands it to the drop method that
 * was set for it. TakePiece and StartListIconDrag start a drag by recording the grab point;
 * MouseMove then keeps that point under the mouse, and PaintTree names the item as the input
 * device's drag object while the mouse is over it. LeftButtonUp ends the drag: it calls the drop
 * method while the item data is still there and only then resets. The one shared DragItem serves
 * these drags, so a new drag overwrites fields the last one left.
 */
#include "items/drag_item.h"

#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "platform/registration.h"

TFq_DragItem* DragItem = nullptr;
// The second drag item the program creates with the first; nothing drags it
// yet.
TFq_DragItem* DragItem2 = nullptr;

namespace {

// Sources that the map's depth pass draws while they are dragged.
bool DrawnByDepthPass(const TFq_GrBasic* source) {
  if (!source) return false;
  const TObjectRole role = source->ObjectRole;
  return role == TObjectRole::HousePiece || role == TObjectRole::Furniture ||
         role == TObjectRole::CityBuilding;
}

}  // namespace

TFq_DragItem::TFq_DragItem() {
  ClassTag = "TFq_DragItem";
  ObjectRole = TObjectRole::DragItem;
  Visible = false;  // idle until a drag starts
}

void TFq_DragItem::Reset() {
  OnDrop = nullptr;
  PictureIndex = -1;
  PictureName.clear();
  ItemId = 0;
  BackPicture = -1;
  UserData = {};
  OnLeftUpTag = nullptr;
  CarriedClick = nullptr;
  Tag = -1;
  Hide();
}

void TFq_DragItem::MouseMove(TShiftState, int32_t X, int32_t Y) {
  if (dynamic_cast<TFq_itemObject*>(Source)) Source->Hide();
  if (!Grabbed) return;
  Left = X - GrabX;
  Top = Y - GrabY;
  Show();
}

void TFq_DragItem::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_itemObject::LeftButtonUp(Shift, X, Y);
  Grabbed = false;
  if (OnDrop) {
    // The call goes through a copy, so a drop method that resets the item or sets a new OnDrop
    // does not destroy the function while it runs.
    const DropMethod drop = OnDrop;
    drop(*this, InputDevice ? InputDevice->FStopObject : nullptr);
  }
  Reset();
}

void TFq_DragItem::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // Never the control under the mouse: the one below stays the drop target.
  if (Grabbed && HitTest(Device.MouseX, Device.MouseY)) Device.DragObject = this;
  if (!DrawnByDepthPass(Source)) DrawDragged(0, 0);
}

void TFq_DragItem::TakePiece(TFq_itemObject& Piece, int32_t PieceItem, int32_t PieceTag,
                             int32_t MouseX, int32_t MouseY) {
  Source = &Piece;
  PictureIndex = Piece.PictureIndex;
  BackPicture = -1;
  ItemId = PieceItem;
  Hint = Piece.Hint;
  Tag = PieceTag;
  Left = Piece.Left;
  Top = Piece.Top;
  Width = Piece.Width;
  Height = Piece.Height;
  SrcX = Piece.SrcX;
  SrcY = Piece.SrcY;
  SrcW = Piece.SrcW;
  SrcH = Piece.SrcH;
  UseSrcRect = true;
  // With the piece at 100 and the mouse at 110 the offset is 10, so a move to 150 puts Left at 140
  // and the picture does not jump.
  GrabX = MouseX - Piece.Left;
  GrabY = MouseY - Piece.Top;
  Visible = true;
  // Without it the picture would stay put and every drop land on the
  // piece's own cell.
  Grabbed = true;
}

void TFq_DragItem::DrawDragged(int32_t Col, int32_t Row) {
  if (!PicDB) return;
  const auto drawBack = [this] {
    // The back picture is the third frame down: with SrcY 0 and SrcH 24 it is rows 48 to 72. Kind
    // 1 draws it beneath the item picture, kind 2 on top.
    PicDB->DrawRect(BackPicture, Left, Top,
                    Rect(SrcX, SrcY + 2 * SrcH, SrcX + SrcW, SrcY + 3 * SrcH), true, 0);
  };
  if (DragKind == 1 && BackPicture != -1) drawBack();
  FurnitureMode = 0;
  if (PictureIndex != -1) {
    if (!DrawFurniturePlacement(Col, Row)) {
      PicDB->DrawRect(PictureIndex, Left, Top, Rect(SrcX, SrcY, SrcX + SrcW, SrcY + SrcH), true, 0);
    }
    // The id is checked before it is narrowed: 65537 would otherwise be looked up as item 1.
    if (ItemTable && ItemId > 0 && ItemId <= 0xFFFF &&
        ItemTable->GetWord429(uint16_t(ItemId)) != 0) {
      PicDB->Draw(PicDB->IndexOfName("Icon_Question"), Left, Top, true, 0);
    }
  }
  if (DragKind == 2 && BackPicture != -1) drawBack();
}

void ResetDragForWorld() {
  if (!DragItem) return;
  DragItem->Reset();
  // Reset leaves Grabbed alone, so without this a drag under way would go on following the mouse.
  DragItem->Grabbed = false;
  if (InputDevice) InputDevice->DragObject = DragItem;
}

void StartListIconDrag(TFq_GrBasic& Source, int32_t Picture, int32_t Value, int32_t X, int32_t Y) {
  if (!DragItem) return;
  TFq_DragItem& d = *DragItem;
  d.Source = &Source;
  d.PictureIndex = Picture;
  d.ItemId = Value;
  d.Left = X - 12;
  d.Top = Y - 12;
  d.Width = 24;
  d.Height = 24;
  d.UseSrcRect = true;
  d.SrcX = 0;
  d.SrcY = 0;
  d.SrcW = 24;
  d.SrcH = 24;
  d.GrabX = 12;
  d.GrabY = 12;
  d.Grabbed = true;
  d.Show();
}

void RegisterStartup_dragItem(registration::StartupRegistry& tables,
                              registration::StepRegistry& worldEntry) {
  tables.RegisterCreate("DragItem", [] {
    if (!DragItem) DragItem = new TFq_DragItem();
  });
  tables.RegisterCreate("DragItem2", [] {
    if (!DragItem2) DragItem2 = new TFq_DragItem();
  });
  registration::RegisterDeleteOnFree(tables, "DragItem", DragItem);
  registration::RegisterDeleteOnFree(tables, "DragItem2", DragItem2);
  worldEntry.Register("DragItem", [] { ResetDragForWorld(); });
}
