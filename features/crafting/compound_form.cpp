// The compound window: its layout, the rules that admit an item into its
// slots, the per-frame refresh and the alchemy controls with their two
// settings lines.
#include "features/crafting/compound_form.h"

#include <algorithm>
#include <string>

#include "actors/light.h"
#include "data/item_layout.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "data/skill_table.h"
#include "features/crafting/compound_num_menu.h"
#include "features/crafting/make_thing_form.h"
#include "features/crafting/make_thing_info_form.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/talk_settings.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/player.h"
#include "player/usability_checks.h"

TGy_CompoundForm* CompoundForm = nullptr;

namespace {

constexpr int32_t kSecurityCompound = 6;

// Builds one of the compound window's own slots, empty at first and, with Draggable 0, not to be
// dragged. Tag is the index a tagged click handler receives, which is how the three materials
// share one handler body.
TComImage* SlotIcon(TFq_GrBasic* parent, const char* tag, int32_t x, int32_t y, int32_t w,
                    int32_t h, int32_t index) {
  auto* icon = new TComImage(parent);
  icon->ClassTag = tag;
  icon->SetPicture("", x, y, w, h, true, 0, 0, w, h);
  icon->Tag = index;
  icon->Draggable = 0;
  icon->RightUpSound = true;
  icon->PictureIndex = -1;
  return icon;
}

// A mark of the compound window is taken off only while it is still its own.
void ReleaseMark(int32_t slot) {
  TWk_EquipImage* mark = BagMarkIcon(slot);
  if (mark && mark->BusyKind == TGy_CompoundForm::kCompoundBusy) mark->BusyKind = 0;
}

std::string CutTo(std::string text, size_t n) {
  if (text.size() > n) text.resize(n);
  return text;
}

// Materials that may not go with aid 34554.
bool ConflictsWithAid(uint16_t id) {
  if (!ItemTable) return false;
  const uint32_t record = ItemTable->IndexOf(id);
  if (record == 0) return false;
  const tables::RecordView r = ItemTable->Record(record);
  namespace f = tables::item_field;
  const uint8_t kind = r.U8(f::Kind);
  const uint16_t restrict = r.U16(f::RestrictFlags);
  if (kind == 52 || kind == 54) return true;
  const bool armour = (kind >= 1 && kind <= 10) || (kind >= 12 && kind <= 16) || kind == 28;
  // The whole value is compared, not single bits. Kind 11 below has its own list: 8 conflicts
  // there but not here, 28 here but not there.
  if (armour && (restrict == 24 || restrict == 28 || restrict == 31)) return true;
  if (kind == 11 && (restrict == 8 || restrict == 24 || restrict == 31)) return true;
  if (kind == 16 && r.U8(f::EquipPos) == 17) return true;
  return TFItem::IsItem22127Or24093(id);
}

}  // namespace

// Points into the player's own inventory, so the contents follow later changes. An empty slot
// still gives a pointer, with ItemId 0; null means no player or a slot outside 1..kSlots.
const TThing* CompoundBagThing(int32_t Slot) {
  if (!LocalPlayer || Slot < 1 || Slot > TGy_ItemGridForm::kSlots) return nullptr;
  return &LocalPlayer->Inventory[size_t(Slot)];
}

// Each limit is for the whole text so far, not for the piece added. The first "#r" leaves 14 of 16
// bytes for the item name, and the fixed pieces then add 3 and 12, giving 19 and 31. A shorter
// item name leaves the aid name more room: 6 bytes make 23 before it, so 22 of the 45 remain.
std::string CompoundConflictText(const std::string& ItemName, const std::string& AidName) {
  std::string text = CutTo("#r" + ItemName, 16);
  text = CutTo(text + "/#r", 19);
  // "不可以搭配#r" in Big5.
  text = CutTo(text + "\xA4\xA3\xA5\x69\xA5\x48\xB7\x66\xB0\x74#r", 31);
  text = CutTo(text + AidName, 45);
  // "/#r使用" in Big5.
  return CutTo(text + "/#r\xA8\xCF\xA5\xCE", 52);
}

bool TGy_CompoundForm::IsAidItem(uint16_t Id) {
  return std::find(kAidItems.begin(), kAidItems.end(), Id) != kAidItems.end();
}

TGy_CompoundForm::TGy_CompoundForm() {
  ClassTag = "TGy_CompoundForm";
  SetPicture("Form_Compound_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  for (TFq_FixedButton* close :
       {NewPictureButton(this, "Btn_Close_S_1", 257, 24, 18, 18),
        CloseButton = NewPictureButton(this, "Btn_Close_2", 150, 389, 67, 25)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { Hide(); };
  }
  LevelSelector = NewPictureButton(this, "Btn_CompSk_1", 56, 47, 43, 20);
  LevelSelector->OnLeftDown = [this] { ToggleLevelList(); };
  // The choices stack upwards from the selector at 47: level 1 at 25, level 2 at 5 and level 3 at
  // -15, which is above the window's own top edge.
  for (int32_t n = 3; n >= 1; --n) {
    TFq_FixedButton* b =
        NewPictureButton(this, "Btn_CompSk_" + std::to_string(n), 56, 25 - 20 * (n - 1), 43, 20);
    b->Tag = n;
    b->OnLeftUpTag = [this](int32_t tag) { ChooseAlchemyLevel(tag); };
    b->Visible = false;
    LevelButtons[size_t(n)] = b;
  }
  CheckBox = NewPictureButton(this, "btn_UnCheck_1", 21, 50, 16, 16);
  CheckBox->OnLeftUp = [this] { ToggleMiddleAlchemy(); };
  CheckLabel = NewTextField(this, 38, 53, 150, 10);
  CheckLabel->ReadOnly = true;
  CheckLabel->SetText("Use adv. alchemy");
  MixButton = NewPictureButton(this, "Btn_DoMix", 68, 389, 67, 25);
  MixButton->OnLeftUp = [this] { DoMix(); };
  SkillMixButton = NewPictureButton(this, "Btn_DoSkillMix", 108, 389, 67, 25);
  SkillMixButton->OnLeftUp = [this] { SkillMixClick(); };

  LayoutIcons(17, 47);
  for (int32_t i = 1; i <= kSlots; ++i) {
    TWk_EquipImage& icon = *Icons[size_t(i)];
    icon.Tag = i;
    // The press sets CurrentSlot and the release picks, so PickItem can reject a release on a cell
    // other than the one pressed.
    icon.OnLeftDownTag = [this](int32_t slot) { SetCurrentSlot(slot); };
    icon.OnLeftUpTag = [this](int32_t slot) { PickItem(slot); };
    icon.OnRightUpTag = [this](int32_t slot) { GridRightClick(slot); };
    icon.RightUpSound = true;
  }
  MaterialIcons[1] = SlotIcon(this, "CompoundItem_Main", 198, 215, 66, 32, 1);
  MaterialIcons[2] = SlotIcon(this, "CompoundItem_Sub", 198, 281, 66, 32, 2);
  MaterialIcons[3] = SlotIcon(this, "CompoundItem_Sub", 198, 348, 66, 32, 3);
  for (int32_t i = 1; i <= 3; ++i)
    MaterialIcons[size_t(i)]->OnRightUpTag = [this](int32_t index) {
      if (MaterialIcons[size_t(index)]->SlotNo != 0) RemoveMaterial(index);
    };
  AidIcon = SlotIcon(this, "ItemImage", 233, 159, 32, 32, 0);
  AidIcon->SetSourceKind(1, 255);
  AidIcon->OnRightUp = [this] { ClearAid(); };
  BookIcon = SlotIcon(this, "ItemImage", 233, 122, 32, 32, 0);
  BookIcon->SetSourceKind(1, 255);
  BookIcon->OnRightUp = [this] { ClearBook(); };

  WorkEffect = std::make_unique<TLight>();
  for (size_t c = 1; c <= 2; ++c)
    Flights[c].Light = std::make_unique<TLight>();
  StartIdleLook();
  // The window manager frees the dialog with the other windows; without one
  // the compound window does.
  ownedMenu_ = std::make_unique<TOq_Compound_2Menu>(this);
  // The plain pointer has to be taken first, as release() leaves ownedMenu_ empty.
  CountMenu = ownedMenu_.get();
  if (UIHandler) UIHandler->AddWindow(ownedMenu_.release());
  // Found early when the picture database is there; the drawing code looks up again an index still
  // below 0.
  if (PicDB) {
    background_ = PicDB->IndexOfName("Form_Compound_1");
    skillBackground_ = PicDB->IndexOfName("Form_Compound_1_1");
    greyBlock_ = PicDB->IndexOfName("grayblock_2");
    listFrame_ = PicDB->IndexOfName("Icon_RoleSelectFrame");
    selectorLabel_ = PicDB->IndexOfName("Icon_UseCompoundSkill");
  }
  ResetResults();
  Visible = false;
}

TGy_CompoundForm::~TGy_CompoundForm() {
  if (CompoundForm == this) CompoundForm = nullptr;
}

// --- Window ------------------------------------------------------------------------

void TGy_CompoundForm::Toggle() {
  if (Visible)
    Hide();
  else
    Show();
}

void TGy_CompoundForm::Show() {
  // A refusal returns before anything is loaded or shown.
  if (CheckSecurityLock(kSecurityCompound, 0)) return;
  SyncFromInventory();
  TGy_ItemGridForm::Show();
  // The saved flags must be in before the check box picture is chosen from MiddleAlchemyOn. The
  // skills read next decide, in UpdateAlchemyControls, whether the saved choice survives the first
  // Paint.
  LoadBookFlags();
  ReadAlchemySkills();
  ChangePicture(*CheckBox, MiddleAlchemyOn ? "btn_Check_1" : "btn_UnCheck_1");
  ResetResults();
}

void TGy_CompoundForm::Hide() {
  // Only flags that Show read from the file are written back over it.
  if (Visible) SaveBookFlags();
  ClearMaterials();
  // Takes off marks that no material icon accounts for; those of other windows stay, as
  // ReleaseMark checks the kind.
  ReleaseAllMarks();
  ClearAid();
  ClearBook();
  StartIdleLook();
  for (size_t c = 1; c <= 2; ++c) {
    EndFlight(Flights[c]);
  }
  if (CountMenu && CountMenu->Visible) CountMenu->Hide();
  TGy_ItemGridForm::Hide();
}

void TGy_CompoundForm::SetCurrentSlot(int32_t Slot) {
  TGy_ItemGridForm::SetCurrentSlot(Slot);
  CurrentSlot = Slot;
}

// --- Picking -----------------------------------------------------------------------

bool TGy_CompoundForm::AidConflict(uint16_t Id) {
  // Checked both ways, as either may come first: the aid against the three materials already in,
  // then another item against the aid already in. A true result has already shown its message, so
  // the caller just stops.
  if (!ItemTable) return false;
  const std::string aidName = ItemTable->GetName(kAidConflictItem);
  if (Id == kAidConflictItem) {
    for (int32_t i = 1; i <= 3; ++i) {
      const TComImage& m = *MaterialIcons[size_t(i)];
      if (m.SlotNo == 0 || !ConflictsWithAid(uint16_t(m.ItemId))) continue;
      ShowTimedMessage(CompoundConflictText(ItemTable->GetName(uint16_t(m.ItemId)), aidName), 2000);
      return true;
    }
    return false;
  }
  const TWk_EquipImage* aid = AidIcon->SlotNo != 0 ? BagMarkIcon(AidIcon->SlotNo) : nullptr;
  if (!aid || aid->ItemId != kAidConflictItem || !ConflictsWithAid(Id)) return false;
  ShowTimedMessage(CompoundConflictText(ItemTable->GetName(Id), aidName), 2000);
  return true;
}

// A busy slot is refused silently, a locked one with a message; without the thing manager every
// slot is refused.
bool TGy_CompoundForm::SlotRefused(int32_t Slot) {
  if (!ThingManage) return true;
  if (ThingManage->SlotBusyState(Slot, true, 0) != 0) return true;
  if (!ThingManage->CanUseSlot(Slot)) {
    ShowTimedMessage("Locked, can't use item", 2000);
    return true;
  }
  return false;
}

void TGy_CompoundForm::PickItem(int32_t Slot) {
  TGy_ItemGridForm::PickItem(Slot);
  if (Slot < 1 || Slot > kSlots || Slot != CurrentSlot || !ItemTable) return;
  const TWk_EquipImage* mark = BagMarkIcon(Slot);
  if (!mark || mark->ItemId == 0 || mark->SourceKind != 1) return;
  const uint16_t id = uint16_t(mark->ItemId);
  if (ItemTable->IndexOf(id) == 0) return;
  // The conflict check comes first, so it holds for aids and books as well as materials. The tests
  // after it sort the item: aid, book, and whatever remains is a material.
  if (AidConflict(id)) return;
  if (IsAidItem(id)) {
    if (!SlotRefused(Slot)) PutAid(Slot);
    return;
  }
  if (ItemTable->GetParam45OfSubKind141(id) != 0) {
    if (SlotRefused(Slot)) return;
    // PutBook does not release the book it replaces, so the old one is cleared first; PutAid
    // releases older aids by itself.
    ClearBook();
    PutBook(Slot);
    return;
  }
  // State 0 may go in, and a value without a case of its own, such as 5, is let through too. The
  // others end with their own message before the slot's busy and lock state is looked at.
  switch (ItemTable->GetCompoundState(id)) {
    case 0:
      break;
    case 1:
    case 255:
      ShowTimedMessage(
          TFItem::IsInsertGem(id) ? "Use gem interface to insert it" : "Can't compound", 2000);
      return;
    case 2:
      ShowTimedMessage("Can't combine big items", 2000);
      return;
    case 3:
      ShowTimedMessage("Wrong item to compound", 2000);
      return;
    case 4:
      ShowTimedMessage("Can't compound with 0", 2000);
      return;
    default:
      break;
  }
  if (SlotRefused(Slot)) return;
  const TThing* thing = CompoundBagThing(Slot);
  const int32_t count = thing ? thing->Count : 0;
  // A single item goes straight in; a stack of 2 or more opens the dialog. With all three
  // positions taken, AddMaterial returns false and nothing changes.
  if (count <= 1)
    AddMaterial(Slot, count);
  else if (CountMenu)
    CountMenu->Open(Slot);
}

void TGy_CompoundForm::GridRightClick(int32_t Slot) {
  const TWk_EquipImage* mark = BagMarkIcon(Slot);
  // Slots marked by another window are left alone. The slot may belong to a material, the aid or
  // the book, so all three are tried.
  if (!mark || mark->ItemId == 0 || mark->BusyKind != kCompoundBusy) return;
  for (int32_t i = 1; i <= 3; ++i)
    if (MaterialIcons[size_t(i)]->SlotNo == Slot) RemoveMaterial(i);
  if (AidIcon->SlotNo == Slot) ClearAid();
  if (BookIcon->SlotNo == Slot) ClearBook();
}

// --- Slots -------------------------------------------------------------------------

void TGy_CompoundForm::ClearIcon(TComImage& Icon) {
  Icon.ItemId = 0;
  Icon.SlotNo = 0;
  Icon.PictureIndex = -1;
  Icon.LookItemId = 0;
  Icon.Count = 0;
  if (!Icon.Hint.empty()) Icon.SetHint("");
}

// The id comes from the bag's mark, the picture from the inventory. Wear, levels and the other
// details of a material follow with RefreshMaterials at the next Paint.
void TGy_CompoundForm::FillIcon(TComImage& Icon, int32_t Slot, int32_t Count) {
  const TWk_EquipImage* mark = BagMarkIcon(Slot);
  const TThing* thing = CompoundBagThing(Slot);
  Icon.ItemId = mark ? mark->ItemId : 0;
  Icon.PictureIndex = thing ? thing->PictureIndex : -1;
  Icon.Count = Count;
  Icon.SlotNo = Slot;
  const std::string name = ItemTable ? ItemTable->GetName(uint16_t(Icon.ItemId)) : std::string();
  if (Icon.Hint != name) Icon.SetHint(name);
}

bool TGy_CompoundForm::AddMaterial(int32_t Slot, int32_t Count) {
  for (int32_t i = 1; i <= 3; ++i) {
    if (MaterialIcons[size_t(i)]->SlotNo != 0) continue;
    SetMaterial(Slot, i, Count);
    return true;
  }
  return false;
}

// Expects an empty position, as AddMaterial finds: overwriting a filled one would leave the
// earlier slot marked with no icon to release it by.
void TGy_CompoundForm::SetMaterial(int32_t Slot, int32_t Index, int32_t Count) {
  if (Index < 1 || Index > 3) return;
  if (TWk_EquipImage* mark = BagMarkIcon(Slot)) mark->BusyKind = kCompoundBusy;
  FillIcon(*MaterialIcons[size_t(Index)], Slot, Count);
}

void TGy_CompoundForm::RemoveMaterial(int32_t Index) {
  if (Index < 1 || Index > 3) return;
  TComImage& icon = *MaterialIcons[size_t(Index)];
  // Has to precede ClearIcon, which sets the SlotNo needed here to 0.
  ReleaseMark(icon.SlotNo);
  ClearIcon(icon);
}

void TGy_CompoundForm::ClearMaterials() {
  for (int32_t i = 1; i <= 3; ++i)
    if (MaterialIcons[size_t(i)]->SlotNo != 0) RemoveMaterial(i);
}

void TGy_CompoundForm::PutAid(int32_t Slot) {
  // One aid is in use at a time, so the window's marks on aid items go before the new one is set;
  // the reverse order would release the new mark as well.
  for (int32_t s = 1; s <= kSlots; ++s) {
    const TWk_EquipImage* mark = BagMarkIcon(s);
    if (mark && IsAidItem(uint16_t(mark->ItemId))) ReleaseMark(s);
  }
  if (TWk_EquipImage* mark = BagMarkIcon(Slot)) mark->BusyKind = kCompoundBusy;
  FillIcon(*AidIcon, Slot, 1);
}

void TGy_CompoundForm::ClearAid() {
  if (AidIcon->SlotNo == 0) return;
  ReleaseMark(AidIcon->SlotNo);
  ClearIcon(*AidIcon);
}

void TGy_CompoundForm::PutBook(int32_t Slot) {
  if (TWk_EquipImage* mark = BagMarkIcon(Slot)) mark->BusyKind = kCompoundBusy;
  FillIcon(*BookIcon, Slot, 1);
}

void TGy_CompoundForm::ClearBook() {
  if (BookIcon->SlotNo == 0) return;
  ReleaseMark(BookIcon->SlotNo);
  ClearIcon(*BookIcon);
}

void TGy_CompoundForm::ReleaseAllMarks() {
  for (int32_t s = 1; s <= kSlots; ++s)
    ReleaseMark(s);
}

void TGy_CompoundForm::RefreshMaterials() {
  for (int32_t i = 1; i <= 3; ++i) {
    TComImage& icon = *MaterialIcons[size_t(i)];
    if (icon.SlotNo == 0) continue;
    const TThing* thing = CompoundBagThing(icon.SlotNo);
    if (!thing || thing->ItemId == 0) {
      RemoveMaterial(i);
      continue;
    }
    // Count and PictureIndex are not copied: Count keeps the amount given when the material was
    // placed, not the stack's size.
    icon.ItemId = thing->ItemId;
    icon.Wear = thing->Wear;
    icon.Attribute1 = thing->Attribute1;
    icon.ForgeLevel = thing->ForgeLevel;
    icon.InsertedItemId = thing->InsertedItemId;
    icon.Value1 = thing->Value1;
    icon.Content = thing->Content;
    icon.TimeValue = thing->TimeValue;
    icon.PlusLevel = thing->PlusLevel;
    icon.Attribute3 = thing->Attribute3;
    icon.LookItemId = thing->LookItemId;
    icon.AmmoItemId = int16_t(thing->AmmoItemId);
  }
}

// --- Drawing -----------------------------------------------------------------------

void TGy_CompoundForm::Paint() {
  const bool skillMix = LocalPlayer && LocalPlayer->LearnedSkillIndex(kSkillMixSkill) != 0;
  if (PicDB && background_ < 0) background_ = PicDB->IndexOfName("Form_Compound_1");
  if (PicDB && skillBackground_ < 0) skillBackground_ = PicDB->IndexOfName("Form_Compound_1_1");
  PictureIndex = skillMix && skillBackground_ >= 0 ? skillBackground_ : background_;
  // With the skill, three buttons 67 wide share the row at 27, 108 and 189, 14 apart; without it
  // two stand at 68 and 150.
  MixButton->SetPosition(skillMix ? 27 : 68, 389);
  SkillMixButton->Visible = skillMix;
  CloseButton->SetPosition(skillMix ? 189 : 150, 389);
  if (EquipForm) EquipForm->SyncFromInventory();
  // The icons are brought up to date before the base class paints them. The alchemy label, the
  // list frame and the grey blocks are drawn straight to the screen, so they come after it or the
  // window would cover them.
  SyncFromInventory();
  RefreshMaterials();
  TGy_ItemGridForm::Paint();
  UpdateAlchemyControls();
  StepEffects();
  PaintGreyBlocks();
}

void TGy_CompoundForm::PaintGreyBlocks() {
  if (!PicDB || !ItemTable) return;
  if (greyBlock_ < 0) greyBlock_ = PicDB->IndexOfName("grayblock_2");
  if (greyBlock_ < 0) return;
  const TPoint at = AbsolutePos();
  for (int32_t i = 1; i <= kSlots; ++i) {
    const TWk_EquipImage& icon = *Icons[size_t(i)];
    const uint16_t id = uint16_t(icon.ItemId);
    // Greyed are the items whose compound state is not 0. Aids are exempt, as they go into their
    // own slot whatever their state.
    if (id == 0 || !icon.Visible || IsAidItem(id) || ItemTable->GetCompoundState(id) == 0) continue;
    PicDB->Draw(greyBlock_, at.X + icon.Left, at.Y + icon.Top, true, 0);
  }
}

// --- Alchemy controls --------------------------------------------------------------

void TGy_CompoundForm::ReadAlchemySkills() {
  // Show reads these and Paint relies on the stored flags, so a skill learned while the window is
  // open counts from the next Show.
  HasMiddleAlchemy = LocalPlayer && LocalPlayer->LearnedSkillIndex(kMiddleAlchemySkill) != 0;
  HasHighAlchemy = LocalPlayer && LocalPlayer->LearnedSkillIndex(kHighAlchemySkill) != 0;
}

void TGy_CompoundForm::UpdateAlchemyControls() {
  // Both skills give the level selector, the middle one alone the check box, the high one alone
  // neither. ShowLevelSelector(false) below also sets AlchemyLevel to 0, so the level and
  // MiddleAlchemyOn are not both in force after this call.
  if (HasHighAlchemy && HasMiddleAlchemy) {
    ShowLevelSelector(true);
    CheckBox->Visible = false;
    CheckLabel->Visible = false;
    MiddleAlchemyOn = false;
    return;
  }
  ShowLevelSelector(false);
  CheckBox->Visible = HasMiddleAlchemy;
  CheckLabel->Visible = HasMiddleAlchemy;
  if (!HasMiddleAlchemy) {
    MiddleAlchemyOn = false;
    return;
  }
  const std::string name = SkillTable ? SkillTable->GetName(kMiddleAlchemySkill) : std::string();
  // "使用" + the skill's name, or "使用使用中階鍊金術" for a skill the table lacks.
  const std::string label =
      name.empty() ? std::string(
                         "\xA8\xCF\xA5\xCE\xA8\xCF\xA5\xCE\xA4\xA4\xB6\xA5\xC1\xE5\xAA\xF7"
                         "\xB3\x4E")
                   : CutTo("\xA8\xCF\xA5\xCE" + name, 24);
  // Runs every frame, so the text is set just on a change.
  if (CheckLabel->Text != label) CheckLabel->SetText(label);
}

void TGy_CompoundForm::ShowLevelSelector(bool Flag) {
  if (!Flag) {
    LevelSelector->Visible = false;
    for (int32_t n = 1; n <= 3; ++n)
      LevelButtons[size_t(n)]->Visible = false;
    AlchemyLevel = 0;
    LevelListOpen = false;
    return;
  }
  LevelSelector->Visible = true;
  const TPoint at = AbsolutePos();
  if (PicDB && selectorLabel_ < 0) selectorLabel_ = PicDB->IndexOfName("Icon_UseCompoundSkill");
  if (PicDB && selectorLabel_ >= 0)
    PicDB->Draw(selectorLabel_, at.X + LevelSelector->Left - 38, at.Y + LevelSelector->Top + 1,
                true, 0);
  // A level of 0, left by the hidden selector, or an odd one from the settings, such as 7, becomes
  // 1.
  if (AlchemyLevel != 2 && AlchemyLevel != 3) AlchemyLevel = 1;
  ChangePicture(*LevelSelector, "Btn_CompSk_" + std::to_string(AlchemyLevel));
  if (!LevelListOpen) {
    for (int32_t n = 1; n <= 3; ++n)
      LevelButtons[size_t(n)]->Visible = false;
    return;
  }
  const TFq_FixedButton& first = *LevelButtons[1];
  if (PicDB && listFrame_ < 0) listFrame_ = PicDB->IndexOfName("Icon_RoleSelectFrame");
  if (PicDB && listFrame_ >= 0)
    PicDB->Draw(listFrame_, at.X + first.Left - 3, at.Y + first.Top - 43, true, 0);
  for (int32_t n = 1; n <= 3; ++n)
    LevelButtons[size_t(n)]->Visible = true;
  if (!InputDevice) return;
  const TPoint mouse = InputDevice->GetMousePos();
  const int32_t x = mouse.X - at.X, y = mouse.Y - at.Y;
  // Relative to the window, the list stays open while the pointer is at x 54..100 and y -17..66.
  // That takes in the choices from -15 down and the selector at 47..66, so the way from one to the
  // other does not close it.
  if (x < 54 || x >= 54 + 47 || y < -17 || y >= -17 + 84) LevelListOpen = false;
}

void TGy_CompoundForm::ToggleLevelList() {
  LevelListOpen = !LevelListOpen;
}

void TGy_CompoundForm::ChooseAlchemyLevel(int32_t Level) {
  if (Level < 1 || Level > 3) return;
  ChangePicture(*LevelSelector, "Btn_CompSk_" + std::to_string(Level));
  LevelListOpen = false;
  AlchemyLevel = uint8_t(Level);
}

void TGy_CompoundForm::ToggleMiddleAlchemy() {
  MiddleAlchemyOn = !MiddleAlchemyOn;
  ChangePicture(*CheckBox, MiddleAlchemyOn ? "btn_Check_1" : "btn_UnCheck_1");
}

void TGy_CompoundForm::LoadBookFlags() {
  if (!LocalPlayer) return;
  bool middle = MiddleAlchemyOn;
  int32_t level = AlchemyLevel;
  // The locals start with the current values and are stored back on success alone, so a failed
  // read changes nothing.
  if (!ReadCompoundSettings(LocalPlayer->CharId, middle, level)) return;
  MiddleAlchemyOn = middle;
  // Clamping keeps a large number from wrapping: 258 would become level 2 in a byte, whereas 255
  // is turned into 1 by ShowLevelSelector.
  AlchemyLevel = uint8_t(std::clamp(level, 0, 255));
}

void TGy_CompoundForm::SaveBookFlags() {
  if (LocalPlayer) WriteCompoundSettings(LocalPlayer->CharId, MiddleAlchemyOn, AlchemyLevel);
}

// Also runs the two further crafting registrations, so one call covers all three.
void RegisterWindowClasses_crafting(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGy_CompoundForm", registration::WindowClass<TGy_CompoundForm>(
                                              "features/crafting", {&CompoundForm}));
  RegisterWindowClasses_craftTree(Factories);
  RegisterWindowClasses_craftRecipe(Factories);
}
