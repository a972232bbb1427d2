#include "features/crafting/tools/packing_form.h"

#include <string>

#include "data/item_layout.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "features/crafting/tools/item_tool_frame.h"
#include "features/crafting/tools/tool_icon.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"

TPackingForm* PackingForm = nullptr;

namespace {
namespace packing {

using namespace item_tool;

constexpr uint8_t kContainerKind = 40;
constexpr uint16_t kNoTrade = 2;
constexpr const char* kGiftBoxPicture = "Icon_GiftBox";

bool IsPackingTool(uint16_t id) {
  return id == TPackingForm::kPackingTool || id == TPackingForm::kGiftPackingTool;
}

// The id the status window's icon of the slot shows.
uint16_t ShownId(int32_t slot) {
  const TWk_EquipImage* icon = BagMarkIcon(slot);
  return icon ? uint16_t(icon->ItemId) : 0;
}

}  // namespace packing
}  // namespace

TPackingForm::TPackingForm() {
  using namespace packing;
  ClassTag = "TPackingForm";
  SetPicture("Form_Packing", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  PixelHitTest = false;
  SmallCloseButton = NewActionButton(this, "Btn_Close_s_1", 180, 23, 17, 17, [this] { Hide(); });
  CancelButton = NewActionButton(this, "Btn_Cancel_S", 106, 154, 67, 25, [this] { Hide(); });
  OkButton = NewActionButton(this, "Btn_OK_2", 34, 154, 67, 25, [this] { OkClick(); });
  for (TFq_FixedButton* b : {SmallCloseButton, CancelButton, OkButton})
    b->CloseSound = true;
  SmallCloseButton->SetHint("[ESC]");
  CancelButton->SetHint("[ESC]");
  ItemIcon = new TServiceIcon(this);
  ItemIcon->SetPicture("", 87, 80, 30, 30, false, 0, 0, 30, 30);
  ItemIcon->SetSourceKind(kContainerKind, 0);
  ItemIcon->Draggable = 0;
  ItemIcon->PixelHitTest = false;
  ItemIcon->OnRightUp = [this] { ClearItem(); };
  ItemIcon->Clear();
  Visible = false;
}

TPackingForm::~TPackingForm() {
  if (PackingForm == this) PackingForm = nullptr;
}

void TPackingForm::OpenWithTool(int32_t Slot) {
  using namespace packing;
  if (RequestPending != 0 || Slot < 1 || Slot > 50) return;
  const uint16_t id = ShownId(Slot);
  if (id == kGiftBox) {
    const TThing* box = BagThing(Slot);
    if (!box || box->Content == 0) return;
    BoxSlot = Slot;
    if (MsgBox4)
      MsgBox4->AskTimed(
          "Box contents can't be traded. Open it?", 5'000, [this] { SendUnpack(); },
          [this] { NoAction(); }, [this] { NoAction(); }, true, false);
    return;
  }
  if (!IsPackingTool(id)) return Hide();
  ClearAll();
  ToolSlot = Slot;
  SetBusyKind(Slot, kBusyKind);
  PlaceBesideStatusWindow(*this);
  Show();
}

void TPackingForm::Show() {
  TFq_Form::Show();
}

void TPackingForm::Hide() {
  if (RequestPending == 0) ClearAll();
  TFq_Form::Hide();
}

void TPackingForm::CheckTool() {
  if (!packing::IsPackingTool(item_tool::BagItemId(ToolSlot))) {
    Hide();
    return;
  }
  if (ItemSlot != 0 && item_tool::BagItemId(ItemSlot) == 0) ClearItem();
}

void TPackingForm::Paint() {
  if (Visible) CheckTool();
  if (!Visible) return;
  TFq_Form::Paint();
  if (packing::ShownId(ToolSlot) != kGiftPackingTool || !PicDB) return;
  GiftBoxPicture = PicDB->IndexOfName(packing::kGiftBoxPicture);
  if (GiftBoxPicture < 0) {
    PicDB->LoadFromPacks(packing::kGiftBoxPicture, 0, 0, false);
    GiftBoxPicture = PicDB->IndexOfName(packing::kGiftBoxPicture);
  }
  if (GiftBoxPicture < 0) return;
  const TPoint at = AbsolutePos();
  PicDB->Draw(GiftBoxPicture, at.X + 44, at.Y + 6, true, 0);
}

void TPackingForm::DropItem(int32_t Slot) {
  using namespace packing;
  if (RequestPending != 0) return;
  ClearItem();
  const TWk_EquipImage* shown = BagMarkIcon(Slot);
  const TThing* t = BagThing(Slot);
  if (!shown || !t || shown->ItemId == 0 || !ItemTable) return;
  const uint16_t id = uint16_t(shown->ItemId);
  if (TFItem::IsItemSet25043(id)) return Say("Can't place quest equip", 3'000);
  const uint8_t kind = ItemTable->GetKind(id);
  if (kind < 1 || kind > 16) return Say("Can't use non-weapon", 3'000);
  const bool emptyBox = id == kEmptyBoxItem;
  if ((ItemTable->GetRestrictFlags(id) & kNoTrade) != 0 && !emptyBox)
    return Say("Can't use, item can't be traded", 3'000);
  const uint16_t look = shown->LookItemId;
  const bool plain = shown->ForgeLevel == 0 && shown->InsertedItemId == 0;
  if (look == id && plain) return Say("No packing required", 3'000);
  if (look == 0 && plain && !emptyBox) return Say("Can't pack equip w/o model, forge, gem", 3'000);
  if (emptyBox && t->ContentFlag != 0) return Say("Clear and close, use Empty Box!", 3'000);
  if (!ThingManage || ThingManage->SlotBusyState(Slot, true, 0) != 0) return;
  if (!ThingManage->CanUseSlot(Slot)) return Say("Locked, can't use item", 3'000);
  ItemSlot = Slot;
  ShowSlotOnIcon(*ItemIcon, *t, Slot);
  SetBusyKind(Slot, kBusyKind);
}

void TPackingForm::OkClick() {
  if (RequestPending != 0 || ToolSlot == 0 || ItemSlot == 0) return;
  const uint16_t tool = item_tool::BagItemId(ToolSlot);
  const std::string name = ItemTable ? ItemTable->GetName(tool) : std::string();
  if (MsgBox4)
    MsgBox4->AskTimed(
        "Use " + name + "?", 5'000, [this] { SendPack(); }, [this] { NoAction(); },
        [this] { NoAction(); }, false, false);
}

void TPackingForm::SendPack() {
  if (RequestPending != 0) return;
  RequestText = std::string{char(ToolSlot), char(ItemSlot)};
  RequestPending = 1;
  if (FConnect) FConnect->Send(23, 157, 1);
  TFq_Form::Hide();
}

void TPackingForm::SendUnpack() {
  if (BoxSlot == 0) return;
  RequestText = std::string{char(BoxSlot), char(0)};
  BoxSlot = 0;
  if (FConnect) FConnect->Send(23, 157, 2);
}

void TPackingForm::ClearItem() {
  if (RequestPending != 0) return;
  ItemIcon->Clear();
  item_tool::ReleaseSlotMark(ItemSlot, kBusyKind);
  ItemSlot = 0;
}

void TPackingForm::ClearAll() {
  item_tool::ReleaseSlotMark(ToolSlot, kBusyKind);
  ToolSlot = 0;
  RequestPending = 0;
  ClearItem();
  RequestText.clear();
}

void TPackingForm::RevPacking(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t result = r.u8();
  if (result == 1) {
    item_tool::Say("Pack success", 3'000);
    RequestPending = 0;
    ClearAll();
    return;
  }
  RequestPending = 0;
}
