// The forging window: its controls, the target it holds (a worn piece or a
// dropped bag item), the forging rules and the forge requests.
#include "features/crafting/forging/enhance_equip_form.h"

#include <string>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "battle/ui/mini_pet_info.h"
#include "data/companion_rules.h"
#include "data/goods_marks.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "features/crafting/forging/point_forge_link.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/img_list_item.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "platform/registration.h"
#include "player/player.h"
#include "sound/sound_player.h"

// The window registry is given this pointer's address at registration; the destructor clears it
// when it still names the dying window.
TEnhanceEquipForm* EnhanceEquipForm = nullptr;

namespace enhance_form {

constexpr const char* kCantForge = "Can't forge this";
constexpr const char* kStopUpgrade = "Stop upgrade";
constexpr const char* kPetCaged = "Can't use. Pet in cage.";
constexpr const char* kPetCagedUpgrade = "Cant upgrade pet in cage";
constexpr const char* kCantUseHere = "Can't use here";
// A look id that ForgeClick treats like wearing no other item's look.
constexpr uint16_t kOwnLookItem = 34194;
// This and the next value are single bits tested against the item's restriction flags.
constexpr uint16_t kNoTrade = 2;
constexpr uint16_t kNoForge = 512;
constexpr uint32_t kFailSoundPauseMs = 50;

std::string CutBytes(std::string text, size_t n) {
  if (text.size() > n) text.resize(n);
  return text;
}

bool InBattle() {
  return LocalPlayer && LocalPlayer->BattleState != 0;
}

const TThing* BagThing(int32_t slot) {
  if (!LocalPlayer || slot < 1 || slot > 50) return nullptr;
  return &LocalPlayer->Inventory[size_t(slot)];
}

// Owner, Position, Visible and BusyAux are left alone. Callers that drop the item for good reset
// those themselves, while Refresh relies on Owner and Position surviving.
void EmptyIcon(TWk_EquipImage& icon) {
  icon.ItemId = 0;
  icon.Count = 0;
  icon.PictureIndex = -1;
  icon.Wear = icon.Attribute1 = icon.ForgeLevel = icon.PlusLevel = icon.Attribute3 = 0;
  icon.InsertedItemId = icon.LookItemId = 0;
  icon.AmmoItemId = 0;
  icon.TimeValue = 0;
  icon.Value1 = 0;
  icon.Content = 0;
  if (!icon.Hint.empty()) icon.Hint.clear();
}

}  // namespace enhance_form

using namespace enhance_form;

std::string ForgeQuestionText(const std::string& ItemName) {
  return "Forged equipment #Rcan't be traded/#R.\nForge " + ItemName + "?";
}

std::string ForgedToMaxText(const std::string& ItemName) {
  // The ending takes 14 bytes, so a name of up to 12 fits whole. A name of 20 bytes leaves room
  // for just the first six of the ending.
  return CutBytes(ItemName + " forged to max", 26);
}

// --- TEnhanceImage ------------------------------------------------------------------

TEnhanceImage::TEnhanceImage(TFq_GrBasic* Parent) : TWk_EquipImage(Parent) {
  ClassTag = "TEnhanceImage";
  Draggable = 0;
  DigitStyle = 1;
  SetSize(30, 30);
}

// Each refusal past the record check shows its own text, so calling this as a silent query would
// put messages on the screen. An id outside 1..65535 or without a record fails without one.
bool TEnhanceImage::CanForge() const {
  if (!ItemTable || ItemId <= 0 || ItemId > 0xFFFF) return false;
  const uint16_t id = uint16_t(ItemId);
  const uint32_t record = ItemTable->IndexOf(id);
  if (record == 0) return false;
  if (ItemTable->IsFirearm(id)) return ShowTimedMessage("Cant upgrade guns", 1000), false;
  const uint8_t pos = ItemTable->GetEquipPos(id);
  if (pos < 1 || pos > 6) return ShowTimedMessage(kCantForge, 1000), false;
  namespace f = tables::item_field;
  const tables::RecordView r = ItemTable->Record(record);
  // An item bound to an exclusive partner is refused unless it counts as special equipment.
  if (r.U16(f::ExclusivePartner) != 0 && !IsSpecialEquip(id))
    return ShowTimedMessage(kCantForge, 1000), false;
  if (IsItem21191Set(id)) return ShowTimedMessage(kCantForge, 1000), false;
  if (ItemTable->GetRestrictFlags(id) & kNoForge) return ShowTimedMessage(kCantForge, 1000), false;
  // One of the two bonuses must belong to a raisable attribute and exceed 100. A value of exactly
  // 100 fails, 101 passes, and either bonus alone is enough.
  const bool bonus1 =
      goods_marks::RaisableAttribute(r.U16(f::BonusAttr1)) && r.I32(f::BonusValue1) > 100;
  const bool bonus2 =
      goods_marks::RaisableAttribute(r.U16(f::BonusAttr2)) && r.I32(f::BonusValue2) > 100;
  if (!bonus1 && !bonus2) return ShowTimedMessage(kCantForge, 1000), false;
  // Uses the level copied into this icon, so the icon must have been refreshed from its source for
  // the limit to hold.
  if (ForgeLevel >= TEnhanceEquipForm::kMaxLevel)
    return ShowTimedMessage(ForgedToMaxText(ItemTable->GetName(id)), 2000), false;
  return true;
}

// --- TEnhanceEquipForm --------------------------------------------------------------

TEnhanceEquipForm::TEnhanceEquipForm() {
  ClassTag = "TEnhanceEquipForm";
  SetPicture("Form_EncEquip", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, kWidth, kHeight);
  RowList = new TGy_ImgListItem(this);
  RowList->SetBounds(20, 67, 124, 198);
  RowList->SetLineHeight(33);
  RowList->Color = 0xF0CAA6;
  for (int32_t row = 0; row < kRows; ++row) {
    auto* panel = new TGy_MiniPetInfo(this);
    // Five rows share a page, so rows 0 and 5 both lie at 86 and row 6 at 120; Refresh shows those
    // of the current page.
    panel->SetPosition(20, 86 + 34 * (row % 5));
    panel->SetLevelDigits(1);
    panel->FSource = 0;
    panel->Visible = false;
    PetPanels[size_t(row)] = panel;
    for (int32_t col = 1; col <= 6; ++col) {
      auto* icon = new TEnhanceImage(this);
      icon->SetPosition(148 + 34 * (col - 1), 85);
      // The tag packs row and column into one number from 1 up: row 2, column 3 gives 15.
      // PickEquip undoes it with 14 / 6 = 2 and 14 % 6 + 1 = 3.
      icon->Tag = row * 6 + col;
      icon->Visible = false;
      icon->OnLeftUpTag = [this](int32_t tag) { PickEquip(tag); };
      icon->OnRightUpTag = [this](int32_t tag) { ReleaseEquip(tag); };
      EquipIcons[size_t(row)][size_t(col)] = icon;
    }
  }
  Target = new TEnhanceImage(this);
  Target->SetPosition(221, 347);
  Target->Visible = false;
  Target->OnRightUp = [this] { ClearTarget(); };
  for (int32_t kind = 1; kind <= kStoneKinds; ++kind) {
    auto* stone = new TWk_EquipImage(this);
    stone->SetPosition(32, 450);
    stone->SetSize(30, 30);
    stone->Draggable = 0;
    stone->HoverHighlight = 0;
    stone->Tag = kind;
    // The stone icons lie on the same spot, and the first kind is the one shown at the start.
    stone->Visible = kind == 1;
    stone->OnLeftUpTag = [this](int32_t k) { StoneClick(uint8_t(k)); };
    StoneIcons[size_t(kind)] = stone;
    StoneFrames[size_t(kind)] = -1;
  }
  const auto hide = [this] { Hide(); };
  CloseButton = NewPictureButton(this, "Btn_Close_s_1", 342, 23, 18, 18);
  LeaveButton = NewPictureButton(this, "Btn_Leave_1", 232, 501, 67, 25);
  for (TFq_FixedButton* b : {CloseButton, LeaveButton}) {
    b->CloseSound = true;
    b->SetHint("[ESC]");
    b->OnLeftUp = hide;
  }
  ForgeButton = NewPictureButton(this, "Btn_Strengthen", 66, 501, 67, 25);
  ForgeButton->OnLeftUp = [this] { ForgeClick(); };
  PointButton = NewPictureButton(this, "btn_UsePoint", 149, 501, 67, 25);
  PointButton->OnLeftUp = [this] { UsePointClick(); };
  PrevButton = NewPictureButton(this, "Btn_ArrowL_1", 128, 255, 17, 27);
  PrevButton->OnLeftUp = [this] { PrevPage(); };
  NextButton = NewPictureButton(this, "Btn_ArrowR_1", 225, 255, 17, 27);
  NextButton->OnLeftUp = [this] { NextPage(); };
  Visible = false;
}

TEnhanceEquipForm::~TEnhanceEquipForm() {
  if (EnhanceEquipForm == this) EnhanceEquipForm = nullptr;
}

// Owner 0 is the player and 1 to kMaxLevel a pet slot. An empty pet slot gives null, so the result
// has to be tested.
THuman* TEnhanceEquipForm::Member(uint8_t Owner) {
  if (!LocalPlayer) return nullptr;
  if (Owner == 0) return LocalPlayer;
  if (Owner > kMaxLevel) return nullptr;
  return LocalPlayer->Pets[Owner].get();
}

void TEnhanceEquipForm::Show() {
  TFq_FixedForm::Show();
  if (PlayingOnInterserver()) {
    ShowTimedMessage("Doesn't work on Interserver", 2000);
    // The base class has already shown the window by now, so it is hidden again.
    Hide();
    return;
  }
  Reset();
  for (size_t i = 1; i <= kMaxLevel; ++i)
    FireCounters[i] = uint8_t(Random(12));
}

// Drops target, stone and request state; Page and StoneKind are not touched.
void TEnhanceEquipForm::Reset() {
  RequestText.clear();
  StoneSlot = 0;
  FireCounters.fill(0);
  TargetLevel = 0;
  ClearTarget();
  StoneClicked = false;
  TargetFromInventory = false;
  StoneItemId = 0;
}

bool TEnhanceEquipForm::HasTarget() const {
  return Target->ItemId != 0 && Target->Position != 0;
}

void TEnhanceEquipForm::ReleaseMarkedSlot() {
  // 0 means no bag slot was marked. The lock is lifted just when it is still the forging one, so a
  // mark set on the icon for another purpose stays.
  if (MarkedSlot == 0) return;
  TWk_EquipImage* icon = BagMarkIcon(MarkedSlot);
  if (icon && icon->BusyAux == kForgingLock) icon->BusyAux = 0;
}

void TEnhanceEquipForm::FillFromThing(TEnhanceImage& Icon, const TThing& Thing) {
  // The name is rebuilt when the item changed or has no hint yet. The comparison needs the old
  // ItemId, so it must stay ahead of the assignment below.
  if (Icon.ItemId != Thing.ItemId || Icon.Hint.empty()) Icon.Hint = Thing.ItemName();
  Icon.PictureIndex = Thing.PictureIndex;
  Icon.ItemId = Thing.ItemId;
  Icon.Wear = Thing.Wear;
  Icon.Attribute1 = Thing.Attribute1;
  Icon.ForgeLevel = Thing.ForgeLevel;
  Icon.Value1 = Thing.Value1;
  Icon.Content = Thing.Content;
  Icon.InsertedItemId = Thing.InsertedItemId;
  Icon.TimeValue = Thing.TimeValue;
  Icon.PlusLevel = Thing.PlusLevel;
  Icon.Attribute3 = Thing.Attribute3;
  Icon.LookItemId = Thing.LookItemId;
  Icon.Visible = true;
}

// Reads the target again from where it lies, the bag slot or the owner's worn piece, so a level
// changed by the server shows up here. Owner and Position are the lasting reference; the other
// fields are copies.
void TEnhanceEquipForm::RefreshTarget() {
  TEnhanceImage& t = *Target;
  if (t.Position != 0) {
    if (TargetFromInventory) {
      if (const TThing* thing = BagThing(t.Position)) FillFromThing(t, *thing);
    } else if (THuman* owner = Member(t.Owner); owner && t.Position <= 6) {
      t.SetFromEquip(owner->EquipLooks[t.Position]);
      t.Visible = t.ItemId != 0;
    }
  }
  // The icon's number shows the forge level instead of a stack count.
  t.Count = t.ForgeLevel;
  // When the source slot turned out empty the target is given up, so HasTarget answers false
  // afterwards.
  if (t.ItemId == 0) {
    t.Owner = t.Position = 0;
    t.Visible = false;
  }
}

// Has three outcomes. A slot number means a pet to list, 0 without Stop means skip this place, and
// 0 with Stop means the list ends here because the pet or its table record is missing. A non-zero
// slot guarantees that the pet exists.
uint8_t TEnhanceEquipForm::RowSlot(int32_t Position, bool& Stop, bool& Mercenary) {
  Stop = Mercenary = false;
  if (!LocalPlayer) return 0;
  const uint8_t slot = LocalPlayer->PetSlotByOrder(uint8_t(Position));
  if (slot == 0 || slot > kMaxLevel) return 0;
  const TFollowNpc* pet = LocalPlayer->Pets[slot].get();
  if (!pet || !NpcTable || NpcTable->IndexOf(pet->NpcId()) == 0) {
    Stop = true;
    return 0;
  }
  Mercenary = NpcTable->GetMercenaryFlag(pet->NpcId()) != 0;
  return slot;
}

// Gives every listed row its height and tells its icons whose piece they stand for; clicks and the
// target comparison depend on that Owner and Position.
void TEnhanceEquipForm::LayoutRows() {
  for (int32_t col = 1; col <= 6; ++col) {
    TEnhanceImage& icon = *EquipIcons[0][size_t(col)];
    icon.SetPosition(icon.Left, 85);
    icon.Owner = 0;
    icon.Position = uint8_t(col);
  }
  int32_t top = 85;
  for (int32_t n = 1; n <= kMaxLevel; ++n) {
    bool stop = false, mercenary = false;
    const uint8_t slot = RowSlot(n, stop, mercenary);
    if (stop) break;
    // Skipped before the height moves on, so a mercenary among the first rows leaves no gap: with
    // pet 2 a mercenary, pet 1 lies at 119 and pet 3 at 153.
    if (slot == 0 || mercenary) continue;
    // Every fifth row starts a new page at the top: row 4 lies at 85 + 4 * 34 = 221, row 5 at 85
    // again and row 6 at 119.
    top = n % 5 == 0 ? 85 : top + 34;
    for (int32_t col = 1; col <= 6; ++col) {
      TEnhanceImage& icon = *EquipIcons[size_t(n)][size_t(col)];
      icon.SetPosition(icon.Left, top);
      icon.Owner = slot;
      icon.Position = uint8_t(col);
    }
  }
}

void TEnhanceEquipForm::Refresh() {
  for (TGy_MiniPetInfo* panel : PetPanels)
    panel->Visible = false;
  // Comes first because a target whose item is gone is dropped here, and the lock marks below
  // depend on whether one is held.
  RefreshTarget();
  const bool wornTarget = !TargetFromInventory && HasTarget();
  for (auto& row : EquipIcons)
    for (size_t col = 1; col <= 6; ++col) {
      TEnhanceImage& icon = *row[col];
      EmptyIcon(icon);
      icon.Visible = false;
      const bool own =
          wornTarget && icon.Owner == Target->Owner && icon.Position == Target->Position;
      icon.BusyAux = own ? kForgingLock : 0;
    }
  // Runs after the emptying and before the filling: fillRow compares the Owner and Position
  // assigned here with the target's to set the lock mark.
  LayoutRows();
  int32_t lines = 0;
  const auto fillRow = [&](int32_t row, const THuman& member) {
    for (size_t col = 1; col <= 6; ++col) {
      TEnhanceImage& icon = *EquipIcons[size_t(row)][col];
      icon.SetFromEquip(member.EquipLooks[col]);
      icon.Count = icon.ForgeLevel;
      icon.Visible = true;
      const bool own =
          wornTarget && icon.Owner == Target->Owner && icon.Position == Target->Position;
      icon.BusyAux = own ? kForgingLock : 0;
    }
    ++lines;
  };
  if (Page == 1 && LocalPlayer) {
    PetPanels[0]->Visible = true;
    PetPanels[0]->FIndex = 0;
    fillRow(0, *LocalPlayer);
  }
  // Page 1 holds the player and pets 1 to 4, page 2 pets 5 to 9, page 3 pets 10 to 14. The
  // player's row takes one of the first page's five places.
  const int32_t first = Page == 1 ? 1 : 5 * (Page - 1);
  const int32_t last = Page == 1 ? 4 : 5 * Page - 1;
  for (int32_t n = first; n <= last && n <= kMaxLevel; ++n) {
    bool stop = false, mercenary = false;
    const uint8_t slot = RowSlot(n, stop, mercenary);
    if (stop) break;
    if (slot == 0 || mercenary) continue;
    fillRow(n, *LocalPlayer->Pets[slot]);
    PetPanels[size_t(n)]->FIndex = slot;
    PetPanels[size_t(n)]->Visible = true;
  }
  // The list shows one blank line a row; only a change of count touches it.
  while (int32_t(RowList->LineItems.size()) > lines)
    RowList->DeleteLine(int32_t(RowList->LineItems.size()) - 1);
  while (int32_t(RowList->LineItems.size()) < lines)
    RowList->AddItemLine(" ", "", "0");
}

// --- The target -----------------------------------------------------------------------

bool TEnhanceEquipForm::HidePointWindow(bool& Refused) {
  Refused = false;
  if (!PointForgeWindowVisible()) return false;
  if (PointRunsContinuous()) {
    ShowTimedMessage(kStopUpgrade, 2000);
    Refused = true;
    return false;
  }
  HidePointForgeWindow();
  return true;
}

bool TEnhanceEquipForm::PointRunsContinuous() const {
  return PointForgeWindowVisible() && PointForgeRunning();
}

// Makes a worn piece the target. The point window is closed first and reopened at the end, so it
// takes up the new piece instead of the old.
void TEnhanceEquipForm::PickEquip(int32_t Tag) {
  bool refused = false;
  const bool reopen = HidePointWindow(refused);
  if (refused) return;
  if (Tag < 1 || Tag > kRows * 6) return;
  TEnhanceImage& icon = *EquipIcons[size_t((Tag - 1) / 6)][size_t((Tag - 1) % 6 + 1)];
  if (!icon.CanForge()) return;
  // Moving from a bag item to a worn piece lifts the bag icon's lock; otherwise that item would
  // stay marked while no longer the target.
  if (TargetFromInventory) {
    ReleaseMarkedSlot();
    TargetFromInventory = false;
  }
  Target->Owner = icon.Owner;
  Target->Position = icon.Position;
  // Just Owner and Position are set above; this fetches the item's data through them.
  RefreshTarget();
  if (reopen) UsePointClick();
}

void TEnhanceEquipForm::ReleaseEquip(int32_t Tag) {
  if (Tag < 1 || Tag > kRows * 6 || TargetFromInventory) return;
  const TEnhanceImage& icon = *EquipIcons[size_t((Tag - 1) / 6)][size_t((Tag - 1) % 6 + 1)];
  // A right click on a piece that is not the target does nothing.
  if (icon.Owner != Target->Owner || icon.Position != Target->Position) return;
  EmptyIcon(*Target);
  Target->Owner = Target->Position = 0;
  Target->Visible = false;
}

// Unlike ReleaseEquip, which deals with worn pieces, this also frees the bag slot a dropped item
// was locked in.
void TEnhanceEquipForm::ClearTarget() {
  EmptyIcon(*Target);
  Target->Owner = Target->Position = 0;
  Target->Visible = false;
  ReleaseMarkedSlot();
}

void TEnhanceEquipForm::DropItem(int32_t Slot, uint16_t ItemId) {
  if (InBattle()) return ShowTimedMessage("Not available in battle", 1000);
  bool refused = false;
  const bool reopen = HidePointWindow(refused);
  if (refused) return;
  bool held = false;
  // The dropped id must be found somewhere in the bag, and id 0 matches nothing; otherwise the
  // drop is ignored without a message.
  for (int32_t s = 1; s <= 50 && !held; ++s)
    held = BagThing(s)->ItemId == ItemId && ItemId != 0;
  if (!held) return;
  const TThing* thing = BagThing(Slot);
  // The conditions run from the cheap existence checks to the busy and lock checks, and each
  // guards the pointers used after it.
  bool usable = thing && ItemTable && ItemTable->IndexOf(ItemId) != 0 && ThingManage &&
                ThingManage->SlotBusyState(Slot, false, 0) == 0 && ThingManage->CanUseSlot(Slot);
  if (usable) {
    const uint8_t kind = ItemTable->GetKind(ItemId);
    const uint8_t pos = ItemTable->GetEquipPos(ItemId);
    usable = kind >= 1 && kind <= 16 && pos >= 1 && pos <= 6;
  }
  if (!usable) {
    ShowTimedMessage("Unable to forge", 1000);
  } else {
    // The former slot has to be released before MarkedSlot takes the new number, or its lock would
    // stay behind.
    ReleaseMarkedSlot();
    if (TWk_EquipImage* icon = BagMarkIcon(Slot)) icon->BusyAux = kForgingLock;
    MarkedSlot = uint8_t(Slot);
    TargetFromInventory = true;
    Target->Owner = 0;
    Target->Position = uint8_t(Slot);
    RefreshTarget();
  }
  // Also runs after a refused item, so the point window comes back for the target held before.
  if (reopen) UsePointClick();
}

// --- Forging ----------------------------------------------------------------------------

bool TEnhanceEquipForm::PetUsable(uint8_t Owner, const char* CageText) const {
  if (Owner == 0 || TargetFromInventory) return true;
  const TFollowNpc* pet =
      Owner <= kMaxLevel && LocalPlayer ? LocalPlayer->Pets[Owner].get() : nullptr;
  if (!pet || !NpcTable || NpcTable->IndexOf(pet->NpcId()) == 0) return false;
  if (pet->Caged != 0) return ShowTimedMessage(CageText, 2000), false;
  return true;
}

void TEnhanceEquipForm::StoneClick(uint8_t Kind) {
  StoneClicked = true;
  StoneKind = Kind;
  ForgeClick();
}

void TEnhanceEquipForm::ForgeClick() {
  // A kind outside the range keeps the StoneItemId set earlier.
  if (StoneKind >= 1 && StoneKind <= kStoneKinds) StoneItemId = kStoneItems[StoneKind];
  uint8_t candidate = 0;
  // Takes the first slot holding the wanted stone that has pieces left and is neither busy nor
  // barred from use.
  for (int32_t s = 1; s <= 50 && candidate == 0 && ThingManage; ++s) {
    const TThing& t = *BagThing(s);
    if (t.ItemId == StoneItemId && t.Count > 0 && ThingManage->SlotBusyState(s, true, 0) == 0 &&
        ThingManage->CanUseSlot(s))
      candidate = uint8_t(s);
  }
  if (!TargetFromInventory && !StoneChosenByUse && !StoneClicked && candidate == 0) return;
  // Both flags count for a single attempt and are used up even if a later check refuses.
  StoneChosenByUse = false;
  StoneClicked = false;
  if (candidate == 0 || !ItemTable || ItemTable->IndexOf(StoneItemId) == 0 ||
      BagThing(candidate)->ItemId != StoneItemId)
    return;
  if (!PetUsable(Target->Owner, kPetCaged)) return;
  if (!HasTarget()) return;
  const uint16_t id = uint16_t(Target->ItemId);
  if (Target->ForgeLevel >= kMaxLevel)
    return ShowTimedMessage(ForgedToMaxText(ItemTable->GetName(id)), 2000);
  StoneSlot = candidate;
  const bool ownLook =
      Target->LookItemId == 0 || Target->LookItemId == kOwnLookItem || Target->LookItemId == id;
  // The question warns that forging ends trading, so it is asked just where that is news: level 0,
  // own look, no gem inside and still tradable. A piece at level 1 is sent straight away, as is
  // any piece when there is no message box.
  if (Target->ForgeLevel > 0 || !ownLook || Target->InsertedItemId != 0 ||
      (ItemTable->GetRestrictFlags(id) & kNoTrade) || !MsgBox)
    return SendForge();
  MsgBox->AskTimed(
      ForgeQuestionText(ItemTable->GetName(id)), 5000, [this] { SendForge(); },
      [this] { CancelConfirm(); }, [this] { CancelConfirm(); }, false, false);
}

// Repeats the checks of ForgeClick because the question can stay open for seconds, in which a
// battle may start, the stone may leave its slot or the pet may be caged.
void TEnhanceEquipForm::SendForge() {
  if (InBattle()) return ShowTimedMessage(kCantUseHere, 1000);
  const TThing* stone = BagThing(StoneSlot);
  if (!stone || !ItemTable || ItemTable->IndexOf(stone->ItemId) == 0 ||
      stone->ItemId != StoneItemId)
    return;
  if (!PetUsable(Target->Owner, kPetCagedUpgrade)) return;
  if (!Target->CanForge()) return;
  if (PointRunsContinuous()) return ShowTimedMessage("Stop forging first", 2000);
  RequestText.clear();
  // A worn piece sends stone slot, owner and position with 23/135; a bag item leaves the owner out
  // and uses 23/153. Stone slot 12 with the player's piece 3 gives 12 0 3, and with bag slot 20 it
  // gives 12 20.
  RequestText.push_back(char(StoneSlot));
  uint8_t minor = 153;
  if (!TargetFromInventory) {
    RequestText.push_back(char(Target->Owner));
    minor = 135;
  }
  RequestText.push_back(char(Target->Position));
  if (FConnect) FConnect->Send(23, minor, 0);
  // Emptied straight after Send, so the builder of this body has to read it within that call.
  RequestText.clear();
}

void TEnhanceEquipForm::UsePointClick() {
  if (InBattle()) return ShowTimedMessage(kCantUseHere, 1000);
  // A bag item belongs to the player, whatever Owner holds.
  const uint8_t owner = TargetFromInventory ? 0 : Target->Owner;
  if (owner > kMaxLevel) return;
  if (!PetUsable(owner, kPetCagedUpgrade)) return;
  if (!Target->CanForge()) return;
  OpenPointForgeWindow(owner, TargetFromInventory, Target->Position);
}

void TEnhanceEquipForm::PrevPage() {
  // Stops at page 1; the refresh below runs even when the page did not change.
  if (Page >= 2) --Page;
  Refresh();
}

void TEnhanceEquipForm::NextPage() {
  if (Page < PageCount) ++Page;
  Refresh();
}

// --- Replies ------------------------------------------------------------------------------

void TEnhanceEquipForm::RevForgeDone() {
  PlaySoundByName("sound\\SEB0300.wav");
}

// The failure sound follows its text after a short pause; the pause is
// counted on the frame clock instead of stopping the program.
void TEnhanceEquipForm::RevForgeFailed() {
  ShowTimedMessage("Forge eq failed", 2000);
  StartDelayedSound();
  // A hidden window paints no frames to wait on.
  if (!Visible) {
    // Moves the due time to now, so the step below plays the sound at once.
    soundDue_ = GetTickCount();
    StepDelayedSound();
  }
}

void TEnhanceEquipForm::StartDelayedSound() {
  soundDue_ = GetTickCount() + kFailSoundPauseMs;
  soundPending_ = true;
}

void TEnhanceEquipForm::StepDelayedSound() {
  // The signed difference keeps working when the tick counter wraps: a due time of 10 seen from
  // 0xFFFFFFF0 gives -26, so the sound still waits. Clearing the flag below makes it play once.
  if (!soundPending_ || int32_t(GetTickCount() - soundDue_) < 0) return;
  soundPending_ = false;
  PlaySoundByName("sound\\wav1607.wav");
}

void RegisterWindowClasses_forging(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TEnhanceEquipForm", registration::WindowClass<TEnhanceEquipForm>(
                                               "features/crafting", {&EnhanceEquipForm}));
}
