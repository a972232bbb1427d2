// The partner gift: a gift item from the bag is given to a companion
// through the ordinary item-use request.
#include "features/mall/pet_gift_form.h"

#include <string>

#include "actors/follow_npc.h"
#include "battle/ui/mini_pet_info.h"
#include "data/companion_rules.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/lists/img_list_item.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/connect.h"
#include "platform/registration.h"
#include "player/item_use_request.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "text/chinese.h"

TPetGiftForm* PetGiftForm = nullptr;

namespace {
namespace pet_gift_detail {

constexpr int32_t kBagSlots = 50;
constexpr int32_t kBattleMs = 1500;
constexpr int32_t kRefusedMs = 2000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kAwayColour = 255;
constexpr int32_t kGiftValueType = 6;  // the pet table value that lets a companion take gifts

// Partner slots run from 1 to 10. Null stands for a slot out of range, an empty one or no local
// player, so callers test only the pointer.
TFollowNpc* PetIn(int32_t slot) {
  if (!LocalPlayer || slot < 1 || slot > 10) return nullptr;
  return LocalPlayer->Pets[size_t(slot)].get();
}

bool HoldsGift(int32_t slot) {
  if (!LocalPlayer || !ItemTable || slot < 1 || slot > kBagSlots) return false;
  return ItemTable->IsItem34278Set(LocalPlayer->Inventory[size_t(slot)].ItemId);
}

// The partner slots of the companions in list order; a partner the NPC
// table does not know ends the list.
std::array<uint8_t, TPetGiftForm::kPanels> CompanionSlots(int32_t& count) {
  // Only the first count entries mean anything. At most ten can be written, so the eleven places
  // are never overrun.
  std::array<uint8_t, TPetGiftForm::kPanels> slots{};
  count = 0;
  if (!LocalPlayer) return slots;
  for (uint8_t k = 1; k <= 10; ++k) {
    const uint8_t slot = LocalPlayer->PetSlotByOrder(k);
    const TFollowNpc* pet = PetIn(slot);
    if (!pet) continue;
    if (!NpcTable || NpcTable->IndexOf(pet->CharId) == 0) break;
    // A pet without a companion index is passed over and the search goes on, unlike the unknown
    // NPC above, which ends it.
    if (CompanionIndexOfId(pet->CharId) == 0) continue;
    slots[size_t(count++)] = slot;
  }
  return slots;
}

// The limit counts bytes, not characters.
void Cut(std::string& s, size_t n) {
  if (s.size() > n) s.resize(n);
}

}  // namespace pet_gift_detail
}  // namespace

std::string pet_gift::GiftQuestion(const std::string& ItemName, const std::string& PartnerName) {
  using pet_gift_detail::Cut;
  // The cuts share out 39 bytes. "Send " takes 5, which leaves 13 for the item name; the two-byte
  // "give to" ends at 20, the partner name gets up to byte 37, and the two-byte question word
  // fills the rest. Bytes a short item name leaves over go to the partner name.
  std::string text = "Send " + ItemName;
  Cut(text, 18);
  text += kGiveTo;
  Cut(text, 20);
  text += PartnerName;
  Cut(text, 37);
  text += kQuestion;
  Cut(text, 39);
  return text;
}

TPetGiftForm::TPetGiftForm() {
  ClassTag = "TPetGiftForm";
  SetPicture("Form_NPCMake", 550, 70, 240, 292, false, 0, 0, 0, 0);
  CompanionList = new TGy_ImgListItem(this);
  // Six lines of 31 and five gaps of 3 make 201, the height given to SetBounds below. kRowStep
  // (34) is the same line plus gap, so the three must change together.
  CompanionList->SetLineHeight(31);
  CompanionList->LineSpacing = 3;
  // After the line sizes: the bounds count the rows (six).
  CompanionList->SetBounds(kListX, kListY, 187, 201);
  CompanionList->Color = pet_gift_detail::kWhite;
  CompanionList->SetIconMode(0);
  CompanionList->OnItemClick = [this](int32_t line) { LineClick(line); };
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 213, 67, 17, 171, true, 0, 0, 17, 182);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 17, 11);
  ScrollBar->SetThumbMargins(7, 13);
  ScrollBar->Focusable = false;
  CompanionList->AttachScrollBar(ScrollBar);
  UpButton = NewPictureButton(this, "Btn_ArrowUp_3", 213, 50, 17, 17);
  UpButton->OnLeftUp = [this] { CompanionList->ScrollUp(); };
  DownButton = NewPictureButton(this, "Btn_ArrowDn_3", 213, 238, 17, 17);
  DownButton->OnLeftUp = [this] { CompanionList->ScrollDown(); };
  CloseCross = NewPictureButton(this, "Btn_Close_S_1", 217, 22, 17, 17);
  CloseCross->OnLeftUp = [this] { Hide(); };
  CloseButton = NewPictureButton(this, "Btn_Close_1", 80, 263, 88, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  // Every panel gets a fixed row position, but PaintTree shows only the first kRows of them.
  // Scrolling changes which companion a panel stands for, not where it stands.
  for (int32_t i = 0; i < kPanels; ++i) {
    auto* panel = new TGy_MiniPetInfo(this);
    panel->SetPosition(kListX, kListY + kRowStep * i);
    panel->SetLevelDigits(1);
    panel->FPartsOrigin = {kBarsX, 0};
    panel->FSource = 0;
    panel->Visible = false;
    PetPanels[size_t(i)] = panel;
  }
  Visible = false;
}

TPetGiftForm::~TPetGiftForm() {
  if (PetGiftForm == this) PetGiftForm = nullptr;
}

// MarkedSlot is set before Show because PaintTree closes the window when it is 0 or the slot holds
// no gift. If there is no companion to list, Refresh hides the window again and the mark goes with
// it.
void TPetGiftForm::OpenForItem(uint8_t Slot) {
  MarkedSlot = Slot;
  MarkItem(Slot);
  Show();
}

// Old gift marks are cleared first, so one icon at most carries the mark. Index 0, or any other
// outside 1 to 50, only clears. Icons busy for another reason keep their BusyKind in the clearing
// loop.
void TPetGiftForm::MarkItem(int32_t Index) {
  for (int32_t slot = 1; slot <= pet_gift_detail::kBagSlots; ++slot)
    if (TWk_EquipImage* icon = BagMarkIcon(slot); icon && icon->BusyKind == pet_gift::kGiftBusy)
      icon->BusyKind = 0;
  if (Index < 1 || Index > pet_gift_detail::kBagSlots) return;
  if (TWk_EquipImage* icon = BagMarkIcon(Index)) icon->BusyKind = pet_gift::kGiftBusy;
}

// Refresh must follow the base Show: with no companions it calls Hide, and a Show after that would
// undo it.
void TPetGiftForm::Show() {
  Raised = false;
  TFq_FixedForm::Show();
  Refresh();
}

// Takes the mark off the bag icons but leaves MarkedSlot, which GiveConfirmed still reads.
void TPetGiftForm::Hide() {
  TFq_FixedForm::Hide();
  for (int32_t slot = 1; slot <= pet_gift_detail::kBagSlots; ++slot)
    if (TWk_EquipImage* icon = BagMarkIcon(slot); icon && icon->BusyKind == pet_gift::kGiftBusy)
      icon->BusyKind = 0;
}

void TPetGiftForm::Refresh() {
  for (TGy_MiniPetInfo* panel : PetPanels)
    panel->Visible = false;
  CompanionList->Clear();
  // Ids of an earlier opening must not answer a click of this one.
  CompanionIds = {};
  // One blank line per companion gives the list its length for scrolling; the names and ids come
  // from PaintTree.
  int32_t count = 0;
  const auto slots = pet_gift_detail::CompanionSlots(count);
  for (int32_t k = 0; k < count; ++k) {
    PetPanels[size_t(k)]->FIndex = slots[size_t(k)];
    CompanionList->AddLine(" ", "", "");  // blank: the panel draws the row
  }
  // The ids were zeroed above, so LineClick(0) finds no companion and does nothing, except in
  // battle, where it shows the "Can't use here" message.
  if (count == 0) {
    Hide();
    LineClick(0);
  }
}

void TPetGiftForm::PaintTree(TFq_HInputDevice& Device) {
  using namespace pet_gift_detail;
  TFq_FixedForm::PaintTree(Device);
  if (!Visible) return;
  // Checked on each paint, so the window closes by itself once the gift has left its bag slot.
  if (MarkedSlot == 0 || !HoldsGift(MarkedSlot)) {
    MarkItem(0);
    Hide();
    return;
  }
  for (int32_t row = 0; row < kRows; ++row)
    PetPanels[size_t(row)]->Visible = false;
  int32_t count = 0;
  const auto slots = CompanionSlots(count);
  const int32_t top = CompanionList->TopIndex;
  int32_t row = 0;
  for (int32_t k = 0; k < count; ++k) {
    const TFollowNpc* pet = PetIn(slots[size_t(k)]);
    // Ids are stored for every companion before the row test, because LineClick looks them up by
    // list position, not by visible row. With nine companions and top at 2, positions 2 to 7 fill
    // rows 0 to 5, while 0, 1 and 8 store only their ids.
    CompanionIds[size_t(k)] = pet->CharId;
    if (k < top || row >= kRows) continue;
    TGy_MiniPetInfo* panel = PetPanels[size_t(row)];
    panel->FIndex = slots[size_t(k)];
    panel->Visible = true;
    const uint32_t colour = pet->PartnerState == 1 ? kWhite : kAwayColour;
    Tju_Chinese::DrawText(Left + kListX + NameOffset.X,
                          Top + kListY + kRowStep * row + NameOffset.Y, 0, colour, 0,
                          Tju_Chinese::kOneLine, 16, pet->Name);
    ++row;
  }
}

void TPetGiftForm::LineClick(int32_t Index) {
  using namespace pet_gift_detail;
  if (LocalPlayerInBattle()) {
    if (TimedMsgBox2) TimedMsgBox2->ShowMessage(pet_gift::kNotHere, kBattleMs, false, false);
    return;
  }
  if (Index < 0 || Index >= kPanels || !LocalPlayer) return;
  const uint32_t id = CompanionIds[size_t(Index)];
  int32_t slot = 0;
  // The click is resolved through the id last painted, so it still finds the right companion if
  // the partner slots have shifted since. An id of 0 means no row and never matches.
  for (int32_t s = 1; s <= 10 && slot == 0 && id != 0; ++s)
    if (const TFollowNpc* pet = PetIn(s); pet && pet->CharId == id) slot = s;
  if (slot == 0 || MarkedSlot < 1 || MarkedSlot > kBagSlots) return;
  const TFollowNpc& pet = *PetIn(slot);
  if (LocalPlayer->PetTableValue(pet.CharId, kGiftValueType) > 0) {
    const uint16_t item = LocalPlayer->Inventory[size_t(MarkedSlot)].ItemId;
    const std::string name = ItemTable ? ItemTable->GetName(item) : std::string();
    // Kept for GiveConfirmed, which runs only when the player answers the question; nothing is
    // sent before that.
    GiftPartnerSlot = slot;
    if (MsgBox)
      MsgBox->ShowMessageBox(
          pet_gift::GiftQuestion(name, pet.Name), false, [this] { GiveConfirmed(); },
          [this] { GiveDeclined(); }, false);
    return;
  }
  // The refusal takes 18 of the 35 bytes, so a name of up to 17 bytes leaves it whole.
  std::string text = pet.Name + pet_gift::kRefused;
  Cut(text, 35);
  if (TimedMsgBox2) TimedMsgBox2->ShowMessage(text, kRefusedMs, false, false);
}

// Battle is tested again because one may have begun while the question was open. The request must
// be filled before Send; LineClick has already held the two slots to 1..50 and 1..10, so the byte
// casts lose nothing.
void TPetGiftForm::GiveConfirmed() {
  if (LocalPlayerInBattle()) {
    ShowTimedMessage(pet_gift::kNotHere, pet_gift_detail::kBattleMs);
    return;
  }
  ItemUseRequest = {uint8_t(MarkedSlot), 1, uint8_t(GiftPartnerSlot), 0};
  if (FConnect) FConnect->Send(23, 15, 0);
}

void RegisterWindowClasses_petGift(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TPetGiftForm",
                      registration::WindowClass<TPetGiftForm>("features/mall", {&PetGiftForm}));
}
