// The item stall window's frame: the gold sold, the sign of the chosen
// style, the greyed buttons of a locked offer and the bulk tip.
#include <cstdio>
#include <string>

#include "features/trade/item_stall_form.h"
#include "features/trade/stall_cells.h"
#include "graphics/pic_db.h"
#include "gui/boxes/tip_box.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "text/chinese.h"

namespace {
namespace item_stall_paint {

// The part of each style's sign picture shown in the window.
constexpr TRect kSignCuts[TGy_ItemStallForm::kStyles + 1] = {
    {},
    {40, 60, 180, 200},
    {127, 60, 267, 200},
    {50, 68, 195, 213},
    {114, 68, 259, 213},
    {35, 61, 185, 211},
    {126, 61, 276, 211},
};
// The middle of the sign, not its corner. Paint takes off half the cut's size, so cuts of
// different sizes share one centre: style 1 is 140 wide and starts at 114 - 70 = 44.
constexpr int32_t kSignX = 114;
constexpr int32_t kSignY = 348;

void DrawNamed(const char* name, int32_t x, int32_t y) {
  if (!PicDB) return;
  const int32_t index = PicDB->IndexOfName(name);
  if (index >= 0) PicDB->Draw(index, x, y, true, 0);
}

}  // namespace item_stall_paint
}  // namespace

void TGy_ItemStallForm::Paint() {
  using namespace item_stall_paint;
  // The bag as it is now, not as the last frame left it.
  SyncFromInventory();
  TGy_ItemGridForm::Paint();
  // Sync, base paint and refresh all come before the visibility test, so they run on a hidden
  // window too whenever Paint is called.
  RefreshLines();
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  // SignPicture gives -1 outside styles 1 to 6, so the test below also keeps the index into
  // kSignCuts within the table.
  const int32_t sign = SignPicture(StallStyle);
  if (sign >= 0 && PicDB) {
    const TRect& cut = kSignCuts[StallStyle];
    PicDB->DrawRect(sign, at.X + kSignX - cut.Width() / 2, at.Y + kSignY - cut.Height() / 2, cut,
                    true, 0);
  }
  // Over the sign's foot, which reaches down to the gold.
  char total[16];
  std::snprintf(total, sizeof total, "%10d", SoldTotal);
  Tju_Chinese::DrawText(at.X + 70, at.Y + 404, 0, 0xFFFFFF, 0, 200, 16, total);
  const bool open = LocalPlayer && LocalPlayer->ItemStallOpen != 0;
  // One of the two buttons is live at a time; the other is hidden and its grey picture is drawn in
  // the same place.
  OkButton->Visible = !open;
  StopButton->Visible = open;
  if (open)
    DrawNamed("btn_ok_gray", at.X + OkButton->Left, at.Y + OkButton->Top);
  else
    DrawNamed("btn_stop_gray", at.X + StopButton->Left, at.Y + StopButton->Top);
  if (open) PaintLocked();
  const bool supply = ActiveTab == TTab::Supply;
  // Brings back what PaintLocked or the missing furniture hid in an earlier frame. It has to run
  // before the furniture test, which may hide the same controls again.
  if (!open && supply)
    for (int32_t n = 1; n <= kLines; ++n) {
      TLine& l = Supply[size_t(n)];
      l.Icon->Visible = l.Price->Visible = l.BulkButton->Visible = true;
      ShowModeButton(l);
    }
  if (supply && !SupplyFurnitureStands()) {
    DrawNamed("VendingSupplyBG_Gray", at.X + 24, at.Y + 90);
    for (int32_t n = 1; n <= kLines; ++n)
      for (TLine* l : {&Selling[size_t(n)], &Supply[size_t(n)]}) {
        l->Icon->Visible = l->Price->Visible = false;
        l->BulkButton->Visible = l->SingleButton->Visible = l->TotalButton->Visible = false;
      }
    for (int32_t n = 1; n <= kLines; ++n)
      Supply[size_t(n)].Price->ReadOnly = true;
  }
}

// The open stall's settings, greyed where the buttons were.
void TGy_ItemStallForm::PaintLocked() {
  using namespace item_stall_paint;
  const TPoint at = AbsolutePos();
  // Hides the buttons of both tabs, while the grey pictures below are drawn for the active tab
  // alone.
  for (int32_t n = 1; n <= kLines; ++n)
    for (TLine* l : {&Selling[size_t(n)], &Supply[size_t(n)]})
      l->SingleButton->Visible = l->TotalButton->Visible = l->BulkButton->Visible = false;
  for (int32_t n = 1; n <= kLines; ++n) {
    const TLine& l = Line(ActiveTab, n);
    // A price of "0" marks a line with nothing to show.
    if (l.Price->Text == "0") continue;
    const int32_t dy = kLinePitch * (n - 1);
    if (l.SaleMode == 1) DrawNamed("btn_singlegray", at.X + 61, at.Y + 100 + dy);
    if (l.SaleMode == 2) DrawNamed("btn_totalgray", at.X + 61, at.Y + 100 + dy);
    DrawNamed(l.BulkFlag ? "btn_buysame_gray_2" : "btn_buysame_gray", at.X + 173, at.Y + 99 + dy);
  }
}

void TGy_ItemStallForm::PaintTree(TFq_HInputDevice& Device) {
  // The tree is painted first so that the tip lies on top of it.
  TGy_ItemGridForm::PaintTree(Device);
  if (!Visible || Device.FStopObject != this) return;
  if (!LocalPlayer || LocalPlayer->ItemStallOpen == 0) return;
  for (int32_t n = 1; n <= kLines; ++n) {
    const TLine& l = Line(ActiveTab, n);
    // The hidden bulk button still supplies the rectangle for the tip, because PaintLocked changes
    // its visibility and not its place.
    if (l.BulkButton->Visible || l.Price->Text == "0" || !l.BulkFlag) continue;
    const TRect box = l.BulkButton->AbsoluteRect();
    if (Device.MouseX < box.Left || Device.MouseX >= box.Right || Device.MouseY < box.Top ||
        Device.MouseY >= box.Bottom)
      continue;
    DrawTipBox(Device.MouseX + 30, Device.MouseY + 5, "Bulk sale is on", 0xFFFFFF, 0xF98B3D,
               0xFF0000);
  }
}
