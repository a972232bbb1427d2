// The warehouse window: marks on both grids and the two transfer requests.
#include "features/crafting/ware_menu.h"

#include <string>

#include "data/item_records.h"
#include "data/item_table.h"
#include "features/crafting/bank_item_form.h"
#include "features/crafting/blueprint_form.h"
#include "features/crafting/live_skill_form.h"
#include "features/events/event_manage.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/player.h"
#include "player/player_items.h"

// Mirrors the player's warehouse and inventory records in two grids of icons and asks the server
// to move the marked slots. SyncIcons copies the records into the icons before each paint, a left
// press toggles an icon's mark, and an arrow button passes the marked slots to SendMarked, which
// then drops the marks. No item is moved locally. EventOpen ties the window to a server event, so
// that hiding it reports the event as done.
TWk_WareMenu* WareMenu = nullptr;

namespace {

constexpr uint16_t kNoWarehouseFlag = 0x20;
constexpr int32_t kRefusedMs = 1'200;

// What a warehouse icon shows of a slot record.
void ShowThing(TWk_WareImage& icon, const TThing& t, int32_t slot) {
  icon.PictureIndex = t.PictureIndex;
  icon.SlotNo = slot;
  icon.Count = t.Count;
  // The name is looked up only when the item changes or the hint is still empty, so a steady slot
  // costs no table search on each paint. ItemId must therefore be updated after this test.
  if (icon.ItemId != t.ItemId || (icon.Hint.empty() && t.ItemId != 0)) {
    icon.Hint = t.ItemId != 0 && ItemTable ? ItemTable->GetName(t.ItemId) : std::string();
    icon.ShowHint = !icon.Hint.empty();
  }
  icon.ItemId = t.ItemId;
  icon.Wear = t.Wear;
  icon.Attribute1 = t.Attribute1;
  icon.ForgeLevel = t.ForgeLevel;
  // Once a sync sees a count of zero the mark is dropped, so it doesn't pass to an item that lands
  // in the slot later.
  if (t.Count == 0) icon.Selected = 0;
}

TFq_FixedButton* Button(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                        int32_t h) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  return b;
}

}  // namespace

TWk_WareImage::TWk_WareImage(TFq_GrBasic* Parent) : TWk_ItemImage(Parent) {
  ClassTag = "TWk_WareImage";
  Draggable = 0;
}

void TWk_WareImage::Paint() {
  TWk_ItemImage::Paint();
  if (Selected != 1 || !Visible || !FrameBuffer) return;
  // Into the frame buffer, which is what the screen shows.
  const TPoint p = AbsolutePos();
  FillRectARGB16(int32_t(ScreenWidth), int32_t(ScreenHeight), FrameBuffer, int32_t(ScreenWidth) * 2,
                 p.X, p.Y, SrcW, SrcH, ColorToARGB(kMarkAlpha, kMarkColour));
}

void TWk_WareImage::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!RootVisible() || !Visible) return;
  // Only the inventory side is tested, since the flag bars storing, not taking out. The refusal
  // returns before the toggle, so the press leaves the mark as it was.
  if (SourceKind == kInventoryKind && ItemId != 0 && ItemTable &&
      (ItemTable->GetRestrictFlags(uint16_t(ItemId)) & kNoWarehouseFlag) != 0) {
    ShowTimedMessage("Can't store in warehouse", kRefusedMs);
    return;
  }
  Selected = Selected == 1 ? 0 : 1;
}

TWk_WareMenu::TWk_WareMenu() {
  ClassTag = "TWk_WareMenu";
  SetPicture("Form_Warehouse", 360, 450, kWidth, kHeight, true, 0, 0, kWidth, 299);
  SetBorders(64, 38, 44, 14);
  for (int32_t grid = 0; grid < 2; ++grid) {
    auto& icons = grid == 0 ? WarehouseIcons : InventoryIcons;
    const int32_t x0 = grid == 0 ? 22 : 242;
    // Index 0 gets a hidden icon too, so array indices equal slot numbers and SetColor can walk
    // the whole array without null tests.
    for (int32_t n = 0; n <= kSlots; ++n) {
      auto* icon = new TWk_WareImage(this);
      icon->SetKind(grid == 0 ? TWk_WareImage::kWarehouseKind : TWk_WareImage::kInventoryKind);
      icon->Tag = n;
      icon->Color = 0;
      // Five columns, filled row by row. Slot 7 gives r = 1 and c = 1, which in the inventory grid
      // is x = 242 + 36 = 278 and y = 61 + 36 = 97.
      const int32_t r = n == 0 ? 0 : (n - 1) / 5;
      const int32_t c = n == 0 ? 0 : (n - 1) % 5;
      icon->SetPicture("", x0 + kPitch * c, 61 + kPitch * r, kPitch, kPitch, true, 0, 0, 32, 32);
      icon->PictureIndex = -1;
      icon->Visible = n != 0;
      icons[size_t(n)] = icon;
    }
  }
  SmallCloseButton = Button(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17);
  CloseButton = Button(this, "Btn_Close_1", (kWidth - 66) / 2 + 1, kHeight - 44, 70, 25);
  CloseButton->SetHint("[ESC]");
  CloseButton->ShowHint = true;
  for (TFq_FixedButton* close : {SmallCloseButton, CloseButton}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { CloseWarehouse(); };
  }
  WithdrawButton = Button(this, "btn_Bank_Gold_R", 207, 180, 27, 22);
  WithdrawButton->OnLeftUp = [this] { WithdrawSelected(); };
  DepositButton = Button(this, "btn_Bank_Gold_L", 206, 99, 27, 22);
  DepositButton->OnLeftUp = [this] { DepositSelected(); };
  Visible = false;
}

void TWk_WareMenu::Open() {
  TFq_Form::Show();
  ClearSelections();
}

void TWk_WareMenu::OpenForEvent() {
  Open();
  EventOpen = true;
}

void TWk_WareMenu::Toggle() {
  if (Visible)
    Hide();
  else
    Open();
}

void TWk_WareMenu::Hide() {
  TFq_Form::Hide();
  // Whatever hid a window the server opened in an event (Esc, a scene
  // change), the event goes on: else the next press on the world would only
  // end it.
  if (!EventOpen) return;
  // Cleared before the call, so a Hide reached again from SetEventDone would return early and not
  // report the event twice.
  EventOpen = false;
  if (EventManage) EventManage->SetEventDone();
}

void TWk_WareMenu::CloseWarehouse() {
  // Read before Hide, which clears the flag. If it was set, Hide has already reported the event;
  // otherwise it is reported here, so one click gives one report.
  const bool ended = EventOpen;
  Hide();
  if (!ended && EventManage) EventManage->SetEventDone();
}

void TWk_WareMenu::ClearSelections() {
  for (int32_t n = 1; n <= kSlots; ++n) {
    WarehouseIcons[size_t(n)]->Selected = 0;
    InventoryIcons[size_t(n)]->Selected = 0;
  }
}

// Each marked slot that holds an item adds one byte, its slot number, in ascending order: with 3,
// 7 and 12 marked and 7 empty, the text is the bytes 3 and 12. Numbers up to 50 fit a char. With
// no such slot nothing is sent, but the marks still go.
void TWk_WareMenu::SendMarked(const std::array<TWk_WareImage*, kSlots + 1>& Icons,
                              const std::array<TThing, kSlots + 1>& Slots, uint8_t Minor) {
  RequestText.clear();
  for (int32_t n = 1; n <= kSlots; ++n)
    if (Icons[size_t(n)]->Selected == 1 && Slots[size_t(n)].ItemId != 0)
      RequestText.push_back(char(n));
  if (!RequestText.empty() && FConnect) FConnect->Send(23, Minor, 0);
  RequestText.clear();
  ClearSelections();
}

void TWk_WareMenu::WithdrawSelected() {
  if (!LocalPlayer) return ClearSelections();
  SendMarked(WarehouseIcons, LocalPlayer->WarehouseItems, 35);
}

void TWk_WareMenu::DepositSelected() {
  if (!LocalPlayer) return ClearSelections();
  SendMarked(InventoryIcons, LocalPlayer->Inventory, 34);
}

void TWk_WareMenu::SetColor(uint32_t Colour) {
  // The base call comes first because the icons take the form's resulting Color, not the argument.
  TFq_Form::SetColor(Colour);
  for (auto* icons : {&WarehouseIcons, &InventoryIcons})
    for (TWk_WareImage* icon : *icons)
      icon->SetColor(Color);
}

void TWk_WareMenu::PaintTree(TFq_HInputDevice& Device) {
  SyncIcons();
  TFq_Form::PaintTree(Device);
}

void TWk_WareMenu::SyncIcons() {
  if (!LocalPlayer) return;
  for (int32_t n = 1; n <= kSlots; ++n)
    ShowThing(*InventoryIcons[size_t(n)], LocalPlayer->Inventory[size_t(n)], n);
  for (int32_t n = 1; n <= kSlots; ++n)
    ShowThing(*WarehouseIcons[size_t(n)], LocalPlayer->WarehouseItems[size_t(n)], n);
}

void RegisterWindowClasses_bankWarehouse(registration::WindowRegistry& Factories) {
  // The address of each global pointer is handed over, not the value it has at this moment.
  Factories.AddWindow("TWk_WareMenu",
                      registration::WindowClass<TWk_WareMenu>("features/crafting", {&WareMenu}));
  Factories.AddWindow("TZi_BankItemForm", registration::WindowClass<TZi_BankItemForm>(
                                              "features/crafting", {&BankItemForm}));
  Factories.AddWindow("TZi_blueprintForm", registration::WindowClass<TZi_blueprintForm>(
                                               "features/crafting", {&BlueprintForm}));
  Factories.AddWindow("TGy_LiveSkillForm", registration::WindowClass<TGy_LiveSkillForm>(
                                               "features/crafting", {&LiveSkillForm}));
}
