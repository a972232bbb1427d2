// A placed furniture object: where it stands on the screen, its picture
// whole or in footprint strips, its hit test, and the press that starts a
// drag. The overlay, the name and the menu live in gd_utensil_draw.cpp and
// gd_utensil_menu.cpp.
#include "features/housing/gd_utensil.h"

#include <cstdint>

#include "actors/players_array.h"
#include "data/compound_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/recipe_menu_layouts.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "items/drag_item.h"
#include "platform/clock.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {
namespace gd_utensil {

constexpr uint16_t kTwoFacedPiece = 39226;  // shifted 7 pixels by its view
constexpr uint16_t kWideStripPiece = 37202;
constexpr uint16_t kPumpkin = 39388;
constexpr uint16_t kDisplayStand = 39001;
constexpr uint16_t kGaugeMachine = 39100;
constexpr uint16_t kCraftBench = 39075;  // shows the running job's products
constexpr uint8_t kHoverLevel = 15;
constexpr uint8_t kDragLevel = 20;
constexpr uint8_t kSeeThroughAlpha = 150;
// SeeThrough tests the player's foot point and one point this far to each side, 28 pixels in all.
constexpr int32_t kFootSpread = 14;

// Without a map the scroll counts as 0, so map and screen coordinates coincide.
int32_t ViewX() {
  return SceneMap ? SceneMap->ViewX : 0;
}
int32_t ViewY() {
  return SceneMap ? SceneMap->ViewY : 0;
}

// Returns 0 for a missing table and for an unknown item alike, so callers can't tell these from a
// stored 0.
uint8_t ItemByte(uint16_t item, uint16_t offset) {
  if (!ItemTable) return 0;
  const uint16_t index = ItemTable->IndexOf(item);
  return index == 0 ? uint8_t(0) : ItemTable->Record(index).U8(offset);
}

}  // namespace gd_utensil
}  // namespace

TGdUtensil::TGdUtensil(int32_t ASlot) : Slot(ASlot) {
  ClassTag = "TGdUtensil";
  // The router hands presses to furniture; drops find it by its Tag (the
  // furniture number the manager gives it).
  ObjectRole = TObjectRole::Furniture;
  PixelHitTest = true;
  // -1 marks a missing frame, because 0 is a valid picture index.
  AnimFrames.fill(-1);
  OverlayTime = Now();
}

// The routers forget a freed object themselves (focus included).
TGdUtensil::~TGdUtensil() = default;

// Slot is left alone because it ties the object to its place in the manager. Tag goes to 0 so that
// a drop no longer finds the object under its old furniture number.
void TGdUtensil::Reset() {
  ItemId = 0;
  FurnitureNo = 0;
  Tag = 0;
  ScreenX = ScreenY = MapX = MapY = 0;
  PressPoint = GrabOffset = StackOffset = TPoint{};
  Shown = 1;
  Visible = true;
  Hovered = false;
  AnimMode = 0;
  AnimPhase = 0;
  AnimPeriod = 0;
  AnimFrame = 1;
  AnimTick = 0;
  StackLevel = 0;
  AnimFrames.fill(-1);
  Contents = {};
  EggPrice = 0;
  EggCount = 0;
  AltPicture = -1;
  OverlayPicture = -1;
  OverlayFrame = 0;
  OverlayTime = Now();
  MachineState = 0;
  OverlayX = OverlayY = 0;
  OverlayFrameCount = 0;
  OverlayFrameWidth = OverlayFrameHeight = 0;
  UsePicture(-1);
}

// A negative index or a missing picture store gives size 0. The source rectangle always returns to
// the whole picture, so a partial one must be set after this call.
void TGdUtensil::UsePicture(int32_t Index) {
  PictureIndex = Index;
  Width = Index >= 0 && PicDB ? PicDB->PicWidth(Index) : 0;
  Height = Index >= 0 && PicDB ? PicDB->PicHeight(Index) : 0;
  SrcX = SrcY = 0;
  SrcW = Width;
  SrcH = Height;
}

// With map x 500 and scroll 300 the anchor is at screen x 200, and a picture 80 wide starts at
// 160. Vertically the picture is centred 15 pixels below the anchor.
void TGdUtensil::PlaceOnScreen() {
  ScreenX = MapX - gd_utensil::ViewX();
  ScreenY = MapY - gd_utensil::ViewY();
  if (ItemId == gd_utensil::kTwoFacedPiece) {
    TUtensilRecordView record;
    UtensilRecordOf(FurnitureNo, record);
    // The shift goes into ScreenY itself, so the picture, the grab offset and the goods follow it:
    // 7 down for rotation 1, otherwise 7 up.
    ScreenY += record.Rotation == 1 ? 7 : -7;
  }
  Left = ScreenX - Width / 2;
  Top = ScreenY - Height / 2 + 15;
}

// Uses the anchor PlaceOnScreen last computed, so that has to be current or the hit test looks in
// the wrong place.
void TGdUtensil::PaintTree(TFq_HInputDevice& Device) {
  if (Shown == 0) return;
  Left = ScreenX - Width / 2;
  Top = ScreenY - Height / 2 + 15;
  Hovered = HitTest(Device.MouseX, Device.MouseY);
  // Each hit overwrites the entry, so among overlapping pieces the one tested last keeps it.
  if (Hovered) Device.FStopObject = this;
  Focused = Device.FFocusedObject == this;
}

// Strips lie left of x 120 when A < B and right of the anchor strip when A > B. (1, 1) covers 120
// to 180 and (1, 3) covers 60 to 90; for the wide piece (1, 3) covers 30 to 90.
TRect TGdUtensil::StripRect(uint16_t Item, uint8_t A, uint8_t B) {
  int32_t width = A == 1 && B == 1 ? 2 * kStrip : kStrip;
  int32_t left = kStripOrigin;
  if (A < B) {
    left = kStripOrigin - (B - A) * kStrip;
    if (Item == gd_utensil::kWideStripPiece && A == 1 && B == 3) {
      left = kStripOrigin - (B - A + 1) * kStrip;
      width = 2 * kStrip;
    }
  } else if (A > B) {
    // The added 1 steps over the 60-pixel anchor strip: (2, 1) starts at 180, where (1, 1) ends.
    left = (A - B + 1) * kStrip + kStripOrigin;
  }
  return TRect{left, 0, left + width, kStripHeight};
}

// The tag is compared as well as the source, so the drag must have been loaded for this very slot.
bool TGdUtensil::DraggedHere() const {
  return DragItem && DragItem->Visible && DragItem->Source == this && DragItem->Tag == Slot;
}

// Pieces of up to two levels are never faded, nor is anything while the player uses furniture. One
// of the three foot points on the picture is enough.
bool TGdUtensil::SeeThrough(int32_t Levels) {
  if (Levels <= 2 || !LocalPlayer || LocalPlayer->FurnitureInUse != 0) return false;
  const int32_t footX = LocalPlayer->ScreenX;
  const int32_t footY = LocalPlayer->ScreenY;
  return HitTest(footX, footY) || HitTest(footX - gd_utensil::kFootSpread, footY) ||
         HitTest(footX + gd_utensil::kFootSpread, footY);
}

void TGdUtensil::DrawFurniture(uint8_t A, uint8_t B) {
  if (Shown == 0) return;
  TUtensilRecordView record;
  UtensilRecordOf(FurnitureNo, record);
  // A piece standing on another is not drawn by this call.
  if (record.StandsOn != 0) return;
  PlaceOnScreen();

  // Machines in animation are drawn whole even when a slice is asked for.
  const bool strip = A != 0 && B != 0 && AnimMode == 0;
  const TRect src = strip ? StripRect(ItemId, A, B) : TRect{SrcX, SrcY, SrcX + SrcW, SrcY + SrcH};
  // Adding the strip's source offset puts it where it would lie in the whole picture: with Left at
  // 160, strip (1, 3) is drawn at 220.
  const int32_t x = strip ? Left + src.Left : Left;
  const int32_t y = Top;
  if (PicDB && PictureIndex >= 0) PicDB->DrawRectToBuffer(PictureIndex, x, y, src, nullptr);
  DrawOverlay(A, B);

  int32_t shown = PictureIndex;
  if (AnimMode == 1) {
    // 0 means the timer is not running, so the current frame's time starts with this draw.
    if (AnimTick == 0) AnimTick = GetTickCount();
    // Brings the frame into the range of the phase after a change: frame 5 in phase 1 restarts at
    // 1, frame 2 in phase 2 jumps to 4.
    if (AnimPhase == 1 && AnimFrame > 3) AnimFrame = 1;
    if (AnimPhase == 2 && AnimFrame < 4) AnimFrame = 4;
    if (AnimFrame >= 1 && AnimFrame <= 7) shown = AnimFrames[size_t(AnimFrame)];
    if (PicDB && shown >= 0) PicDB->DrawRectToBuffer(shown, x, y, src, nullptr);
    // A negative period counts as 0; cast directly to unsigned it would become a huge wait. At
    // most one frame is advanced per draw, however late it comes.
    if (TicksSince(AnimTick) > uint32_t(AnimPeriod < 0 ? 0 : AnimPeriod)) {
      AnimTick = 0;
      ++AnimFrame;
      // Phase 1 runs 1, 2, 3, 1 and phase 2 runs 4, 5, 6, 4.
      if (AnimFrame == 4 && AnimPhase == 1) AnimFrame = 1;
      if (AnimFrame == 7) AnimFrame = 4;
    }
  } else if (PicDB && PictureIndex >= 0) {
    const int32_t levels = gd_utensil::ItemByte(ItemId, tables::item_field::PlaceByte3);
    if (!(ItemId == gd_utensil::kPumpkin && levels <= 2)) {
      if (SeeThrough(levels))
        PicDB->DrawAlphaRect(PictureIndex, x, y, gd_utensil::kSeeThroughAlpha, src);
      else
        PicDB->DrawRectToBuffer(PictureIndex, x, y, src, nullptr);
    }
  }

  if (DraggedHere()) {
    if (PicDB && PictureIndex >= 0)
      PicDB->DrawAddRectFast(PictureIndex, x, y, src, gd_utensil::kDragLevel);
    // A dragged piece gets only the drag highlight; hover, goods, product icons and the exhibit
    // are skipped.
    return;
  }
  // Lights up the frame now showing, which for a running machine differs from PictureIndex.
  if (Hovered && PicDB && shown >= 0)
    PicDB->DrawAddRectFast(shown, x, y, src, gd_utensil::kHoverLevel);

  DrawUtensilGoods(*this);
  if (ItemId == gd_utensil::kCraftBench && OwnHouse() && LocalPlayer->CraftJob != 0 &&
      UtensilManage && Compound2Table) {
    // The product of the running job, when its recipe works at this piece.
    const TCraftJobRecord* job = UtensilManage->CraftJobAt(LocalPlayer->CraftJob);
    // Recipe 0 means none was found, and the bound check below keeps the number within the table.
    const uint16_t recipe = job ? Compound2Table->FindRecipe(job->ItemId, 0) : uint16_t(0);
    if (recipe != 0 && recipe <= Compound2Table->Count() &&
        Compound2Table->Record(recipe).U16(tables::compound_field::Word35) == ItemId)
      DrawCraftIcons(job->ItemId, ScreenX, ScreenY);
  }
  if (ItemId == gd_utensil::kDisplayStand || ItemId == gd_utensil::kGaugeMachine) {
    // One exhibit object serves all such pieces, so position and mode are set anew for each before
    // it is updated.
    TExhibitFurItem& exhibit = UtensilGoods().ExhibitItem;
    exhibit.ScreenX = ScreenX;
    exhibit.ScreenY = ScreenY;
    exhibit.Mode = ItemId == gd_utensil::kDisplayStand ? 1 : 2;
    exhibit.UpdateFor(FurnitureNo);
  }
}

void TGdUtensil::DrawCraftIcons(uint16_t Product, int32_t X, int32_t Y) {
  if (!LocalPlayer || !PicDB || !ItemTable) return;
  const int64_t total = LocalPlayer->CraftTotal;
  const int64_t done = total - LocalPlayer->CraftRemaining;
  // The 64-bit types keep done * 100 from overflowing, and a total of 0 gives 0 per cent. With 200
  // in total and 110 remaining, 90 are done, which is 45 per cent and two icons.
  const int64_t percent = total == 0 ? 0 : done * 100 / total;
  if (percent < 10) return;
  const int32_t icon = ItemTable->GetPictureIndex(Product);
  if (icon < 0) return;
  const TRect src{0, 0, 30, 30};
  const int32_t x0 = X - 15, y0 = Y + 10;
  PicDB->DrawRectToBuffer(icon, x0 - 28, y0, src, nullptr);
  if (percent > 40) PicDB->DrawRectToBuffer(icon, x0, y0 - 17, src, nullptr);
  if (percent > 70) PicDB->DrawRectToBuffer(icon, x0 + 20, y0 + 5, src, nullptr);
}

bool TGdUtensil::OwnHouse() const {
  // Owner 0 is ruled out first, so a house without an owner is nobody's own, even for a player
  // whose id is still 0.
  return UtensilManage && LocalPlayer && UtensilManage->OwnerId != 0 &&
         UtensilManage->OwnerId == LocalPlayer->Id;
}

bool TGdUtensil::OtherUser() const {
  // Number 0 must be refused, because players using no furniture carry 0 and would all match.
  if (!HumManage || FurnitureNo == 0) return false;
  for (int32_t s = 1; s <= HumManage->HighestSlot; ++s) {
    const TPlayers* p = PlayerInSlot(s);
    if (p && p->FurnitureInUse == FurnitureNo) return true;
  }
  return false;
}

bool TGdUtensil::OwnerHolds() const {
  // The piece the local player lies in or uses takes no press.
  return LocalPlayer && FurnitureNo != 0 && LocalPlayer->FurnitureInUse == FurnitureNo;
}

bool TGdUtensil::VisitorMayPress() const {
  return ItemTable && (ItemTable->IsItem39057(ItemId) || ItemTable->GetParam45Of39073(ItemId) != 0);
}

void TGdUtensil::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  if (ItemId == 0) return;
  // Visitors may press only certain items; the owner may press anything not in use.
  if (!OwnHouse()) {
    if (!VisitorMayPress()) return;
  } else if (OwnerHolds() || OtherUser()) {
    return;
  }
  TFq_itemObject::LeftButtonDown(Shift, X, Y);
  const int32_t mouseX = InputDevice ? InputDevice->MouseX : X;
  const int32_t mouseY = InputDevice ? InputDevice->MouseY : Y;
  // The press is kept in map pixels so that scrolling doesn't shift it, and the grab offset is
  // measured from the anchor. With the mouse at 210, scroll 300 and anchor 200, they are 510 and
  // 10.
  PressPoint = TPoint{mouseX + gd_utensil::ViewX(), mouseY + gd_utensil::ViewY()};
  GrabOffset = TPoint{mouseX - ScreenX, mouseY - ScreenY};
  if (!DragItem) return;
  TUtensilRecordView record;
  UtensilRecordOf(FurnitureNo, record);
  TFq_DragItem& drag = *DragItem;
  // The piece is loaded first, and the lines below then replace its pictures where the item table
  // names others.
  drag.TakePiece(*this, ItemId, Slot, mouseX, mouseY);
  if (ItemTable && PicDB && ItemTable->IndexOf(ItemId) != 0) {
    const tables::RecordView r = ItemTable->Record(ItemTable->IndexOf(ItemId));
    const uint16_t left = r.U16(tables::item_field::PlaceWord1);
    const uint16_t right = r.U16(tables::item_field::PlaceWord2);
    const bool wall = r.U8(tables::item_field::FurnitureFlags) == 4;
    const uint16_t shown = record.Rotation == 1 ? right : left;
    // A picture number of 0 leaves what TakePiece set.
    if (shown != 0) drag.PictureIndex = PicDB->IndexOrLoad(std::to_string(shown));
    // Wall pieces carry both pictures whatever their rotation, so this overrides the choice by
    // rotation above.
    if (wall && right != 0) drag.BackPicture = PicDB->IndexOrLoad(std::to_string(right));
    if (wall && left != 0) drag.PictureIndex = PicDB->IndexOrLoad(std::to_string(left));
  }
  // Cleared so that the drop doesn't start from the target of an earlier drag.
  drag.TargetCell = {0, 0, 0};
  drag.WallSide = record.Rotation;
  // Captures nothing and looks the manager up at drop time; with the manager gone the drop does
  // nothing.
  drag.OnDrop = [](TFq_DragItem& Sender, TFq_GrBasic* Target) {
    if (UtensilManage) UtensilManage->ObjectClick(Sender, Target);
  };
  if (InputDevice) InputDevice->DragObject = &drag;
  // The piece stays drawn and hit-tested (by Shown) with the drag highlight.
  Visible = false;
}

// Use by another player is not tested here, so a press already begun still gets its release if
// someone takes the piece meanwhile.
void TGdUtensil::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  if (!OwnHouse() && !VisitorMayPress()) return;
  if (OwnHouse() && OwnerHolds()) return;
  TFq_itemObject::LeftButtonUp(Shift, X, Y);
}

void TGdUtensil::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  // Narrower than for presses: a visitor who may press through the second item test still gets no
  // mouse moves.
  if (!OwnHouse() && !(ItemTable && ItemTable->IsItem39057(ItemId))) return;
  if (OwnHouse() && OwnerHolds()) return;
  TFq_itemObject::MouseMove(Shift, X, Y);
}
