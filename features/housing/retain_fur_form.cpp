// The retained-furniture depot: the own house's pieces kept off the floor,
// listed with their icons, and dragged back to the floor from the list.
#include "features/housing/retain_fur_form.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/lists/img_list_item.h"
#include "gui/lists/line_item.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "items/drag_item.h"
#include "platform/display_globals.h"
#include "player/layouts.h"
#include "player/player.h"

// Lists the furniture kept off the floor of the player's own house and starts the drag that puts a
// piece back. Refresh collects the numbers of the retained records in DepotList and, while the
// window is visible, makes a list line from each, with the furniture number stored as the line's
// text data. DragRetainedFurniture reads that number back, describes the piece in DepotUtensil and
// hands it to the shared DragItem, whose drop goes to UtensilManage. Both methods first check that
// the house belongs to the local player.
TGy_RetainFurForm* RetainFurForm = nullptr;

namespace {
namespace retain_fur {

constexpr int32_t kWidth = 288, kHeight = 449;
constexpr int32_t kIconBox = 34;

TGY_FurnitureMng* Home() {
  return LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
}

// Also false while the manager or the player does not exist, so callers need no separate test for
// the manager.
bool OwnHouse() {
  return UtensilManage && LocalPlayer && UtensilManage->OwnerId == LocalPlayer->Id;
}

// Pictures are named by number, so the item's picture number is turned into text for the lookup;
// -1 means there is nothing to draw.
int32_t IconPicture(uint16_t item) {
  if (!ItemTable || !PicDB) return -1;
  return PicDB->IndexOrLoad(std::to_string(ItemPictureNumber(ItemTable->IndexOf(item), 0)));
}

}  // namespace retain_fur
}  // namespace

// Worked example for a multi-cell item of 2 by 1 cells with a 100 by 80 picture: the rectangle is
// 66 by 32, the centre is (49, 39), and the source runs from (16, 23) to (82, 55). The factor is
// 34 / 66, so it is drawn 34 by 16.
TDepotIcon DepotIconSize(int32_t pictureWidth, int32_t pictureHeight, bool multiCell,
                         int32_t cellsWide, int32_t cellsHigh) {
  TDepotIcon icon;
  if (!multiCell) {
    icon.Source = {0, 0, pictureWidth, pictureHeight};
    icon.Width = pictureWidth;
    icon.Height = pictureHeight;
    return icon;
  }
  const int32_t w = cellsWide * retain_fur::kIconBox - 2, h = cellsHigh * retain_fur::kIconBox - 2;
  const int32_t cx = (pictureWidth - 2) / 2, cy = (pictureHeight - 2) / 2;
  // For a picture smaller than the rectangle the corner would be negative, so it is held at 0.
  const int32_t left = std::max(0, cx - w / 2), top = std::max(0, cy - h / 2);
  icon.Source = {left, top, left + w, top + h};
  icon.Width = w;
  icon.Height = h;
  if (w > retain_fur::kIconBox || h > retain_fur::kIconBox) {
    // The smaller of the two ratios keeps both sides inside the box and the proportions intact.
    const double f = std::min(double(retain_fur::kIconBox) / w, double(retain_fur::kIconBox) / h);
    icon.Width = int32_t(std::nearbyint(w * f));
    icon.Height = int32_t(std::nearbyint(h * f));
  }
  return icon;
}

TGy_RetainFurForm::TGy_RetainFurForm() : DepotUtensil(0) {
  namespace r = retain_fur;
  ClassTag = "TGy_RetainFurForm";
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  // Placed against the right edge: on a screen 800 wide the window starts at x = 512.
  SetPicture("Form_MakeThing_1", screenW - r::kWidth, 50, r::kWidth, r::kHeight, false, 0, 0, 0, 0);
  NewActionButton(this, "Btn_Close_1", (r::kWidth - 88) / 2 + 3, r::kHeight - 22, 88, 25,
                  [this] { Hide(); });
  NewActionButton(this, "Btn_Close_s_1", 265, 24, 17, 17, [this] { Hide(); });
  List = new TGy_ImgListItem(this);
  List->LineHeight = 32;
  List->SetBounds(22, 79, 225, 338);
  List->SetAllColors(0xFFFFFF);
  List->ShowIcons = false;
  List->SetSelectionPicture("Icon_BlueNet32x32_1");
  List->OnLeftDown = [this] { DragRetainedFurniture(); };
  NewActionButton(this, "Btn_ArrowUp_3", 255, 73, 17, 17, [this] { List->ScrollUp(); });
  NewActionButton(this, "Btn_ArrowDn_3", 255, 400, 17, 17, [this] { List->ScrollDown(); });
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 255, 90, 17, 310, true, 0, 0, 17, 310);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 17, 11);
  ScrollBar->Focusable = false;
  List->AttachScrollBar(ScrollBar);
  if (PicDB) {
    TitlePicture = PicDB->IndexOrLoad("Icon_BringUpFurTitle_1");
    HintPicture = PicDB->IndexOrLoad("Icon_DepotHint");
  }
  Visible = false;
}

TGy_RetainFurForm::~TGy_RetainFurForm() {
  if (RetainFurForm == this) RetainFurForm = nullptr;
}

void TGy_RetainFurForm::Show() {
  TFq_FixedForm::Show();
  // Refresh builds lines only while the window is visible, so it has to follow the base class's
  // Show.
  Refresh();
}

void TGy_RetainFurForm::Paint() {
  TFq_FixedForm::Paint();
  if (!PicDB) return;
  const TPoint at = AbsolutePos();
  if (TitlePicture >= 0) PicDB->DrawToBuffer(TitlePicture, at.X + 35, at.Y, FrameBuffer);
  if (HintPicture >= 0) PicDB->DrawToBuffer(HintPicture, at.X + 15, at.Y + 45, FrameBuffer);
}

void TGy_RetainFurForm::Refresh() {
  const TGY_FurnitureMng* home = retain_fur::Home();
  // Outside the own house the list and its lines stay as they were.
  if (!retain_fur::OwnHouse() || !home) return;
  // Zeroing everything first guarantees that a 0 follows the last entry when fewer pieces are
  // retained than before.
  DepotList.fill(0);
  size_t n = 0;
  for (int32_t k = 1; k <= kEntries; ++k) {
    const TFurnitureRec& rec = home->Records[size_t(k)];
    // The increment comes first, so entry 0 stays unused: retained records 5 and 9 give
    // DepotList[1] = 5 and DepotList[2] = 9. A number up to 130 fits in the byte.
    if (rec.ItemId != 0 && rec.Retained == 1) DepotList[++n] = uint8_t(k);
  }
  // DepotList is already up to date here even for a hidden window; only the lines wait until it is
  // shown.
  if (!Visible || !List || !ItemTable) return;
  List->Clear();
  // The bound on i matters when all 130 entries are filled, for then no 0 ends the list.
  for (size_t i = 1; i <= size_t(kEntries) && DepotList[i] != 0; ++i) {
    const uint16_t item = home->Records[DepotList[i]].ItemId;
    // Items without a record get no line, so a line's index can differ from its DepotList index.
    // That is why the number is stored with the line.
    if (ItemTable->IndexOf(item) == 0) continue;
    const int32_t before = List->Count();
    List->AddItemLine(" ", "", std::to_string(DepotList[i]));
    // An unchanged count means the list took no further line; going on would overwrite the last
    // one.
    if (List->Count() == before) break;
    TLineItem line = DefaultLineItem();
    TLineItemText& name = line.Texts[1];
    name.SetText(ItemTable->GetName(item).substr(0, TLineItemText::kMaxText));
    name.X = 75, name.Y = 3, name.BoxWidth = 115, name.BoxHeight = 30;
    TLineItemPicture& icon = line.Pictures[1];
    icon.PictureIndex = retain_fur::IconPicture(item);
    const int32_t pw = icon.PictureIndex >= 0 && PicDB ? PicDB->PicWidth(icon.PictureIndex) : 0;
    const int32_t ph = icon.PictureIndex >= 0 && PicDB ? PicDB->PicHeight(icon.PictureIndex) : 0;
    const tables::RecordView r = ItemTable->Record(ItemTable->IndexOf(item));
    const TDepotIcon size =
        DepotIconSize(pw, ph, ItemTable->IsMultiCell(item), r.U8(tables::item_field::Width),
                      r.U8(tables::item_field::Height));
    icon.PictureWidth = size.Width;
    icon.PictureHeight = size.Height;
    icon.BoxWidth = icon.BoxHeight = retain_fur::kIconBox;
    icon.X = icon.Y = 0;
    icon.InUse = 1;
    icon.SrcLeft = size.Source.Left, icon.SrcTop = size.Source.Top;
    icon.SrcRight = size.Source.Right, icon.SrcBottom = size.Source.Bottom;
    icon.DstLeft = 0, icon.DstTop = 0, icon.DstRight = size.Width, icon.DstBottom = size.Height;
    // The line just added is the last, hence Count() - 1.
    List->SetLineItem(line, uint8_t(List->Count() - 1));
  }
}

void TGy_RetainFurForm::DragRetainedFurniture() {
  // A press made outside the player's own house closes the window instead of starting a drag.
  if (!LocalPlayer || !IsHouseMap(LocalPlayer->MapNo) || !retain_fur::OwnHouse()) return Hide();
  if (!List || List->Count() == 0 || List->HoverRow < 0) return;
  const int32_t line = List->TopIndex + List->HoverRow;
  if (line >= List->Count()) return;
  const TGY_FurnitureMng* home = retain_fur::Home();
  const int32_t d = std::stoi(List->LineData[size_t(line)]);
  // The record is fetched afresh from the layout, as the line holds only its number.
  const TFurnitureRec* rec = home ? home->RecordAt(uint32_t(d)) : nullptr;
  if (!rec || !ItemTable || !PicDB || !DragItem) return;
  // A member rather than a local, because the drag keeps a pointer to it after this method
  // returns.
  TGdUtensil& piece = DepotUtensil;
  piece.ItemId = rec->ItemId;
  piece.FurnitureNo = uint16_t(d);
  piece.Hint.clear();
  // Items with a non-zero place kind are dragged with the list's icon; the others use the picture
  // for their stored rotation.
  if (ItemTable->GetFurniturePlaceKind(rec->ItemId) != 0) {
    piece.PictureIndex = retain_fur::IconPicture(rec->ItemId);
  } else {
    const tables::RecordView r = ItemTable->Record(ItemTable->IndexOf(rec->ItemId));
    const uint16_t word =
        r.U16(rec->Rotation == 1 ? tables::item_field::PlaceWord2 : tables::item_field::PlaceWord1);
    piece.PictureIndex = PicDB->IndexOrLoad(std::to_string(word));
  }
  piece.Width = piece.PictureIndex >= 0 ? PicDB->PicWidth(piece.PictureIndex) : 0;
  piece.Height = piece.PictureIndex >= 0 ? PicDB->PicHeight(piece.PictureIndex) : 0;
  piece.SrcX = piece.SrcY = 0;
  piece.SrcW = piece.Width;
  piece.SrcH = piece.Height;
  piece.Visible = true;
  TFq_DragItem& drag = *DragItem;
  drag.Source = &piece;
  drag.ItemId = piece.ItemId;
  drag.PictureIndex = piece.PictureIndex;
  drag.BackPicture = -1;
  drag.Hint = piece.Hint;
  drag.Tag = piece.Slot;
  const int32_t mouseX = InputDevice ? InputDevice->MouseX : 0;
  const int32_t mouseY = InputDevice ? InputDevice->MouseY : 0;
  // The piece is centred on the mouse, and GrabX and GrabY repeat the same halves: a width of 60
  // puts Left 30 pixels left of the cursor and GrabX at 30.
  drag.Left = mouseX - piece.Width / 2;
  drag.Top = mouseY - piece.Height / 2;
  drag.Width = piece.Width;
  drag.Height = piece.Height;
  drag.SrcX = 0;
  drag.SrcY = 0;
  drag.SrcW = piece.Width;
  drag.SrcH = piece.Height;
  drag.UseSrcRect = true;
  drag.GrabX = piece.Width / 2;
  drag.GrabY = piece.Height / 2;
  // Grabbed: the piece follows the mouse until the release.
  drag.Grabbed = true;
  drag.Visible = true;
  drag.TargetCell = {0, 0, 0};
  drag.WallSide = rec->Rotation;
  // The manager is looked up at the drop, not captured now, so a drop after it has gone does
  // nothing.
  drag.OnDrop = [](TFq_DragItem& Sender, TFq_GrBasic* Target) {
    if (UtensilManage) UtensilManage->ObjectClick(Sender, Target);
  };
  // Set last, when the drag item is completely filled in.
  if (InputDevice) InputDevice->DragObject = &drag;
}
