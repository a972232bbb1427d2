/*
 * Pairs a stone from the bag with a piece of equipment and sends their two slot numbers as 94/7.
 * OpenWithStone records the stone and shows the window, DropWeapon checks and records the
 * equipment, and Insert sends the pair and hides the window. SparSlot and WeaponSlot hold bag
 * slots, with 0 for none. While a slot is held its bag icon carries the busy mark kBusyKind, which
 * RemoveWeapon and Hide take off again.
 */
#include "panels/magic_spar_form.h"

#include <string>

#include "data/item_records.h"
#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "panels/equip_tool_forms.h"
#include "platform/display_globals.h"
#include "player/player.h"

TMagicSparForm* MagicSparForm = nullptr;

namespace {
namespace magic_spar {

constexpr const char* kOwner = "magic spar window";
constexpr int32_t kSlots = 50;
constexpr uint8_t kTargetKind = 46;
constexpr uint8_t kFirearmKind = 11;
constexpr uint8_t kWeaponPos = 3;
constexpr uint8_t kTakenSubKind = 137;

void SetBusy(uint8_t slot, uint8_t kind) {
  if (TWk_EquipImage* icon = BagMarkIcon(slot)) icon->BusyKind = kind;
}

// Points into the live inventory rather than at a copy. Slots outside 1..50 give nullptr, so the 0
// of an empty field finds nothing.
const TThing* SlotThing(uint8_t slot) {
  if (!LocalPlayer || slot < 1 || slot > kSlots) return nullptr;
  return &LocalPlayer->Inventory[slot];
}

TToolItemPlace* NewPlace(TMagicSparForm* form, int32_t y, int32_t tag, uint8_t kind) {
  auto* icon = new TToolItemPlace(form);
  icon->SetPicture("", 56, y, 30, 30, true, 0, 0, 30, 30);
  icon->Tag = tag;
  icon->Draggable = 0;
  icon->PixelHitTest = false;
  icon->SetSourceKind(kind, 0);
  return icon;
}

}  // namespace magic_spar
}  // namespace

TMagicSparForm::TMagicSparForm() {
  using namespace magic_spar;
  ClassTag = "TMagicSparForm";
  SetPicture("Form_MagicSpar", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  PixelHitTest = false;
  Icons[1] = NewPlace(this, 64, 1, kTargetKind);
  // A right press on the target place gives the equipment back and frees its mark.
  Icons[1]->OnRightPress = [this] { RemoveWeapon(); };
  Icons[3] = NewPlace(this, 116, 3, 0);
  Icons[2] = NewPlace(this, 172, 2, 0);
  auto* small = NewActionButton(this, "Btn_Close_s_1", kWidth - 21, 3, 17, 17, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_2", 130, 250, 67, 25, [this] { Hide(); });
  // Both close buttons go through Hide, so either one releases the marks.
  for (TFq_FixedButton* b : {small, CloseButton}) {
    b->SetHint("[ESC]");
    b->CloseSound = true;
  }
  OkButton = NewActionButton(this, "Btn_OK_2", 40, 250, 67, 25, [this] { Insert(); });
  Visible = false;
}

TMagicSparForm::~TMagicSparForm() {
  if (MagicSparForm == this) MagicSparForm = nullptr;
}

void TMagicSparForm::OpenWithStone(uint8_t Slot, uint8_t Kind) {
  if (Kind == 52) Mode = 1;
  if (Kind == 54) Mode = 2;
  // The earlier stone must lose its mark before SparSlot is overwritten, or its slot number is
  // gone and the mark stays.
  if (SparSlot != 0) magic_spar::SetBusy(SparSlot, 0);
  SparSlot = Slot;
  Raised = false;
  Show();
}

// Each opening starts without equipment: RemoveWeapon frees what was held before the stone is
// marked and drawn.
void TMagicSparForm::Show() {
  TFq_FixedForm::Show();
  RemoveWeapon();
  magic_spar::SetBusy(SparSlot, kBusyKind);
  Icons[3]->Clear();
  if (const TThing* t = magic_spar::SlotThing(SparSlot)) {
    ShowSlotOnIcon(*Icons[3], *t, SparSlot);
    // Set after ShowSlotOnIcon so that a stack in the bag appears as a single stone.
    Icons[3]->Count = 1;
  }
}

void TMagicSparForm::Hide() {
  TFq_FixedForm::Hide();
  RemoveWeapon();
  Icons[3]->Clear();
  if (SparSlot != 0) magic_spar::SetBusy(SparSlot, 0);
}

// Setting WeaponSlot back to 0 is what lets DropWeapon accept another piece. With nothing held it
// just clears the two icons.
void TMagicSparForm::RemoveWeapon() {
  Icons[1]->Clear();
  Icons[2]->Clear();
  if (WeaponSlot != 0) {
    magic_spar::SetBusy(WeaponSlot, 0);
    WeaponSlot = 0;
  }
}

// The first tests return silently: the slot must still hold ItemId, no other piece may be in
// place, and the slot must not be busy. Stones of kind 52 and 54 are ignored too. Later refusals
// tell the player why.
void TMagicSparForm::DropWeapon(uint8_t Slot, uint16_t ItemId) {
  using namespace magic_spar;
  const TThing* t = SlotThing(Slot);
  if (!t || ItemId == 0 || t->ItemId != ItemId || WeaponSlot != 0 || !ThingManage || !ItemTable)
    return;
  if (ThingManage->SlotBusyState(Slot, true, 0) != 0) return;
  const uint8_t kind = ItemTable->GetKind(ItemId);
  if (kind == 52 || kind == 54) return;
  const auto say = [](const std::string& text, int32_t ms) { ShowTimedMessage(text, ms); };
  const std::string named = "[ " + ItemTable->GetName(ItemId) + " ]";
  if (t->InsertedItemId != 0) return say("Already applied", 1'200);
  if (!ThingManage->CanUseSlot(Slot)) return say("Can't place", 1'000);
  if (!ItemTable->IsEquipment(ItemId)) return say("Can't not equip this", 1'000);
  if (ItemTable->GetCompoundState(ItemId) != 0 && !TFItem::IsInsertGem(ItemId))
    return say("Can't compound", 2'000);
  if (kind == kFirearmKind) return say(named + "Can't insert in firearm", 2'000);
  // Mode 2 narrows the choice to equipment of position 3 whose sub kind is not 137; mode 1 skips
  // both tests.
  if (Mode == 2 && ItemTable->GetEquipPos(ItemId) != kWeaponPos)
    return say(named + "Can't insert in non-weapon", 2'000);
  if (Mode == 2 && ItemTable->GetSubKind(ItemId) == kTakenSubKind)
    return say(named + "Can't insert, slot taken", 2'000);
  ShowSlotOnIcon(*Icons[1], *t, Slot);
  ShowSlotOnIcon(*Icons[2], *t, Slot);
  const TThing* stone = SlotThing(SparSlot);
  // The preview is the same piece with the stone's id as its inserted item. Just the icon is
  // altered, not the inventory.
  Icons[2]->InsertedItemId = stone ? stone->ItemId : 0;
  // Recorded and marked after every test has passed, so a refused drop leaves nothing to undo.
  WeaponSlot = Slot;
  SetBusy(Slot, kBusyKind);
}

// Stone in slot 4 and equipment in slot 17 give the bytes 4, 17.
std::string TMagicSparForm::RequestText() const {
  return std::string{char(SparSlot), char(WeaponSlot)};
}

void TMagicSparForm::Insert() {
  // Nothing checks for the equipment: without it the weapon slot is 0.
  if (FConnect) FConnect->Send(94, 7, 0);
  // Hide must follow Send, because it resets WeaponSlot, which the builder reads through
  // RequestText.
  Hide();
}

void RegisterMagicSparWindow(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TMagicSparForm",
                      registration::WindowClass<TMagicSparForm>("panels", {&MagicSparForm}));
}

void RegisterMagicSparMessages(net::Dispatcher&, net::Composer& Builders) {
  Builders.on(
      94, 7,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(94, 7);
        // Without the form the body still has its two bytes, both 0.
        body.bytes(MagicSparForm ? MagicSparForm->RequestText() : std::string(2, '\0'));
        out.add(body);
      },
      magic_spar::kOwner);
}
