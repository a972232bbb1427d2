/*
 * Runs the vehicle repair window, from placing a vehicle to the server's answer. DropItem checks a
 * bag item, marks its slot busy and records slot and price; OkClick asks, ConfirmRepair checks
 * again and sends 23/95, and RevFixTraffic applies the result. TargetSlot and RequestPending tie
 * these steps together: while a request is pending the target can't be replaced or removed by
 * hand, and hiding the window keeps it for the reply. ClearTarget undoes what placing did, so any
 * path that drops the vehicle has to go through it.
 */
#include "features/crafting/tools/fix_traffic_form.h"

#include <string>

#include "actors/role_show.h"
#include "data/item_layout.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "features/crafting/tools/item_tool_frame.h"
#include "features/crafting/tools/tool_icon.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/chinese.h"

TKz_FixTrafficForm* FixTrafficForm = nullptr;

namespace {
namespace fix_traffic {

using namespace item_tool;

constexpr uint8_t kContainerKind = 21;
constexpr int32_t kNameBytes = 14;

// Without the item manager no slot is usable.
bool Usable(int32_t slot) {
  return ThingManage && ThingManage->CanUseSlot(slot);
}

// 0 means free. `allowed` names a busy kind that doesn't count, which lets the window accept a
// slot it has marked itself; with no item manager the 255 reads as busy.
uint8_t Busy(int32_t slot, uint8_t allowed) {
  return ThingManage ? ThingManage->SlotBusyState(slot, true, allowed) : 255;
}

// An empty slot counts as undamaged, so the callers stop with their "no need" message.
int32_t Damage(int32_t slot) {
  const TThing* t = BagThing(slot);
  return t ? int32_t(t->Value1) : 0;
}

}  // namespace fix_traffic
}  // namespace

TKz_FixTrafficForm::TKz_FixTrafficForm() {
  using namespace fix_traffic;
  ClassTag = "TKz_FixTrafficForm";
  SetPicture("Form_FixTraffic", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  PixelHitTest = false;
  SmallCloseButton = NewActionButton(this, "Btn_Close_s_1", 203, 24, 18, 18, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_2", 138, 264, 39, 20, [this] { Hide(); });
  OkButton = NewActionButton(this, "Btn_OK_2", 80, 264, 39, 20, [this] { OkClick(); });
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton, OkButton})
    b->CloseSound = true;
  SmallCloseButton->SetHint("[ESC]");
  CloseButton->SetHint("[ESC]");
  TargetIcon = new TServiceIcon(this);
  TargetIcon->SetPicture("", kTargetLeft, kTargetTop, kTargetArea, kTargetArea, false, 0, 0,
                         kTargetArea, kTargetArea);
  TargetIcon->HoverHighlight = 0;
  TargetIcon->SetSourceKind(kContainerKind, 0);
  TargetIcon->Tag = 0;
  // The tag makes the icon draw the placed vehicle's condition.
  TargetIcon->ClassTag = "FixTrafficSpace";
  TargetIcon->Draggable = 0;
  TargetIcon->PixelHitTest = false;
  // A right click on the icon takes the vehicle out again.
  TargetIcon->OnRightDown = [this] { IconRightDown(); };
  TargetIcon->Clear();
  Visible = false;
}

TKz_FixTrafficForm::~TKz_FixTrafficForm() {
  // Leaves the global alone if another window has already taken it over.
  if (FixTrafficForm == this) FixTrafficForm = nullptr;
}

uint8_t TKz_FixTrafficForm::RepairCost(uint16_t ItemId) {
  const uint8_t kind = VehicleKindOfItem(ItemId);
  // 0 stands for "can't be repaired"; a vehicle kind beyond the price table gets it too, instead
  // of reading past the end.
  return kind < kRepairCost.size() ? kRepairCost[kind] : 0;
}

// Both tests are needed: the item table must list it as a vehicle, and it must map to a non-zero
// vehicle kind. Without the table nothing qualifies.
bool TKz_FixTrafficForm::QualifiesAsVehicle(uint16_t ItemId) {
  return ItemId != 0 && ItemTable && ItemTable->GetKind(ItemId) == kVehicleKind &&
         VehicleKindOfItem(ItemId) != 0;
}

void TKz_FixTrafficForm::Show() {
  TFq_FixedForm::Show();
  if (FConnect) FConnect->Send(34, 1, 0);
}

void TKz_FixTrafficForm::Hide() {
  TFq_FixedForm::Hide();
  // With a request under way the slot stays marked and remembered, because the reply writes to
  // TargetSlot.
  if (RequestPending == 0) ClearTarget();
}

void TKz_FixTrafficForm::Paint() {
  TFq_FixedForm::Paint();
  // Catches a vehicle that left its slot while it was placed: the mark and price go within a
  // frame. A pending request suspends this, since its reply does the clearing.
  if (RequestPending == 0 && (TargetSlot == 0 || item_tool::BagItemId(TargetSlot) == 0))
    ClearTarget();
  if (CostText.empty()) return;
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText(at.X + 44, at.Y + 50, 0, 0xFF0000, 0, 230, 18,
                        "Points required:" + CostText);
}

void TKz_FixTrafficForm::DropItem(int32_t Slot) {
  using namespace fix_traffic;
  if (RequestPending != 0) return;
  const uint16_t id = BagItemId(Slot);
  if (id == 0) return;
  if (!QualifiesAsVehicle(id)) return Say("Can't place vehicle", 2'000);
  // No busy kind is let through here, so dropping the vehicle that is already placed ends silently
  // at this test.
  if (Busy(Slot, 0) != 0) return;
  if (!Usable(Slot)) return Say("Locked, can't use item", 1'000);
  const uint8_t cost = RepairCost(id);
  if (cost == 0) return Say("Can't repair vehicle", 1'000);
  // Releases the former vehicle's slot before TargetSlot is overwritten; afterwards its mark could
  // no longer be found. It comes after all the refusals, so a rejected drop leaves the earlier
  // vehicle in place.
  ClearTarget();
  PlaySoundByName(kCloseSound);
  TargetSlot = uint8_t(Slot);
  if (const TThing* t = BagThing(Slot)) {
    ShowSlotOnIcon(*TargetIcon, *t, Slot);
    TargetIcon->Value1 = t->Value1;
    TargetIcon->Content = t->Content;
  }
  TargetIcon->Count = 0;
  CentreOneCellPicture(id);
  CostText = std::to_string(cost);
  // Marks the slot under this window's busy kind, the one ClearTarget releases and the later Busy
  // checks let through.
  SetBusyKind(Slot, kBusyKind);
}

void TKz_FixTrafficForm::OkClick() {
  using namespace fix_traffic;
  const uint16_t id = BagItemId(TargetSlot);
  if (!QualifiesAsVehicle(id)) return Say("Can't place vehicle", 2'000);
  // The slot carries this window's own mark since DropItem, so that kind has to be allowed or OK
  // would never get past this line.
  if (Busy(TargetSlot, kBusyKind) != 0) return;
  if (!Usable(TargetSlot)) return Say("Locked, can't use item", 1'000);
  if (Damage(TargetSlot) <= 0) return Say("No need to repair", 1'000);
  std::string name = ItemTable ? ItemTable->GetName(id) : std::string();
  if (name.size() > size_t(kNameBytes)) name.resize(size_t(kNameBytes));
  const std::string question = "[" + name + "] Require to repair: " + CostText + "pts";
  // Only the first callback leads on to the repair. The question can stand for ten seconds, during
  // which the bag and the target may change.
  if (MsgBox4)
    MsgBox4->AskTimed(
        question, 10'000, [this] { ConfirmRepair(); }, [this] { NoAction(); },
        [this] { NoAction(); }, false, false);
}

void TKz_FixTrafficForm::ConfirmRepair() {
  using namespace fix_traffic;
  // The answer arrives later than the click, so the conditions are tested afresh. TargetSlot may
  // have gone back to 0 by now, and a second confirmation must not send again while one is
  // pending.
  if (RequestPending != 0 || TargetSlot == 0 || TargetSlot > 50) return;
  const uint16_t id = BagItemId(TargetSlot);
  if (id == 0) return;
  if (!QualifiesAsVehicle(id)) return Say("Can't place vehicle", 2'000);
  if (Busy(TargetSlot, kBusyKind) != 0) return;
  if (!Usable(TargetSlot)) return Say("Locked, can't use item", 1'000);
  if (Damage(TargetSlot) <= 0) return Say("Vehicle dont need repair", 1'000);
  // The price is worked out again from the item now in the slot, not taken from the displayed
  // text.
  const int32_t cost = RepairCost(id);
  if (cost == 0) return Say("Can't repair vehicle", 1'000);
  const int32_t points = LocalPlayer ? LocalPlayer->MallPoints : 0;
  // Having exactly the price is enough: 30 points pay a cost of 30, 29 do not. The points are only
  // compared here, not deducted.
  if (int64_t(points) - cost < 0) return Say("Not enough point", 1'000);
  if (FConnect) FConnect->Send(23, 95, 0);
  // Must be set before Hide, which would otherwise clear the target the reply needs.
  RequestPending = 1;
  Hide();
}

void TKz_FixTrafficForm::IconRightDown() {
  // Once the request is out, the vehicle can't be withdrawn.
  if (RequestPending != 0) return;
  PlaySoundByName(item_tool::kCloseSound);
  ClearTarget();
}

// Works without a placed vehicle too: then just the icon, its position and the price text are
// reset, as Paint does while the window is empty.
void TKz_FixTrafficForm::ClearTarget() {
  if (TargetSlot != 0) {
    item_tool::ReleaseSlotMark(TargetSlot, kBusyKind);
    // Lifts the lock that reply 1 put on the bag icon, and leaves any other value there untouched.
    // This needs TargetSlot, so the slot is zeroed further down.
    if (TWk_EquipImage* icon = BagMarkIcon(TargetSlot); icon && icon->BusyAux == kRepairLock)
      icon->BusyAux = 0;
  }
  TargetIcon->Clear();
  CentreOneCellPicture(0);
  TargetSlot = 0;
  CostText.clear();
}

void TKz_FixTrafficForm::CentreOneCellPicture(uint16_t ItemId) {
  // The icon draws a one-cell picture from its corner: it moves to the
  // middle of its area while its hit rectangle stays on the whole area.
  int32_t shift = 0;
  // Id 0 keeps the shift at 0 and so returns the icon to its corner. For a one-cell item, an area
  // of 80 and a picture of 40 would give a shift of 20.
  if (ItemId != 0 && ItemTable) {
    TFItem::TItemRecord r{};
    ItemTable->GetRecord(ItemId, r);
    namespace f = tables::item_field;
    if (r[f::Width] <= 1 && r[f::Height] <= 1) shift = (kTargetArea - kCellPicture) / 2;
  }
  TargetIcon->Left = kTargetLeft + shift;
  TargetIcon->Top = kTargetTop + shift;
  TargetIcon->HitInsetX = TargetIcon->HitInsetY = shift;
}

// Gives the vehicle up regardless of a pending request, so the window can take a new one.
void TKz_FixTrafficForm::Release() {
  RequestPending = 0;
  ClearTarget();
}

void TKz_FixTrafficForm::RevFixTraffic(std::string_view Payload) {
  using namespace item_tool;
  net::Reader r(Payload);
  const uint8_t result = r.u8();
  // The last three results end the request even when no vehicle is placed:
  // only the slot's own steps need one.
  const auto finish = [this](const char* text) {
    // The base class's Hide is enough at the end, because the target has been cleared already.
    RequestPending = 0;
    if (text) Say(text, 2'000);
    ClearTarget();
    TFq_FixedForm::Hide();
  };
  // Looked up before the switch and used only ahead of finish, which resets TargetSlot. It is null
  // when no vehicle is placed.
  TWk_EquipImage* icon = TargetSlot != 0 ? BagMarkIcon(TargetSlot) : nullptr;
  switch (result) {
    case 0:
      Show();
      break;
    case 1:
      // Locks only an icon that still bears this window's mark and has no other secondary state,
      // so a foreign mark isn't overwritten. The request stays pending.
      if (icon && icon->BusyKind == kBusyKind && icon->BusyAux == 0) icon->BusyAux = kRepairLock;
      break;
    case 2: {
      // Asks for all four bytes of the damage value before reading it and before anything is
      // changed.
      r.need(4);
      const uint32_t damage = r.u32();
      if (TThing* t = BagThing(TargetSlot)) {
        t->Value1 = damage;
        // The bag icon holds its own copy of the value, so item and icon are updated together.
        if (icon) icon->Value1 = damage;
      }
      PlaySoundByName(kDoneSound);
      // No text for success: the sound announces it.
      finish(nullptr);
      break;
    }
    case 3:
      finish("Failed to repair");
      break;
    case 4:
      finish("Not enough point");
      break;
    // An unknown result changes nothing, and a pending request stays pending.
    default:
      break;
  }
}
