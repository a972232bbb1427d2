/*
 * Fills, empties and paints the item cells of the stall windows. SetItem copies an item's
 * attributes into the cell's own fields and picks picture and hint; Attributes packs those fields
 * up again, so goods can move from cell to cell. Painting adds a translucent cover to a selected
 * cell: over the item in TGy_SelectImage, under it in TStallUtensil.
 */
#include "features/trade/stall_cells.h"

#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "platform/display_globals.h"

namespace {

constexpr uint16_t kBoxItem = 34194;  // shows its own picture whatever it holds
constexpr int32_t kSelectSize = 33;
constexpr uint8_t kCoverAlpha = 80;
constexpr uint32_t kSelectColour = 0x000000FF;   // RGB(255, 0, 0) as $00BBGGRR
constexpr uint32_t kUtensilColour = 0x0001C8FF;  // RGB(255, 200, 1)
constexpr int32_t kCell = 34;

// Blends a translucent rectangle into the screen's 16-bit frame buffer; the row pitch is therefore
// the width times 2 bytes. Without a frame buffer nothing is drawn.
void Cover(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  if (!FrameBuffer) return;
  FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, x, y, w, h,
                 ColorToARGB(kCoverAlpha, colour));
}

// Index 0 of the item table stands for an id that was not found.
bool Known(uint16_t id) {
  return ItemTable && id != 0 && ItemTable->IndexOf(id) != 0;
}

// Looks the picture up by name, the name being the item's picture number in decimal. Gives -1, no
// picture, for id 0, an unknown id or a missing table.
int32_t OwnPicture(uint16_t id) {
  if (!PicDB || !Known(id)) return -1;
  return PicDB->IndexOfName(std::to_string(ItemPictureNumber(ItemTable->IndexOf(id), 0)));
}

}  // namespace

std::string PointsCardText(uint16_t Days, uint16_t Points) {
  if (Days != 0) return "Points card " + std::to_string(Days) + "Day";
  if (Points != 0) return "Points card " + std::to_string(Points) + "pts";
  return {};
}

// --- TGy_SelectImage --------------------------------------------------------------

TGy_SelectImage::TGy_SelectImage(TFq_GrBasic* Parent) : TWk_ItemImage(Parent) {
  ClassTag = "TGy_SelectImage";
  Draggable = 0;
}

void TGy_SelectImage::ClearItem() {
  SourceSlot = 0;
  ItemId = 0;
  PictureIndex = -1;
  PictureName.clear();
  Count = 0;
  SetHint("");
  Wear = 0;
  Attribute1 = 0;
  ForgeLevel = 0;
  Selected = false;
}

void TGy_SelectImage::SetItem(uint16_t Slot, uint16_t Id, int32_t Count_,
                              const TThing::TAttributes& A, uint16_t CardDays,
                              uint16_t CardPoints) {
  SourceSlot = Slot;
  ItemId = Id;
  if (Id == kPointsCard) {
    PictureName = "icon_Card";
    PictureIndex = PicDB ? PicDB->IndexOfName(PictureName) : -1;
    Count = 1;
    Wear = Attribute1 = ForgeLevel = 0;
    InsertedItemId = 0;
    TimeValue = 0;
    PlusLevel = Attribute3 = 0;
    LookItemId = 0;
    AmmoItemId = 0;
    const std::string hint = PointsCardText(CardDays, CardPoints);
    if (!hint.empty()) SetHint(hint);
    // Returns before the table lookups below, as the card has its own picture and hint.
    return;
  }
  Count = Count_;
  Wear = A.Wear;
  Attribute1 = A.Attribute1;
  ForgeLevel = A.ForgeLevel;
  InsertedItemId = A.InsertedItemId;
  TimeValue = A.TimeValue;
  PlusLevel = A.PlusLevel;
  Attribute3 = A.Attribute3;
  LookItemId = A.LookItemId;
  AmmoItemId = int16_t(A.AmmoItemId);
  Value1 = A.Value1;
  Content = A.Content;
  SetHint(ItemTable ? ItemTable->GetName(Id) : std::string());
  PictureName.clear();
  // Without an item table this falls through to OwnPicture, which then gives -1.
  if (A.LookItemId != 0 && Id != kBoxItem && ItemTable)
    PictureIndex = ItemTable->GetPictureIndex(A.LookItemId);
  else
    PictureIndex = OwnPicture(Id);
}

TThing::TAttributes TGy_SelectImage::Attributes() const {
  TThing::TAttributes a;
  a.Wear = Wear;
  a.Attribute1 = Attribute1;
  a.ForgeLevel = ForgeLevel;
  a.InsertedItemId = InsertedItemId;
  a.TimeValue = TimeValue;
  a.PlusLevel = PlusLevel;
  a.Attribute3 = Attribute3;
  a.LookItemId = LookItemId;
  // SetItem stored this as signed 16 bits; the cast restores the id, so 65000 kept as -536 comes
  // back as 65000.
  a.AmmoItemId = uint16_t(AmmoItemId);
  a.Value1 = Value1;
  a.Content = Content;
  return a;
}

void TGy_SelectImage::Paint() {
  TWk_ItemImage::Paint();
  if (!Visible || !Selected) return;
  const TPoint p = AbsolutePos();
  Cover(p.X, p.Y, kSelectSize, kSelectSize, kSelectColour);
}

// --- TStallUtensil ---------------------------------------------------------------

TStallUtensil::TStallUtensil(TFq_GrBasic* Parent) : TWk_EquipImage(Parent) {
  ClassTag = "TStallUtensil";
  Draggable = 0;
}

void TStallUtensil::Paint() {
  if (ItemId == 0 || !Visible) return;
  SrcX = 0;
  SrcY = 0;
  SrcW = 32;
  SrcH = 32;
  if (Selected) {
    const TPoint p = AbsolutePos();
    uint16_t number = 0;
    uint8_t wide = 1, high = 1;
    // The cover spans the cells of the piece less a 2-pixel margin: 2 by 1 cells give 66 by 32
    // pixels. It is drawn before the base Paint so that the icon stays on top.
    if (ItemIconFootprint(uint16_t(ItemId), number, wide, high))
      Cover(p.X, p.Y, wide * kCell - 2, high * kCell - 2, kUtensilColour);
  }
  TWk_EquipImage::Paint();
}
